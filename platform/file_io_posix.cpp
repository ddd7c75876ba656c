/*
 * Implements the file helpers on POSIX: UTF-16 paths go through posix_path to the byte-string
 * calls, status checks use stat or fstat, and standard output is handed over with dup and dup2.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/file_io.h"
#include "platform/internal/posix_path.h"

namespace platform {

// The UTF-8 path goes to fopen unchanged, as POSIX file names are byte strings.
std::FILE* open_file_utf8(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* open_file(const std::u16string& path, const char* mode) {
    return std::fopen(internal::posix_path(path).c_str(), mode);
}

bool is_readable_file(const std::u16string& path) {
    // Non-blocking, so that a FIFO planted in place of the file cannot stall the caller.
    const int fd = ::open(internal::posix_path(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status = {};
    // fstat checks the descriptor that was actually opened rather than looking the path up a
    // second time.
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    return regular;
}

bool is_directory(const std::u16string& path) {
    struct stat status = {};
    return ::stat(internal::posix_path(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::uint64_t> file_size(const std::u16string& path) {
    struct stat status = {};
    // A directory, FIFO or device yields nothing rather than its st_size.
    if (::stat(internal::posix_path(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::FILE* take_standard_output() {
    // Flushing first lets text already buffered for stdout reach the real standard output before
    // the descriptor is redirected.
    std::fflush(stdout);
    int data_fd = ::dup(STDOUT_FILENO);
    if (data_fd < 0) {
        return nullptr;
    }
    std::FILE* data = ::fdopen(data_fd, "wb");
    if (!data) {
        ::close(data_fd);
        return nullptr;
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return data;
}

}  // namespace platform
