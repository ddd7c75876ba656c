/*
 * Drives the settings dialog headlessly. Each test hands the runner a user callback that reads and
 * clicks controls while the dialog is up, then checks the return value, the Options record and the
 * settings file in the fixture's fresh folder. run_settings_dialog is called either with a path
 * and an owner window, or with a host that supplies both the folder and the main window. The last
 * test sends raw messages straight to the dialog procedure, with no runner and no session until
 * the init message.
 */
#include "plugin/settings/options_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "mock_host.h"
#include "plugin/resource_ids.h"
#include "settings_folder.h"
#include "standin/ui/headless_dialog_runner.h"
#include "standin/ui/plugin_dialogs.h"

namespace {

using standin::HeadlessDialog;
using vsf::Options;

// Pairs a control id with a pointer-to-member, so one loop can set or read any flag through
// options.*flag.
struct CheckBoxCase {
    int control;
    bool Options::*flag;
};

// Every check box of the dialog and the flag it edits. Sky lights has none.
const CheckBoxCase kCheckBoxes[] = {
    {IDC_HAIR_AND_FUR, &Options::hair_and_fur},
    {IDC_GENERAL_CURVES, &Options::general_curves},
    {IDC_PHOTOMETRIC_LIGHTS, &Options::photometric_lights},
    {IDC_BONES, &Options::bones},
    {IDC_TRANSFORM_ANIMATIONS, &Options::transform_animations},
    {IDC_CAMERA_ANIMATIONS, &Options::camera_animations},
    {IDC_DEFORMABLE, &Options::deformable},
    {IDC_CAMERAS, &Options::cameras},
    {IDC_LAYERS, &Options::layers},
};

// Gets a fresh settings folder per test from SettingsFolderTest. owner_ points at a local int that
// serves only as an identity to compare with last_owner().
class OptionsDialogTest : public SettingsFolderTest {
  protected:
    // Shows the dialog over `owner_` with `user` acting on it.
    bool run(standin::HeadlessDialogRunner::User user) {
        dialogs_.set_user(std::move(user));
        // Returns true only when the user ends the dialog with OK.
        return vsf::run_settings_dialog(options_, settings_path(), dialogs_, owner_);
    }

    Options options_;
    standin::HeadlessDialogRunner dialogs_{standin::plugin_dialog_templates()};
    int owner_window_ = 0;
    ui::WindowHandle owner_ = &owner_window_;
};

TEST_F(OptionsDialogTest, OpensWithEachCheckBoxShowingItsFlagAndTheSliderInTheMiddle) {
    for (const CheckBoxCase& only : kCheckBoxes) {
        // Resetting all ten flags each round, then setting one, means exactly one check box must
        // show as checked.
        options_ = with_flag_pattern("0000000000");
        options_.*only.flag = true;
        // A multiplier far from 1 shows that the slider ignores the stored value: it still opens
        // at 50, showing "1.0".
        options_.curve_radius_multiplier = 4.0f;
        run([&](HeadlessDialog& dialog) {
            for (const CheckBoxCase& box : kCheckBoxes) {
                EXPECT_EQ(dialog.is_checked(box.control), box.control == only.control)
                    << "check box " << box.control << " with only " << only.control << " set";
            }
            EXPECT_EQ(dialog.trackbar_minimum(IDC_CURVE_RADIUS_SLIDER), 1);
            EXPECT_EQ(dialog.trackbar_maximum(IDC_CURVE_RADIUS_SLIDER), 100);
            EXPECT_EQ(dialog.trackbar_position(IDC_CURVE_RADIUS_SLIDER), 50)
                << "the slider opens in the middle whatever the multiplier is";
            // Position 50 gives about 0.99906. That is at least one half, so it gets one decimal
            // and rounds to "1.0".
            EXPECT_EQ(dialog.text(IDC_CURVE_RADIUS_TEXT), u"1.0");
            EXPECT_TRUE(dialog.centred());
            EXPECT_TRUE(dialog.focused());
        });
    }
    EXPECT_EQ(dialogs_.last_owner(), owner_);
}

TEST_F(OptionsDialogTest, OkWithoutChangesWritesAllTenKeysAndTakesTheMiddleMultiplier) {
    // The fixture folder is fresh, so OK has to create the file rather than update it.
    options_ = with_flag_pattern("1010011001");  // sky lights off, and no file yet

    const bool accepted = run([](HeadlessDialog& dialog) { dialog.click(ui::kOkButton); });

    EXPECT_TRUE(accepted);
    EXPECT_EQ(flag_pattern(options_), "1010011001");
    // Even with no move, OK reads the slider position, so the default 1.0 is replaced by the
    // middle value 0.99906.
    EXPECT_NEAR(options_.curve_radius_multiplier, 0.99906, 0.000005);
    // All ten keys are checked, including SkyLights, which has no check box but is still written.
    for (const StoredFlagCase& stored : kStoredFlagCases) {
        EXPECT_EQ(stored_text(stored.section, stored.key), options_.*stored.flag ? u"1" : u"0")
            << std::string(stored.key, stored.key + std::char_traits<char16_t>::length(stored.key));
    }
}

TEST_F(OptionsDialogTest, OkTakesEachClickedCheckBoxIntoItsFlagAndTheFile) {
    for (const CheckBoxCase& box : kCheckBoxes) {
        // The defaults pattern; one click on the box under test should flip only its flag.
        const Options before = with_flag_pattern("1011111110");
        options_ = before;

        EXPECT_TRUE(run([&](HeadlessDialog& dialog) {
            dialog.click(box.control);
            dialog.click(ui::kOkButton);
        }));

        Options expected = before;
        expected.*box.flag = !(before.*box.flag);
        EXPECT_EQ(flag_pattern(options_), flag_pattern(expected)) << "check box " << box.control;
        // Loading into the exact opposite of the defaults ensures that every compared flag came
        // from the file and not from a default.
        Options reloaded = with_flag_pattern("0100000001");
        vsf::load_settings(reloaded, settings_path());
        EXPECT_EQ(flag_pattern(reloaded), flag_pattern(expected)) << "check box " << box.control;
    }
}

TEST_F(OptionsDialogTest, OkTakesTheMultiplierFromTheSliderPosition) {
    EXPECT_TRUE(run([](HeadlessDialog& dialog) {
        // Because no notification is sent, the multiplier can only change when OK reads the
        // position: 75 gives 3.1608.
        dialog.set_trackbar_position(IDC_CURVE_RADIUS_SLIDER, 75);  // no message: set directly
        dialog.click(ui::kOkButton);
    }));

    EXPECT_NEAR(options_.curve_radius_multiplier, 3.1608, 0.00005);
}

TEST_F(OptionsDialogTest, MovingTheSliderUpdatesTheMultiplierAndItsTextAtOnce) {
    struct Move {
        int position;
        double multiplier;
        std::u16string shown;
    };
    // The moves cover both ends and then a step back down. After OK, the last move's 0.3158 is
    // what remains.
    const Move moves[] = {{100, 10.0, u"10.0"}, {1, 0.1045, u"0.10"}, {25, 0.3158, u"0.32"}};
    run([&](HeadlessDialog& dialog) {
        for (const Move& move : moves) {
            dialog.move_trackbar(IDC_CURVE_RADIUS_SLIDER, move.position);
            EXPECT_NEAR(options_.curve_radius_multiplier, move.multiplier, 0.00005);
            EXPECT_EQ(dialog.text(IDC_CURVE_RADIUS_TEXT), move.shown);
        }
        dialog.click(ui::kOkButton);
    });

    EXPECT_NEAR(options_.curve_radius_multiplier, 0.3158, 0.00005);
}

TEST_F(OptionsDialogTest, CancelAfterChangesKeepsTheFlagsAndWritesNothing) {
    options_ = with_flag_pattern("1010011001");
    // A file written in advance shows that Cancel leaves its exact bytes alone.
    write_settings_text("[Curves]\nHairAndFur=0\n");

    const bool accepted = run([](HeadlessDialog& dialog) {
        dialog.click(IDC_LAYERS);
        dialog.click(IDC_BONES);
        dialog.move_trackbar(IDC_CURVE_RADIUS_SLIDER, 100);
        dialog.click(ui::kCancelButton);
    });

    EXPECT_FALSE(accepted);
    EXPECT_EQ(flag_pattern(options_), "1010011001");
    EXPECT_EQ(settings_text(), "[Curves]\nHairAndFur=0\n");
    // The slider acts on the shared record as it moves; Cancel does not take that back.
    EXPECT_NEAR(options_.curve_radius_multiplier, 10.0, 0.00005);
}

TEST_F(OptionsDialogTest, ClosingTheDialogCountsAsCancel) {
    // The callback returns without pressing OK or Cancel, so the dialog is closed. The toggled
    // Cameras box is dropped, the multiplier keeps its default, and no file appears.
    const bool accepted = run([](HeadlessDialog& dialog) { dialog.click(IDC_CAMERAS); });

    EXPECT_FALSE(accepted);
    EXPECT_TRUE(options_.cameras);
    EXPECT_EQ(options_.curve_radius_multiplier, 1.0f);
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(OptionsDialogTest, SettingsCommandOpensOverTheHostsMainWindowAndSavesInItsFolder) {
    // Strict: any host call other than the two expected below fails the test. WillRepeatedly also
    // allows either to be called any number of times.
    testing::StrictMock<MockHost> host;
    EXPECT_CALL(host, get_dir(host::kPlugCfgDir)).WillRepeatedly(testing::Return(folder_text()));
    EXPECT_CALL(host, main_window()).WillRepeatedly(testing::Return(owner_));
    dialogs_.set_user([](HeadlessDialog& dialog) {
        dialog.click(IDC_LAYERS);
        dialog.click(ui::kOkButton);
    });

    EXPECT_TRUE(vsf::run_settings_dialog(options_, host, dialogs_));

    EXPECT_EQ(dialogs_.last_owner(), owner_);
    EXPECT_TRUE(options_.layers);
    // The file goes into the folder the host reported, and the clicked Layers box is stored as
    // "1".
    EXPECT_EQ(stored_text(u"General", u"Layers"), u"1");
}

TEST(OptionsDialogProcedure, IgnoresMessagesUntilItHasASessionAndUnknownCommandsAfter) {
    Options options;
    // The session holds the Options pointer and an empty path.
    vsf::OptionsDialogSession session{&options, u""};
    HeadlessDialog dialog(standin::options_dialog_template(), vsf::options_dialog_procedure);

    // Before the initialising message there is no session to act on.
    EXPECT_EQ(dialog.send(ui::kCommandMessage, ui::kOkButton, 0), 0);
    // An early slider move also leaves the record's 1.0 alone.
    dialog.move_trackbar(IDC_CURVE_RADIUS_SLIDER, 100);
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(options.curve_radius_multiplier, 1.0f);

    // The session pointer travels in the last argument; the procedure answers 1 for the init
    // message.
    EXPECT_EQ(dialog.send(ui::kInitDialogMessage, 0, reinterpret_cast<std::intptr_t>(&session)), 1);
    // A check box command is handled without ending the dialog and returns 0, as does a message
    // the procedure does not know.
    EXPECT_EQ(dialog.send(ui::kCommandMessage, IDC_LAYERS, 0), 0);
    EXPECT_EQ(dialog.send(0x0200 /* mouse move */, 0, 0), 0);
    EXPECT_FALSE(dialog.ended());

    // The command id is the low word; the high word carries the notification code.
    EXPECT_EQ(dialog.send(ui::kCommandMessage, (0x0001u << 16) | ui::kCancelButton, 0), 1);
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
