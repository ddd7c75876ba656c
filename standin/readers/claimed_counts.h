// Counts that a scene file's header claims, checked against the file's size before any reader
// allocates for them: a few bytes of header must not make a reader reserve gigabytes.
#pragma once

#include <string>

namespace standin {

// Reads the header of the file at path (UTF-8) when it is an OFF or PLY file (by its first
// bytes, whatever its name) and checks that no element count it claims exceeds the file's size
// in bytes (every element takes at least one). Other files pass unread beyond their first bytes.
// Throws SceneFileError(path, "claims 353535235358 vertices in a 309-byte file") for a count the
// file cannot hold; a file that cannot be opened passes (its reader reports that).
void check_claimed_counts(const std::string& path);

}  // namespace standin
