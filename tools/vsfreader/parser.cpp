// The recursive-descent parser behind read_bytes. A file is a header line and then items; an item
// is a comment, a #print/#error line, a block `keyword args { items }`, a list entry
// `"name" values,` or a statement `name values` that ends at the line's end. Values are numbers,
// words, strings (quoted or xX hex), byte strings (bX), arrays (text or one binary block), shader
// ids (! 3) and inline shaders ("type" { entries }).
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tools/vsfreader/binary_block.h"
#include "tools/vsfreader/cursor.h"
#include "tools/vsfreader/reader.h"

namespace vsf {
namespace detail {
namespace {

// Deeper nesting than any scene has is refused before it can exhaust the stack.
constexpr std::size_t kMaxDepth = 200;

// The first line must begin with this prefix; parse_header then also requires the digits and "---"
// after it, stores that number as dal_version, and applies the same test to every later header
// line.
constexpr std::string_view kHeaderMagic = "//---tesmar:dal:";

// Keywords that open a block when a "{" follows their arguments on the same line.
bool is_block_keyword(std::string_view word) {
    // The match is exact and case-sensitive. A match only makes a word a candidate:
    // parse_statement_or_block still treats the line as a statement when no "{" ends its
    // arguments.
    static constexpr std::string_view kKeywords[] = {
        "group", "object", "geometry", "animation", "load",     "options", "camera",
        "image", "output", "light",    "accel",     "material", "shader",  "matrix",
    };
    for (std::string_view keyword : kKeywords) {
        if (word == keyword) {
            return true;
        }
    }
    return false;
}

// Bytes that end a bare word: white space, control bytes and the punctuation of the format.
bool ends_word(int c) {
    // Besides white space this catches the 0x01 binary marker and the negative value peek gives
    // past the end, so a word read at the end of the input simply stops there.
    if (c < 0x21 || c == 0x7f) {
        return true;
    }
    switch (c) {
        case '"':
        case '[':
        case ']':
        case '{':
        case '}':
        case ',':
        // '#' and '/' are not listed, so they can occur inside a word; '!' is listed so a shader
        // reference can follow a word without a blank.
        case '!':
            return true;
        default:
            return false;
    }
}

// Returns -1 for any other byte; callers check with all_hex before decode_hex combines digits, so
// the -1 never reaches the arithmetic there.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// True when `digits` is a non-empty run of hexadecimal digits.
bool all_hex(std::string_view digits) {
    // An empty run is refused, so a bare "xX" with nothing after it is never taken as a hex
    // string.
    if (digits.empty()) {
        return false;
    }
    for (char c : digits) {
        if (hex_digit(c) < 0) {
            return false;
        }
    }
    return true;
}

// Parses the whole of `text` as a number (printf's %g, %f and %d forms, nan and inf included).
bool parse_number(std::string_view text, double& out) {
    // std::from_chars does not accept a leading '+', so one is dropped here: "+5" gives 5, while
    // "++5" and a lone "+" still fail.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    // The whole text must be consumed: "1.5e3" gives 1500, but "12abc" fails because ptr stops at
    // 'a', and "-" alone fails with an error code.
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Callers pass only non-empty words. A word that starts like a number but fails parse_number, such
// as "1.2.3", is reported as a bad number instead of becoming a word; "nan" and "inf" parse but do
// not look numeric.
bool looks_numeric(std::string_view word) {
    const char c = word.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// Single-use: all of its state is the cursor over the input. Each parse function starts at the
// cursor and leaves it just past what it consumed, and every error goes through Cursor::fail with
// a byte offset.
class Parser {
  public:
    explicit Parser(std::string_view bytes) : cursor_(bytes) {}

    // The root body is parsed at depth 0 with top set, so the end of the file closes it and a
    // stray "}" is an error.
    Document parse() {
        Document document;
        parse_header(document.header);
        parse_body(document.root, 0, true);
        return document;
    }

  private:
    // ---- header ------------------------------------------------------------------------------

    void parse_header(Header& header) {
        // Only the prefix is checked here. The loop below also checks the number and the trailing
        // "---" on that first line.
        if (!cursor_.starts_with(kHeaderMagic)) {
            Cursor::fail(0,
                         "not a scene file: it does not begin with the \"//---tesmar:dal:\" line");
        }
        // The header is every consecutive line starting at a "//" with no leading blanks; the
        // first other line starts the body. Later "//" lines are skipped as comments by
        // parse_item.
        while (cursor_.starts_with("//")) {
            const std::size_t start = cursor_.pos();
            cursor_.skip_line();
            std::string_view line = cursor_.slice(start, cursor_.pos() - start);
            // The trailing newline is removed so the text after the number can be compared with
            // "---" exactly.
            if (!line.empty() && line.back() == '\n') {
                line.remove_suffix(1);
            }
            int number = 0;
            // Tried on every header line, so a later line with the magic prefix overwrites
            // dal_version. The start == 0 branch makes a malformed first line fatal; unrecognised
            // later header lines are ignored.
            if (header_number(line, kHeaderMagic, number)) {
                header.dal_version = number;
            } else if (start == 0) {
                Cursor::fail(0, "not a scene file: bad \"//---tesmar:dal:\" line");
            } else if (header_number(line, "//---import:dal:", number)) {
                header.import_version = number;
            } else if (header_number(line, "//---id:", number)) {
                header.id = number;
            }
        }
    }

    // Reads "<prefix><digits>---" from `line`.
    static bool header_number(std::string_view line, std::string_view prefix, int& out) {
        if (line.substr(0, prefix.size()) != prefix) {
            return false;
        }
        line.remove_prefix(prefix.size());
        const char* end = line.data() + line.size();
        // from_chars fails on overflow and on a missing number. Example: "//---id:42---" gives 42,
        // while "//---id:42--- x" fails because what follows the digits must be exactly "---".
        const auto result = std::from_chars(line.data(), end, out);
        return result.ec == std::errc() && std::string_view(result.ptr, end - result.ptr) == "---";
    }

    // ---- items -------------------------------------------------------------------------------

    // Parses items into `block` until its "}" (consumed) or, at the top level, the end of file.
    void parse_body(Block& block, std::size_t depth, bool top) {
        // Checked on entry: the root is depth 0 and each nested or inline shader block adds one,
        // so a block at depth 201 is refused at its own offset.
        if (depth > kMaxDepth) {
            Cursor::fail(block.offset, "blocks nested too deeply");
        }
        for (;;) {
            // skip_space also crosses line breaks, because items may be separated by newlines,
            // unlike skip_blanks used inside a line.
            cursor_.skip_space();
            const int c = cursor_.peek();
            // End of input is normal only for the root; block.end then marks the file's end.
            if (c < 0) {
                if (top) {
                    block.end = cursor_.pos();
                    return;
                }
                Cursor::fail(cursor_.pos(),
                             "unbalanced braces: the file ends inside the block opened at byte " +
                                 std::to_string(block.offset));
            }
            if (c == '}') {
                if (top) {
                    Cursor::fail(cursor_.pos(), "unbalanced braces: '}' without a block to close");
                }
                // For a nested block, end is the offset just past its closing "}".
                cursor_.advance();
                block.end = cursor_.pos();
                return;
            }
            parse_item(block, depth);
        }
    }

    void parse_item(Block& block, std::size_t depth) {
        const int c = cursor_.peek();
        // A "//" comment can start any item, not only in the header; the rest of its line is
        // dropped.
        if (c == '/' && cursor_.peek(1) == '/') {
            cursor_.skip_line();
            return;
        }
        if (c == '#') {
            parse_directive(block, depth);
            return;
        }
        // Entries begin with a quoted name or an xX hex name; starts_hex_string is needed because
        // "xX41" would otherwise be read as a bare word starting a statement.
        if (c == '"' || starts_hex_string()) {
            parse_entry(block, depth);
            return;
        }
        if (c == ']') {
            Cursor::fail(cursor_.pos(), "unbalanced brackets: ']' without '['");
        }
        if (c == 0x01) {
            Cursor::fail(cursor_.pos(), "binary block outside an array");
        }
        if (ends_word(c)) {
            Cursor::fail(cursor_.pos(), "unexpected " + describe_byte(c));
        }
        // Anything left begins with a word byte, so read_word in there returns at least one byte.
        parse_statement_or_block(block, depth, false);
    }

    void parse_directive(Block& block, std::size_t depth) {
        const std::size_t start = cursor_.pos();
        // '#' is a word byte, so the directive name is read whole; "#print\"x\"" stops at the
        // quote, which ends words.
        const std::string_view word = read_word();
        if (word == "#print" || word == "#error") {
            Message message;
            message.error = word == "#error";
            message.offset = start;
            cursor_.skip_blanks();
            message.text = read_message_text();
            add_message(block, std::move(message));
        } else if (word == "#define") {
            cursor_.skip_blanks();
            const std::size_t keyword_at = cursor_.pos();
            const std::string_view keyword = read_word();
            // Any word is accepted as the #define keyword, including ones not in the block keyword
            // list.
            if (keyword.empty()) {
                Cursor::fail(keyword_at, "expected a block keyword after #define");
            }
            Block child;
            child.keyword = std::string(keyword);
            child.definition = true;
            child.offset = start;
            // Unlike a plain block there is no fall-back to a statement: a #define without "{" on
            // its line is an error.
            if (!parse_block_header(child)) {
                Cursor::fail(cursor_.pos(),
                             "expected '{' to open the #define " + child.keyword + " block");
            }
            parse_body(child, depth + 1, false);
            add_block(block, std::move(child));
        } else if (word == "#modify") {
            cursor_.skip_blanks();
            // The modify flag reaches only a block; "#modify name 1 2" without a "{" parses as an
            // ordinary statement with nothing marking it.
            parse_statement_or_block(block, depth, true);
        } else {
            Cursor::fail(start, "unknown directive '" + std::string(word) + "'");
        }
    }

    // A #print or #error text is written unchanged between double quotes and ends with a quote
    // that is the last byte of its line (or of the file), so it may hold quotes itself.
    std::string read_message_text() {
        const std::size_t open = cursor_.pos();
        if (cursor_.peek() != '"') {
            Cursor::fail(open, "expected '\"' to begin the message text");
        }
        // Each '"' in the rest of the input is a candidate closing quote; it is accepted only when
        // followed by the end of input, "\n" or "\r\n". Example: for "say "hi" now" the quotes
        // around hi are skipped and the last one closes it.
        const std::string_view rest = cursor_.slice(open + 1, cursor_.remaining());
        for (std::size_t close = rest.find('"'); close != std::string_view::npos;
             close = rest.find('"', close + 1)) {
            const std::string_view after = rest.substr(close + 1, 2);
            if (after.empty() || after[0] == '\n' || after == "\r\n") {
                // close counts from just past the opening quote, so advancing close + 2 lands
                // right after the closing quote; skip_line then drops the line break.
                cursor_.advance(close + 2);
                cursor_.skip_line();
                return std::string(rest.substr(0, close));
            }
        }
        Cursor::fail(open, "unterminated string");
    }

    // `"name" values,` : the name is quoted or hex, the entry ends at its comma.
    void parse_entry(Block& block, std::size_t depth) {
        // The name is read without inline shaders, so a "{" after it is not taken as a shader
        // body; name_hex records whether it was written in xX form.
        Param param;
        param.style = Param::Style::entry;
        param.offset = cursor_.pos();
        const Value name = parse_value(depth, false);
        param.name = name.text;
        param.name_hex = name.hex;
        for (;;) {
            // Blanks only: the comma must come before the line ends. Values such as arrays and
            // inline shaders may still span lines because they consume their own contents.
            // Example: "color" 1 0 0, gives three numbers.
            cursor_.skip_blanks();
            const int c = cursor_.peek();
            if (c == ',') {
                cursor_.advance();
                break;
            }
            if (c < 0 || c == '\n' || c == '}') {
                Cursor::fail(cursor_.pos(), "missing ',' after the parameter \"" + param.name +
                                                "\" that begins at byte " +
                                                std::to_string(param.offset));
            }
            param.values.push_back(parse_value(depth, true));
        }
        add_param(block, std::move(param));
    }

    // A line that begins with a bare word: a block when the word is a block keyword and its
    // arguments end in "{" on the same line, otherwise a statement up to the end of the line.
    void parse_statement_or_block(Block& block, std::size_t depth, bool modify) {
        const std::size_t start = cursor_.pos();
        const std::string_view first = read_word();
        // Reachable through #modify, where no byte check precedes this read; "#modify {" fails
        // here.
        if (first.empty()) {
            Cursor::fail(start, "unexpected " + describe_byte(cursor_.peek()));
        }
        if (is_block_keyword(first)) {
            Block child;
            child.keyword = std::string(first);
            child.modify = modify;
            child.offset = start;
            if (parse_block_header(child)) {
                parse_body(child, depth + 1, false);
                add_block(block, std::move(child));
                return;
            }
        }
        // When the block attempt fails, the line is reread from its first word, so the keyword
        // becomes the statement name: camera "c1" with no "{" becomes a statement named camera
        // with one string value. Arguments read by the attempt are discarded with child.
        cursor_.seek(start);
        parse_statement(block, depth);
    }

    // Reads the arguments after a block keyword. True with the cursor past the "{" when they
    // end in one on the same line; false (cursor anywhere on the line) otherwise.
    bool parse_block_header(Block& block) {
        for (;;) {
            cursor_.skip_blanks();
            // Arguments can be numbers, words, quoted or hex strings; depth 0 is harmless since
            // arrays, "!" and inline shaders never get this far in a header.
            const int c = cursor_.peek();
            if (c == '{') {
                cursor_.advance();
                block.body_begin = cursor_.pos();
                return true;
            }
            // Bytes that cannot start an argument, or the end of the line, mean the line is a
            // statement: light "l" [1 2] is refused here at '['.
            if (c < 0 || c == '\n' || c == '[' || c == '!' || c == ',' || c == '}' || c == ']' ||
                c == 0x01) {
                return false;
            }
            // '"' ends words but opens a string argument, so it is let through to parse_value.
            if (ends_word(c) && c != '"') {
                return false;
            }
            block.args.push_back(parse_value(0, false));
        }
    }

    void parse_statement(Block& block, std::size_t depth) {
        Param param;
        param.style = Param::Style::statement;
        param.offset = cursor_.pos();
        param.name = std::string(read_word());
        // Statement names may have several words ("set transform", "reflection map"); a bare word
        // after the name is part of it unless it is a value (a number, on/off, a hex string).
        for (;;) {
            cursor_.skip_blanks();
            const std::size_t at = cursor_.pos();
            if (ends_word(cursor_.peek())) {
                break;
            }
            const std::string_view word = read_word();
            double number = 0;
            if (word == "on" || word == "off" || parse_number(word, number) ||
                looks_numeric(word) || is_hex_word(word, "xX") || is_hex_word(word, "bX")) {
                // The cursor goes back to the word so the value loop reads it again through
                // parse_value.
                cursor_.seek(at);
                break;
            }
            param.name += ' ';
            param.name += word;
        }
        for (;;) {
            cursor_.skip_blanks();
            const int c = cursor_.peek();
            // A "}" is left unconsumed so parse_body closes the block, allowing "name 1 }" on one
            // line; the end of input also ends the statement.
            if (c < 0 || c == '}') {
                break;
            }
            if (c == '\n') {
                cursor_.advance();
                break;
            }
            if (c == ',') {  // tolerated after a statement's last value
                cursor_.advance();
                continue;
            }
            param.values.push_back(parse_value(depth, true));
        }
        add_param(block, std::move(param));
    }

    // ---- values ------------------------------------------------------------------------------

    // One value at the cursor. `inline_shaders` lets a string followed by "{" open an inline
    // shader (not in block headers, where the "{" opens the block itself).
    Value parse_value(std::size_t depth, bool inline_shaders) {
        Value value;
        value.offset = cursor_.pos();
        const int c = cursor_.peek();
        if (c == '"') {
            value.kind = Value::Kind::string;
            value.text = read_quoted();
        } else if (c == '[') {
            // The same flag that allows inline shaders also marks a value position; names and
            // block arguments get false, so "[" is refused there.
            if (!inline_shaders) {
                Cursor::fail(value.offset, "unexpected '['");
            }
            value.kind = Value::Kind::array;
            value.array = parse_array(depth + 1);
            return value;
        } else if (c == '!') {
            // Blanks may separate "!" from what it references, as in "! 3".
            cursor_.advance();
            cursor_.skip_blanks();
            return parse_shader_reference(value.offset, depth);
        } else if (c == ']') {
            Cursor::fail(value.offset, "unbalanced brackets: ']' without '['");
        } else if (c == 0x01) {
            Cursor::fail(value.offset, "binary block outside an array");
        } else if (ends_word(c)) {
            Cursor::fail(value.offset, "unexpected " + describe_byte(c));
        } else {
            const std::string_view word = read_word();
            // An xX word with an even number of hex digits becomes a string and, like a quoted
            // string, may still open an inline shader below; xX0aFF gives the two bytes 10 and
            // 255.
            if (is_hex_word(word, "xX")) {
                value.kind = Value::Kind::string;
                value.hex = true;
                value.text = decode_hex(word, value.offset);
            } else if (is_hex_word(word, "bX")) {
                value.kind = Value::Kind::bytes;
                value.text = decode_hex(word, value.offset);
                return value;
            } else if (parse_number(word, value.number)) {
                value.kind = Value::Kind::number;
                return value;
            } else if (looks_numeric(word)) {
                Cursor::fail(value.offset, "bad number '" + std::string(word) + "'");
            } else {
                value.kind = Value::Kind::word;
                value.text = std::string(word);
                return value;
            }
        }
        // A string: an inline shader when "{" follows on the same line.
        if (inline_shaders) {
            // The position right after the string is kept so that, when no "{" follows, the blanks
            // are left for the caller to skip.
            const std::size_t after = cursor_.pos();
            cursor_.skip_blanks();
            if (cursor_.peek() == '{') {
                cursor_.advance();
                return inline_shader(std::move(value), depth);
            }
            cursor_.seek(after);
        }
        return value;
    }

    // After "!": a shader id or an inline shader.
    Value parse_shader_reference(std::size_t offset, std::size_t depth) {
        const int c = cursor_.peek();
        // `! "type" { ... }` is an inline shader flagged as a reference; here the "{" is
        // mandatory, and the result's offset is that of the "!".
        if (c == '"' || starts_hex_string()) {
            Value type = parse_value(depth, false);
            type.offset = offset;
            cursor_.skip_blanks();
            if (cursor_.peek() != '{') {
                Cursor::fail(cursor_.pos(), "expected '{' of the inline shader after '!'");
            }
            cursor_.advance();
            Value shader = inline_shader(std::move(type), depth);
            shader.reference = true;
            return shader;
        }
        const std::size_t at = cursor_.pos();
        // A shader id is parsed as a double, so "! 2.5" and "! -1" are both accepted as ids.
        const std::string_view word = ends_word(c) ? std::string_view() : read_word();
        Value value;
        value.kind = Value::Kind::shader_id;
        value.offset = offset;
        if (word.empty() || !parse_number(word, value.number)) {
            Cursor::fail(at, "expected a shader id or an inline shader after '!'");
        }
        return value;
    }

    // With the cursor past the "{" that follows the shader type `type`.
    Value inline_shader(Value type, std::size_t depth) {
        // The inline shader becomes a shader block whose only argument is the type value, and its
        // body is read up to the matching "}" one level deeper.
        auto shader = std::make_shared<Block>();
        shader->keyword = "shader";
        shader->offset = type.offset;
        Value result;
        result.kind = Value::Kind::shader;
        result.offset = type.offset;
        shader->args.push_back(std::move(type));
        parse_body(*shader, depth + 1, false);
        result.shader = std::move(shader);
        return result;
    }

    std::shared_ptr<const Array> parse_array(std::size_t depth) {
        auto array = std::make_shared<Array>();
        array->offset = cursor_.pos();
        // Checked before "[" is consumed, so the error points at the bracket; arrays only nest
        // through inline shaders, which raise depth too.
        if (depth > kMaxDepth) {
            Cursor::fail(array->offset, "values nested too deeply");
        }
        cursor_.advance();  // "["
        cursor_.skip_space();
        // Binary data is recognised only as the first thing after "["; it fills the whole array
        // and must be followed directly, spaces aside, by "]".
        if (cursor_.peek() == 0x01) {
            read_binary_block(cursor_, *array);
            cursor_.skip_space();
            if (cursor_.peek() != ']') {
                Cursor::fail(cursor_.pos(),
                             "expected ']' after the binary block (is its count wrong?), found " +
                                 describe_byte(cursor_.peek()));
            }
            cursor_.advance();
            return array;
        }
        parse_text_elements(*array, depth);
        return array;
    }

    // Elements separated by ",", each of one or more values separated by blanks, up to "]".
    void parse_text_elements(Array& array, std::size_t depth) {
        array.kind = ArrayKind::text;
        array.data_begin = cursor_.pos();
        array.data_end = array.data_begin;
        // Counts values in the element being read; width is the count of the first element and is
        // reset to 0 at the end when any later element differs.
        std::size_t in_element = 0;
        bool regular = true;
        bool numeric = true;
        // Example: "[1 2 3, 4 5 6]" gives 2 elements of width 3; "[1 2, 3]" gives width 0; "[,1]"
        // fails at the comma as an empty element.
        auto end_element = [&](std::size_t at) {
            if (in_element == 0) {
                Cursor::fail(at, "empty element in the array opened at byte " +
                                     std::to_string(array.offset));
            }
            if (array.elements == 0) {
                array.width = in_element;
            } else if (in_element != array.width) {
                regular = false;
            }
            ++array.elements;
            in_element = 0;
        };
        for (;;) {
            cursor_.skip_space();
            const std::size_t at = cursor_.pos();
            const int c = cursor_.peek();
            if (c < 0) {
                Cursor::fail(at,
                             "unbalanced brackets: the file ends inside the array opened at "
                             "byte " +
                                 std::to_string(array.offset));
            }
            if (c == ']') {
                // An empty "[]" closes with no elements, but "[1,]" calls end_element with nothing
                // read and fails: a trailing comma is refused.
                if (in_element > 0 || array.elements > 0) {
                    end_element(at);
                }
                cursor_.advance();
                break;
            }
            if (c == ',') {
                end_element(at);
                cursor_.advance();
                continue;
            }
            if (c == '}') {
                Cursor::fail(at, "unbalanced brackets: '}' inside the array opened at byte " +
                                     std::to_string(array.offset));
            }
            if (c == '[') {
                Cursor::fail(at, "an array inside an array");
            }
            if (c == 0x01) {
                Cursor::fail(at, "binary block after text elements");
            }
            Value value = parse_value(depth, true);
            array.data_end = cursor_.pos();
            ++in_element;
            // While every value is a number they are kept only in numbers; the first non-number
            // moves each earlier number into items as a Value carrying it, and from then on all
            // values go to items.
            if (numeric && value.is_number()) {
                array.numbers.push_back(value.number);
                continue;
            }
            if (numeric) {
                numeric = false;
                array.items.reserve(array.numbers.size() + 1);
                for (double number : array.numbers) {
                    Value earlier;
                    earlier.number = number;
                    array.items.push_back(std::move(earlier));
                }
                array.numbers.clear();
                array.numbers.shrink_to_fit();
            }
            array.items.push_back(std::move(value));
        }
        // data_end was set after each value, so the data span ends at the last value, before
        // blanks and "]".
        if (!regular) {
            array.width = 0;
        }
    }

    // ---- tokens ------------------------------------------------------------------------------

    std::string_view read_word() {
        // The returned view points into the input bytes. When the first byte ends a word it is
        // empty and the cursor does not move.
        const std::size_t start = cursor_.pos();
        std::size_t n = 0;
        while (!ends_word(cursor_.peek(n))) {
            ++n;
        }
        cursor_.advance(n);
        return cursor_.slice(start, n);
    }

    std::string read_quoted() {
        const std::size_t open = cursor_.pos();
        cursor_.advance();
        std::size_t n = 0;
        // No escapes exist: the string ends at the next '"', and a newline or the end of input
        // fails with the offset of the opening quote.
        for (int c = cursor_.peek(n); c != '"'; c = cursor_.peek(++n)) {
            if (c < 0 || c == '\n') {
                Cursor::fail(open, "unterminated string");
            }
        }
        std::string text(cursor_.slice(open + 1, n));
        cursor_.advance(n + 1);
        return text;
    }

    bool starts_hex_string() const {
        // Looks ahead without moving the cursor: "xX" must be followed by one or more hex digits
        // up to the word's end, so "xXyz" stays a bare word.
        if (!cursor_.starts_with("xX")) {
            return false;
        }
        std::size_t n = 2;
        while (!ends_word(cursor_.peek(n))) {
            ++n;
        }
        return all_hex(cursor_.slice(cursor_.pos() + 2, n - 2));
    }

    static bool is_hex_word(std::string_view word, std::string_view prefix) {
        // The length test requires at least one digit after the two-byte prefix.
        return word.size() > 2 && word.substr(0, 2) == prefix && all_hex(word.substr(2));
    }

    static std::string decode_hex(std::string_view word, std::size_t offset) {
        const std::string_view digits = word.substr(2);
        // Two digits make one byte, so an odd count is refused; callers have already checked every
        // digit with is_hex_word.
        if (digits.size() % 2 != 0) {
            Cursor::fail(offset, "odd number of hex digits in '" + std::string(word.substr(0, 2)) +
                                     "' text");
        }
        std::string text(digits.size() / 2, '\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] =
                static_cast<char>(hex_digit(digits[2 * i]) * 16 + hex_digit(digits[2 * i + 1]));
        }
        return text;
    }

    // ---- tree --------------------------------------------------------------------------------

    static void add_block(Block& parent, Block child) {
        // order records the kind and the index in the matching vector, taken before push_back so
        // it equals the new element's position; this keeps the source order of blocks, params and
        // messages mixed as written.
        parent.order.push_back({Block::ChildKind::block, parent.blocks.size()});
        parent.blocks.push_back(std::move(child));
    }
    static void add_param(Block& parent, Param param) {
        parent.order.push_back({Block::ChildKind::param, parent.params.size()});
        parent.params.push_back(std::move(param));
    }
    static void add_message(Block& parent, Message message) {
        parent.order.push_back({Block::ChildKind::message, parent.messages.size()});
        parent.messages.push_back(std::move(message));
    }

    // The only state the parser keeps: every read and lookahead goes through this cursor.
    Cursor cursor_;
};

}  // namespace
}  // namespace detail

// A new Parser is made per call, so nothing carries over between inputs.
Document read_bytes(std::string_view bytes) {
    return detail::Parser(bytes).parse();
}

}  // namespace vsf
