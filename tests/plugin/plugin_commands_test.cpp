// The five commands as the host's menu runs them, through a real plug-in library: the save
// dialog, the progress display, what is written, what a failure shows, and the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "exporter/common/options.h"
#include "exporter/traversal/scene_exporter.h"
#include "platform/profile.h"
#include "plugin/render_script.h"
#include "tests/plugin/plugin_host.h"

namespace plugin_test {
namespace {

// The file without its banner line, which carries a time stamp.
std::string without_banner(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string rest;
    while (std::getline(in, line)) {
        // rfind at position 0 matches only at the start of the line, so every line that begins
        // with #print is dropped, and each kept line gets back the newline that getline removed.
        if (line.rfind("#print", 0) != 0) {
            rest += line + '\n';
        }
    }
    return rest;
}

// Three nodes give the export a non-identity transform, a camera and a parent-child hierarchy;
// passing &box makes Child a child of Box.
void build_scene(standin::Scene& scene) {
    standin::Node& box = scene.add_mesh_node(u"Box", standin::make_box_mesh({2, 3, 4}));
    box.set_transform(host::Matrix3::translation({1, 2, 3}));
    scene.add_camera_node(u"Camera", standin::CameraSettings{});
    scene.add_mesh_node(u"Child", standin::make_box_mesh({1, 1, 1}), &box);
}

// What the exporter itself writes for scene with options.
std::string direct_export(standin::Scene& scene, const vsf::Options& options,
                          const std::filesystem::path& path) {
    // This is the reference output: the same scene exported without the plug-in, with a copy of
    // options and the same export_scene flags on every call.
    vsf::SceneExporter exporter(scene, scene.root(), std::make_shared<vsf::Options>(options), {});
    exporter.export_scene(path.string(), false, true, false);
    return read_file(path);
}

class PluginCommands : public ::testing::Test {
  protected:
    // The scene is filled before load_and_start so the plug-in starts with it; the listener is
    // attached afterwards, so progress holds only events from commands the test runs.
    void SetUp() override {
        build_scene(host.scene);
        host.load_and_start();
        host.scene.set_progress_listener(
            [this](const standin::ProgressEvent& event) { progress.push_back(event); });
    }
    std::filesystem::path output(const char* name) const { return out.path() / name; }

    PluginHost host;
    TempFolder out;
    std::vector<standin::ProgressEvent> progress;
};

TEST_F(PluginCommands, ExportWritesWhatTheExporterWritesInsideOneProgressDisplay) {
    // The answer is queued first; the save dialog opened by the command returns it.
    host.scene.answer_save_dialog(output("menu.vsf").u16string());
    host.run(kExport);

    ASSERT_EQ(host.scene.save_dialog_requests().size(), 1u);
    const standin::SaveDialogRequest& dialog = host.scene.save_dialog_requests()[0];
    EXPECT_EQ(dialog.title, u"Vsf Export");
    EXPECT_EQ(dialog.parent, host.scene.main_window());
    EXPECT_EQ(dialog.file_name, u"");
    EXPECT_EQ(dialog.initial_dir, u"");
    EXPECT_EQ(dialog.filters, (std::vector<std::u16string>{u"Vistrel Vsf(*.vsf)", u"*.vsf"}));

    // There must be at least a start and an end event, with the start first and the end last, and
    // no display may be left open.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front().kind, standin::ProgressEvent::Kind::start);
    EXPECT_EQ(progress.front().title, u"Export VSF File.");
    EXPECT_TRUE(progress.front().show_bar);
    EXPECT_EQ(progress.back().kind, standin::ProgressEvent::Kind::end);
    EXPECT_FALSE(host.scene.progress_open());
    EXPECT_TRUE(host.scene.message_boxes().empty());

    const std::string written = read_file(output("menu.vsf"));
    ASSERT_FALSE(written.empty());
    // Banners are stripped from both files because their time stamps differ; default Options
    // matches a plug-in started with no settings file.
    EXPECT_EQ(without_banner(written),
              without_banner(direct_export(host.scene, vsf::Options{}, output("direct.vsf"))));
}

TEST_F(PluginCommands, ExportAnimationWritesTheScriptAndEveryFrameInsideOneProgressDisplay) {
    // The range 0 to 3*160 gives four frame files, numbered 0000 to 0003, plus one script.
    host.scene.set_animation_range(0, 3 * 160);
    host.scene.answer_save_dialog(output("shot.vsf").u16string());
    host.run(kExportAnimation);

    EXPECT_TRUE(host.scene.message_boxes().empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot.py", "shot0000.vsf", "shot0001.vsf",
                                               "shot0002.vsf", "shot0003.vsf"}));
    // The script is written in text mode: line ends of the platform, checked where the script's
    // bytes are; here its text.
    std::string script = read_file(output("shot.py"));
    // Carriage returns are removed so the comparison holds whichever line ending the platform's
    // text mode wrote.
    script.erase(std::remove(script.begin(), script.end(), '\r'), script.end());
    // The script receives the base path without its extension and the last frame number, 3.
    EXPECT_EQ(script, vsf::render_script_text(output("shot").string(), 3));
    const auto starts = std::count_if(progress.begin(), progress.end(), [](const auto& event) {
        return event.kind == standin::ProgressEvent::Kind::start;
    });
    // All frames and the script are written under a single progress display, not one per frame.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(host.scene.progress_open());
}

TEST_F(PluginCommands, ACancelledSaveDialogWritesNothingAndShowsNoProgress) {
    // Both commands still ask for a file, which makes two requests, yet a cancelled dialog must
    // start no progress and write nothing.
    for (const int command : {kExport, kExportAnimation}) {
        host.scene.answer_save_dialog(std::nullopt);
        host.run(command);
    }
    EXPECT_EQ(host.scene.save_dialog_requests().size(), 2u);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST_F(PluginCommands, AnOutputThatCannotBeOpenedIsOneMessageBoxAndTheHostGoesOn) {
    // The folder does not exist, so the file cannot be opened; the message must name the path and
    // carry the error icon flag.
    host.scene.answer_save_dialog(output("missing-folder/a.vsf").u16string());
    host.run(kExport);

    ASSERT_EQ(host.scene.message_boxes().size(), 1u);
    const standin::MessageBoxRecord& box = host.scene.message_boxes()[0];
    EXPECT_NE(box.text.find(u"missing-folder"), std::u16string::npos);
    EXPECT_NE(box.flags & host::kMessageBoxIconError, 0u);
    EXPECT_FALSE(host.scene.progress_open());

    // A second export to a good path adds no message box and writes the file, so the failure did
    // not leave the plug-in unusable.
    host.scene.answer_save_dialog(output("b.vsf").u16string());
    host.run(kExport);
    EXPECT_EQ(host.scene.message_boxes().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(output("b.vsf")));
}

TEST_F(PluginCommands, AFullDiskIsOneMessageBox) {
    // /dev/full can be opened but every write to it fails, so this checks a write failure rather
    // than an open failure; the test is skipped where the device is absent.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    host.scene.answer_save_dialog(u"/dev/full");
    host.run(kExport);
    ASSERT_EQ(host.scene.message_boxes().size(), 1u);
    EXPECT_FALSE(host.scene.message_boxes()[0].text.empty());
}

TEST_F(PluginCommands, SettingsThenOkWritesTheSettingsFileAndCancelWritesNothing) {
    // Clicking control 2 closes the dialog without saving, so the settings file must not appear.
    host.dialogs.set_user([](standin::HeadlessDialog& dialog) { dialog.click(2); });
    host.run(kSettings);
    EXPECT_EQ(host.dialogs.dialogs_shown(), 1);
    EXPECT_EQ(host.dialogs.last_owner(), host.scene.main_window());
    EXPECT_FALSE(std::filesystem::exists(host.settings_file()));

    host.dialogs.set_user([](standin::HeadlessDialog& dialog) {
        dialog.click(1038);  // Export Layers on
        dialog.click(1);
    });
    host.run(kSettings);
    // After OK the file holds the changed Layers switch together with the unchanged values of
    // other keys; the fallback "-" would show a missing key.
    ASSERT_TRUE(std::filesystem::exists(host.settings_file()));
    const std::u16string path = host.settings_file().u16string();
    EXPECT_EQ(platform::read_profile_string(u"General", u"Layers", u"-", 260, path), u"1");
    EXPECT_EQ(platform::read_profile_string(u"General", u"cameras", u"-", 260, path), u"1");
    EXPECT_EQ(platform::read_profile_string(u"Curves", u"GeneralCurves", u"-", 260, path), u"0");
}

// The settings are written before load_and_start, so start reads them: cameras off and layers on.
TEST(PluginSettings, TheSettingsFileReadAtStartDecidesTheNextExport) {
    PluginHost host;
    build_scene(host.scene);
    const std::u16string path = host.settings_file().u16string();
    platform::write_profile_string(u"General", u"cameras", u"0", path);
    platform::write_profile_string(u"General", u"Layers", u"1", path);
    host.load_and_start();

    TempFolder out;
    host.scene.answer_save_dialog((out.path() / "menu.vsf").u16string());
    host.run(kExport);
    vsf::Options options;
    options.cameras = false;
    options.layers = true;
    const std::string expected = direct_export(host.scene, options, out.path() / "direct.vsf");
    EXPECT_EQ(without_banner(read_file(out.path() / "menu.vsf")), without_banner(expected));
    // This guards the test itself: if these options did not change the output, the equality above
    // would prove nothing.
    EXPECT_NE(without_banner(expected),
              without_banner(direct_export(host.scene, vsf::Options{}, out.path() / "d.vsf")));
}

}  // namespace
}  // namespace plugin_test
