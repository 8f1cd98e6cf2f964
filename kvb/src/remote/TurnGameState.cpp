/*
 * Feeds a turn file's game state to the battle reader and translates its errors. The battle reader
 * sees only the game state and counts lines from there, so the line it names is shifted to the
 * turn file's own count.
 */
#include "kvb/src/remote/TurnGameState.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/TurnFileReader.h"

namespace {

constexpr std::string_view kLinePrefix = "line ";
constexpr std::string_view kLineEnd = ": ";

// The battle reader's "line N: reason" told as the turn file's line; any other text is a
// problem of the game state's first line.
TurnFileProblem TurnFileLine(const std::string& battleError, std::size_t gameStateLine) {
  const std::string prefix = "the game state does not read: ";
  std::string_view text = battleError;
  if (text.starts_with(kLinePrefix)) {
    text.remove_prefix(kLinePrefix.size());
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    // A number that is missing, zero, too large or not followed by ": " falls through, and the
    // whole message is kept.
    if (error == std::errc() && line > 0 && rest.starts_with(kLineEnd)) {
      return {gameStateLine + line - 1, prefix + std::string(rest.substr(kLineEnd.size()))};
    }
  }
  return {gameStateLine, prefix + battleError};
}

}  // namespace

std::optional<TurnFileProblem> ReadTurnGameState(Control& game, const TurnFileReading& reading) {
  return ReadGameStateAt(game, reading.file.gameState, reading.gameStateLine);
}

std::optional<TurnFileProblem> ReadGameStateAt(Control& game, const std::string& gameState, std::size_t firstLine) {
  std::istringstream in(gameState);
  CharString errorText;
  if (game.ReadBattle(in, errorText, true)) return std::nullopt;
  return TurnFileLine(errorText.str(), firstLine);
}
