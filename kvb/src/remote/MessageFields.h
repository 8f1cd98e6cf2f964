#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "kvb/src/Units/map/HexCoor.h"

class HexGrid;

// The fields of a game-action message: an opcode letter, then fields separated by one blank,
// the first directly after the letter. Numbers are decimal; a player id is unsigned; a hex is
// "x y"; a line runs to the next newline; a text runs to the end of the message.

// Why a field failed; MessageReader::Error() gives "field N: " and one of these.
namespace field_error {
inline constexpr std::string_view kNoNumber = "no number";
inline constexpr std::string_view kNotANumber = "a number run into other characters";
inline constexpr std::string_view kOutOfRange = "number out of range";
inline constexpr std::string_view kNegativePlayerId = "player id with a minus sign";
inline constexpr std::string_view kOffMap = "hex off the map";
inline constexpr std::string_view kNoSeparator = "no blank before the field";
inline constexpr std::string_view kLineTooLong = "line too long";
inline constexpr std::string_view kTextTooLong = "text too long";
inline constexpr std::string_view kFormUnread = "does not read";
inline constexpr std::string_view kTrailing = "characters after the last field";
}  // namespace field_error

// Reads the fields of one message, the text after its opcode letter, as a decoder takes them.
// Messages come from other players and are hostile: every read is bounded by the message's
// end and range-checked, and nothing throws. The first failed read puts the reader in the
// failed state, which later reads keep (they return their fallback value and read nothing),
// and the error names that field and why. So a decoder reads every field, then checks ok()
// once before it changes anything.
class MessageReader {
public:
  explicit MessageReader(std::string_view fields) : fields_(fields) {}

  bool ok() const { return error_.empty(); }
  // "field N: reason" for the first failed read; empty while ok().
  const std::string& Error() const { return error_; }

  // Optional white space, an optional "-" and digits, then white space or the message's end.
  // No digits, or a value outside min..max, fails. Fallback 0.
  int Int(int min, int max);
  // Unsigned 32-bit decimal after optional white space; a "-" fails. Fallback 0.
  std::uint32_t PlayerId();
  // Two integers, x then y, naming a hex on the grid's map; one field. Fallback kNoHex.
  HexCoor Hex(const HexGrid& grid);
  // The characters up to the next newline or the message's end; the newline is consumed.
  // After another field, one blank (or newline) separates it first. Longer than maxLength
  // fails. The view points into the message. Fallback empty.
  std::string_view Line(std::size_t maxLength);
  // Every remaining character, newlines included, after the same separator as Line. Longer
  // than maxLength fails. The view points into the message. Fallback empty.
  std::string_view Text(std::size_t maxLength);
  // A form the game's own stream reader takes (a hex stack, a unit record, the withdrawn units,
  // a whole battle), after the same separator as Line: read gets a stream over the rest of
  // the message and returns whether the form read, leaving the reason in why when not. The
  // reader then steps over the characters the form consumed.
  bool Form(const std::function<bool(std::istream& in, std::string& why)>& read);
  // Whether the whole message has been read; anything left over fails the reader, since a
  // message with more than its fields is not one this program wrote.
  bool AtEnd();
  // Fails the field just read for a reason of the decoder's own (a value the game does not
  // hold, a text of the wrong form); a reader already failed keeps its first reason.
  void Refuse(std::string_view reason) { Fail(reason); }

private:
  void Fail(std::string_view reason);
  void SkipWhiteSpace();
  // Steps over the separator before a line or text; false (and failed) when there is none.
  bool SkipSeparator();
  // The digits after optional white space, including a leading "-"; fails when there are
  // none or when other characters follow them directly.
  std::string_view NumberToken();
  // Reads one integer of any size that fits an int, as part of the current field.
  bool ReadInt(int& value);
  std::string_view TakeUpTo(std::size_t end, std::size_t maxLength, std::string_view tooLong);

  std::string_view fields_;
  std::size_t position_ = 0;
  int fieldNumber_ = 0;        // the field being read, from 1
  bool separatorDue_ = false;  // a field was read and its separator is still in front
  std::string error_;
};

// The text with every "|" replaced by "/": free texts that players type (names, chat lines,
// reports) are written this way, since "|" ends a record of the action log.
std::string LogSafeText(std::string_view text);

// Builds a message in the layout MessageReader takes. Lines and texts are written log-safe.
class MessageWriter {
public:
  explicit MessageWriter(char opcode) : message_(1, opcode) {}

  MessageWriter& Int(int value);
  MessageWriter& PlayerId(std::uint32_t id);
  MessageWriter& Hex(HexCoor hex);
  // A line ends at its first newline: anything after it would be read as the next field, so
  // it is not written. A field that follows a line is separated by a newline.
  MessageWriter& Line(std::string_view line);
  // Should be the last field: the reader takes everything after it as the text.
  MessageWriter& Text(std::string_view text);

  const std::string& Message() const { return message_; }

private:
  void StartField();

  std::string message_;
  bool fieldWritten_ = false;
  bool lineWritten_ = false;  // the last field was a line, so the next begins after a newline
};
