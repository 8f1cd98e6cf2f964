#include "common/xmfc/CountingStreamBuffer.h"

bool ReadErrorMark = false;

CountingStreamBuffer::int_type CountingStreamBuffer::underflow() {
  return source_.sgetc();
}

CountingStreamBuffer::int_type CountingStreamBuffer::uflow() {
  const int_type c = source_.sbumpc();
  if (traits_type::eq_int_type(c, traits_type::eof())) return c;
  previousLine_ = line_;
  if (traits_type::to_char_type(c) == '\n') {
    if (ReadErrorMark && markedLine_ == 0) markedLine_ = line_;
    ++line_;
    previousLineLength_ = column_ + 1;
    column_ = 0;
  }
  ++column_;
  ++count_;
  return c;
}

// End-of-file asks for the last character back; another character goes back into the
// source's get area when it matches what is there, else to the source's own pbackfail.
// The counters follow the character the source actually took back, and stay as they
// were when it refused.
CountingStreamBuffer::int_type CountingStreamBuffer::pbackfail(int_type c) {
  const int_type back = traits_type::eq_int_type(c, traits_type::eof()) ? source_.sungetc()
                                                                         : source_.sputbackc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(back, traits_type::eof())) return back;
  if (traits_type::to_char_type(back) == '\n') {
    --line_;
    previousLine_ = line_;
    column_ = previousLineLength_;
    previousLineLength_ = 0;
  }
  --column_;
  --count_;
  return back;
}

CountingStreamBuffer::pos_type CountingStreamBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                             std::ios_base::openmode mode) {
  if (offset != 0 || direction != std::ios_base::beg) return pos_type(off_type(-1));
  return Rewind(mode);
}

CountingStreamBuffer::pos_type CountingStreamBuffer::seekpos(pos_type position, std::ios_base::openmode mode) {
  if (position != pos_type(0)) return pos_type(off_type(-1));
  return Rewind(mode);
}

// The marked line survives a rewind: it names where bad data was first seen.
CountingStreamBuffer::pos_type CountingStreamBuffer::Rewind(std::ios_base::openmode mode) {
  const pos_type result = source_.pubseekpos(0, mode);
  if (result == pos_type(off_type(-1))) return result;
  line_ = 1;
  previousLine_ = 1;
  column_ = 0;
  previousLineLength_ = -1;
  count_ = 0;
  return result;
}
