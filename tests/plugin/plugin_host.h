// A stand-in host with a real plug-in library loaded: the scene, a settings folder of its own,
// headless dialogs and the driver. The libraries of the six builds are named by release.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "plugin/host/interface.h"
#include "plugin/plugin_ids.h"
#include "standin/host/plugin_driver.h"
#include "standin/host/scene.h"
#include "standin/ui/headless_dialog_runner.h"
#include "standin/ui/plugin_dialogs.h"
#include "tests/support/temp_folder.h"

namespace plugin_test {

using vsf::kActionTableId;
constexpr int kRender = vsf::ACTION_RENDER;
constexpr int kUpdate = vsf::ACTION_UPDATE;
constexpr int kSettings = vsf::ACTION_SETTINGS;
constexpr int kExport = vsf::ACTION_EXPORT;
constexpr int kExportAnimation = vsf::ACTION_EXPORT_ANIMATION;

// The library built for a host release.
inline std::u16string plugin_path(int release) {
    static const std::map<int, const char*> paths{
        {2013, VSF_PLUGIN_R2013}, {2015, VSF_PLUGIN_R2015}, {2017, VSF_PLUGIN_R2017},
        {2018, VSF_PLUGIN_R2018}, {2019, VSF_PLUGIN_R2019}, {2020, VSF_PLUGIN_R2020},
    };
    return std::filesystem::path(paths.at(release)).u16string();
}

using vsf_test::TempFolder;

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stand-in host of one release, its plug-in configuration folder a fresh folder.
class PluginHost {
  public:
    explicit PluginHost(int release = 2020)
        : dialogs(standin::plugin_dialog_templates()), driver(scene, release, &dialogs) {
        scene.set_dir(host::kPlugCfgDir, config.path().u16string());
    }

    void load_and_start() {
        driver.load(plugin_path(driver.release()));
        driver.start();
    }
    // Runs a command through its menu item; fails the test when the menu has no such item.
    void run(int command) {
        EXPECT_TRUE(driver.run_menu_command(kActionTableId, command)) << "command " << command;
    }
    std::filesystem::path settings_file() const { return config.path() / "vistrelexport7.ini"; }

    TempFolder config;
    standin::Scene scene;
    standin::HeadlessDialogRunner dialogs;
    standin::PluginDriver driver;
};

}  // namespace plugin_test
