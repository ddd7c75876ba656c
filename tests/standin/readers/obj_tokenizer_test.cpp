// The OBJ tokenizer: statements the same however the text is cut into blocks, the number and
// index forms it reads, line ends, and lines longer than it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/readers/obj_tokenizer.h"

namespace {

using standin::obj_import::ObjLineTooLong;
using standin::obj_import::ObjTokenizer;
using standin::obj_import::RawCorner;

// Every statement as one line of text, so that runs can be compared whole.
class Recorder : public standin::obj_import::ObjStatements {
  public:
    // One entry per statement, in the order the tokenizer reported them, so a whole run can be
    // compared with one EXPECT_EQ.
    std::vector<std::string> lines;

    void vertex(float x, float y, float z) override { add("v", x, y, z); }
    void texture_point(float u, float v, float w) override { add("vt", u, v, w); }
    void normal(float x, float y, float z) override { add("vn", x, y, z); }
    // Each corner is written as position/texture_point/normal, so an index the text leaves out
    // shows as 0; "f 1/2 2/3 3/4", for example, is expected as "f 1/2/0 2/3/0 3/4/0".
    void face(const RawCorner* corners, std::size_t count) override {
        std::string line = "f";
        for (std::size_t i = 0; i < count; ++i) {
            line += " " + std::to_string(corners[i].position) + "/" +
                    std::to_string(corners[i].texture_point) + "/" +
                    std::to_string(corners[i].normal);
        }
        // A face becomes one entry however many corners it has, which is how the 40000-corner
        // faces further down are compared whole.
        lines.push_back(line);
    }
    void use_material(std::string_view name) override { add("usemtl", name); }
    void object(std::string_view name) override { add("o", name); }
    void material_library(std::string_view names) override { add("mtllib", names); }
    void group(std::string_view names) override { add("g", names); }

  private:
    // std::to_string prints six decimals, hence "1.000000" in the expectations, and an infinity
    // prints as "inf" or "-inf".
    void add(const char* what, float a, float b, float c) {
        lines.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) +
                        " " + std::to_string(c));
    }
    // The brackets show exactly where a name starts and ends, so leading or trailing spaces left
    // in the name would be visible; "o  the box " is expected as "o [the box]".
    void add(const char* what, std::string_view text) {
        lines.push_back(std::string(what) + " [" + std::string(text) + "]");
    }
};

// The statements of text fed in blocks of block bytes.
std::vector<std::string> tokenize(const std::string& text, std::size_t block) {
    // A fresh recorder and tokenizer on each call, so nothing carries over between runs.
    Recorder out;
    ObjTokenizer tokenizer(out);
    for (std::size_t at = 0; at < text.size(); at += block) {
        // std::min shortens the last block: 17 bytes in blocks of 8 are fed as 8, 8 and 1.
        tokenizer.feed(text.data() + at, std::min(block, text.size() - at));
    }
    // The last line may have no line end, and only finish delivers it: the closing "f 1 2" of
    // kEveryStatement is expected only because of this call.
    tokenizer.finish();
    return out.lines;
}

// Besides the statements that produce output, this text has lines that must produce nothing: the
// comment, the bare "g", the unknown "vx" and "s off". It also has a fourth number on a "v" line,
// which is dropped, and a "v" with one number, whose missing numbers become 0.
const std::string kEveryStatement =
    "# a comment\n"
    "mtllib a.mtl  b\\ c.mtl\n"
    "  v 1 -2.5 +3e2 7\n"
    "v\t0.5\n"
    "vt 0.25 0.75\n"
    "vn 0 0 1\n"
    "g  left   right \n"
    "g\n"
    "o  the box \n"
    "usemtl  Red \n"
    "f 1 2 3\n"
    "f 1/2 2/3 3/4\n"
    "f -1//-2 -3//4 +5//6\n"
    "f 1/2/3 x/y/z 4/5/6/7\n"
    "vx 1 2 3\n"
    "s off\n"
    "f 1 2";  // no line end at the end of the file

// The single block first gives a reference run. The smaller blocks then cut words, numbers and
// line ends at many different places.
TEST(ObjTokenizer, ReadsEveryStatementTheSameInBlocksOfAnySize) {
    const std::vector<std::string> expected = {
        "mtllib [a.mtl  b\\ c.mtl]",
        "v 1.000000 -2.500000 300.000000",
        "v 0.500000 0.000000 0.000000",
        "vt 0.250000 0.750000 0.000000",
        "vn 0.000000 0.000000 1.000000",
        "g [left right]",
        "o [the box]",
        "usemtl [Red]",
        "f 1/0/0 2/0/0 3/0/0",
        "f 1/2/0 2/3/0 3/4/0",
        "f -1/0/-2 -3/0/4 5/0/6",
        "f 1/2/3 0/0/0 4/5/6",
        "f 1/0/0 2/0/0",
    };
    // "g" with no name and nothing after it is no statement, as a bare "v" is none.
    EXPECT_EQ(tokenize(kEveryStatement, kEveryStatement.size()), expected);
    // A block of 1 splits every token. The odd sizes move the cuts to different places on each
    // line.
    for (const std::size_t block : {1u, 2u, 3u, 5u, 8u, 13u, 64u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(tokenize(kEveryStatement, block), expected);
    }
}

// Text that is not a number, and a number left out, both read as 0. A number beyond float range
// reads as an infinity, and one too small for float reads as 0.
TEST(ObjTokenizer, NumbersMissingOrNotNumbersAreZeroAndTooLargeOnesInfinite) {
    EXPECT_EQ(
        tokenize("v nan inf x\nvt\t\nvn 1.5abc -0 2\nv 1e999 -1e40 1e-999\n", 4),
        (std::vector<std::string>{"v 0.000000 0.000000 0.000000", "vt 0.000000 0.000000 0.000000",
                                  "vn 1.500000 -0.000000 2.000000", "v inf -inf 0.000000"}));
    // Indices too large for 32 bits are clamped: 99999999999 gives 2147483647, and -99999999999
    // gives -2147483648.
    EXPECT_EQ(tokenize("f 99999999999 -99999999999 3\n", 7),
              (std::vector<std::string>{"f 2147483647/0/0 -2147483648/0/0 3/0/0"}));
}

// The third text also has an empty line between two "\r\n" pairs, and it must give no statement.
TEST(ObjTokenizer, LinesEndWithNewlineCarriageReturnOrBoth) {
    const std::vector<std::string> expected = {
        "v 1.000000 0.000000 0.000000", "v 2.000000 0.000000 0.000000", "f 1/0/0 2/0/0 3/0/0"};
    for (const char* text :
         {"v 1\nv 2\nf 1 2 3\n", "v 1\rv 2\rf 1 2 3\r", "v 1\r\nv 2\r\n\r\nf 1 2 3\r\n"}) {
        SCOPED_TRACE(text);
        // One-byte blocks split every "\r\n" pair across two feeds, so that pair must still count
        // as a single line end.
        EXPECT_EQ(tokenize(text, 1), expected);
        EXPECT_EQ(tokenize(text, 100), expected);
    }
}

TEST(ObjTokenizer, LongFacesAreTakenWholeLongCommentsSkippedOtherLongLinesRefused) {
    std::string face = "f";
    std::string expected = "f";
    for (int i = 1; i <= 40000; ++i) {
        face += "  " + std::to_string(i) + "/" + std::to_string(i);
        expected += " " + std::to_string(i) + "/" + std::to_string(i) + "/0";
    }
    // The face must be far longer than the line limit, so that it can only be read if faces are
    // not bound by that limit.
    ASSERT_GT(face.size(), 4 * ObjTokenizer::kMaxLine);
    const std::string comment = "# " + std::string(3 * ObjTokenizer::kMaxLine, 'x');
    const std::string unknown = "curv " + std::string(3 * ObjTokenizer::kMaxLine, '1');
    // The second face has no line end, so it reaches the recorder only through finish.
    const std::string text = comment + "\n" + face + "\n" + unknown + "\nv 1\n" + face;
    // 4096-byte blocks cut each long line into many pieces. One 1 MiB block holds the whole text
    // at once.
    for (const std::size_t block : {4096u, 1u << 20}) {
        SCOPED_TRACE(block);
        // The long comment and the long unknown "curv" line give no statement and no error, and
        // reading goes on with "v 1".
        EXPECT_EQ(tokenize(text, block),
                  (std::vector<std::string>{expected, "v 1.000000 0.000000 0.000000", expected}));
    }
    // A long name, a vertex padded with spaces and a face whose one number is overlong are each
    // refused, even though a face itself may be any length.
    for (const std::string& line : {"o " + std::string(ObjTokenizer::kMaxLine, 'n'),
                                    "v 1 2 3" + std::string(ObjTokenizer::kMaxLine, ' ') + "4",
                                    "f 1 2 " + std::string(3 * ObjTokenizer::kMaxLine, '3')}) {
        SCOPED_TRACE(line.substr(0, 8));
        // The error is thrown before "v 1" is reached. No statements come back, because tokenize
        // never returns.
        EXPECT_THROW(tokenize(line + "\nv 1\n", 4096), ObjLineTooLong);
    }
    // Within one block a long line is refused all the same; a face, held whole there anyway,
    // is not.
    EXPECT_THROW(tokenize("g " + std::string(ObjTokenizer::kMaxLine, 'n') + "\n", 1u << 20),
                 ObjLineTooLong);
    // A line of exactly the limit is read.
    const std::string longest = "o " + std::string(ObjTokenizer::kMaxLine - 2, 'n');
    // The limit counts the whole line: two bytes of "o " plus kMaxLine - 2 names make exactly
    // kMaxLine, and that line is accepted.
    EXPECT_EQ(tokenize(longest + "\n", 4096).size(), 1u);
}

}  // namespace
