// A pass-through stream buffer that notes the first line of an OBJ file that is no OBJ
// statement, so that a file of something else is not taken silently for an empty model.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace standin {

class ObjLineCheck : public std::streambuf {
  public:
    // Reads source in pieces of buffer_size bytes (the only buffer), handing them on unchanged.
    ObjLineCheck(std::streambuf& source, std::size_t buffer_size);

    // The number (from 1) of the first line whose first word is no OBJ statement (nor a comment);
    // 0 while every line read so far is one. Blank lines are statements of nothing.
    std::size_t first_foreign_line() const { return foreign_line_; }
    // That line's first word, cut to 32 bytes.
    const std::string& first_foreign_word() const { return foreign_word_; }

  protected:
    int_type underflow() override;

  private:
    void scan(const char* data, std::size_t size);
    void end_word();

    std::streambuf& source_;
    std::vector<char> buffer_;
    std::size_t line_ = 1;
    enum class State { line_start, word, rest } state_ = State::line_start;
    std::string word_;  // the first word of the current line, as far as it has come
    std::size_t foreign_line_ = 0;
    std::string foreign_word_;
};

}  // namespace standin
