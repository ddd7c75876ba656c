/*
 * Hands the bytes of a source stream buffer to its reader unchanged, through one buffer of its
 * own. Until a foreign line is recorded, each refill is run through a three-state scanner before
 * it is handed on: it collects each line's first word, cut to 32 bytes, and checks it against the
 * OBJ statement names. After that, refills go through unscanned. The state and the partial word
 * survive between refills, so a word split across two pieces is still read whole.
 */
#include "standin/readers/obj_line_check.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace standin {

namespace {

// Longer than any statement name, so a word that is cut still matches none of them.
constexpr std::size_t kLongestWord = 32;

// The statements of the OBJ format (geometry, grouping, display and free-form ones) and the
// tags tinyobjloader reads.
bool is_statement(const std::string& word) {
    static const char* const kStatements[] = {
        "v",          "vt",        "vn",     "vp",    "f",        "fo",       "l",
        "p",          "o",         "g",      "s",     "t",        "mtllib",   "usemtl",
        "maplib",     "usemap",    "cstype", "deg",   "bmat",     "step",     "curv",
        "curv2",      "surf",      "parm",   "trim",  "hole",     "scrv",     "sp",
        "end",        "con",       "mg",     "bevel", "c_interp", "d_interp", "lod",
        "shadow_obj", "trace_obj", "ctech",  "stech", "call",     "csh"};
    // A word starting with '#' is a comment, whether or not a blank follows the sign.
    if (word.empty() || word[0] == '#') {
        return true;
    }
    return std::any_of(std::begin(kStatements), std::end(kStatements),
                       [&](const char* s) { return word == s; });
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// A buffer_size of 0 becomes 1, so sgetn always asks for at least one byte and a result of 0 or
// less means the source has ended.
ObjLineCheck::ObjLineCheck(std::streambuf& source, std::size_t buffer_size)
    : source_(source), buffer_(std::max<std::size_t>(buffer_size, 1)) {}

ObjLineCheck::int_type ObjLineCheck::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const std::streamsize got =
        source_.sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    if (got <= 0) {
        // A last line with no newline leaves its word unfinished, and it is judged here, so a file
        // holding one foreign word is still caught.
        if (state_ == State::word) {
            end_word();
        }
        return traits_type::eof();
    }
    const auto size = static_cast<std::size_t>(got);
    if (foreign_line_ == 0) {
        scan(buffer_.data(), size);
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + size);
    return traits_type::to_int_type(*gptr());
}

void ObjLineCheck::scan(const char* data, std::size_t size) {
    const char* p = data;
    const char* const end = data + size;
    while (p < end && foreign_line_ == 0) {
        switch (state_) {
            case State::line_start:
                if (*p == '\n') {
                    ++line_;
                } else if (!is_space(*p)) {
                    word_.clear();
                    state_ = State::word;
                    // No ++p: the word state takes this same byte as the word's first.
                    continue;
                }
                ++p;
                break;
            case State::word:
                if (*p == '\n' || is_space(*p)) {
                    end_word();
                    // No ++p: the rest state then finds a newline that ended the word and counts
                    // that line.
                    continue;
                }
                if (word_.size() < kLongestWord) {
                    word_ += *p;
                }
                ++p;
                break;
            case State::rest: {
                // Only the first word counts: on to the next line at once.
                const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                if (newline == nullptr) {
                    p = end;
                } else {
                    p = static_cast<const char*>(newline) + 1;
                    ++line_;
                    state_ = State::line_start;
                }
                break;
            }
        }
    }
}

void ObjLineCheck::end_word() {
    state_ = State::rest;
    if (foreign_line_ == 0 && !is_statement(word_)) {
        foreign_line_ = line_;
        foreign_word_ = word_;
    }
}

}  // namespace standin
