// The library's load entry point on Windows: remembers the module handle (for the string table
// and the dialog templates) and registers the common controls (the trackbar) once per process.
#include <windows.h>

#include <commctrl.h>

#include "plugin/string_table.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        vsf::set_plugin_module(module);
        static bool controls_initialised = false;
        if (!controls_initialised) {
            INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
            InitCommonControlsEx(&controls);
            controls_initialised = true;
        }
    }
    return TRUE;
}
