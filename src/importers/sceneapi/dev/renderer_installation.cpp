/*
 * Searches the current-user hive and then the local-machine hive for a usable version key of the
 * renderer. In each hive three lookups run: the active installation path, the version name stored
 * on the parent key, and a downward scan of numbered version keys. probe_hive chooses among them,
 * and find_installation keeps the higher version of the two hives. A key counts only when its
 * program file and resource folder exist on disk. version_from_path turns an installation path
 * into the major version that the active-path lookup opens.
 */
#include "importers/sceneapi/dev/renderer_installation.h"

#include <optional>
#include <string>
#include <utility>

#include "importers/sceneapi/dev/leading_number.h"
#include "importers/sceneapi/dev/registry_text.h"
#include "platform/file_io.h"
#include "platform/utf.h"

namespace zyl {

namespace {

using platform::RegistryHive;
using platform::RegistryKey;

constexpr std::u16string_view base_key = u"SOFTWARE\\Tesmar\\";  // Version keys follow it.
// The same path without the trailing separator, used to open the parent key itself.
constexpr std::u16string_view base_key_itself = u"SOFTWARE\\Tesmar";
// Every text value is read through a buffer of this size, so a value longer than 2048 bytes (1024
// UTF-16 units) counts as missing.
constexpr std::uint32_t lookup_buffer_bytes = 2048;

struct Candidate {
    RegistryKey key;
    std::int32_t version = 0;
};

// Version 9 gives the base path followed by "Vistrel 9".
std::u16string version_key_path(std::int32_t version) {
    return std::u16string(base_key) + u"Vistrel " +
           platform::utf8_to_utf16(std::to_string(version));
}

// The key at path, open, when it is usable; nothing otherwise.
std::optional<RegistryKey> open_usable(RegistryHive hive, const std::u16string& path) {
    RegistryKey key = RegistryKey::open(hive, path);
    if (!key.is_open()) {
        return std::nullopt;
    }
    const std::optional<std::u16string> program =
        read_registry_text(key, u"BinName", lookup_buffer_bytes);
    const std::optional<std::u16string> resources =
        read_registry_text(key, u"ResourceFolder", lookup_buffer_bytes);
    // A key whose values are missing or too long is rejected the same way as one whose file or
    // folder is gone, so callers cannot tell these cases apart.
    if (!program || !resources || !platform::is_readable_file(*program) ||
        !platform::is_directory(*resources)) {
        return std::nullopt;
    }
    return key;
}

// The parent key is opened afresh for each value and closes when base goes out of scope after the
// read.
std::optional<std::u16string> read_base_value(RegistryHive hive, std::u16string_view name) {
    const RegistryKey base = RegistryKey::open(hive, base_key_itself);
    if (!base.is_open()) {
        return std::nullopt;
    }
    return read_registry_text(base, name, lookup_buffer_bytes);
}

std::optional<Candidate> active_path_lookup(RegistryHive hive) {
    const std::optional<std::u16string> path = read_base_value(hive, u"VistrelActivePath");
    if (!path) {
        return std::nullopt;
    }
    // The version comes from the path's text and not from the key, so a folder ending in "Vistrel
    // 9\" opens the "Vistrel 9" key. The number is passed on unchecked, and probe_hive does the
    // range check.
    const std::int32_t version = version_from_path(*path);
    std::optional<RegistryKey> key = open_usable(hive, version_key_path(version));
    if (!key) {
        return std::nullopt;
    }
    return Candidate{std::move(*key), version};
}

std::optional<Candidate> version_value_lookup(RegistryHive hive) {
    const std::optional<std::u16string> name = read_base_value(hive, u"VistrelVersion");
    if (!name) {
        return std::nullopt;
    }
    // The stored name is a whole key name such as "Vistrel 9", so it is appended to the base path
    // as it is.
    std::optional<RegistryKey> key = open_usable(hive, std::u16string(base_key) + *name);
    if (!key) {
        return std::nullopt;
    }
    // The version is read after the first space, so "Vistrel 9" gives 9. A name without a space is
    // read from its start.
    const std::size_t space = name->find(u' ');
    const std::int32_t version = leading_number(space == std::u16string::npos
                                                    ? std::u16string_view(*name)
                                                    : std::u16string_view(*name).substr(space + 1));
    // A usable key is still dropped when its name yields no positive number.
    if (version <= 0) {
        return std::nullopt;
    }
    return Candidate{std::move(*key), version};
}

std::optional<Candidate> enumeration_lookup(RegistryHive hive, std::int32_t min_version,
                                            std::int32_t max_version) {
    // Without the parent key nothing is scanned.
    if (!RegistryKey::open(hive, base_key_itself).is_open()) {
        return std::nullopt;
    }
    // Scanning downward makes the first usable key the highest one: a range of 7 to 10 tries 10,
    // 9, 8 and then 7. The scan never goes below 1, even when min_version is lower.
    for (std::int32_t version = max_version; version >= min_version && version > 0; --version) {
        if (std::optional<RegistryKey> key = open_usable(hive, version_key_path(version))) {
            return Candidate{std::move(*key), version};
        }
    }
    return std::nullopt;
}

// The three lookups are all made; the first whose version lies in the range wins (the
// enumeration's always does). The keys not taken close as the candidates go.
std::optional<Candidate> probe_hive(RegistryHive hive, std::int32_t min_version,
                                    std::int32_t max_version) {
    std::optional<Candidate> active = active_path_lookup(hive);
    std::optional<Candidate> by_value = version_value_lookup(hive);
    std::optional<Candidate> enumerated = enumeration_lookup(hive, min_version, max_version);
    const auto in_range = [&](const std::optional<Candidate>& candidate) {
        return candidate && candidate->version >= min_version && candidate->version <= max_version;
    };
    if (in_range(active)) {
        return active;
    }
    if (in_range(by_value)) {
        return by_value;
    }
    // When no scanned key was usable this is empty, and the hive contributes nothing.
    return enumerated;
}

bool is_vistrel_letter(char16_t c) {
    // Any single letter of the word matches, case-sensitively, so the last such letter in "Vistrel
    // 9\" is the "l".
    return std::u16string_view(u"Vistrel").find(c) != std::u16string_view::npos;
}

}  // namespace

Installation find_installation(std::int32_t min_version, std::int32_t max_version) {
    Installation best;
    for (const RegistryHive hive : {RegistryHive::current_user, RegistryHive::local_machine}) {
        std::optional<Candidate> candidate = probe_hive(hive, min_version, max_version);
        // best starts at version 0, so only a positive version can replace it. status stays
        // installation_not_found when neither hive qualifies.
        if (candidate && candidate->version > best.version) {
            best.key = std::move(candidate->key);
            best.version = candidate->version;
            best.status = 0;
        }
    }
    return best;
}

std::int32_t version_from_path(std::u16string_view path) {
    std::size_t letter = std::u16string_view::npos;
    // The scan runs backward, so the last matching letter in the whole path is the one used.
    for (std::size_t i = path.size(); i-- > 0;) {
        if (is_vistrel_letter(path[i])) {
            letter = i;
            break;
        }
    }
    if (letter == std::u16string_view::npos) {
        return -1;
    }
    // A forward slash anywhere takes precedence over backslashes. In "C:/a/Vistrel 9\" the chosen
    // separator lies before the letter, so the result is -1.
    std::size_t separator = path.rfind(u'/');
    if (separator == std::u16string_view::npos) {
        separator = path.rfind(u'\\');
    }
    // A separator right after the letter, or only before it, leaves no characters to read.
    if (separator == std::u16string_view::npos || separator <= letter + 1) {
        return -1;
    }
    // The text read lies strictly between the letter and the separator: " 9" for a folder ending
    // in "Vistrel 9\".
    return leading_number(path.substr(letter + 1, separator - letter - 1));
}

}  // namespace zyl
