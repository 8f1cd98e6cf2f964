/*
 * Reads and writes the fields of one message in the same layout. The reader moves one position
 * through its view; separatorDue_ tells the next field whether a blank or newline still stands in
 * front, which matters to lines, texts and forms but not to numbers, as these skip white space
 * themselves. Once a read has failed, later reads return before they touch the position. The
 * writer puts separators before fields, so it adds none after the last.
 */
#include "kvb/src/remote/MessageFields.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <system_error>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/remote/ActionLog.h"

namespace {

// The white space that stream extraction skips before a number.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void MessageReader::Fail(std::string_view reason) {
  // Keeps the first reason. The text starts with "field ", so ok() turns false even for an empty
  // reason.
  if (!ok()) return;
  error_ = "field " + std::to_string(fieldNumber_) + ": ";
  error_ += reason;
}

void MessageReader::SkipWhiteSpace() {
  while (position_ < fields_.size() && IsWhiteSpace(fields_[position_])) ++position_;
}

bool MessageReader::SkipSeparator() {
  if (!separatorDue_) return true;
  // Takes one character and no more: further blanks belong to the field, so "7  hi" read as a
  // number and a text gives " hi".
  if (position_ < fields_.size() && (fields_[position_] == ' ' || fields_[position_] == '\n')) {
    ++position_;
    return true;
  }
  Fail(field_error::kNoSeparator);
  return false;
}

std::string_view MessageReader::NumberToken() {
  SkipWhiteSpace();
  const std::size_t start = position_;
  std::size_t end = start;
  if (end < fields_.size() && fields_[end] == '-') ++end;
  const std::size_t digitsStart = end;
  while (end < fields_.size() && IsDigit(fields_[end])) ++end;
  if (end == digitsStart) {
    Fail(field_error::kNoNumber);
    return {};
  }
  // Digits must end at white space or the message's end, so "12x" fails here; "-" and "+5" have
  // already failed above for want of digits.
  if (end < fields_.size() && !IsWhiteSpace(fields_[end])) {
    Fail(field_error::kNotANumber);
    return {};
  }
  position_ = end;
  return fields_.substr(start, end - start);
}

bool MessageReader::ReadInt(int& value) {
  const std::string_view token = NumberToken();
  if (!ok()) return false;
  // The token is an optional minus and digits, so from_chars can fail here only because the number
  // does not fit.
  if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc{}) {
    Fail(field_error::kOutOfRange);
    return false;
  }
  return true;
}

int MessageReader::Int(int min, int max) {
  ++fieldNumber_;
  int value = 0;
  if (!ok() || !ReadInt(value)) return 0;
  separatorDue_ = true;
  if (value < min || value > max) {
    Fail(field_error::kOutOfRange);
    return 0;
  }
  return value;
}

std::uint32_t MessageReader::PlayerId() {
  ++fieldNumber_;
  if (!ok()) return 0;
  const std::string_view token = NumberToken();
  if (!ok()) return 0;
  separatorDue_ = true;
  // Tested first because from_chars takes no minus for an unsigned type, and the error would then
  // read as out of range.
  if (token.front() == '-') {
    Fail(field_error::kNegativePlayerId);
    return 0;
  }
  std::uint32_t id = 0;
  if (std::from_chars(token.data(), token.data() + token.size(), id).ec != std::errc{}) {
    Fail(field_error::kOutOfRange);
    return 0;
  }
  return id;
}

HexCoor MessageReader::Hex(const HexGrid& grid) {
  ++fieldNumber_;
  HexCoor hex;
  // Both numbers count as one field, so an error in y carries the same field number as one in x.
  if (!ok() || !ReadInt(hex.x) || !ReadInt(hex.y)) return kNoHex;
  separatorDue_ = true;
  if (!grid.IsOnMap(hex.x, hex.y)) {
    Fail(field_error::kOffMap);
    return kNoHex;
  }
  return hex;
}

std::string_view MessageReader::TakeUpTo(std::size_t end, std::size_t maxLength, std::string_view tooLong) {
  // end must not lie before position_, or the unsigned difference wraps; the callers search from
  // position_ or pass the size. A length of exactly maxLength passes.
  if (end - position_ > maxLength) {
    Fail(tooLong);
    return {};
  }
  const std::string_view taken = fields_.substr(position_, end - position_);
  position_ = end;
  return taken;
}

std::string_view MessageReader::Line(std::size_t maxLength) {
  ++fieldNumber_;
  if (!ok() || !SkipSeparator()) return {};
  const std::size_t end = std::min(fields_.find('\n', position_), fields_.size());
  const std::string_view line = TakeUpTo(end, maxLength, field_error::kLineTooLong);
  if (!ok()) return {};
  // The newline that ends the line also separates it from the next field.
  separatorDue_ = position_ == fields_.size();
  // After "ab\n" a following Text succeeds and is empty; after "ab" alone it fails, since its
  // separator is missing.
  if (position_ < fields_.size()) ++position_;
  return line;
}

std::string_view MessageReader::Text(std::size_t maxLength) {
  ++fieldNumber_;
  if (!ok() || !SkipSeparator()) return {};
  const std::string_view text = TakeUpTo(fields_.size(), maxLength, field_error::kTextTooLong);
  separatorDue_ = true;
  return text;
}

bool MessageReader::Form(const std::function<bool(std::istream& in, std::string& why)>& read) {
  ++fieldNumber_;
  if (!ok() || !SkipSeparator()) return false;
  const std::string_view rest = fields_.substr(position_);
  std::istringstream in{std::string(rest)};
  std::string why;
  if (!read(in, why)) {
    Fail(why.empty() ? field_error::kFormUnread : std::string_view(why));
    return false;
  }
  if (in.fail() && !in.eof()) {
    Fail(field_error::kFormUnread);
    return false;
  }
  // A form that read to the message's end leaves its stream at the end, where tellg fails.
  const std::streamoff consumed = in.eof() ? std::streamoff(rest.size()) : std::streamoff(in.tellg());
  // If the form reads 3 and 4 from "3 4 hello", tellg gives 3 and position_ stops at the blank
  // before "hello", which the next field steps over.
  position_ += consumed < 0 ? rest.size() : std::size_t(consumed);
  separatorDue_ = true;
  return true;
}

bool MessageReader::AtEnd() {
  if (!ok()) return false;
  if (position_ == fields_.size()) return true;
  // What is left over counts as one more field after the last one read; even a single trailing
  // blank fails.
  ++fieldNumber_;
  Fail(field_error::kTrailing);
  return false;
}

std::string LogSafeText(std::string_view text) {
  std::string safe(text);
  std::replace(safe.begin(), safe.end(), kLogRecordEnd, '/');
  return safe;
}

void MessageWriter::StartField() {
  // After the opcode 'X', Int(3), Line("hi") and Int(4) give "X3 hi\n4".
  if (fieldWritten_) message_ += lineWritten_ ? '\n' : ' ';
  fieldWritten_ = true;
  lineWritten_ = false;
}

MessageWriter& MessageWriter::Int(int value) {
  StartField();
  message_ += std::to_string(value);
  return *this;
}

MessageWriter& MessageWriter::PlayerId(std::uint32_t id) {
  StartField();
  message_ += std::to_string(id);
  return *this;
}

MessageWriter& MessageWriter::Hex(HexCoor hex) {
  StartField();
  message_ += std::to_string(hex.x);
  message_ += ' ';
  message_ += std::to_string(hex.y);
  return *this;
}

MessageWriter& MessageWriter::Line(std::string_view line) {
  StartField();
  message_ += LogSafeText(line.substr(0, line.find('\n')));
  lineWritten_ = true;
  return *this;
}

MessageWriter& MessageWriter::Text(std::string_view text) {
  StartField();
  message_ += LogSafeText(text);
  return *this;
}
