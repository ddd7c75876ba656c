/*
 * Picks the runner for the plug-in's dialogs: one the host has set takes precedence; otherwise
 * Windows falls back to a window-system runner, and other platforms have none.
 */
#include "plugin/dialog_runner.h"

#include "plugin/host/host_core.h"
#include "plugin/string_table.h"

#if defined(_WIN32)
#include "plugin/ui/win32_dialog_runner.h"
#endif

namespace vsf {

ui::DialogRunner* plugin_dialog_runner() {
    if (ui::DialogRunner* dialogs = host::dialog_runner()) {
        return dialogs;
    }
#if defined(_WIN32)
    // Built on first use for the plug-in's module and kept until the program ends.
    static ui::Win32DialogRunner window_system(plugin_module());
    return &window_system;
#else
    return nullptr;
#endif
}

}  // namespace vsf
