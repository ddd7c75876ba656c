// vsfexport's commands run as the host runs them: the plug-in library loaded into the stand-in
// host by its driver, reading its settings file from the configuration folder, its dialogs
// answered by the command line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exporter/common/options.h"
#include "standin/host/plugin_driver.h"
#include "standin/host/scene.h"
#include "standin/ui/headless_dialog_runner.h"

namespace vsfexport {

// A flag of the export options as the command line sets it.
struct FlagSetting {
    bool vsf::Options::*flag;
    bool value;
};

// Which plug-in, which settings, and what the command line changes for this run.
struct PluginSetup {
    std::string plugin;  // the library; empty: VSFExportR2018.dle beside the command
    std::string config;  // the plug-in configuration folder; empty: default_config_folder()
    std::vector<FlagSetting> flags;     // over the settings file, in order
    std::optional<float> curve_radius;  // through the options dialog's slider
    // The frames Export Animation writes, for a render-farm job; nothing: the settings file's.
    std::optional<vsf::FrameSelection> frames;
};

// The release of the host the stand-in host stands in for, and the library built for it.
constexpr int kHostRelease = 2020;
constexpr char kPluginFileName[] = "VSFExportR2018.dle";

// $XDG_CONFIG_HOME/vsfexport, else $HOME/.config/vsfexport; empty when neither is set to an
// absolute path.
std::string default_config_folder();
// The plug-in configuration folder of setup: --config made absolute, else the default.
std::string config_folder(const PluginSetup& setup);
// The library a setup names, as a full path: --plugin made absolute, else the library beside
// the running command. Never looked up in the current directory or the library path.
std::string plugin_library_path(const PluginSetup& setup);
// The options dialog's slider position that comes nearest to multiplier (1 to 100).
int slider_position_for(float multiplier);

class PluginSession {
  public:
    // Loads and starts the plug-in in scene. The plug-in reads its settings file from a private
    // copy of the configuration folder's file with setup.flags written over it, so the user's
    // file is never written; curve_radius is set through the options dialog, which is then
    // cancelled. Throws standin::PluginLoadError or std::runtime_error.
    PluginSession(standin::Scene& scene, const PluginSetup& setup);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // The Export command (or Export Animation when animation) with the save dialog answered by
    // path (UTF-8; "-" for standard output). The text of the message box it showed when it
    // failed; nothing when it succeeded.
    std::optional<std::string> run_export(const std::string& path, bool animation = false);

    // The ten flags as the plug-in read them at its start (the settings file with the
    // command's flags over it).
    const vsf::Options& settings() const { return settings_; }

  private:
    standin::Scene& scene_;
    std::string private_config_;
    vsf::Options settings_;
    standin::HeadlessDialogRunner dialogs_;
    std::unique_ptr<standin::PluginDriver> driver_;
};

// The Settings command on the configuration folder of setup: the options dialog opened over the
// settings file there, setup.flags and curve_radius set in it, then OK, which writes the file.
// Returns the file's path. Throws standin::PluginLoadError, std::runtime_error, or
// std::invalid_argument for a flag that the dialog has no control for.
std::string write_settings_file(const PluginSetup& setup);

}  // namespace vsfexport
