#pragma once

#include <streambuf>

// Passes the characters of another stream buffer through one at a time and counts
// the line breaks taken from it, so that a reader can say on which line it stands.
// A character only looked at is not taken: after reading a word, the line is the
// word's own.
class LineCountingBuffer : public std::streambuf {
public:
  explicit LineCountingBuffer(std::streambuf* source) : source_(source) {}

  int Line() const { return line_; }

protected:
  int_type underflow() override { return source_->sgetc(); }

  int_type uflow() override {
    const int_type c = source_->sbumpc();
    if (traits_type::eq_int_type(c, traits_type::to_int_type('\n'))) ++line_;
    return c;
  }

private:
  std::streambuf* source_;
  int line_ = 1;
};
