/*
 * Keeps the state the host shares with plug-ins in one function-local static: the host interface,
 * the dialog runner and the notification registrations. Registrations are kept in order without
 * duplicates. Broadcasting calls the matching ones from a copy of the list.
 */
#include "plugin/host/host_core.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

// Two registrations count as the same only when all three fields match.
struct Registration {
    NotifyProc proc;
    void* parameter;
    int code;
    bool operator==(const Registration& o) const {
        return proc == o.proc && parameter == o.parameter && code == o.code;
    }
};

// The host's state that plug-ins share with it. Everything runs on the host's user-interface
// thread, so nothing is locked.
struct CoreState {
    Interface* host = nullptr;
    ui::DialogRunner* dialogs = nullptr;
    std::vector<Registration> notifications;
};

CoreState& state() {
    // Created on first use, so any caller sees it initialized whatever the order of static
    // initialization.
    static CoreState core;
    return core;
}

}  // namespace

Interface* core_interface() {
    return state().host;
}

void set_core_interface(Interface* host) {
    state().host = host;
}

bool register_notification(NotifyProc proc, void* parameter, int code) {
    if (proc == nullptr) {
        return false;
    }
    auto& list = state().notifications;
    const Registration r{proc, parameter, code};
    // A repeated registration is not stored again, yet it still reports success.
    if (std::find(list.begin(), list.end(), r) == list.end()) {
        list.push_back(r);
    }
    return true;
}

bool unregister_notification(NotifyProc proc, void* parameter, int code) {
    auto& list = state().notifications;
    const auto found = std::find(list.begin(), list.end(), Registration{proc, parameter, code});
    if (found == list.end()) {
        return false;
    }
    // Erasing one entry is enough, since duplicates are never stored.
    list.erase(found);
    return true;
}

void broadcast_notification(int code, void* call_parameter) {
    // A copy: handlers may change the registrations while they run.
    const std::vector<Registration> list = state().notifications;
    // Because the loop walks the copy, a handler unregistered by an earlier one in this broadcast
    // is still called, and one registered now is not.
    for (const Registration& r : list) {
        if (r.code == code) {
            // Each handler gets a fresh NotifyInfo, so changes one handler makes to it never reach
            // the next.
            NotifyInfo info{code, call_parameter};
            r.proc(r.parameter, &info);
        }
    }
}

// Counts registrations rather than procs, so one proc registered with two parameters counts twice.
int notification_count(int code) {
    const auto& list = state().notifications;
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [code](const Registration& r) { return r.code == code; }));
}

ui::DialogRunner* dialog_runner() {
    return state().dialogs;
}

void set_dialog_runner(ui::DialogRunner* dialogs) {
    state().dialogs = dialogs;
}

}  // namespace host
