/*
 * Steps the game's stack cursor in one direction until the caller's predicate accepts a hex or the
 * walk runs out, and reports where the cursor stood before. CommandsAnyUnit judges a single stack
 * and is false for an empty one.
 */
#include "kvb/kvb/display/StackSearch.h"

#include <algorithm>

#include "kvb/src/Scenario/Scenario.h"

bool CommandsAnyUnit(const UnitStack& stack, const std::function<bool(const MapUnit&)>& isLocalUnit) {
  return std::any_of(stack.begin(), stack.end(), isLocalUnit);
}

StackSearchResult SearchStack(Scenario& game, StackDirection direction, bool moveMode,
                              const std::function<bool(HexCoor)>& isCommandingHex) {
  // The old cursor has to be copied before the first step, since the steps move it.
  StackSearchResult result{game.stackCursor, HexCoor()};
  const auto step = [&game, direction, moveMode] {
    return direction == StackDirection::Next ? game.NextStack(moveMode) : game.PreviousStack(moveMode);
  };
  // The walk ends at the map's edge with no hex, so the loop ends too.
  HexCoor hex = step();
  while (hex != HexCoor() && !isCommandingHex(hex)) hex = step();
  result.found = hex;
  return result;
}
