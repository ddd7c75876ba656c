/*
 * Reads a registry value into a zero-filled buffer and decodes the bytes as little-endian UTF-16,
 * stopping at the first zero unit or at the size the read reports.
 */
#include "importers/sceneapi/dev/registry_text.h"

#include <vector>

namespace zyl {

std::optional<std::u16string> read_registry_text(const platform::RegistryKey& key,
                                                 std::u16string_view name,
                                                 std::uint32_t buffer_bytes) {
    std::vector<unsigned char> buffer(buffer_bytes, 0);
    const platform::RegistryRead read = key.read_value(name, buffer.data(), buffer_bytes);
    if (read.status != platform::RegistryStatus::ok) {
        return std::nullopt;
    }
    std::u16string text;
    // Bytes are taken in pairs, so an odd trailing byte is dropped: a reported size of 5 yields at
    // most two units.
    for (std::uint32_t i = 0; i + 1 < read.size; i += 2) {
        const char16_t unit = static_cast<char16_t>(buffer[i] | buffer[i + 1] << 8);
        if (unit == u'\0') {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

}  // namespace zyl
