/*
 * Builds frame file names by cutting a four-character extension off the chosen name, then adding a
 * zero-padded frame index and ".vsf".
 */
#include "exporter/traversal/frame_files.h"

#include <cstdio>

namespace vsf {

std::string sequence_base(const std::string& chosen) {
    constexpr std::size_t kExtensionLength = 4;
    return chosen.size() < kExtensionLength ? chosen
                                            : chosen.substr(0, chosen.size() - kExtensionLength);
}

std::string frame_file_name(const std::string& base, int index) {
    char digits[16];
    // "%04d" turns 7 into "0007"; 16 bytes hold any int's digits, sign and terminator.
    std::snprintf(digits, sizeof digits, "%04d", index);
    return base + digits + ".vsf";
}

}  // namespace vsf
