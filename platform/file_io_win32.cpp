/*
 * Implements the file helpers on Windows: UTF-16 paths and modes are handed to the wide Win32 and
 * C runtime calls by reinterpreting char16_t as wchar_t, which the size assertion backs. Standard
 * output is handed over with _dup and _dup2.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/file_io.h"
#include "platform/utf.h"

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

// Both the path and the mode are converted to UTF-16, because _wfopen takes only wide strings.
std::FILE* open_file_utf8(const std::string& path, const char* mode) {
    const std::u16string wide_path = utf8_to_utf16(path);
    const std::u16string wide_mode = utf8_to_utf16(mode);
    return ::_wfopen(reinterpret_cast<const wchar_t*>(wide_path.c_str()),
                     reinterpret_cast<const wchar_t*>(wide_mode.c_str()));
}

namespace {

// The pointer stays valid only while text lives unchanged, so it is passed straight into a single
// call.
const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

std::FILE* open_file(const std::u16string& path, const char* mode) {
    const std::u16string wide_mode = utf8_to_utf16(mode);
    return ::_wfopen(wide(path), wide(wide_mode));
}

bool is_readable_file(const std::u16string& path) {
    // A directory does not open without backup semantics; a pipe or a device is no disk file.
    const HANDLE file = CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Only FILE_TYPE_DISK counts, so pipes and character devices are refused even though they
    // opened.
    const bool disk_file = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return disk_file;
}

bool is_directory(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::uint64_t> file_size(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // A directory is refused here; any other entry reports its size.
    if (!GetFileAttributesExW(wide(path), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    // The size arrives as two 32-bit halves: high 1 and low 16 give 4294967312 bytes.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::FILE* take_standard_output() {
    std::fflush(stdout);
    const int data_fd = ::_dup(1);
    if (data_fd < 0) {
        return nullptr;
    }
    // Binary, so that no line feed in the data becomes a carriage return and line feed.
    ::_setmode(data_fd, _O_BINARY);
    std::FILE* data = ::_fdopen(data_fd, "wb");
    if (!data) {
        ::_close(data_fd);
        return nullptr;
    }
    ::_dup2(2, 1);
    return data;
}

}  // namespace platform
