// Starting the installed renderer program.
#pragma once

#include <cstdint>

namespace zyl {

// Starts the program that "BinName" of the best installation in [min_version, max_version]
// names, with no arguments, the caller's environment and current directory, and returns at once:
// nothing waits for it, and on POSIX it is never left behind as a zombie. False, with nothing
// started, when there is no such installation or no "BinName", or when the start fails.
bool launch_renderer(std::int32_t min_version, std::int32_t max_version);

}  // namespace zyl
