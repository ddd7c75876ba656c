/*
 * Finds renderer resource folders in the registry under versioned keys. One lookup reads the fixed
 * version-8 key of the local machine hive. The other walks versions from newest to oldest in each
 * hive and keeps the first one whose value names an existing directory. read_string first asks
 * only for the value's size, then reads into a zero-padded buffer and cuts the text at its first
 * zero.
 */
#include "exporter/common/renderer_resource_folder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/registry.h"

namespace vsf {

namespace {

constexpr char16_t kBaseKey[] = u"SOFTWARE\\Tesmar\\";
constexpr char16_t kResourceFolderValue[] = u"ResourceFolder";
constexpr int kOldestVersion = 5;
constexpr int kNewestVersion = 20;
// Longer values are not folder paths; they are passed over like missing ones.
constexpr std::uint32_t kMaxValueBytes = 65536;

// A string value of an open key, up to its first zero; empty when missing or not a string.
std::u16string read_string(const platform::RegistryKey& key, std::u16string_view name) {
    // A read with no buffer reports only the value's type and byte size.
    const platform::RegistryRead probe = key.read_value(name, nullptr, 0);
    // Fewer than 2 bytes cannot hold a UTF-16 unit.
    if (probe.type != platform::registry_type_string || probe.size < 2 ||
        probe.size > kMaxValueBytes) {
        return {};
    }
    // One zeroed unit beyond the reported size lets a value without a terminator still end; 10
    // bytes gives 6 units.
    std::vector<char16_t> buffer(probe.size / 2 + 1, u'\0');
    const platform::RegistryRead read =
        key.read_value(name, buffer.data(), static_cast<std::uint32_t>(buffer.size() * 2));
    if (read.status != platform::RegistryStatus::ok ||
        read.type != platform::registry_type_string) {
        return {};
    }
    // An odd trailing byte is dropped by the halving.
    std::u16string text(buffer.data(), read.size / 2);
    const std::size_t end = text.find(u'\0');
    if (end != std::u16string::npos) {
        text.resize(end);
    }
    return text;
}

std::u16string version_key(int version) {
    std::u16string key = kBaseKey;
    key += u"Vistrel ";
    // The digits from std::to_string are ASCII, so widening each char keeps it unchanged; 12 gives
    // "Vistrel 12".
    for (char c : std::to_string(version)) {
        key.push_back(static_cast<char16_t>(c));
    }
    return key;
}

bool is_folder(const std::u16string& path) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), error);
}

}  // namespace

std::u16string textures_registry_folder() {
    const platform::RegistryKey key =
        platform::RegistryKey::open(platform::RegistryHive::local_machine, version_key(8));
    return key.is_open() ? read_string(key, kResourceFolderValue) : std::u16string();
}

std::u16string best_installation_resource_folder() {
    std::u16string best;
    int best_version = 0;
    for (platform::RegistryHive hive :
         {platform::RegistryHive::current_user, platform::RegistryHive::local_machine}) {
        // The version > best_version bound means that local machine only tries versions newer than
        // the one current user found. If current user has 12, local machine tries 20 down to 13,
        // so a tie keeps current user.
        for (int version = kNewestVersion; version >= kOldestVersion && version > best_version;
             --version) {
            const platform::RegistryKey key =
                platform::RegistryKey::open(hive, version_key(version));
            if (!key.is_open()) {
                continue;
            }
            const std::u16string folder = read_string(key, kResourceFolderValue);
            if (is_folder(folder)) {
                best = folder;
                best_version = version;
                // Versions run downward, so the first folder found is the newest in this hive.
                break;
            }
        }
    }
    return best;
}

}  // namespace vsf
