/*
 * Checks loading and saving the ten option flags in an INI-style settings file. An absent file,
 * section or key gives the flag's default, and only the exact text "1" reads as true. Saving
 * writes every key in section order and keeps unrelated sections. create_options finds the file
 * through the host's folder, and settings_file_path_in joins folder and name under a length limit.
 * Flags are compared as 0/1 texts in kStoredFlagCases order, built by flag_pattern and
 * with_flag_pattern.
 */
#include "plugin/settings/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "mock_host.h"
#include "settings_folder.h"

namespace {

using vsf::Options;

// Hair and fur on, general curves off, lights on, all animation on, cameras on, layers off.
constexpr char kDefaultPattern[] = "1011111110";

// Narrows the key by copying each char16_t into a char, which keeps the ASCII key names unchanged.
std::string ini_line(const StoredFlagCase& stored, const std::string& value) {
    return std::string(stored.key, stored.key + std::char_traits<char16_t>::length(stored.key)) +
           "=" + value + "\n";
}

// Every key with the same stored text, one section header per section.
std::string all_keys_set_to(const std::string& value) {
    // kStoredFlagCases is grouped by section, so writing a header whenever the section changes
    // gives four headers. For example, "[Curves]" followed by HairAndFur and GeneralCurves.
    std::string text;
    const char16_t* section = nullptr;
    for (const StoredFlagCase& stored : kStoredFlagCases) {
        // Compares the section texts, not the pointers, so equal literals at different addresses
        // still count as one section.
        if (section == nullptr || std::u16string(section) != stored.section) {
            section = stored.section;
            text += "[" +
                    std::string(section, section + std::char_traits<char16_t>::length(section)) +
                    "]\n";
        }
        text += ini_line(stored, value);
    }
    return text;
}

using SettingsFileTest = SettingsFolderTest;

TEST_F(SettingsFileTest, WithoutFileEveryFlagTakesItsDefaultAndTheMultiplierIsKept) {
    // Starting from the exact opposite of every default proves that load set each flag, while the
    // multiplier, which is not stored, keeps 3.5.
    Options options = with_flag_pattern("0100000001");  // the opposite of every default
    options.curve_radius_multiplier = 3.5f;

    vsf::load_settings(options, settings_path());

    EXPECT_EQ(flag_pattern(options), kDefaultPattern);
    EXPECT_EQ(options.curve_radius_multiplier, 3.5f);
    EXPECT_EQ(flag_pattern(Options{}), kDefaultPattern);
    EXPECT_EQ(Options{}.curve_radius_multiplier, 1.0f);
}

TEST_F(SettingsFileTest, MissingSectionsAndKeysTakeTheirDefaults) {
    // Only two keys stored, one section absent, one with another key only.
    write_settings_text(
        "[Curves]\nGeneralCurves=1\n"
        "[Animation]\nSomethingElse=0\n"
        "[General]\nLayers=1\n");
    Options options = with_flag_pattern("0000000000");

    vsf::load_settings(options, settings_path());

    // The defaults 1011111110 with GeneralCurves and Layers read as 1 give all ones. The stray
    // SomethingElse key is ignored.
    EXPECT_EQ(flag_pattern(options), "1111111111");
}

TEST_F(SettingsFileTest, EachKeyIsReadFromItsOwnSectionAndName) {
    // A file written by hand in the documented layout, each flag the opposite of its default.
    write_settings_text(
        "[Curves]\nHairAndFur=0\nGeneralCurves=1\n"
        "[Lights]\nPhotometricLights=0\nSkyLights=0\n"
        "[Animation]\nBones=0\nTransformAnimations=0\nCameraAnimations=0\nDeformable=0\n"
        "[General]\ncameras=0\nLayers=1\n");
    Options options;

    vsf::load_settings(options, settings_path());

    EXPECT_EQ(flag_pattern(options), "0100000001");
}

TEST_F(SettingsFileTest, OnlyTheSingleCharacterOneReadsAsTrue) {
    // Every one of these texts, including the empty one and "01", reads as false. The flags whose
    // default is true therefore end up off as well.
    for (const char* text : {"01", "yes", "true", "TRUE", "on", "2", "11", "-1", "1.0", ""}) {
        SCOPED_TRACE(std::string("stored text \"") + text + "\"");
        write_settings_text(all_keys_set_to(text));
        Options options;

        vsf::load_settings(options, settings_path());

        EXPECT_EQ(flag_pattern(options), "0000000000");
    }
    // The same file with "1" everywhere turns every flag on, so the all-zero result above is not
    // just load failing.
    write_settings_text(all_keys_set_to("1"));
    Options options;
    vsf::load_settings(options, settings_path());
    EXPECT_EQ(flag_pattern(options), "1111111111");
}

TEST_F(SettingsFileTest, SaveWritesAllTenKeysInFileOrder) {
    const Options options = with_flag_pattern("0110010110");

    vsf::save_settings(options, settings_path());

    for (const StoredFlagCase& stored : kStoredFlagCases) {
        SCOPED_TRACE(
            std::string(stored.key, stored.key + std::char_traits<char16_t>::length(stored.key)));
        EXPECT_EQ(stored_text(stored.section, stored.key), options.*stored.flag ? u"1" : u"0");
    }
    const std::string text = settings_text();
    const auto curves = text.find("[Curves]");
    const auto lights = text.find("[Lights]");
    const auto animation = text.find("[Animation]");
    const auto general = text.find("[General]");
    // find returns npos, the largest value, for a missing header. The EXPECT_LTs would not notice
    // a missing [General], so that case stops here first.
    ASSERT_NE(general, std::string::npos) << text;
    EXPECT_LT(curves, lights) << text;
    EXPECT_LT(lights, animation) << text;
    EXPECT_LT(animation, general) << text;
}

TEST_F(SettingsFileTest, SavedFlagsReadBackUnchangedOverAnOlderFile) {
    // The extra [Other] section must survive every save below.
    write_settings_text(all_keys_set_to("1") + "[Other]\nkept=yes\n");
    for (const char* pattern : {"0000000000", "1010101010", "0101010101", "1111111111"}) {
        SCOPED_TRACE(pattern);
        vsf::save_settings(with_flag_pattern(pattern), settings_path());
        // Each flag is inverted before loading, so a match proves that the file, not the starting
        // value, supplied every flag.
        Options loaded = with_flag_pattern(pattern);
        for (const StoredFlagCase& stored : kStoredFlagCases) {
            loaded.*stored.flag = !(loaded.*stored.flag);
        }

        vsf::load_settings(loaded, settings_path());

        EXPECT_EQ(flag_pattern(loaded), pattern);
    }
    EXPECT_EQ(stored_text(u"Other", u"kept"), u"yes");
}

TEST_F(SettingsFileTest, NewOptionsReadTheFileInTheHostsPlugInConfigurationFolder) {
    write_settings_text("[General]\nLayers=1\n[Curves]\nHairAndFur=0\n");
    testing::StrictMock<MockHost> host;
    EXPECT_CALL(host, get_dir(9)).WillRepeatedly(testing::Return(folder_text()));

    const std::shared_ptr<Options> options = vsf::create_options(host);

    ASSERT_NE(options, nullptr);
    // The defaults with Layers=1 and HairAndFur=0 give 0011111111; the file does not touch the
    // multiplier.
    EXPECT_EQ(flag_pattern(*options), "0011111111");
    EXPECT_EQ(options->curve_radius_multiplier, 1.0f);
    EXPECT_EQ(vsf::settings_file_path(host), settings_path());
}

TEST(SettingsFilePath, JoinsTheFolderAndTheFileNameWithOneBackslash) {
    struct Case {
        std::u16string folder;
        std::u16string path;
    };
    // A trailing backslash on the folder is not doubled, and an empty folder yields the bare file
    // name.
    const Case cases[] = {
        {u"C:\\Users\\ann\\plugcfg", u"C:\\Users\\ann\\plugcfg\\vistrelexport7.ini"},
        {u"C:\\Users\\ann\\plugcfg\\", u"C:\\Users\\ann\\plugcfg\\vistrelexport7.ini"},
        {u"C:\\", u"C:\\vistrelexport7.ini"},
        {u"", u"vistrelexport7.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vsf::settings_file_path_in(c.folder), c.path);
    }
}

TEST(SettingsFilePath, APathLongerThanTheWindowsLimitIsNotUsed) {
    const std::u16string name = u"\\vistrelexport7.ini";
    // This folder is as long as it can be, so that folder plus "\" plus file name is exactly
    // kMaxSettingsPathLength characters.
    const std::u16string longest(vsf::kMaxSettingsPathLength - name.size(), u'a');

    EXPECT_EQ(vsf::settings_file_path_in(longest), longest + name);
    // One more character goes over the limit, and the result is an empty path.
    EXPECT_EQ(vsf::settings_file_path_in(longest + u"a"), u"");
    EXPECT_EQ(vsf::settings_file_path_in(longest + u"\\"), longest + name)
        << "a trailing backslash is not doubled, so the path still fits";

    Options options = with_flag_pattern("0100000001");
    // An empty path acts as a missing file: every flag takes its default.
    vsf::load_settings(options, u"");
    EXPECT_EQ(flag_pattern(options), kDefaultPattern);
}

}  // namespace
