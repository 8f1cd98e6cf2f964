/*
 * Feeds a map file to its parser one line at a time and checks fixed lines and row widths. All
 * reading goes through NextLine, which keeps the line count that Located puts into errors and
 * warnings. A failed check returns false through Fail, so callers can pass the result straight on.
 */
#include "kvb/src/Units/mapfile/MapTextReader.h"

#include <istream>
#include <ostream>
#include <utility>

#include "common/addons/MessageNames.h"

MapTextReader::MapTextReader(std::istream& in, std::string fileName, std::ostream& warnings)
    : in_(in), fileName_(std::move(fileName)), warnings_(warnings) {}

bool MapTextReader::NextLine(std::string& line) {
  if (!std::getline(in_, line)) return false;
  // Counted only after a successful read, so an error at the end of the file names the last line
  // that was read.
  ++lineNumber_;
  // A carriage return left in place would break the exact comparison in ExpectLine and the row
  // widths.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool MapTextReader::ExpectLine(const std::string& expected) {
  std::string line;
  if (!NextLine(line)) return Fail("the file ends where \"" + expected + "\" was expected");
  if (line != expected) return Fail("\"" + expected + "\" expected, found " + QuotedName(line));
  return true;
}

bool MapTextReader::NextRow(std::string& line, const std::string& block, int row, int rows, int width,
                            RowWidth rule) {
  if (!NextLine(line)) {
    // The row index counts from 0, so it is also the number of rows already read.
    return Fail("the " + block + " block ends after " + std::to_string(row) + " of " + std::to_string(rows) + " rows");
  }
  const int length = static_cast<int>(line.size());
  if (length < width || (rule == RowWidth::Exactly && length != width)) {
    return Fail("row " + std::to_string(row) + " of the " + block + " block has " + std::to_string(length) +
                " characters, " + std::to_string(width) + " expected");
  }
  return true;
}

bool MapTextReader::Fail(const std::string& reason) {
  if (error_.empty()) error_ = Located(reason);
  return false;
}

void MapTextReader::Warn(const std::string& text) {
  warnings_ << Located(text) << '\n';
}

std::string MapTextReader::Located(const std::string& text) const {
  return ShownName(fileName_) + ", line " + std::to_string(lineNumber_) + ": " + text;
}
