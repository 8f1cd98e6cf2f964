#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// The action log of e-mail play, battle recording and hot-seat play: one record per game
// action, the message's characters followed by "|" and a line end. A record may span many
// lines (a whole battle does); only "|" ends it, and the rest of its line is ignored when
// reading. The format has no escape, so no message may hold "|".

inline constexpr char kLogRecordEnd = '|';

// Writes the message as one record. A message that holds "|" is refused and nothing is
// written: read back, it would end its record early and turn its tail into a record of its
// own. False also when the stream cannot take the record (no log open, disk full).
bool AppendToActionLog(std::ostream& log, std::string_view message);

// What reading one record found.
enum class LogRecordRead {
  Record,    // a whole record, ended by "|" and a line end
  EndOfLog,  // the log ends before the next record
  CutShort,  // the log ends inside a record: the partial text is no record
  TooLong,   // the record passes the length bound: the log cannot be trusted past it
};

// The longest record the reader takes, a bound against hostile logs. The longest record the
// game writes is a whole battle, about 30,000 characters for the largest demo at its start;
// the bound leaves room for battles some hundred times larger.
inline constexpr std::size_t kMaxLogRecordLength = 16 * 1024 * 1024;

// Reads the next record of the log into record (its text without the "|") and steps over the
// rest of its line. Only for Record does record hold the text; otherwise it is left empty.
// A log that ends between a "|" and its line end was cut off: its last record is CutShort. The
// record is copied in chunks, never a character at a time.
LogRecordRead ReadLogRecord(std::istream& log, std::string& record, std::size_t maxLength = kMaxLogRecordLength);
