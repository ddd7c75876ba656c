/*
 * Gives each platform test its own temporary folder, created in SetUp under a name with non-ASCII
 * characters and the test's name, and removed when TearDown releases it. The path helpers convert
 * between filesystem paths and the UTF-8 and UTF-16 strings the platform layer takes, and the file
 * helpers write and read whole files in binary mode.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/utf.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform_test {

namespace fs = std::filesystem;

void ScratchFolderTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    temp_ = std::make_unique<vsf_test::TempFolder>(std::string("vsf-platform-\xC3\xA9t\xC3\xA9-") +
                                                   info->name());
    folder_ = temp_->path();
    folder_name_ = temp_->name();
}

void ScratchFolderTest::TearDown() {
    temp_.reset();
}

fs::path ScratchFolderTest::path_of(const std::string& name) const {
    // u8path makes the name be read as UTF-8 rather than in the system's narrow encoding.
    return folder_ / fs::u8path(name);
}

std::string utf8_of(const fs::path& path) {
    return path.u8string();
}

std::u16string utf16_of(const fs::path& path) {
    return platform::utf8_to_utf16(path.u8string());
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << utf8_of(path);
}

std::string read_file(const fs::path& path) {
    // Binary mode keeps "\r\n" and NUL bytes as they are, so tests can compare exact contents.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace platform_test
