/*
 * Turns blocks of OBJ text into calls on an ObjStatements, holding as little of the text as it
 * can. feed finds each line end in a block and parses a line that lies whole in the block in
 * place; carry copies only a tail with no line end yet into pending_. Once pending_ grows past
 * kMaxLine, take_long_line does one of three things: it drops the line (skipping_ until its end),
 * it hands a face line's whole corners into corners_ and keeps the unfinished last one, or it
 * throws. line sends a face begun in parts to add_corners and end_face, and any other line to
 * statement. finish must follow the last block to parse a final line that has no line end.
 */
#include "standin/readers/obj_tokenizer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace standin::obj_import {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

const char* skip_blanks(const char* p, const char* end) {
    while (p < end && is_blank(*p)) {
        ++p;
    }
    return p;
}

const char* skip_word(const char* p, const char* end) {
    while (p < end && !is_blank(*p)) {
        ++p;
    }
    return p;
}

std::string_view trimmed(const char* begin, const char* end) {
    begin = skip_blanks(begin, end);
    while (end > begin && is_blank(end[-1])) {
        --end;
    }
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// A number of [first, last) too large or too small for a float: infinite or zero, signed, as the
// C library's strtof reads it.
float out_of_range(const char* first, const char* last) {
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    // A value beyond float's range that a double still holds, such as 1e39, is narrowed from the
    // double.
    if (result.ec == std::errc()) {
        return static_cast<float>(value);
    }
    // The double overflowed too, and a '-' after the first byte can only be an exponent's sign:
    // '1e-400' gives 0, while '-1e400' gives minus infinity.
    const bool tiny =
        std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of("-", 1) !=
        std::string_view::npos;
    const float magnitude = tiny ? 0.0f : HUGE_VALF;
    return *first == '-' ? -magnitude : magnitude;
}

// The next blank-separated number of [p, end), moving p past it: fallback when there is none or
// it does not start with a number ("nan" and "inf" are none); infinite when it overflows.
float next_real(const char*& p, const char* end, float fallback) {
    p = skip_blanks(p, end);
    const char* word_end = skip_word(p, end);
    const char* first = p;
    // The '+' stays when a '-' or nothing follows, so '+-1' and a lone '+' do not parse and give
    // the fallback.
    if (first < word_end && *first == '+' && first + 1 < word_end && first[1] != '-') {
        ++first;  // from_chars takes no plus sign
    }
    p = word_end;
    float value = fallback;
    const auto [stop, error] = std::from_chars(first, word_end, value);
    if (error == std::errc::result_out_of_range) {
        return out_of_range(first, stop);
    }
    // from_chars also reads 'inf' and 'nan'; isfinite turns them into the fallback.
    if (error != std::errc() || !std::isfinite(value)) {
        return fallback;
    }
    return value;
}

// The integer at the start of [p, end) as the C library's atoi reads it (a sign, then digits;
// 0 for none), clamped to int's range.
int leading_int(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10u; ++p) {
        // Adding digits stops once past INT_MAX, so value stays below INT_MAX * 10 + 10 and cannot
        // overflow: '99999999999' clamps to INT_MAX, and its negative to INT_MIN.
        if (value <= INT_MAX) {
            value = value * 10 + (*p - '0');
        }
    }
    value = negative ? -value : value;
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// One corner "v", "v/t", "v//n" or "v/t/n" of [begin, end).
RawCorner corner(const char* begin, const char* end) {
    RawCorner c;
    const char* slash = static_cast<const char*>(std::memchr(begin, '/', end - begin));
    // Each part ends at the next slash: '7//3' gives position 7, texture point 0 from the empty
    // part and normal 3. A fourth part is ignored.
    c.position = leading_int(begin, slash != nullptr ? slash : end);
    if (slash == nullptr) {
        return c;
    }
    const char* t = slash + 1;
    const char* second = static_cast<const char*>(std::memchr(t, '/', end - t));
    c.texture_point = leading_int(t, second != nullptr ? second : end);
    if (second != nullptr) {
        const char* n = second + 1;
        const char* third = static_cast<const char*>(std::memchr(n, '/', end - n));
        c.normal = leading_int(n, third != nullptr ? third : end);
    }
    return c;
}

// Whether [p, end) starts with keyword followed by a blank.
bool is_statement(const char* p, const char* end, std::string_view keyword) {
    // The length test leaves room for the blank, so a lone 'v' is no statement and 'vt 1' is not
    // taken for 'v'.
    return static_cast<std::size_t>(end - p) > keyword.size() &&
           std::memcmp(p, keyword.data(), keyword.size()) == 0 && is_blank(p[keyword.size()]);
}

// Whether [p, end) is a statement other than a face that the tokenizer hands on.
bool is_kept(const char* p, const char* end) {
    return is_statement(p, end, "v") || is_statement(p, end, "vt") || is_statement(p, end, "vn") ||
           is_statement(p, end, "g") || is_statement(p, end, "o") ||
           is_statement(p, end, "usemtl") || is_statement(p, end, "mtllib");
}

}  // namespace

ObjLineTooLong::ObjLineTooLong()
    : std::runtime_error("a line is longer than " + std::to_string(ObjTokenizer::kMaxLine) +
                         " bytes") {}

void ObjTokenizer::feed(const char* data, std::size_t size) {
    const char* p = data;
    const char* const end = data + size;
    const char* newline = nullptr;  // the next '\n' at or after p, or end; found once per run
    while (p < end) {
        // For '\r\n', the '\r' ends the line, and the same cached '\n' then ends an empty one,
        // which statement passes over.
        if (newline == nullptr || newline < p) {
            newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
            newline = newline != nullptr ? newline : end;
        }
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', newline - p));
        const char* line_end = cr != nullptr ? cr : newline;
        // No line ending is left in the block, so the line goes on into the next one.
        if (line_end == end) {
            carry(p, end);
            return;
        }
        if (skipping_) {
            skipping_ = false;
        } else if (pending_.empty() && !in_face_) {
            line(p, line_end);
        } else {
            pending_.append(p, line_end);
            if (pending_.size() > kMaxLine) {
                // The appended end can push the line past kMaxLine; take_long_line may then drop
                // the line by setting skipping_, or take its whole corners.
                take_long_line();
            }
            if (!skipping_) {
                line(pending_.data(), pending_.data() + pending_.size());
            }
            skipping_ = false;
            pending_.clear();
        }
        p = line_end + 1;
    }
}

void ObjTokenizer::finish() {
    // in_face_ alone still ends the face, so corners taken from an unterminated last line reach
    // out_.
    if (!skipping_ && (!pending_.empty() || in_face_)) {
        line(pending_.data(), pending_.data() + pending_.size());
    }
    pending_.clear();
    skipping_ = false;
}

void ObjTokenizer::carry(const char* begin, const char* end) {
    if (skipping_) {
        return;
    }
    pending_.append(begin, end);
    if (pending_.size() > kMaxLine) {
        take_long_line();
    }
}

void ObjTokenizer::take_long_line() {
    const char* p = pending_.data();
    const char* const stop = p + pending_.size();
    if (!in_face_) {
        p = skip_blanks(p, stop);
        if (is_statement(p, stop, "f")) {
            corners_.clear();
            in_face_ = true;
            p += 2;
        } else if (*p == '#' || !is_kept(p, stop)) {
            pending_.clear();
            skipping_ = true;
            return;
        } else {
            throw ObjLineTooLong();
        }
    }
    // Takes the corners that are whole (followed by a blank); keeps the one that may go on.
    const char* last_blank = stop;
    // Example: pending_ 'f 1/1 2/2 3/' hands on 1/1 and 2/2 now and keeps '3/', which the next
    // block may continue.
    while (last_blank > p && !is_blank(last_blank[-1])) {
        --last_blank;
    }
    if (last_blank == p) {
        throw ObjLineTooLong();  // one corner of more than kMaxLine bytes
    }
    add_corners(p, last_blank);
    pending_.erase(0, static_cast<std::size_t>(last_blank - pending_.data()));
}

void ObjTokenizer::line(const char* begin, const char* end) {
    if (in_face_) {
        add_corners(begin, end);
        end_face();
        return;
    }
    statement(begin, end);
}

void ObjTokenizer::statement(const char* p, const char* end) {
    // The length is measured before blanks are skipped, as take_long_line measures pending_, so a
    // line parsed in place meets the same limit as one carried across blocks.
    const bool too_long = static_cast<std::size_t>(end - p) > kMaxLine;
    p = skip_blanks(p, end);
    if (p == end || *p == '#') {
        return;
    }
    if (too_long && !is_statement(p, end, "f") && is_kept(p, end)) {
        throw ObjLineTooLong();
    }
    // After 'v', 'v ' is a position, 'vt ' a texture point and 'vn ' a normal; others, such as
    // 'vp', are ignored.
    if (p[0] == 'v' && end - p > 1) {
        const bool position = is_blank(p[1]);
        const bool texture = is_statement(p, end, "vt");
        if (!position && !texture && !is_statement(p, end, "vn")) {
            return;
        }
        p += position ? 2 : 3;
        float r[3];
        // Missing values give 0, and a fourth value, such as a vertex's w, is not read.
        for (float& value : r) {
            value = next_real(p, end, 0.0f);
        }
        if (position) {
            out_.vertex(r[0], r[1], r[2]);
        } else if (texture) {
            out_.texture_point(r[0], r[1], r[2]);
        } else {
            out_.normal(r[0], r[1], r[2]);
        }
    } else if (is_statement(p, end, "f")) {
        corners_.clear();
        add_corners(p + 2, end);
        end_face();
    } else if (is_statement(p, end, "usemtl")) {
        // 7 covers 'usemtl' or 'mtllib' and the blank after it.
        out_.use_material(trimmed(p + 7, end));
    } else if (is_statement(p, end, "mtllib")) {
        out_.material_library(std::string_view(p + 7, static_cast<std::size_t>(end - p - 7)));
    } else if (is_statement(p, end, "g")) {
        names_.clear();
        for (p = skip_blanks(p + 2, end); p < end; p = skip_blanks(p, end)) {
            const char* word_end = skip_word(p, end);
            // Any run of blanks between names becomes one space: 'g  a\tb' gives 'a b'.
            names_.append(names_.empty() ? "" : " ").append(p, word_end);
            p = word_end;
        }
        out_.group(names_);
    } else if (is_statement(p, end, "o")) {
        out_.object(trimmed(p + 2, end));
    }
}

void ObjTokenizer::add_corners(const char* p, const char* end) {
    for (p = skip_blanks(p, end); p < end; p = skip_blanks(p, end)) {
        const char* word_end = skip_word(p, end);
        corners_.push_back(corner(p, word_end));
        p = word_end;
    }
}

void ObjTokenizer::end_face() {
    // in_face_ is cleared before the call, so the next line is read as a statement even when
    // out_.face throws.
    in_face_ = false;
    if (!corners_.empty()) {
        out_.face(corners_.data(), corners_.size());
    }
}

}  // namespace standin::obj_import
