#include "kvb/src/remote/ActionLog.h"

#include <istream>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// Characters taken from the log at a time while a record is read.
constexpr std::size_t kLogReadChunk = 102400;

// The log ended, or failed, before the record's "|".
LogRecordRead Unended(std::string& record) {
  const bool nothingRead = record.empty();
  record.clear();
  return nothingRead ? LogRecordRead::EndOfLog : LogRecordRead::CutShort;
}

// Steps over the "|" that ended a record and the rest of its line.
void SkipRecordEnd(std::istream& log) {
  log.ignore(1);
  log.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace

bool AppendToActionLog(std::ostream& log, std::string_view message) {
  if (message.find(kLogRecordEnd) != std::string_view::npos) return false;
  // Each record reaches the file at once: a write that fails is known at the record that
  // caused it, and a program that ends unexpectedly keeps the turn's actions so far.
  log << message << kLogRecordEnd << '\n' << std::flush;
  return static_cast<bool>(log);
}

LogRecordRead ReadLogRecord(std::istream& log, std::string& record, std::size_t maxLength) {
  record.clear();
  std::vector<char> chunk(kLogReadChunk + 1);  // get() stores a terminator after the characters
  for (;;) {
    log.get(chunk.data(), static_cast<std::streamsize>(chunk.size()), kLogRecordEnd);
    const auto taken = static_cast<std::size_t>(log.gcount());
    if (taken > maxLength - record.size()) {
      record.clear();
      return LogRecordRead::TooLong;
    }
    record.append(chunk.data(), taken);
    if (log.eof() || log.bad()) return Unended(record);
    // get() fails when it takes nothing because "|" comes next; that is no error.
    log.clear();
    if (log.peek() == kLogRecordEnd) break;
  }
  // A record is complete with its "|" and the line end after it: a log that stops between
  // the two was cut off while being written, and its last record is not taken.
  SkipRecordEnd(log);
  if (log.eof()) return Unended(record);
  return LogRecordRead::Record;
}
