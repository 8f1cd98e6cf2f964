#pragma once

#include <functional>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/map/HexCoor.h"

class Scenario;

// The "next stack" and "previous stack" keys: where the game's stack cursor goes next.

enum class StackDirection { Next, Previous };

// Whether the local player commands the stack: as soon as one of its units is his. A stack
// shared with another player's units counts, since the player can act with his own there.
bool CommandsAnyUnit(const UnitStack& stack, const std::function<bool(const MapUnit&)>& isLocalUnit);

struct StackSearchResult {
  HexCoor from;   // the cursor before the search
  HexCoor found;  // no hex once every stack has been considered
  // The mark of the cursor's old hex must be removed: it was a hex and the cursor left it.
  bool LeftHex() const { return from != HexCoor() && found != from; }
};

// Walks the cursor in the direction to the next hex whose stack of the phasing side can act
// in the phase (by the mouse's move or fire mode) and that the local player commands.
StackSearchResult SearchStack(Scenario& game, StackDirection direction, bool moveMode,
                              const std::function<bool(HexCoor)>& isCommandingHex);
