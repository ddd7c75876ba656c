// Reading the number at the start of a text the way the C library's wcstol and atoi read it,
// without their undefined behaviour on overflow.
#pragma once

#include <cstdint>
#include <string_view>

namespace zyl {

// Leading white space is skipped, an optional sign is taken, then decimal digits up to the first
// other character; no digits read as 0. A number outside the int32 range saturates at its ends,
// as wcstol's 32-bit long does on Windows.
std::int32_t leading_number(std::u16string_view text);
std::int32_t leading_number(std::string_view text);

}  // namespace zyl
