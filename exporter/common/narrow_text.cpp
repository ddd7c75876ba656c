/*
 * Turns UTF-16 host names into 8-bit text by keeping each unit's low byte.
 */
#include "exporter/common/narrow_text.h"

namespace vsf {

std::string narrow_text(const std::u16string& text) {
    std::string narrow;
    const std::size_t units = text.size() < kMaxNameUnits ? text.size() : kMaxNameUnits;
    narrow.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        // A unit such as 0x0100 has a zero low byte and so ends the text.
        const char byte = static_cast<char>(text[i] & 0xFF);
        if (byte == '\0') {
            break;
        }
        narrow.push_back(byte);
    }
    return narrow;
}

}  // namespace vsf
