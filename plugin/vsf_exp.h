// The plug-in's one instance, a global utility plug-in: started by the host when it starts, it
// reads the settings, creates the Callback, builds the menu and registers for node events.
#pragma once

#include <memory>

#include "exporter/common/options.h"
#include "plugin/callback.h"
#include "plugin/host/class_desc.h"
#include "plugin/host/host_core.h"

namespace vsf {

class VSFExp : public host::GUP {
  public:
    VSFExp();
    // Releases the plug-in's hold on the settings and its Callback; the host has shut down.
    ~VSFExp() override;
    VSFExp(const VSFExp&) = delete;
    VSFExp& operator=(const VSFExp&) = delete;

    // Creates the settings (defaults, then the settings file) and the Callback; in the builds
    // for the 2018 and later releases registers the menu notifications; builds the menu;
    // registers the Callback for node events. Keeps the plug-in loaded; aborts only when the
    // host's interface cannot be reached.
    unsigned long Start() override;
    // Builds for the 2018 and later releases: unregisters the menu notifications and takes the
    // menu down. Earlier builds do nothing. Node events stay registered.
    void Stop() override;
    // The instance lives as long as the library: the host's release does nothing.
    void DeleteThis() override {}

    // Notification handlers, with the VSFExp as their parameter; nothing for a null parameter.
    static void install_menu(void* parameter, host::NotifyInfo* info);
    static void remove_menu(void* parameter, host::NotifyInfo* info);

    // The Callback, from Start on; null before.
    Callback* callback() const { return callback_.get(); }

  private:
    host::Interface* host_ = nullptr;
    std::shared_ptr<Options> options_;
    std::unique_ptr<Callback> callback_;
};

}  // namespace vsf
