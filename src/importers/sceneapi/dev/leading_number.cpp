/*
 * Implements leading_number once as a template and uses it for both 8-bit and UTF-16 views.
 * Comparing against character literals works for both character types. The magnitude is built in
 * 64 bits and saturated, so any number of digits stays defined.
 */
#include "importers/sceneapi/dev/leading_number.h"

#include <limits>

namespace zyl {

namespace {

template <typename Char>
bool is_space(Char c) {
    // The same six characters that C's isspace accepts in the "C" locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
std::int32_t read_leading_number(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude that stops growing past the largest one that can matter.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capping on every digit keeps the int64 from overflowing, even for a hundred digits.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only positive values can overflow here: "3000000000" returns 2147483647, and every negative
    // value is at least -2^31 because of the cap.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t leading_number(std::u16string_view text) {
    return read_leading_number(text);
}

std::int32_t leading_number(std::string_view text) {
    return read_leading_number(text);
}

}  // namespace zyl
