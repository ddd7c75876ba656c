/*
 * Reads named values from the registry key of the best installation in a version range, which
 * find_installation chooses. Text values go through read_registry_text with a byte cap, and a
 * value that cannot be read becomes an empty text. The two live-link ports are read as 4-byte
 * numbers when the first port reads that way, otherwise as decimal text. The result is one of the
 * ports_... statuses.
 */
#include "importers/sceneapi/dev/installation_values.h"

#include <cstring>
#include <optional>

#include "importers/sceneapi/dev/leading_number.h"
#include "importers/sceneapi/dev/registry_text.h"
#include "importers/sceneapi/dev/renderer_installation.h"

namespace zyl {

namespace {

// 520 bytes are 260 UTF-16 units, so a folder of up to 259 characters plus the terminator fits.
constexpr std::uint32_t folder_buffer_bytes = 520;  // 259 characters and the terminator
// 512 bytes are 256 UTF-16 units, which allows 255 characters of port text.
constexpr std::uint32_t port_text_buffer_bytes = 512;

std::u16string read_installation_text(std::int32_t min_version, std::int32_t max_version,
                                      std::u16string_view name, std::int32_t* version = nullptr) {
    const Installation installation = find_installation(min_version, max_version);
    // The version is written before the found check, so the caller also receives it when no
    // installation is found.
    if (version) {
        *version = installation.version;
    }
    if (!installation.found()) {
        return std::u16string();
    }
    // A missing value, or one too long for the buffer, gives an empty text rather than an error.
    return read_registry_text(installation.key, name, folder_buffer_bytes).value_or(u"");
}

// A port value read as a 4-byte number; nothing when it does not read as one.
std::optional<std::int32_t> read_port_number(const platform::RegistryKey& key,
                                             std::u16string_view name) {
    // The buffer is exactly the size of the int32; any read status other than ok gives nothing.
    unsigned char bytes[4] = {};
    if (key.read_value(name, bytes, sizeof bytes).status != platform::RegistryStatus::ok) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);  // Little-endian, as the registry stores it.
    return value;
}

std::optional<std::int32_t> read_port_text(const platform::RegistryKey& key,
                                           std::u16string_view name) {
    const std::optional<std::u16string> text =
        read_registry_text(key, name, port_text_buffer_bytes);
    if (!text) {
        return std::nullopt;
    }
    // A value such as "8080 " reads as 8080, and text with no leading digits reads as 0.
    return leading_number(*text);
}

}  // namespace

std::u16string read_bin_folder(std::int32_t min_version, std::int32_t max_version,
                               std::int32_t* version) {
    return read_installation_text(min_version, max_version, u"BinFolder", version);
}

std::u16string read_bin_name(std::int32_t min_version, std::int32_t max_version) {
    return read_installation_text(min_version, max_version, u"BinName");
}

std::u16string read_resource_folder(std::int32_t min_version, std::int32_t max_version) {
    return read_installation_text(min_version, max_version, u"ResourceFolder");
}

std::int32_t read_live_link_ports(std::int32_t min_version, std::int32_t max_version,
                                  std::int32_t& port, std::int32_t& max_port) {
    const Installation installation = find_installation(min_version, max_version);
    if (!installation.found()) {
        return ports_no_installation;
    }
    // A value that reads as 4 bytes is a number; otherwise both values are read as texts.
    auto read = read_port_number;
    std::optional<std::int32_t> first = read(installation.key, u"LiveLinkPort");
    if (!first) {
        read = read_port_text;
        first = read(installation.key, u"LiveLinkPort");
    }
    if (!first) {
        return ports_unreadable;
    }
    // port is set before the maximum is tried, so ports_no_maximum still returns a valid port.
    port = *first;
    const std::optional<std::int32_t> maximum = read(installation.key, u"LiveLinkMaxPort");
    if (!maximum) {
        // max_port keeps the caller's value in this case.
        return ports_no_maximum;
    }
    max_port = *maximum;
    return ports_read;
}

}  // namespace zyl
