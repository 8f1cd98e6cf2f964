#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "kvb/src/remote/TurnFileProblem.h"

class Control;
struct TurnFileReading;

// Takes a read turn file's game state into the game. A game state that does not read leaves
// the game as it was and is a problem named by its line in the turn file, never a success.
std::optional<TurnFileProblem> ReadTurnGameState(Control& game, const TurnFileReading& reading);
// The same for a game state that starts at the given line of its file.
std::optional<TurnFileProblem> ReadGameStateAt(Control& game, const std::string& gameState, std::size_t firstLine);
