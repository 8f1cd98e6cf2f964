#pragma once

#include <cstdint>
#include <streambuf>

// Raised by the document readers when they meet bad data; cleared before every read.
// The counting buffer below marks the line that ends first after it was raised, so the
// error report names the line where the bad data was seen rather than where reading
// finally gave up.
extern bool ReadErrorMark;

// A read-only stream buffer that passes the characters of a source buffer through and
// counts lines as they go, so that a reader's data error can name its line. It keeps no
// characters of its own: every character is taken from, or put back into, the source.
class CountingStreamBuffer : public std::streambuf {
public:
  explicit CountingStreamBuffer(std::streambuf& source) : source_(source) {}

  int Line() const { return line_; }
  int PreviousCharacterLine() const { return previousLine_; }
  int MarkedLine() const { return markedLine_; }  // 0 until a line is marked
  int Column() const { return column_; }
  std::int64_t CharacterCount() const { return count_; }

  // The line to name in a data error: the marked line, else the line reached.
  int ErrorLine() const { return markedLine_ != 0 ? markedLine_ : line_; }

protected:
  int_type underflow() override;
  int_type uflow() override;
  int_type pbackfail(int_type c) override;
  // Only a rewind to the start is supported; any other seek fails and changes nothing.
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

private:
  pos_type Rewind(std::ios_base::openmode mode);

  std::streambuf& source_;
  int line_ = 1;
  int previousLine_ = 1;
  int markedLine_ = 0;
  int column_ = 0;
  int previousLineLength_ = -1;
  std::int64_t count_ = 0;
};
