// The diagnostic log "sceneapi.log" in the renderer's resource folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>

#include "importers/sceneapi/dev/log.h"
#include "link_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;

// The fake clock's current value. Tests move it by hand after installing fake_tick_count as the
// tick source.
std::uint32_t fake_ticks = 0;
std::uint32_t fake_tick_count() {
    return fake_ticks;
}

// Each test first installs version 9 in the current-user hive, so a resource folder exists for the
// log.
class LogTest : public link_test::LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        resources_ = install(RegistryHive::current_user, 9).resources;
    }
    std::string log_text() const { return link_test::read_text_file(resources_ / "sceneapi.log"); }
    fs::path resources_;
};

// Only the part after the last slash, "LightLinkFactory", shows up in the log line.
constexpr const char* factory_source = "importers/sceneapi/dev/LightLinkFactory";

// Each line holds the source name after its last separator (forward slash or backslash), a colon,
// the source line, " - ", a time hh:mm:ss.mmm, the level, two spaces and the message.
TEST_F(LogTest, LineHasSourcePositionTimeLevelAndMessage) {
    // ZYL_LOG stands on the next line, and the logged line number must match it.
    const int line = __LINE__ + 1;
    ZYL_LOG(zyl::log_debug, factory_source) << "abc";
    ZYL_LOG(zyl::log_error, "C:\\src\\importers\\sceneapi\\dev\\vistrellive_loader") << 42 << "!";
    const std::string text = log_text();
    std::smatch match;
    ASSERT_TRUE(
        std::regex_match(text, match,
                         std::regex("LightLinkFactory:([0-9]+) - "
                                    "([0-2][0-9]:[0-5][0-9]:[0-5][0-9])\\.[0-9]{3} "
                                    "DEBUG:  abc\n"
                                    "vistrellive_loader:[0-9]+ - [0-9:.]{12} ERROR:  42!\n")))
        << text;
    EXPECT_EQ(std::stoi(match[1]), line);
}

// The counter shows which messages were actually built. A message at a level that is not written
// is never evaluated.
TEST_F(LogTest, LevelsUpToDebug4AreWrittenAndNoneIsNot) {
    int evaluated = 0;
    const auto counted = [&evaluated](const char* text) {
        ++evaluated;
        return text;
    };
    // Runs through each level from log_error to log_none.
    for (std::int32_t level = zyl::log_error; level <= zyl::log_none; ++level) {
        ZYL_LOG(level, factory_source) << counted(zyl::level_name(level));
    }
    // Eight messages were built, all but log_none's.
    EXPECT_EQ(evaluated, 8) << "the level-8 message is not even built";
    const std::string text = log_text();
    for (const char* name :
         {"ERROR", "WARNING", "INFO", "DEBUG", "DEBUG1", "DEBUG2", "DEBUG3", "DEBUG4"}) {
        EXPECT_NE(text.find(std::string(" ") + name + ":  " + name + "\n"), std::string::npos)
            << name << "\n"
            << text;
    }
    EXPECT_EQ(text.find("NONE"), std::string::npos) << text;
}

// The origin of the milliseconds is the first stamp taken after the tick source is set. The source
// is set anew each round, so every first stamp reads .000.
TEST_F(LogTest, MillisecondsCountFromTheFirstTimeStamp) {
    zyl::set_tick_source(&fake_tick_count);
    // 0xFFFFFFFF - 700 plus 1500 wraps around to 799. The unsigned difference from the start is
    // still 1500, so the expected fraction is still .500.
    const std::uint32_t starts[] = {1000, 123456, 0xFFFFFFFFu - 700};  // the last wraps around
    for (const std::uint32_t start : starts) {
        zyl::set_tick_source(&fake_tick_count);
        fake_ticks = start;
        const std::string first = zyl::NowTime();
        fake_ticks = start + 1500;
        const std::string second = zyl::NowTime();
        fake_ticks = start + 1750;
        const std::string third = zyl::NowTime();
        // The first 8 characters are hh:mm:ss; the rest is the millisecond part.
        EXPECT_EQ(first.substr(8), ".000") << first;
        EXPECT_EQ(second.substr(8), ".500") << second;
        EXPECT_EQ(third.substr(8), ".750") << third;
    }
}

// From exactly 20 MiB on the next open empties the log; below it, the log is appended to.
TEST_F(LogTest, LogOf20MiBIsEmptiedAndOneByteLessIsAppendedTo) {
    // 20 MiB, which is 20971520 bytes.
    constexpr std::size_t limit = 20u * 1024u * 1024u;
    for (const std::size_t size : {limit, limit - 1}) {
        // Closing the log makes the next statement reopen it, and that reopening is where the size
        // is checked.
        zyl::Output2FILE::close_log_file();
        link_test::write_file(resources_ / "sceneapi.log", std::string(size, 'x'));
        ZYL_LOG(zyl::log_info, factory_source) << "line";
        const std::uintmax_t now = fs::file_size(resources_ / "sceneapi.log");
        const std::string text = link_test::read_file(resources_ / "sceneapi.log");
        // At the limit, the old bytes are gone and only the new short line remains. One byte below
        // the limit, the new line begins right after the old bytes, at offset limit - 1.
        if (size == limit) {
            EXPECT_LT(now, 100u);
            EXPECT_EQ(text.find('x'), std::string::npos);
        } else {
            EXPECT_GT(now, limit - 1);
            EXPECT_EQ(text.substr(limit - 1, 16), "LightLinkFactory");
        }
    }
}

// Reading the file right after each statement shows that the line is already on disk.
TEST_F(LogTest, EveryLineIsOnDiskWhenItsStatementEnds) {
    ZYL_LOG(zyl::log_info, factory_source) << "one";
    EXPECT_NE(log_text().find("one\n"), std::string::npos);
    ZYL_LOG(zyl::log_info, factory_source) << "two";
    EXPECT_NE(log_text().find("one\n"), std::string::npos);
    EXPECT_NE(log_text().find("two\n"), std::string::npos);
}

// SetUp installs nothing here, so no resource folder exists at first.
class LogWithoutFolder : public link_test::LinkTest {};

// With no folder, the message expression is not evaluated, nothing goes to stderr and no log file
// is open.
TEST_F(LogWithoutFolder, NoResourceFolderLogsAndReportsNothing) {
    int evaluated = 0;
    testing::internal::CaptureStderr();
    ZYL_LOG(zyl::log_error, factory_source) << ++evaluated;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(evaluated, 0);
    EXPECT_EQ(zyl::Output2FILE::log_file(), nullptr);

    // Once an installation appears, the next statement finds it.
    const fs::path resources = install(RegistryHive::current_user, 9).resources;
    ZYL_LOG(zyl::log_error, factory_source) << "later";
    EXPECT_NE(link_test::read_text_file(resources / "sceneapi.log").find("later"),
              std::string::npos);
}

// A directory stands where the log file would go, so opening fails. Each statement reports the
// failure again on stderr; the pattern allows a CR, for Windows line ends.
TEST_F(LogWithoutFolder, LogThatCannotBeOpenedIsReportedAtEveryStatement) {
    const fs::path resources = install(RegistryHive::current_user, 9).resources;
    fs::create_directories(resources / "sceneapi.log");  // a folder where the file would be
    testing::internal::CaptureStderr();
    ZYL_LOG(zyl::log_error, factory_source) << "lost";
    ZYL_LOG(zyl::log_error, factory_source) << "lost";
    const std::string reported = testing::internal::GetCapturedStderr();
    const std::regex twice("(could not open log file:\r?\nopening log: [^\n]+\n){2}");
    EXPECT_TRUE(std::regex_match(reported, twice)) << reported;
}

// Level numbers 0 to 8 map, in order, to the nine names.
TEST(LogLevels, NamesOfTheLevels) {
    const char* names[] = {"ERROR",  "WARNING", "INFO",   "DEBUG", "DEBUG1",
                           "DEBUG2", "DEBUG3",  "DEBUG4", "NONE"};
    for (std::int32_t level = 0; level <= 8; ++level) {
        EXPECT_STREQ(zyl::level_name(level), names[level]);
    }
}

}  // namespace
