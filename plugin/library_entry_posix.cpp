// The library's load entry point on POSIX systems: remembers the library's module (its base
// address, as the module handle is on Windows) for the string table.
#include <dlfcn.h>

#include "plugin/string_table.h"

namespace {

__attribute__((constructor)) void on_library_load() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&on_library_load), &info) != 0) {
        vsf::set_plugin_module(info.dli_fbase);
    }
}

}  // namespace
