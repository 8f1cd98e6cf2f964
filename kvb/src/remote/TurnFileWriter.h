#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/TurnFile.h"
#include "kvb/src/remote/TurnFileProblem.h"

// Writes turn files. The whole file is composed before anything is written, so a file that
// cannot be written as a reader would take it (a line or a file over the shared bounds, a line
// that would read as the marker that ends its section) is refused whole, with its line and
// reason.
class TurnFileWriter {
public:
  // The fixed key scrambles encrypted files; it must be equal on every computer that reads
  // them.
  explicit TurnFileWriter(std::string_view fixedKey) : fixedKey_(fixedKey) {}

  // The file's text, or nullopt with the problem.
  std::optional<std::string> Compose(const TurnFile& file, TurnFileProblem& problem) const;
  // Writes the file's text to the stream; nothing at all when it cannot be composed.
  std::optional<TurnFileProblem> Write(std::ostream& out, const TurnFile& file) const;
  // Replaces the file whole (ReplaceFile): a failed write leaves the previous file as it was.
  std::optional<TurnFileProblem> Save(const std::filesystem::path& path, const TurnFile& file) const;

private:
  std::string fixedKey_;
};
