// Bad input: each kind gives one ParseError naming the byte where the fault is, never a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/vsfreader/scene_bytes.h"
#include "tools/vsfreader/reader.h"

namespace {

using vsf_test::block;
using vsf_test::block_head;
using vsf_test::header;
using vsf_test::raw;

// One malformed file and what reading it must produce: a ParseError whose offset() equals offset
// and whose what() contains message. The name labels failures and, after the suite's name mapping,
// becomes the test's own name.
struct BadInput {
    const char* name;
    std::string bytes;
    // Absolute position in bytes, header included, so cases write it as H plus a distance. It may
    // equal bytes.size() when the fault is the end of the file: 0 for the empty file, and H + 20
    // for the unclosed block, whose body is exactly 20 bytes long.
    std::size_t offset;
    std::string message;  // a part of the message
};

// Offsets are counted from the end of the header lines.
const std::size_t H = header().size();

std::vector<BadInput> bad_inputs() {
    // The other offsets follow from that start. Count errors are reported at H + 10 and the
    // unknown kind at H + 9. When the count is too small, the missing ']' is found at H + 6 + 8 +
    // 4, which is past an 8-byte head and one int32 of data.
    const std::string array = "\"v\" [ ";  // the binary block starts at H + 6
    return {
        {"empty file", "", 0, "not a scene file"},
        {"other text", "hello world\n", 0, "not a scene file"},
        {"other header", "//---tesmar:daX:7---\n", 0, "not a scene file"},
        {"bad dal version", "//---tesmar:dal:seven---\n", 0, "not a scene file"},
        {"file ends in the tag", header() + array + "\x01\x02\x03", H + 6, "truncated binary"},
        {"file ends in the count", header() + array + block_head('i', 2).substr(0, 6), H + 6,
         "truncated binary"},
        {"truncated data", header() + array + block<int32_t>('i', {1, 2, 3}).substr(0, 16), H + 10,
         "truncated binary block"},
        {"count larger than the file", header() + array + block_head('r', 1000000) + "] ,\n",
         H + 10, "truncated binary block"},
        {"count near the int32 maximum", header() + array + block_head('c', 0x7ffffffe), H + 10,
         "truncated binary block"},
        {"negative count", header() + array + block_head('f', -4) + raw<float>({1}) + "] ,\n",
         H + 10, "negative count -4"},
        {"count smaller than the data",
         header() + array + block_head('i', 1) + raw<int32_t>({7, 8}) + "] ,\n", H + 6 + 8 + 4,
         "expected ']' after the binary block"},
        {"unknown kind", header() + array + block_head('q', 0) + "] ,\n", H + 9,
         "unknown binary block kind 'q'"},
        {"bad tag", header() + array + "\x01\x02\x04" + "i" + std::string(4, '\0') + "] ,\n", H + 6,
         "bad binary block tag"},
        {"float3 count not a multiple of 3", header() + array + block<float>('c', {1, 2}) + "] ,\n",
         H + 10, "not a multiple of 3"},
        {"binary block outside an array", header() + "\"v\" " + block<int32_t>('i', {1}) + ",\n",
         H + 4, "binary block outside an array"},
        {"binary block after text elements",
         header() + "\"v\" [ 1," + block<int32_t>('i', {1}) + "] ,\n", H + 8,
         "binary block after text elements"},
        {"block not closed", header() + "group \"a\" {\nflags 0\n", H + 20, "unbalanced braces"},
        {"nested block not closed", header() + "group \"a\" {\nobject \"b\" {\n}\n", H + 27,
         "opened at byte " + std::to_string(H)},
        {"'}' without a block", header() + "flags 0\n}\n", H + 8, "unbalanced braces"},
        {"array not closed", header() + "\"v\" [ 1,2,\n", H + 11, "unbalanced brackets"},
        {"']' without '['", header() + "\"v\" 1 ],\n", H + 6, "unbalanced brackets"},
        {"'}' inside an array", header() + "group \"g\" {\n\"v\" [ 1, 2\n}\n", H + 23,
         "unbalanced brackets"},
        {"string broken by a line feed", header() + "group \"a\n\" {\n}\n", H + 6,
         "unterminated string"},
        {"string at the end of the file", header() + "\"name\" \"value", H + 7,
         "unterminated string"},
        {"message not closed", header() + "#print \"banner\n", H + 7, "unterminated string"},
        {"entry without its comma", header() + "\"a\" 1\n\"b\" 2,\n", H + 5, "missing ','"},
        {"odd hex digits", header() + "group xX61626 {\n}\n", H + 6, "odd number of hex digits"},
        {"bad number", header() + "\"n\" 1.2.3,\n", H + 4, "bad number '1.2.3'"},
        {"unknown directive", header() + "#include \"x\"\n", H, "unknown directive '#include'"},
        {"#define without a block", header() + "#define group \"a\"\n", H + 17, "expected '{'"},
        {"'!' without a shader", header() + "\"s\" ! ,\n", H + 6, "after '!'"},
        {"empty array element", header() + "\"v\" [ 1,,2 ] ,\n", H + 8, "empty element"},
        {"array in an array", header() + "\"v\" [ [ 1 ] ] ,\n", H + 6, "array inside an array"},
        {"stray control byte", header() + "flags 0\n\x02\n", H + 8, "byte 0x02"},
    };
}

// Empty fixture that only carries the BadInput parameter, so every case runs the single test
// below.
class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, ThrowsParseErrorAtTheOffendingByte) {
    const BadInput& input = GetParam();
    try {
        // An exception other than ParseError escapes this try block, and gtest records it as a
        // failure of the case.
        vsf::read_bytes(input.bytes);
        // Reached only if the bad input was accepted.
        FAIL() << "no error for: " << input.name;
    } catch (const vsf::ParseError& error) {
        EXPECT_EQ(error.offset(), input.offset) << error.what();
        // Substring match, so the rest of the wording may change without breaking the case.
        EXPECT_NE(std::string(error.what()).find(input.message), std::string::npos)
            << "message: " << error.what();
        // The offset may point one past the last byte, never further.
        EXPECT_LE(error.offset(), input.bytes.size());
    }
}

// gtest test names may only hold letters, digits and underscores, so each other byte of the case
// name becomes '_'. For example, "'}' without a block" gives "____without_a_block". Two case names
// must not map to the same result.
INSTANTIATE_TEST_SUITE_P(Reader, BadInputTest, ::testing::ValuesIn(bad_inputs()),
                         [](const ::testing::TestParamInfo<BadInput>& param_info) {
                             std::string name;
                             for (const char* c = param_info.param.name; *c != '\0'; ++c) {
                                 const bool keep = (*c >= 'a' && *c <= 'z') ||
                                                   (*c >= 'A' && *c <= 'Z') ||
                                                   (*c >= '0' && *c <= '9');
                                 name += keep ? *c : '_';
                             }
                             return name;
                         });

// Nesting deep enough to exhaust the stack of a naive recursive parser is refused, not followed.
TEST(ReaderLimits, RefusesNestingDeeperThanAnySceneHas) {
    // Both files open 100000 levels and never close them, so the only demand is that the read ends
    // in a ParseError instead of a crash.
    std::string deep_blocks = header();
    std::string deep_shaders = header() + "surface ";
    for (int i = 0; i < 100000; ++i) {
        deep_blocks += "group \"g\" {\n";
        // Each step opens a shader block and then an inline shader after '!', so the nesting grows
        // through shader values rather than group blocks.
        deep_shaders += "\"t\" {\n\"x\" ! ";
    }
    EXPECT_THROW(vsf::read_bytes(deep_blocks), vsf::ParseError);
    EXPECT_THROW(vsf::read_bytes(deep_shaders), vsf::ParseError);

    // Control case: 50 levels must still be read in full.
    std::string fifty = header();
    for (int i = 0; i < 50; ++i) {
        fifty += "group \"g\" {\n";
    }
    // The 50 closing braces follow one another with no line feeds between them.
    fifty += std::string(50, '}');
    // find_all counts groups at every depth, so 50 here means each nested level was kept.
    EXPECT_EQ(vsf::read_bytes(fifty).root.find_all("group").size(), 50u);
}

}  // namespace
