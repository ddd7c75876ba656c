// Text values of the renderer's registry keys, read into buffers of fixed sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace zyl {

// Reads value name of key as UTF-16 text through a zero-filled buffer of buffer_bytes bytes; the
// text ends at its first zero unit. Nothing when the value is missing or does not fit the buffer
// (a value longer than its buffer counts as missing). The value's type is not examined.
std::optional<std::u16string> read_registry_text(const platform::RegistryKey& key,
                                                 std::u16string_view name,
                                                 std::uint32_t buffer_bytes);

}  // namespace zyl
