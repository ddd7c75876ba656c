// The plug-in library as the host sees it: its exports, its class descriptor and action table,
// and the menu that it keeps in the main menu bar from Start to Stop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "plugin/host/host_core.h"
#include "tests/plugin/plugin_host.h"

namespace plugin_test {
namespace {

// The expected print_menu_bar text has one top-level menu per line and the plug-in's items
// indented by two spaces; the trailing space in "Export Animation " is part of that item's text.
const std::string kMenuBarWithPlugin =
    "File\nEdit\nHelp\nVistrel 8\n  Render\n  Update\n  Export\n  Export Animation \n  "
    "Settings\n";
const std::string kMenuBarWithout = "File\nEdit\nHelp\n";

// Each row gives a host release, the library version its build must report, its library's file
// name, and whether its menu follows the broadcast notifications.
struct ReleaseBuild {
    int release;
    unsigned long lib_version;
    const char* file_name;
    bool menu_follows_notifications;
};

// Makes gtest name the parameter by its release instead of dumping the struct's raw bytes.
void PrintTo(const ReleaseBuild& build, std::ostream* out) {
    *out << build.release;
}

// Releases 2019 and 2020 load a file with the same name as 2018, yet each must report its own
// library version.
const ReleaseBuild kBuilds[] = {
    {2013, 0x3A982800, "VSFExportR2013.dle", false},
    {2015, 0x42682C00, "VSFExportR2015.dle", false},
    {2017, 0x4A383000, "VSFExportR2017.dle", false},
    {2018, 0x4E203200, "VSFExportR2018.dle", true},
    {2019, 0x52083400, "VSFExportR2018.dle", true},
    {2020, 0x55F03700, "VSFExportR2018.dle", true},
};

class EveryBuild : public ::testing::TestWithParam<ReleaseBuild> {};

TEST_P(EveryBuild, ExportsItsReleaseVersionOneClassAndTheClassDescriptor) {
    const ReleaseBuild& build = GetParam();
    EXPECT_EQ(std::filesystem::path(plugin_path(build.release)).filename(), build.file_name);
    PluginHost host(build.release);
    host.driver.load(plugin_path(build.release));
    const standin::PluginExports& lib = host.driver.exports();
    EXPECT_EQ(lib.LibVersion(), build.lib_version);
    EXPECT_EQ(lib.LibNumberClasses(), 1);
    // With one class, index 1 is out of range and must return null.
    EXPECT_EQ(lib.LibClassDesc(1), nullptr);
    EXPECT_EQ(lib.CanAutoDefer(), 1);
    EXPECT_EQ(std::u16string(lib.LibDescription()), u"Vistrel VSF File Exporter for 3D Studio Max");

    host::ClassDesc& desc = *lib.LibClassDesc(0);
    EXPECT_EQ(desc.IsPublic(), 1);
    EXPECT_EQ(std::u16string(desc.ClassName()), u"VSFExp");
    EXPECT_EQ(std::u16string(desc.Category()), u"Normal");
    EXPECT_EQ(desc.SuperClassID(), 0x10E0u);
    EXPECT_EQ(desc.ClassID(), host::ClassId(0x48B253AA, 0x6E070A4F));
    EXPECT_EQ(desc.NumActionTables(), 1);
}

TEST_P(EveryBuild, IsRefusedByAHostOfAnotherRelease) {
    const ReleaseBuild& build = GetParam();
    // 2020 is paired with 2019 so the host's release always differs from the build's; loading must
    // throw and leave nothing loaded.
    const int other = build.release == 2020 ? 2019 : 2020;
    PluginHost host(other);
    EXPECT_THROW(host.driver.load(plugin_path(build.release)), standin::PluginLoadError);
    EXPECT_FALSE(host.driver.loaded());
}

TEST_P(EveryBuild, StartBuildsTheMenuAndOnlyTheLaterBuildsFollowTheMenuNotifications) {
    const ReleaseBuild& build = GetParam();
    PluginHost host(build.release);
    host.load_and_start();
    EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithPlugin);
    // Later builds register once for each of the codes 240, 241 and 245; earlier builds register
    // for none.
    const int registered = build.menu_follows_notifications ? 1 : 0;
    for (const int code : {240, 241, 245}) {
        EXPECT_EQ(host::notification_count(code), registered) << code;
    }

    // 240 removes the menu only in builds that follow notifications; 241 builds it again, and
    // after a second 240, 245 restores it too.
    host.driver.broadcast(240);
    EXPECT_EQ(host.scene.menus().print_menu_bar(),
              build.menu_follows_notifications ? kMenuBarWithout : kMenuBarWithPlugin);
    host.driver.broadcast(241);
    EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithPlugin);
    host.driver.broadcast(240);
    host.driver.broadcast(245);
    EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithPlugin);

    // stop removes the menu only in the later builds; shut_down then unregisters every code and
    // leaves the bar without the menu for every build.
    host.driver.stop();
    EXPECT_EQ(host.scene.menus().print_menu_bar(),
              build.menu_follows_notifications ? kMenuBarWithout : kMenuBarWithPlugin);
    host.driver.shut_down();
    for (const int code : {240, 241, 245}) {
        EXPECT_EQ(host::notification_count(code), 0) << code;
    }
    EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithout);
}

// Test names end in the release number, for example
// Releases/EveryBuild.IsRefusedByAHostOfAnotherRelease/2018.
INSTANTIATE_TEST_SUITE_P(Releases, EveryBuild, ::testing::ValuesIn(kBuilds),
                         [](const auto& build) { return std::to_string(build.param.release); });

TEST(PluginLibrary, TheActionTableHoldsTheFiveCommandsAndRegistersItsContextOnce) {
    PluginHost host;
    host.driver.load(plugin_path(2020));
    host::ClassDesc& desc = *host.driver.exports().LibClassDesc(0);
    host::ActionTable* table = desc.GetActionTable(0);
    ASSERT_NE(table, nullptr);
    // Index 7 returns the same table as index 0.
    EXPECT_EQ(desc.GetActionTable(7), table);
    EXPECT_EQ(table->id(), 0x7BAC66B7u);
    EXPECT_EQ(table->context_id(), 0x63812122u);
    EXPECT_EQ(table->name(), u"Vistrel 8");
    // Loading alone registers the context name and the table with the host's actions, before any
    // start.
    ASSERT_NE(host.scene.actions().context_name(0x63812122), nullptr);
    EXPECT_EQ(*host.scene.actions().context_name(0x63812122), u"Vistrel 8");
    EXPECT_EQ(host.scene.actions().find_table(kActionTableId), table);

    const struct {
        int id;
        std::u16string text;
    } expected[] = {{1035, u"Render"},
                    {1036, u"Update"},
                    {1038, u"Export"},
                    {1040, u"Export Animation "},
                    {1037, u"Settings"}};
    // Items come in table order, which is not id order: Settings, 1037, comes last, after 1040.
    ASSERT_EQ(table->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const host::ActionItem& item = *table->GetActionByIndex(i);
        EXPECT_EQ(item.GetId(), expected[i].id);
        EXPECT_EQ(item.description(), expected[i].text);
        EXPECT_EQ(item.short_name(), expected[i].text);
        EXPECT_EQ(item.category(), u"");
    }
}

TEST(PluginLibrary, MenuItemsRunTheirActionsThroughTheCallbackTheMenuActivated) {
    PluginHost host;
    host.load_and_start();
    // Start activates the table once and updates the menu bar once.
    EXPECT_EQ(host.scene.actions().activations(kActionTableId), 1);
    EXPECT_EQ(host.scene.menus().menu_bar_updates(), 1);
    for (const int command : {kRender, kUpdate, kExport, kExportAnimation, kSettings}) {
        const host::MenuItem* item = host.scene.menus().find_action_item(kActionTableId, command);
        ASSERT_NE(item, nullptr) << command;
        // Each item's table must carry a callback, which is the path menu commands run through.
        EXPECT_NE(item->action_item()->table().callback(), nullptr);
    }
    host::Menu* menu = host.scene.menus().find_menu(u"Vistrel 8");
    ASSERT_NE(menu, nullptr);
    // The menu is the last entry of the bar.
    const host::Menu& bar_menu = *host.scene.menus().main_menu_bar();
    // The plug-in's menu must be the sub-menu of the last item in the main bar.
    EXPECT_EQ(bar_menu.item(bar_menu.num_items() - 1)->sub_menu(), menu);
}

TEST(PluginLibrary, ASecondInstallAddsNothingButActivatesTheTableAgain) {
    PluginHost host;
    host.load_and_start();
    // With the menu already present, 245 and 241 add no second menu and no bar update, but each
    // activates the table again: 1 from start plus 2 gives 3.
    host.driver.broadcast(245);
    host.driver.broadcast(241);
    EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithPlugin);
    EXPECT_EQ(host.scene.actions().activations(kActionTableId), 3);
    EXPECT_EQ(host.scene.menus().menu_bar_updates(), 1);
}

TEST(PluginLibrary, ARemovedMenuRunsNoCommandUntilItIsBuiltAgain) {
    PluginHost host;
    host.load_and_start();
    // After 240 the menu is gone, so the command has no item to run and fails; 245 rebuilds the
    // menu and the command then opens a save dialog once.
    host.driver.broadcast(240);
    EXPECT_FALSE(host.driver.run_menu_command(kActionTableId, kExport));
    EXPECT_EQ(host.scene.menus().find_menu(u"Vistrel 8"), nullptr);
    host.driver.broadcast(245);
    host.scene.answer_save_dialog(std::nullopt);
    EXPECT_TRUE(host.driver.run_menu_command(kActionTableId, kExport));
    EXPECT_EQ(host.scene.save_dialog_requests().size(), 1u);
}

TEST(PluginLibrary, ALibraryWithoutTheExportsIsRefused) {
    PluginHost host;
    // The host core is a loadable library without the plug-in exports; a missing file is also
    // refused, and start with nothing loaded throws.
    EXPECT_THROW(host.driver.load(std::filesystem::path(VSF_HOST_CORE_PATH).u16string()),
                 standin::PluginLoadError);
    EXPECT_THROW(host.driver.load(u"/nonexistent/VSFExportR2018.dle"), standin::PluginLoadError);
    EXPECT_THROW(host.driver.start(), standin::PluginLoadError);
}

TEST(PluginLibrary, CanBeLoadedStartedAndUnloadedAgainInOneProcess) {
    // Two rounds in one process show that tearing a host down leaves nothing behind to block a
    // second load and start.
    for (int round = 0; round < 2; ++round) {
        PluginHost host;
        host.load_and_start();
        EXPECT_EQ(host.scene.menus().print_menu_bar(), kMenuBarWithPlugin);
    }
}

}  // namespace
}  // namespace plugin_test
