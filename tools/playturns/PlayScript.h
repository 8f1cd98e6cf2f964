#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

// One scripted move: when the side's Movement phase of the turn begins, the units of the
// first hex move hex by hex along the chain.
struct ScriptedMove {
  int line = 0;
  int turn = 0;
  int side = 0;
  std::vector<HexCoor> hexes;
};

// "(x, y)", as the tool's messages name a hex.
std::string HexText(HexCoor hex);

// The moves a headless run makes, read from a small text file (docs/formats/play-script.md):
//
//   # comment
//   <turn> <side> <x>,<y> <x>,<y> ...
//
// Every fault is reported as "<file>:<line>: <reason>" and nothing of the script is used.
class PlayScript {
public:
  static constexpr std::size_t kMaxLineLength = 4096;
  static constexpr std::size_t kMaxMoves = 10000;

  bool Read(std::istream& in, const std::string& fileName);
  // The hexes lie on a map of that size and the turns within the scenario's last turn.
  bool Check(int width, int height, int lastTurn);
  // The moves of a side's Movement phase in a turn, in the order of the file.
  std::vector<const ScriptedMove*> MovesOf(int turn, int side) const;

  const std::vector<ScriptedMove>& Moves() const { return moves_; }
  const std::string& Error() const { return error_; }

private:
  bool ReadLine(const std::string& text, int line);
  bool Fail(int line, const std::string& reason);

  std::string fileName_;
  std::vector<ScriptedMove> moves_;
  std::string error_;
};
