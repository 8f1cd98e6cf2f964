#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/TurnFile.h"
#include "kvb/src/remote/TurnFileProblem.h"

// A turn file as read, with what the reader learnt on the way.
struct TurnFileReading {
  TurnFile file;
  // The sum of the game state's characters as they stand in the file (signed, before
  // descrambling, line ends left out), wrapped to 32 bits: the seed of the general draws, so
  // that opening the same file again gives the same draws.
  int drawSeed = 0;
  // The file line where the game state begins, to name the lines of a game state that does
  // not read.
  std::size_t gameStateLine = 0;
};

// The reading, or the problem that refused the file.
struct TurnFileReadResult {
  std::optional<TurnFileReading> reading;
  TurnFileProblem problem;
};

// Reads turn files. Turn files come from other players and are hostile: the file and its
// lines are bounded (kMaxTurnFileSize, kMaxTurnFileLineLength), the state line and the key
// lines are checked, and each section must end with its marker. Reading changes no game: the
// caller decides what to do with the parts. One carriage return at a line's end is dropped,
// as mail may add them.
class TurnFileReader {
public:
  // The fixed key the writer scrambled encrypted files with.
  explicit TurnFileReader(std::string_view fixedKey) : fixedKey_(fixedKey) {}

  TurnFileReadResult Read(std::istream& in) const;
  TurnFileReadResult Read(std::string_view text) const;

private:
  std::string fixedKey_;
};
