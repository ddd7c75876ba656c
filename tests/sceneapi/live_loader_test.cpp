// The live library loader, over live libraries built for these tests (test_live_library.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "importers/sceneapi/dev/scene_api.h"
#include "importers/sceneapi/dev/vistrellive_loader.h"
#include "link_fixture.h"

namespace {

namespace fs = std::filesystem;
using link_test::InstalledVersion;
using platform::RegistryHive;

class LiveLoaderTest : public link_test::LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        journal_ = path_of("journal.txt");
        link_test::set_environment("VSF_LINK_TEST_JOURNAL", journal_.u8string());
    }
    void TearDown() override {
        LinkTest::TearDown();
        link_test::set_environment("VSF_LINK_TEST_JOURNAL", "");
    }

    // Copies a built test library into folder under name.
    static void place(const char* library, const fs::path& folder, const std::string& name) {
        fs::create_directories(folder);
        fs::copy_file(link_test::program_folder() / library, folder / name,
                      fs::copy_options::overwrite_existing);
    }
    std::string journal() const { return link_test::read_file(journal_); }
    std::string log_text(const InstalledVersion& installed) const {
        return link_test::read_text_file(installed.resources / "sceneapi.log");
    }

    fs::path journal_;
};

std::string pointer_text(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

// "32.so" is tried first and fails; "64.so" loads. Both objects come from the one live instance.
TEST_F(LiveLoaderTest, LoadsThe64NameFromTheLibraryFolder) {
    const InstalledVersion nine = install(RegistryHive::current_user, 9);
    place(LIVE_LIBRARY_GOOD, nine.library, "zylvistrellive6_64.so");

    zylScene_api* linked = zyl_get_linked_api(6, 20);
    ASSERT_NE(linked, nullptr);
    LiveQuery* query = zyl_get_query_api(6, 20);
    ASSERT_NE(query, nullptr);
    EXPECT_STREQ(query->running_list(),
                 "<vistrel_instance><version_major>9</version_major>"
                 "<livelink_port>5557</livelink_port>");
    EXPECT_TRUE(query->needs_release());
    query->release();
    linked->print_message("through the linked interface");
    zyl_unload_live();

    const std::string journal = this->journal();
    EXPECT_EQ(journal.find("load good\ninitialize 1\nrelease\n"), 0u) << journal;
    EXPECT_NE(journal.find("through the linked interface"), std::string::npos) << journal;
    EXPECT_NE(journal.find("destroy 1\nunload good\n"), std::string::npos) << journal;

    const std::string log = log_text(nine);
    EXPECT_NE(log.find("vistrellive_loader:"), std::string::npos) << log;
    std::string folder_bytes;  // the folder as logged: the low byte of each UTF-16 unit
    for (const char16_t unit : link_test::utf16_of(nine.library)) {
        folder_bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    EXPECT_NE(log.find(" DEBUG4:  " + folder_bytes + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("initialize shared handle: " + pointer_text(nullptr) + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("initialize shared handle: "), std::string::npos) << log;
    EXPECT_NE(log.find("Vistrel live: "), std::string::npos) << log;
    EXPECT_NE(log.find("zyl_get_query_api -> vistrel_live_loader: "), std::string::npos) << log;
}

// The first name that loads is the one used, even when its entry point yields nothing.
TEST_F(LiveLoaderTest, The32NameComesFirstAndEndsTheSearch) {
    const InstalledVersion nine = install(RegistryHive::current_user, 9);
    place(LIVE_LIBRARY_NULL, nine.library, "zylvistrellive6_32.so");
    place(LIVE_LIBRARY_GOOD, nine.library, "zylvistrellive6_64.so");
    EXPECT_EQ(zyl_get_linked_api(6, 20), nullptr);
    EXPECT_EQ(journal(), "load null\ninitialize 1\nunload null\n");
}

// A library planted in the current directory never runs inside the host: not without an
// installation, and not when the installation's folder lacks the library.
TEST_F(LiveLoaderTest, NeverLoadsFromTheCurrentDirectory) {
    const fs::path planted = path_of("current");
    place(LIVE_LIBRARY_GOOD, planted, "zylvistrellive6_32.so");
    place(LIVE_LIBRARY_GOOD, planted, "zylvistrellive6_64.so");
    const fs::path previous = fs::current_path();
    fs::current_path(planted);

    EXPECT_EQ(zyl_get_linked_api(6, 20), nullptr);
    EXPECT_EQ(zyl_get_query_api(6, 20), nullptr);

    const InstalledVersion nine = install(RegistryHive::current_user, 9);
    EXPECT_EQ(zyl_get_linked_api(6, 20), nullptr);
    fs::current_path(previous);

    EXPECT_FALSE(fs::exists(journal_)) << journal();
    const std::string log = log_text(nine);
    EXPECT_NE(log.find("initialize shared handle: " + pointer_text(nullptr) + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" WARNING:  NO shared handle\n"), std::string::npos) << log;
}

TEST_F(LiveLoaderTest, LoadsOnceUntilUnloadedWhateverTheRange) {
    const InstalledVersion nine = install(RegistryHive::current_user, 9);
    place(LIVE_LIBRARY_GOOD, nine.library, "zylvistrellive6_32.so");

    zylScene_api* first = zyl_get_linked_api(6, 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(zyl_get_linked_api(6, 20), first);
    EXPECT_EQ(zyl_get_linked_api(30, 40), first) << "the loaded record is used as it is";
    EXPECT_NE(zyl_get_query_api(30, 40), nullptr);
    EXPECT_EQ(journal(), "load good\ninitialize 1\n");

    zyl_unload_live();
    EXPECT_EQ(journal(), "load good\ninitialize 1\ndestroy 1\nunload good\n");
    zyl_unload_live();  // nothing loaded: nothing happens

    // A new request loads afresh: the library's own count of entry calls starts again.
    EXPECT_NE(zyl_get_query_api(6, 20), nullptr);
    EXPECT_EQ(journal(),
              "load good\ninitialize 1\ndestroy 1\nunload good\nload good\ninitialize 1\n");
}

// A library without the entry point, or whose entry point returns null, is unloaded at once,
// and the next request tries again from the start.
TEST_F(LiveLoaderTest, LibraryThatYieldsNoLiveInstanceIsUnloadedAtOnce) {
    const struct {
        const char* library;
        const char* kind;
        const char* calls;
    } cases[] = {
        {LIVE_LIBRARY_NONE, "none", ""},
        {LIVE_LIBRARY_NULL, "null", "initialize 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        const InstalledVersion nine = install(RegistryHive::current_user, 9);
        place(c.library, nine.library, "zylvistrellive6_64.so");
        EXPECT_EQ(zyl_get_linked_api(6, 20), nullptr);
        EXPECT_EQ(zyl_get_query_api(6, 20), nullptr);
        const std::string once =
            std::string("load ") + c.kind + "\n" + c.calls + "unload " + c.kind + "\n";
        EXPECT_EQ(journal(), once + once);
        const std::string log = log_text(nine);
        EXPECT_NE(log.find("Vistrel live: " + pointer_text(nullptr) + "\n"), std::string::npos)
            << log;
        EXPECT_NE(log.find("zyl_get_query_api -> vistrel_live_loader: " + pointer_text(nullptr)),
                  std::string::npos)
            << log;
    }
}

}  // namespace
