// Opening files by UTF-8 path, and handing standard output over to scene data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// Opens the file named by a UTF-8 path with a C mode ("wb+", "rb", ...). Null on failure, with
// errno set as the C runtime sets it.
std::FILE* open_file_utf8(const std::string& path, const char* mode);

// Opens the file named by a wide path (_wfopen; on POSIX a backslash counts as a directory
// separator). Null on failure, with errno set.
std::FILE* open_file(const std::u16string& path, const char* mode);

// True when path names a regular file that this process can open for reading. Never blocks: a
// FIFO or a device is not a regular file and is refused without being opened for real.
bool is_readable_file(const std::u16string& path);

// True when path names a directory (following links).
bool is_directory(const std::u16string& path);

// The size in bytes of the file at path, or nothing when it does not exist or is no regular file.
std::optional<std::uint64_t> file_size(const std::u16string& path);

// Takes standard output for binary data: duplicates the standard-output descriptor and opens the
// duplicate as a binary stream, then points the standard-output descriptor at standard error so
// that anything else printed to standard output cannot mix with the data. Null on failure.
std::FILE* take_standard_output();

}  // namespace platform
