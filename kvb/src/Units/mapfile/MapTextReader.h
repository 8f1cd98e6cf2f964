#pragma once

#include <iosfwd>
#include <string>

// Reads a map file line by line and counts the lines, so that every complaint about
// the file names the file and the line.
class MapTextReader {
public:
  MapTextReader(std::istream& in, std::string fileName, std::ostream& warnings);

  // The next line without its line end and without one trailing carriage return;
  // false at the end of the file.
  bool NextLine(std::string& line);
  // Reads the next line and fails unless it is exactly `expected`.
  bool ExpectLine(const std::string& expected);

  // How long a row line must be: at least the map's width (the rest is ignored), or exactly.
  enum class RowWidth { AtLeast, Exactly };
  // Reads row `row` of the `rows` rows of a block; fails when the block ends early or the
  // line does not have the width.
  bool NextRow(std::string& line, const std::string& block, int row, int rows, int width, RowWidth rule);

  const std::string& FileName() const { return fileName_; }
  int LineNumber() const { return lineNumber_; }

  // Records "<file>, line <n>: <reason>" as the error (the first one stays) and returns false.
  bool Fail(const std::string& reason);
  const std::string& Error() const { return error_; }
  // Writes "<file>, line <n>: <text>" and a line end to the warning stream.
  void Warn(const std::string& text);

private:
  std::string Located(const std::string& text) const;

  std::istream& in_;
  std::string fileName_;
  std::ostream& warnings_;
  int lineNumber_ = 0;
  std::string error_;
};
