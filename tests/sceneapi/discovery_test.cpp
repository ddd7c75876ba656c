// Finding the installed renderer, reading its values and starting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "importers/sceneapi/dev/installation_values.h"
#include "importers/sceneapi/dev/registry_text.h"
#include "importers/sceneapi/dev/renderer_installation.h"
#include "importers/sceneapi/dev/renderer_launch.h"
#include "link_fixture.h"
#include "platform/process.h"

#ifndef _WIN32
#include <errno.h>
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;
using link_test::InstalledVersion;
using link_test::utf16_of;
using platform::RegistryHive;
using zyl::find_installation;
using zyl::Installation;

// Short names for the two registry hives the test installations are written to.
constexpr RegistryHive user = RegistryHive::current_user;
constexpr RegistryHive machine = RegistryHive::local_machine;

// The tests use install(hive, n) to register version n in a hive and get its paths back. They use
// set_string and set_dword to add or override single values under a key; an empty key name stands
// for the hive's base key.
class Discovery : public link_test::LinkTest {
  protected:
    // The program path of the installation found in [min, max], or "" when none is.
    std::u16string program_found(int min_version, int max_version, int* version = nullptr) {
        // The range is inclusive at both ends. The version is copied out whether or not anything
        // was found.
        const Installation found = find_installation(min_version, max_version);
        if (version) {
            *version = found.version;
        }
        // A miss must carry status 1168 and no open key; the empty string then stands for "not
        // found".
        if (!found.found()) {
            EXPECT_EQ(found.status, 1168);
            EXPECT_FALSE(found.key.is_open());
            return u"";
        }
        EXPECT_TRUE(found.key.is_open());
        // Reads the program path back from the key's BinName value. "?" marks a key that was found
        // but whose BinName could not be read.
        return zyl::read_registry_text(found.key, u"BinName", 2048).value_or(u"?");
    }
};

// Version 9 in the user hive beats 8 in the machine hive. Narrowing the range to 5..8 falls back
// to 8, and 10..20 finds nothing. Adding 9 to the machine hive as well still returns the user's
// program.
TEST_F(Discovery, HigherVersionWinsAcrossHivesAndTheUserHiveWinsATie) {
    const InstalledVersion eight = install(machine, 8);
    const InstalledVersion nine = install(user, 9);
    int version = 0;
    EXPECT_EQ(program_found(5, 20, &version), utf16_of(nine.program));
    EXPECT_EQ(version, 9);
    EXPECT_EQ(program_found(9, 9), utf16_of(nine.program));
    EXPECT_EQ(program_found(5, 8, &version), utf16_of(eight.program));
    EXPECT_EQ(version, 8);
    EXPECT_EQ(program_found(10, 20), u"");

    const InstalledVersion nine_machine = install(machine, 9);
    EXPECT_EQ(program_found(5, 20), utf16_of(nine.program)) << "a tie goes to the user's hive";
}

// Hive order only breaks ties: 10 in the machine hive wins over 8 in the user hive.
TEST_F(Discovery, HigherVersionInTheMachineHiveBeatsTheUserHive) {
    install(user, 8);
    const InstalledVersion ten = install(machine, 10);
    EXPECT_EQ(program_found(5, 20), utf16_of(ten.program));
}

TEST_F(Discovery, NothingInstalledIsNotFound) {
    EXPECT_EQ(program_found(5, 20), u"");
    // A version value with no matching version key must not count as an installation.
    set_string(user, u"", u"VistrelVersion", u"Vistrel 9");
    EXPECT_EQ(program_found(5, 20), u"") << "a version value without its key";
}

// A key whose program is missing, not a regular file, or whose resource folder is no folder is
// skipped as if absent; the search goes on to lower versions and the other hive.
TEST_F(Discovery, UnusableVersionKeysAreSkipped) {
    const InstalledVersion seven = install(machine, 7);
    const InstalledVersion nine = install(user, 9);
    // Versions 10 to 13 all rank above 9, so the search reaches 9 only if each of them is
    // rejected.
    set_string(user, u"Vistrel 12", u"BinName", utf16_of(path_of("missing.exe")));
    set_string(user, u"Vistrel 12", u"ResourceFolder", utf16_of(nine.resources));
    set_string(user, u"Vistrel 11", u"BinName", utf16_of(nine.resources));  // a folder
    set_string(user, u"Vistrel 11", u"ResourceFolder", utf16_of(nine.resources));
    set_string(user, u"Vistrel 10", u"BinName", utf16_of(nine.program));
    set_string(user, u"Vistrel 10", u"ResourceFolder", utf16_of(nine.program));       // a file
    set_string(machine, u"Vistrel 13", u"ResourceFolder", utf16_of(nine.resources));  // no program
    EXPECT_EQ(program_found(5, 20), utf16_of(nine.program));
    // With the range capped at 8, the search crosses to the machine hive for 7.
    EXPECT_EQ(program_found(5, 8), utf16_of(seven.program));
}

TEST_F(Discovery, ActivePathIsTakenOnlyWhenItsVersionLiesInTheRange) {
    const InstalledVersion seven = install(user, 7);
    const InstalledVersion nine = install(user, 9);
    // The active path is version 7's folder with a trailing separator, which version_from_path
    // needs in order to read the number. From 8 up, 7 is out of range and the normal search
    // returns 9. From 6 up, the active path wins over the higher 9.
    set_string(user, u"", u"VistrelActivePath", utf16_of(seven.folder / ""));
    int version = 0;
    EXPECT_EQ(program_found(8, 20, &version), utf16_of(nine.program));
    EXPECT_EQ(version, 9);
    EXPECT_EQ(program_found(6, 20, &version), utf16_of(seven.program));
    EXPECT_EQ(version, 7);
}

TEST_F(Discovery, VersionValueNamesTheKeyAndItsNumberTheVersion) {
    const InstalledVersion twelve = install(user, 12);
    const InstalledVersion fourteen = install(user, 14);
    // The version value names the key to use, and its number gives the version, so 12 is chosen
    // over the higher 14. Once 12 falls out of the range, the search falls back to 14.
    set_string(user, u"", u"VistrelVersion", u"Vistrel 12");
    int version = 0;
    EXPECT_EQ(program_found(5, 20, &version), utf16_of(twelve.program));
    EXPECT_EQ(version, 12);
    EXPECT_EQ(program_found(13, 20), utf16_of(fourteen.program)) << "12 is out of the range";
}

TEST_F(Discovery, VersionValueWithoutANumberIsRejected) {
    const InstalledVersion twelve = install(user, 12);
    set_string(user, u"Vistrel x", u"BinName", utf16_of(twelve.program));
    set_string(user, u"Vistrel x", u"ResourceFolder", utf16_of(twelve.resources));
    // The named key exists and is usable, but its name carries no number. It is rejected, so the
    // version comes out as 12 and not 0.
    set_string(user, u"", u"VistrelVersion", u"Vistrel x");
    int version = 0;
    EXPECT_EQ(program_found(5, 20, &version), utf16_of(twelve.program));
    EXPECT_EQ(version, 12) << "found by enumeration instead";
}

// Each case pairs a path with its expected result: the number found between the last of the
// expected letters and the following separator. The result is 0 when that span starts with no
// digits, and -1 when the separator, the letter or their order is missing.
TEST(VersionFromPath, ReadsTheNumberBetweenTheLastLetterAndTheLastSeparator) {
    const struct {
        const char16_t* path;
        int version;
    } cases[] = {
        {u"C:\\Program Files\\Tesmar\\Vistrel 9\\", 9},
        {u"/opt/tesmar/Vistrel 12/", 12},
        {u"D:\\Vistrel 10\\x/", 10},             // the last "/" counts before any "\"
        {u"C:\\Program Files\\Vistrel x\\", 0},  // no digits
        {u"C:\\Vistrel\\", -1},                  // the separator follows the letter
        {u"C:\\9\\", -1},                        // none of the letters
        {u"Vistrel 9", -1},                      // no separator
        {u"C:\\Tesmar\\Vistrel 9", -1},          // the separator only before the letter
        {u"C:\\Vistrel 9\\bin\\", 0},            // "i" of "bin" is the last letter
        {u"", -1},
    };
    for (const auto& c : cases) {
        // The failure message narrows each UTF-16 unit to char, which is enough for these ASCII
        // paths.
        EXPECT_EQ(zyl::version_from_path(c.path), c.version)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)).c_str();
    }
}

// All three readers go to the installation that find_installation would pick: 9 from the user
// hive, not 8 from the machine hive. Out of range, each returns an empty string, and the version
// is set to 0.
TEST_F(Discovery, FolderAndProgramValuesOfTheBestInstallation) {
    install(machine, 8);
    const InstalledVersion nine = install(user, 9);
    int version = 0;
    EXPECT_EQ(zyl::read_bin_folder(5, 20, &version), utf16_of(nine.library));
    EXPECT_EQ(version, 9);
    EXPECT_EQ(zyl::read_bin_name(5, 20), utf16_of(nine.program));
    EXPECT_EQ(zyl::read_resource_folder(5, 20), utf16_of(nine.resources));
    EXPECT_EQ(zyl::read_bin_folder(10, 20, &version), u"");
    EXPECT_EQ(version, 0);
    EXPECT_EQ(zyl::read_resource_folder(10, 20), u"");
    EXPECT_EQ(zyl::read_bin_name(10, 20), u"");
}

// The folder values read through 520 bytes: 259 characters and the terminator fit, 260 do not.
TEST_F(Discovery, FolderLongerThanItsBufferCountsAsMissing) {
    install(user, 9);
    const std::u16string fits(259, u'f');
    set_string(user, u"Vistrel 9", u"BinFolder", fits);
    EXPECT_EQ(zyl::read_bin_folder(5, 20), fits);
    // A folder value that fits leaves the installation itself found.
    EXPECT_TRUE(find_installation(5, 20).found());

    // One character more and the read fails; this is reported as an empty folder, not a cut-off
    // one.
    set_string(user, u"Vistrel 9", u"BinFolder", fits + u"g");
    EXPECT_EQ(zyl::read_bin_folder(5, 20), u"");
}

// Each case stores the port values its own way, then checks the status and both outputs. The
// status is -1 when only the port is found, 0 when both are, and -2 when the port is missing or
// unreadable. Texts are parsed as numbers, leading zeros included, and a text that is no number
// reads as 0.
TEST_F(Discovery, LiveLinkPortsAsNumbersOrTexts) {
    const struct {
        const char* name;
        void (*store)(Discovery&);
        std::int32_t status;
        std::int32_t port;
        std::int32_t max_port;
    } cases[] = {
        {"number, no maximum",
         [](Discovery& t) { t.set_dword(user, u"Vistrel 9", u"LiveLinkPort", 5556); }, -1, 5556,
         -1},
        {"two numbers",
         [](Discovery& t) {
             t.set_dword(user, u"Vistrel 9", u"LiveLinkPort", 5556);
             t.set_dword(user, u"Vistrel 9", u"LiveLinkMaxPort", 5599);
         },
         0, 5556, 5599},
        {"two texts of any length",
         [](Discovery& t) {
             t.set_string(user, u"Vistrel 9", u"LiveLinkPort", std::u16string(200, u'0') + u"5556");
             t.set_string(user, u"Vistrel 9", u"LiveLinkMaxPort", u"55990");
         },
         0, 5556, 55990},
        {"text, no maximum",
         [](Discovery& t) { t.set_string(user, u"Vistrel 9", u"LiveLinkPort", u"5556"); }, -1, 5556,
         -1},
        {"text that is no number",
         [](Discovery& t) {
             t.set_string(user, u"Vistrel 9", u"LiveLinkPort", u"port");
             t.set_string(user, u"Vistrel 9", u"LiveLinkMaxPort", u"max");
         },
         0, 0, 0},
        // A text of one character and its terminator is four bytes: it reads as a number.
        {"one-character text",
         [](Discovery& t) { t.set_string(user, u"Vistrel 9", u"LiveLinkPort", u"7"); }, -1, 0x37,
         -1},
        {"no port", [](Discovery&) {}, -2, -1, -1},
        {"port text longer than its buffer",
         [](Discovery& t) {
             t.set_string(user, u"Vistrel 9", u"LiveLinkPort", std::u16string(256, u'1'));
         },
         -2, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tearing down and setting up again gives each case the fixture's fresh state, so values
        // from the previous case do not carry over.
        TearDown();
        SetUp();
        install(user, 9);
        c.store(*this);
        // Both outputs start at -1, so a case can tell an output that was left alone from one that
        // was written.
        std::int32_t port = -1;
        std::int32_t max_port = -1;
        EXPECT_EQ(zyl::read_live_link_ports(5, 20, port, max_port), c.status);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(max_port, c.max_port);
    }
}

TEST_F(Discovery, LiveLinkPortsWithoutAnInstallation) {
    std::int32_t port = -1;
    std::int32_t max_port = -1;
    // With no installation in the range the status is -3, and neither output is touched.
    EXPECT_EQ(zyl::read_live_link_ports(5, 20, port, max_port), -3);
    EXPECT_EQ(port, -1);
    EXPECT_EQ(max_port, -1);
}

// The program waits for a go-file before it writes its marker: a launch that waited for it to
// end would never come back in time to give the go.
TEST_F(Discovery, LaunchStartsTheProgramAndNeitherWaitsNorLeavesAZombie) {
    install(user, 9, LINK_TEST_PROGRAM);
    const fs::path marker = path_of("marker.txt");
    // The environment variable passes the marker path to the started program.
    link_test::set_environment("VSF_PLATFORM_MARKER", marker.u8string());

    ASSERT_TRUE(zyl::launch_renderer(8, 20));
#ifndef _WIN32
    int status = 0;
    // With WNOHANG, waitpid(-1) fails with ECHILD only when the process has no children at all. So
    // the started renderer is not a child that could linger as a zombie.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "the renderer is no child of the host";
#endif
    // The go-file is written only now. The loop then polls every 10 ms, for at most 2000 rounds
    // (about 20 seconds), until the marker appears.
    link_test::write_file(path_of("marker.txt.go"), "");
    for (int i = 0; i < 2000 && !fs::exists(marker); ++i) {
        platform::sleep_ms(10);
    }
    EXPECT_EQ(link_test::read_file(marker), "go");
}

TEST_F(Discovery, LaunchWithoutAProgramStartsNothing) {
    // There are three ways to have nothing to start: no installation, none in the range, and a
    // best candidate with no program.
    EXPECT_FALSE(zyl::launch_renderer(8, 20)) << "no installation";

    const InstalledVersion nine = install(user, 9);
    EXPECT_FALSE(zyl::launch_renderer(10, 20)) << "none in the range";

    // The best key has no "BinName": unusable, so there is nothing to start.
    set_string(user, u"Vistrel 15", u"ResourceFolder", utf16_of(nine.resources));
    set_string(user, u"", u"VistrelVersion", u"Vistrel 15");
    EXPECT_FALSE(zyl::launch_renderer(10, 20));
}

}  // namespace
