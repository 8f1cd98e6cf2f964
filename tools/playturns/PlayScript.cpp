/*
 * Turns the text of a move script into ScriptedMove records and looks them up by turn and side.
 * Read parses line by line through ReadLine, which needs no map; Check then tests the moves
 * against a map's size and a last turn. The first fault in either goes through Fail, which sets
 * the error and empties the list.
 */
#include "tools/playturns/PlayScript.h"

#include <charconv>
#include <istream>
#include <optional>
#include <sstream>

#include "kvb/src/Units/map/HexDirection.h"

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  // from_chars stops at the first character it cannot use, so 12a leaves end short of the text's
  // end and is refused, as are an empty word and a number too large for int.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<HexCoor> HexWord(const std::string& word) {
  const std::size_t comma = word.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = WholeNumber(word.substr(0, comma));
  // A second comma, as in 3,4,5, stays in this part and makes it no number.
  const auto y = WholeNumber(word.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return HexCoor{*x, *y};
}

}  // namespace

std::string HexText(HexCoor hex) { return "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; }

bool PlayScript::Fail(int line, const std::string& reason) {
  error_ = fileName_ + ':' + std::to_string(line) + ": " + reason;
  // When Check calls, line is a copy and the message is already built, so clearing the list that
  // holds the faulty move does not disturb it.
  moves_.clear();
  return false;
}

bool PlayScript::Read(std::istream& in, const std::string& fileName) {
  fileName_ = fileName;
  moves_.clear();
  error_.clear();
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    if (text.size() > kMaxLineLength) return Fail(line, "the line is longer than 4096 characters");
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!ReadLine(text, line)) return false;
  }
  return true;
}

bool PlayScript::ReadLine(const std::string& text, int line) {
  std::istringstream words(text);
  std::string word;
  // A # starts a comment only at the first word; further along the line it fails as a side or a
  // hex.
  if (!(words >> word) || word.starts_with('#')) return true;
  if (moves_.size() == kMaxMoves) return Fail(line, "more than 10000 moves");
  ScriptedMove move;
  move.line = line;
  const auto turn = WholeNumber(word);
  if (!turn || *turn < 1) return Fail(line, "'" + word + "' is not a turn: write a number from 1");
  move.turn = *turn;
  if (!(words >> word)) return Fail(line, "the side is missing: write 0 or 1");
  if (word != "0" && word != "1") return Fail(line, "'" + word + "' is not a side: write 0 or 1");
  move.side = word[0] - '0';
  while (words >> word) {
    const auto hex = HexWord(word);
    if (!hex) return Fail(line, "'" + word + "' is not a hex: write x,y");
    if (!move.hexes.empty() && !HexDirection(move.hexes.back().x, move.hexes.back().y, hex->x, hex->y).IsSingle()) {
      return Fail(line, HexText(move.hexes.back()) + " and " + HexText(*hex) + " are not neighbours");
    }
    move.hexes.push_back(*hex);
  }
  if (move.hexes.size() < 2) return Fail(line, "a move needs the hex it starts from and at least one more");
  moves_.push_back(std::move(move));
  return true;
}

bool PlayScript::Check(int width, int height, int lastTurn) {
  for (const ScriptedMove& move : moves_) {
    if (move.turn > lastTurn) {
      return Fail(move.line, "turn " + std::to_string(move.turn) + " is after the last turn, " +
                                 std::to_string(lastTurn));
    }
    for (const HexCoor hex : move.hexes) {
      // Negative coordinates pass Read, since -1 is a whole number, and are refused here.
      if (hex.x < 0 || hex.y < 0 || hex.x >= width || hex.y >= height) {
        return Fail(move.line, HexText(hex) + " is off the " + std::to_string(width) + " x " +
                                   std::to_string(height) + " map");
      }
    }
  }
  return true;
}

std::vector<const ScriptedMove*> PlayScript::MovesOf(int turn, int side) const {
  std::vector<const ScriptedMove*> found;
  for (const ScriptedMove& move : moves_) {
    // The pointers lead into moves_, so they hold only until the next Read or failed Check.
    if (move.turn == turn && move.side == side) found.push_back(&move);
  }
  return found;
}
