/*
 * Implements the clock functions on Windows: the time is formatted in the user's locale and
 * returned as UTF-8, and ticks come straight from the system.
 */
#include <windows.h>

#include "platform/clock.h"
#include "platform/utf.h"

namespace platform {

std::string local_time_text() {
    wchar_t text[200] = {};
    const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, L"HH':'mm':'ss", text, 200);
    // length includes the terminating null, so 1 or less means no text; the null is then dropped
    // from the conversion.
    if (length <= 1) {
        return std::string();
    }
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(text),
                                             static_cast<std::size_t>(length - 1)));
}

std::uint32_t tick_count_ms() {
    return GetTickCount();
}

}  // namespace platform
