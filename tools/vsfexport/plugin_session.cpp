/*
 * Drives the plug-in library inside the scripted host: it finds the library and the configuration
 * folder, loads and starts the plug-in through a PluginDriver, and answers its dialogs headlessly.
 * PluginSession writes a private temporary settings file when the command line overrides flags or
 * frames, or when no folder is known. It points the host's plug-in configuration directory at that
 * file, starts the plug-in, and can move the curve radius slider before cancelling the dialog.
 * run_export answers the save dialog and treats a newly shown message box as the failure text.
 * write_settings_file instead runs the options dialog on the real folder and clicks OK, so the
 * plug-in writes its own file.
 */
#include "tools/vsfexport/plugin_session.h"

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/utf.h"
#include "plugin/plugin_ids.h"
#include "plugin/resource_ids.h"
#include "plugin/settings/curve_radius_slider.h"
#include "plugin/settings/options_dialog.h"
#include "plugin/settings/settings_file.h"
#include "standin/ui/plugin_dialogs.h"

namespace vsfexport {
namespace {

namespace fs = std::filesystem;

// Turns a UTF-8 folder into the UTF-16 path of the settings file inside it, as the exporter
// library computes it.
std::u16string settings_path_in(const std::string& folder) {
    return vsf::settings_file_path_in(platform::utf8_to_utf16(folder));
}

// A fresh folder that only the user can enter, under the system's temporary folder.
std::string make_private_folder() {
    // Falls back to /tmp when the system temporary folder cannot be determined. mkdtemp replaces
    // the trailing XXXXXX in the buffer itself and creates the folder with mode 0700.
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "vsfexport-config-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a private settings folder under " + base.string());
    }
    return pattern;
}

// The host's side of starting: the driver over scene with the plug-in of setup loaded and
// started.
std::unique_ptr<standin::PluginDriver> start_plugin(standin::Scene& scene, const PluginSetup& setup,
                                                    ui::DialogRunner& dialogs) {
    // The driver keeps a pointer to dialogs, so the runner must outlive it; both callers declare
    // the runner before the driver.
    auto driver = std::make_unique<standin::PluginDriver>(scene, kHostRelease, &dialogs);
    driver->load(platform::utf8_to_utf16(plugin_library_path(setup)));
    driver->start();
    return driver;
}

void run_settings(standin::PluginDriver& driver) {
    // run_menu_command returns false when the action table has no such command; that is turned
    // into an error.
    if (!driver.run_menu_command(vsf::kActionTableId, vsf::ACTION_SETTINGS)) {
        throw std::runtime_error("the plug-in's menu has no Settings command");
    }
}

}  // namespace

std::string default_config_folder() {
    // Relative values are ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return (fs::path(xdg) / "vsfexport").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return (fs::path(home) / ".config" / "vsfexport").string();
    }
    // Empty means no configuration folder; callers then read no user file.
    return {};
}

std::string config_folder(const PluginSetup& setup) {
    return setup.config.empty() ? default_config_folder() : fs::absolute(setup.config).string();
}

std::string plugin_library_path(const PluginSetup& setup) {
    if (!setup.plugin.empty()) {
        return fs::absolute(setup.plugin).string();
    }
    std::error_code ec;
    // The link /proc/self/exe resolves to the running binary, so the library is found beside it
    // whatever the working folder is.
    const fs::path command = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw standin::PluginLoadError("cannot find the folder of the command to find " +
                                       std::string(kPluginFileName) + " (use --plugin)");
    }
    return (command.parent_path() / kPluginFileName).string();
}

int slider_position_for(float multiplier) {
    // Scans every slider position and replaces best only on a strictly smaller distance. On a tie,
    // the lower position therefore wins.
    int best = vsf::kCurveRadiusSliderMin;
    for (int p = vsf::kCurveRadiusSliderMin; p <= vsf::kCurveRadiusSliderMax; ++p) {
        if (std::fabs(vsf::slider_to_multiplier(p) - multiplier) <
            std::fabs(vsf::slider_to_multiplier(best) - multiplier)) {
            best = p;
        }
    }
    return best;
}

PluginSession::PluginSession(standin::Scene& scene, const PluginSetup& setup)
    : scene_(scene), dialogs_(standin::plugin_dialog_templates()) {
    const std::string folder = config_folder(setup);
    std::string read_from = folder;
    // Without a folder the plug-in would look for a file named like the settings file in the
    // working folder: it gets a private one holding the defaults instead.
    if (!setup.flags.empty() || folder.empty() || setup.frames) {
        vsf::Options options;
        vsf::load_settings(options, folder.empty() ? std::u16string() : settings_path_in(folder));
        for (const FlagSetting& setting : setup.flags) {
            // Each FlagSetting holds a pointer to a bool member of Options. Settings are applied
            // in order, so a later duplicate of the same flag wins.
            options.*setting.flag = setting.value;
        }
        if (setup.frames) {
            options.frames = *setup.frames;
        }
        private_config_ = make_private_folder();
        vsf::save_settings(options, settings_path_in(private_config_));
        // The frame selection is saved as well only when it does not cover all frames.
        if (!options.frames.all()) {
            vsf::save_frame_selection(options.frames, settings_path_in(private_config_));
        }
        read_from = private_config_;
    }
    // settings_ is loaded from the same file the plug-in will read, so settings() matches what the
    // plug-in sees at its start.
    vsf::load_settings(settings_,
                       read_from.empty() ? std::u16string() : settings_path_in(read_from));
    // Set before the plug-in starts, so it finds this configuration directory when it reads its
    // settings.
    scene_.set_dir(host::kPlugCfgDir, platform::utf8_to_utf16(read_from));
    driver_ = start_plugin(scene_, setup, dialogs_);
    if (setup.curve_radius) {
        const int position = slider_position_for(*setup.curve_radius);
        // The dialog callback moves the slider and then presses Cancel, not OK; OK is the path
        // that writes the settings file.
        dialogs_.set_user([position](standin::HeadlessDialog& dialog) {
            dialog.move_trackbar(IDC_CURVE_RADIUS_SLIDER, position);
            dialog.click(ui::kCancelButton);
        });
        run_settings(*driver_);
        // Cleared so that dialogs shown later, for example during an export, are not answered by
        // this callback.
        dialogs_.set_user(nullptr);
    }
}

PluginSession::~PluginSession() {
    // The driver is released first, so the plug-in is unloaded before its configuration folder is
    // removed. Removal errors are swallowed so the destructor cannot throw.
    driver_.reset();
    if (!private_config_.empty()) {
        std::error_code ignored;
        fs::remove_all(private_config_, ignored);
    }
}

std::optional<std::string> PluginSession::run_export(const std::string& path, bool animation) {
    // The answer is queued before the command runs, because the Export command asks for the file
    // name through the save dialog itself.
    scene_.answer_save_dialog(platform::utf8_to_utf16(path));
    // Counting the boxes before and after separates boxes shown by this command from earlier ones.
    const std::size_t shown = scene_.message_boxes().size();
    const int command = animation ? vsf::ACTION_EXPORT_ANIMATION : vsf::ACTION_EXPORT;
    if (!driver_->run_menu_command(vsf::kActionTableId, command)) {
        return std::string("the plug-in's menu has no ") +
               (animation ? "Export Animation" : "Export") + " command";
    }
    if (scene_.message_boxes().size() > shown) {
        // When several boxes appeared, only the text of the last one is returned.
        return platform::utf16_to_utf8(scene_.message_boxes().back().text);
    }
    return std::nullopt;
}

std::string write_settings_file(const PluginSetup& setup) {
    // check_box_of returns 0 for a flag with no check box. Such a flag is rejected before anything
    // is started or written.
    for (const FlagSetting& setting : setup.flags) {
        if (vsf::check_box_of(setting.flag) == 0) {
            throw std::invalid_argument(
                "the options dialog has no control for the sky lights; they keep the file's value");
        }
    }
    if (setup.curve_radius) {
        throw std::invalid_argument("the curve radius multiplier is not kept in the settings");
    }
    const std::string folder = config_folder(setup);
    if (folder.empty()) {
        throw std::runtime_error("no configuration folder: set XDG_CONFIG_HOME or use --config");
    }
    std::error_code ec;
    // create_directories succeeds without error when the folder already exists.
    fs::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("cannot make " + folder + ": " + ec.message());
    }

    // A fresh empty scene is enough, since only the Settings command runs.
    standin::Scene scene;
    scene.set_dir(host::kPlugCfgDir, platform::utf8_to_utf16(folder));
    standin::HeadlessDialogRunner dialogs(standin::plugin_dialog_templates());
    // A click toggles a check box, so each box is clicked only when its state differs from the
    // wanted value. OK is then pressed to write the file.
    dialogs.set_user([&setup](standin::HeadlessDialog& dialog) {
        for (const FlagSetting& setting : setup.flags) {
            const int box = vsf::check_box_of(setting.flag);
            if (dialog.is_checked(box) != setting.value) {
                dialog.click(box);
            }
        }
        dialog.click(ui::kOkButton);
    });
    {
        const std::unique_ptr<standin::PluginDriver> driver = start_plugin(scene, setup, dialogs);
        run_settings(*driver);
    }
    const fs::path written = fs::path(folder) / "vistrelexport7.ini";
    // Success requires exactly one dialog to have been shown and the settings file to exist
    // afterwards.
    if (dialogs.dialogs_shown() != 1 || !fs::is_regular_file(written)) {
        throw std::runtime_error("cannot write " + written.string());
    }
    return written.string();
}

}  // namespace vsfexport
