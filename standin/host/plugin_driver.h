// The stand-in host's plug-in driver: loads a plug-in library (VSFExportR<release>.dle) and drives
// it exactly as the host does. It checks the library's exports and its LibVersion against the
// release the stand-in host stands in for, registers the class's action tables, creates the
// plug-in through LibClassDesc(0)->Create() and starts it; then it runs commands the way the
// host's menu runs them, broadcasts notifications, and at the end stops the plug-in, shuts the
// host's side down and unloads the library. Node events reach the plug-in from the scene's own
// edits. One driver at a time per process: it is the host that the host-core library serves.
//
//   standin::Scene scene;
//   standin::PluginDriver driver(scene, 2020);
//   driver.load(u"/opt/vsfexport/VSFExportR2018.dle");
//   driver.start();
//   scene.answer_save_dialog(u"/tmp/a.vsf");
//   driver.run_menu_command(0x7BAC66B7, 1038);  // Export
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/dynamic_library.h"
#include "plugin/host/class_desc.h"
#include "plugin/ui/dialog_layer.h"
#include "standin/host/scene.h"

namespace standin {

// A library that cannot be used as a plug-in of this host; what() says why.
class PluginLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The library's exports, as the host calls them.
struct PluginExports {
    const char16_t* (*LibDescription)() = nullptr;
    int (*LibNumberClasses)() = nullptr;
    host::ClassDesc* (*LibClassDesc)(int) = nullptr;
    unsigned long (*LibVersion)() = nullptr;
    int (*CanAutoDefer)() = nullptr;
};

class PluginDriver {
  public:
    // A host of release `release` (2013, ..., 2020) over scene. dialogs shows the plug-in's
    // dialogs (null: the host has none to show). Makes scene the running host of the host-core
    // library for the driver's life.
    PluginDriver(Scene& scene, int release, ui::DialogRunner* dialogs = nullptr);
    // Shuts down (see shut_down).
    ~PluginDriver();
    PluginDriver(const PluginDriver&) = delete;
    PluginDriver& operator=(const PluginDriver&) = delete;

    // Loads the library at path and checks it: the five exports present, one class or more, a
    // LibVersion equal to this release's SDK version, a class descriptor 0 of the utility
    // plug-in super class. Registers the class's action tables with the action manager. Throws
    // PluginLoadError, leaving nothing loaded.
    void load(const std::u16string& path);
    // Creates the plug-in (LibClassDesc(0)->Create(false)) and calls Start. Throws
    // PluginLoadError when nothing is loaded, or when Start aborts.
    void start();
    // Runs command_id of the plug-in's action table table_id as the host's menu runs it: through
    // the action of the menu item that carries it. False when no menu item carries that action
    // (the menu is not there).
    bool run_menu_command(std::uint32_t table_id, int command_id);
    // Broadcasts a host notification.
    void broadcast(int code);
    // Stop and DeleteThis, as when the host shuts down; the library stays loaded. Nothing when
    // the plug-in was not started.
    void stop();
    // stop, then the host's side of shutting down: the node-event
    // callbacks, action tables and plug-in menus are forgotten; then the library is unloaded.
    // Nothing when nothing is loaded.
    void shut_down();

    bool loaded() const { return library_.is_loaded(); }
    bool started() const { return plugin_ != nullptr; }
    const PluginExports& exports() const { return exports_; }
    int release() const { return release_; }

  private:
    Scene& scene_;
    int release_;
    platform::DynamicLibrary library_;
    PluginExports exports_;
    host::GUP* plugin_ = nullptr;
};

}  // namespace standin
