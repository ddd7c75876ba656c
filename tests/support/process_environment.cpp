/*
 * Sets environment variables and finds the running program's folder, on Windows through the
 * wide-character APIs and elsewhere through setenv and /proc/self/exe.
 */
#include "tests/support/process_environment.h"

#include <cstdlib>

#include "platform/utf.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vsf_test {

namespace fs = std::filesystem;

void set_environment(const char* name, const std::string& value) {
#ifdef _WIN32
    // Sets the C runtime's copy (for getenv) and the Win32 one (handed on by CreateProcessW).
    const std::u16string wide_name = platform::utf8_to_utf16(name);
    const std::u16string wide_value = platform::utf8_to_utf16(value);
    _wputenv_s(reinterpret_cast<const wchar_t*>(wide_name.c_str()),
               reinterpret_cast<const wchar_t*>(wide_value.c_str()));
    SetEnvironmentVariableW(reinterpret_cast<const wchar_t*>(wide_name.c_str()),
                            reinterpret_cast<const wchar_t*>(wide_value.c_str()));
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

fs::path program_folder() {
#ifdef _WIN32
    wchar_t path[32768];
    // length is the count of characters copied, so the wstring holds only the path and no trailing
    // buffer contents.
    const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
    return fs::path(std::wstring(path, length)).parent_path();
#else
    // /proc/self/exe is a link to the running binary, so this branch relies on Linux's /proc.
    return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

}  // namespace vsf_test
