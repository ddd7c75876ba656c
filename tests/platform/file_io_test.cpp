/*
 * Checks the platform file layer: opening files by UTF-8 and UTF-16 paths in binary and text
 * modes, asking whether a path is a readable file or a folder and how large it is, and taking over
 * standard output for binary data while stray text goes to standard error. Each test works inside
 * the fresh scratch folder that ScratchFolderTest makes, whose own path holds non-ASCII
 * characters. The Windows runtime spells the descriptor calls with a leading underscore, so the
 * macros let the redirection test use one body on both platforms.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "test_support.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using platform_test::read_file;

class FileIo : public platform_test::ScratchFolderTest {};

TEST_F(FileIo, OpensANonAsciiFileNameGivenInUtf8) {
    const std::string name = "sc\xC3\xA8ne \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80.vsf";
    // The explicit length 14 keeps the embedded NUL and what follows it: "line\n" is 5 bytes,
    // "binary" 6 more, then the NUL and "\r\n" bring it to 14.
    const std::string data("line\nbinary\0\r\n", 14);
    // Binary mode, so the "\r\n" and NUL reach the file unchanged.
    std::FILE* file = platform::open_file_utf8(platform_test::utf8_of(path_of(name)), "wb+");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), file), data.size());
    ASSERT_EQ(std::fclose(file), 0);

    // The folder holds exactly that name, and binary mode kept every byte.
    std::size_t entries = 0;
    // The stored file name must equal the UTF-8 bytes given, showing the name survived the
    // conversion to the platform's path form.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        ++entries;
        EXPECT_EQ(entry.path().filename().u8string(), name);
    }
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(read_file(path_of(name)), data);

    file = platform::open_file_utf8(platform_test::utf8_of(path_of(name)), "rb");
    ASSERT_NE(file, nullptr);
    // The buffer is larger than the 14 bytes written, so a read returning exactly 14 also shows
    // the file ends there.
    char back[32] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back, file), data.size());
    std::fclose(file);
    EXPECT_EQ(std::string(back, data.size()), data);
}

TEST_F(FileIo, OpeningAMissingFileForReadingFails) {
    EXPECT_EQ(platform::open_file_utf8(platform_test::utf8_of(path_of("missing.vsf")), "rb"),
              nullptr);
}

// Standard output and standard error are pointed at files while the test runs, then restored.
// Wide paths joined with a backslash, as registry values are; what is no regular file is neither
// readable nor sized.
TEST_F(FileIo, WidePathsOpenAndReportWhatTheyName) {
    using platform_test::utf16_of;
    const std::u16string folder = utf16_of(path_of("dossier \xC3\xA9t\xC3\xA9"));
    std::filesystem::create_directories(path_of("dossier \xC3\xA9t\xC3\xA9"));
    const std::u16string file = folder + u"\\sceneapi.log";
    // Append mode creates the file, which does not exist yet.
    std::FILE* out = platform::open_file(file, "a");
    ASSERT_NE(out, nullptr);
    std::fputs("12345", out);
    std::fclose(out);

    EXPECT_TRUE(platform::is_readable_file(file));
    // Five bytes, one per character of "12345".
    EXPECT_EQ(platform::file_size(file), 5u);
    EXPECT_FALSE(platform::is_directory(file));
    EXPECT_TRUE(platform::is_directory(folder));
    EXPECT_FALSE(platform::is_readable_file(folder));
    // A folder has no size: the result is empty, not zero.
    EXPECT_EQ(platform::file_size(folder), std::nullopt);
    const std::u16string missing = folder + u"\\missing";
    EXPECT_FALSE(platform::is_readable_file(missing));
    EXPECT_FALSE(platform::is_directory(missing));
    EXPECT_EQ(platform::file_size(missing), std::nullopt);
    EXPECT_EQ(platform::open_file(missing, "r"), nullptr);
}

#ifndef _WIN32
// Opening a FIFO for reading would wait for a writer: the test must refuse it without waiting.
TEST_F(FileIo, FifoIsRefusedWithoutBlocking) {
    // Mode 0600 gives the owner read and write; the FIFO has no writer, so a blocking open would
    // hang the test.
    ASSERT_EQ(::mkfifo(path_of("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(platform::is_readable_file(platform_test::utf16_of(path_of("fifo"))));
    EXPECT_EQ(platform::file_size(platform_test::utf16_of(path_of("fifo"))), std::nullopt);
}
#endif

TEST_F(FileIo, TakenStandardOutputCarriesBinaryDataAndOtherOutputGoesToStandardError) {
    // Flushes buffered output first so nothing written earlier lands in the scratch files.
    std::fflush(stdout);
    std::fflush(stderr);
    // The original descriptors are kept so both streams can be restored afterwards.
    const int saved_out = dup(1);
    const int saved_err = dup(2);
    std::FILE* out_file = platform::open_file_utf8(platform_test::utf8_of(path_of("out")), "wb");
    std::FILE* err_file = platform::open_file_utf8(platform_test::utf8_of(path_of("err")), "wb");
    ASSERT_TRUE(out_file && err_file);
    dup2(fileno(out_file), 1);
    dup2(fileno(err_file), 2);

    // After this call, text printed to standard output must end up on standard error, as the
    // stray-text check below requires.
    std::FILE* data = platform::take_standard_output();
    const std::string bytes("scene\n\0\r\nend\n", 13);
    bool written = false;
    if (data) {
        written = std::fwrite(bytes.data(), 1, bytes.size(), data) == bytes.size();
        std::fclose(data);
    }
    std::printf("stray text\n");
    std::fflush(stdout);

    // Both streams are restored before any assertion, so a failure cannot leave the test runner's
    // own output going into the scratch files.
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);
    std::fclose(out_file);
    std::fclose(err_file);

    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(written);
    // Exactly the 13 bytes written, including the NUL and "\r\n", with the stray text absent.
    EXPECT_EQ(read_file(path_of("out")), bytes) << "the data, byte for byte, and nothing else";
    EXPECT_NE(read_file(path_of("err")).find("stray text"), std::string::npos);
}

}  // namespace
