/*
 * Runs the global utility plug-in's life. Start gets the host interface, then creates the shared
 * Options, then the Callback that receives them, then registers the menu notifications where the
 * build uses them, installs the menu and registers the Callback for node events. Stop undoes the
 * notifications and the menu. The static handlers receive the VSFExp as an untyped parameter and
 * do nothing until host_ and the Callback exist.
 */
#include "plugin/vsf_exp.h"

#include "plugin/plugin_ids.h"
#include "plugin/plugin_menu.h"
#include "plugin/release.h"
#include "plugin/settings/settings_file.h"

namespace vsf {

VSFExp::VSFExp() = default;

VSFExp::~VSFExp() = default;

unsigned long VSFExp::Start() {
    host_ = host::core_interface();
    if (host_ == nullptr) {
        return host::kGupResultAbort;
    }
    options_ = create_options(*host_);
    callback_ = std::make_unique<Callback>(*host_, options_);
    if (kMenuFollowsNotifications) {
        // The remove handler is registered between the two install codes, so
        // kInstallMenuNotifications must hold at least two entries.
        host::register_notification(&VSFExp::install_menu, this, kInstallMenuNotifications[0]);
        host::register_notification(&VSFExp::remove_menu, this, kRemoveMenuNotification);
        host::register_notification(&VSFExp::install_menu, this, kInstallMenuNotifications[1]);
    }
    // Builds the menu now as well, without waiting for a notification; callback_ must already
    // exist, or install_menu returns without building anything.
    install_menu(this, nullptr);
    host_->register_node_event_callback(*callback_, false, 0, false);
    return host::kGupResultKeep;
}

void VSFExp::Stop() {
    // Also covers a Start that aborted, which leaves host_ null.
    if (!kMenuFollowsNotifications || host_ == nullptr) {
        return;
    }
    for (const int code : kInstallMenuNotifications) {
        host::unregister_notification(&VSFExp::install_menu, this, code);
    }
    host::unregister_notification(&VSFExp::remove_menu, this, kRemoveMenuNotification);
    // Takes the menu down directly, because the remove handler has just been unregistered and will
    // not be called again.
    remove_menu(this, nullptr);
}

void VSFExp::install_menu(void* parameter, host::NotifyInfo* /*info*/) {
    auto* plugin = static_cast<VSFExp*>(parameter);
    if (plugin == nullptr || plugin->host_ == nullptr || !plugin->callback_) {
        return;
    }
    install_plugin_menu(*plugin->host_, *plugin->callback_);
}

void VSFExp::remove_menu(void* parameter, host::NotifyInfo* /*info*/) {
    auto* plugin = static_cast<VSFExp*>(parameter);
    if (plugin == nullptr || plugin->host_ == nullptr) {
        return;
    }
    remove_plugin_menu(*plugin->host_);
}

}  // namespace vsf
