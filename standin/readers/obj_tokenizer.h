// The statements of an OBJ file's text, fed in blocks of any size: vertices, texture points,
// normals, faces, material and object names. Internal to the OBJ import.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace standin::obj_import {

// A face corner as written: 1-based or negative (counted back) indices, 0 for a texture point or
// normal that the corner leaves out (and for an index that is not a number).
struct RawCorner {
    int position = 0;
    int texture_point = 0;
    int normal = 0;
};

// What the tokenizer hands on, one call per statement in file order.
class ObjStatements {
  public:
    virtual ~ObjStatements() = default;
    // v x y z (a w is ignored), vt u v w and vn x y z; a value left out or not a number ("nan",
    // "inf" and words) is 0, one beyond a float's range infinite (for the import to judge).
    virtual void vertex(float x, float y, float z) = 0;
    virtual void texture_point(float u, float v, float w) = 0;
    virtual void normal(float x, float y, float z) = 0;
    // f: every corner of the line, however many (also fewer than three).
    virtual void face(const RawCorner* corners, std::size_t count) = 0;
    // usemtl and o: the rest of the line, trimmed of blanks.
    virtual void use_material(std::string_view name) = 0;
    virtual void object(std::string_view name) = 0;
    // mtllib: the rest of the line as written.
    virtual void material_library(std::string_view names) = 0;
    // g: the names of the line joined by single spaces (empty for none).
    virtual void group(std::string_view names) = 0;
};

// A line, other than a comment, a face or a statement the tokenizer skips, longer than
// ObjTokenizer::kMaxLine.
class ObjLineTooLong : public std::runtime_error {
  public:
    ObjLineTooLong();
};

// Splits fed text into lines (ended by \n, \r or \r\n) and lines into statements. Memory: a face
// line is taken a corner at a time, so only its corners are held, and lines it skips (comments,
// unknown statements) are passed over, not held; any other line may be at most kMaxLine bytes,
// wherever the blocks cut it.
class ObjTokenizer {
  public:
    static constexpr std::size_t kMaxLine = 65536;

    explicit ObjTokenizer(ObjStatements& out) : out_(out) {}

    // The next bytes of the file. Throws ObjLineTooLong, and whatever the statements throw.
    void feed(const char* data, std::size_t size);
    // The end of the file: the last line, when no line end follows it.
    void finish();

  private:
    void line(const char* begin, const char* end);
    void statement(const char* begin, const char* end);
    // Appends the corners of [begin, end) to corners_.
    void add_corners(const char* begin, const char* end);
    void end_face();
    // A line that does not end in the fed text, kept in pending_ or taken in parts.
    void carry(const char* begin, const char* end);
    // pending_, longer than kMaxLine: takes the whole corners of a face line, passes over a line
    // not kept, refuses any other.
    void take_long_line();

    ObjStatements& out_;
    std::string pending_;             // the start of a line that has not ended yet
    bool in_face_ = false;            // pending_ continues a face line whose start is taken
    bool skipping_ = false;           // passing over the rest of a line that is not kept
    std::vector<RawCorner> corners_;  // of the face line being read
    std::string names_;               // scratch of group names
};

}  // namespace standin::obj_import
