// The host's core library, which every plug-in links: the one way a plug-in reaches the running
// host's interface, and the host's notifications. A shared library, so that the host and every
// plug-in it loads see one and the same state.
#pragma once

#if defined(_WIN32)
#if defined(VSF_HOST_CORE_BUILD)
#define VSF_HOST_CORE_API __declspec(dllexport)
#else
#define VSF_HOST_CORE_API __declspec(dllimport)
#endif
#else
#define VSF_HOST_CORE_API __attribute__((visibility("default")))
#endif

namespace ui {
class DialogRunner;
}

namespace host {

class Interface;

// --- The running host ---
// The running host's interface; null before the host has set it.
VSF_HOST_CORE_API Interface* core_interface();
// The host's side: sets (or, with null, clears) the interface that core_interface returns.
VSF_HOST_CORE_API void set_core_interface(Interface* host);

// --- Notifications ---
// What a notification handler receives besides its own parameter.
struct NotifyInfo {
    int code = 0;
    void* call_parameter = nullptr;
};
using NotifyProc = void (*)(void* parameter, NotifyInfo* info);

// Registers proc to be called with parameter whenever the host broadcasts code. The same
// (proc, parameter, code) is registered once however often it is registered. True on success.
VSF_HOST_CORE_API bool register_notification(NotifyProc proc, void* parameter, int code);
// Unregisters what register_notification registered; true when it was registered.
VSF_HOST_CORE_API bool unregister_notification(NotifyProc proc, void* parameter, int code);
// The host's side: calls every handler registered for code, in registration order. A handler
// may register or unregister handlers; those take effect from the next broadcast.
VSF_HOST_CORE_API void broadcast_notification(int code, void* call_parameter = nullptr);
// The number of handlers registered for code.
VSF_HOST_CORE_API int notification_count(int code);

// --- Dialogs ---
// The dialog manager of a host without a window system (the stand-in host sets a headless one);
// null where the plug-in shows its dialogs through the window system itself.
VSF_HOST_CORE_API ui::DialogRunner* dialog_runner();
VSF_HOST_CORE_API void set_dialog_runner(ui::DialogRunner* dialogs);

}  // namespace host
