// The names of an animation's frame files: the name the user chose for the sequence, without its
// extension, followed by the frame number.
#pragma once

#include <string>

namespace vsf {

// The chosen file name without its last four characters (normally ".vsf"); a name shorter than
// four characters is kept whole.
std::string sequence_base(const std::string& chosen);

// base, then index in decimal with at least four digits, then ".vsf": shot0000.vsf, shot12000.vsf.
// index must not be negative.
std::string frame_file_name(const std::string& base, int index);

}  // namespace vsf
