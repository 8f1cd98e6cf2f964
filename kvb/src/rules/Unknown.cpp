/*
 * Makes enemy stacks next to a side's units known to that side, then spots outward from the units'
 * own hex.
 */
#include "kvb/src/rules/Unknown.h"

#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// How far a stack in contact spots around itself.
constexpr int kContactSpottingRange = 6;

}  // namespace

Unknown::Unknown() = default;

Unknown::~Unknown() = default;

// The base answer is no, which makes RevealContacts return at once unless a derived class
// overrides this.
bool Unknown::IsOpponentAutomaticWithFow(int /*side*/) const { return false; }

void Unknown::RevealContacts(int x, int y, int side) {
  if (!IsOpponentAutomaticWithFow(side) || !grid.IsOnMap(x, y)) return;
  const int enemy = OtherSide(side);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor) || grid.HasHighOrGateSide(x, y, direction)) continue;
    if (HexSide(neighbor.x, neighbor.y, 0) == enemy) MarkKnown(neighbor.x, neighbor.y, side);
  }
  SpotFromHex(x, y, side, kContactSpottingRange);
}

void Unknown::MarkKnown(int x, int y, int side) {
  const int viewer = side == -1 ? turnState.side : side;
  // This check must precede the indexing of spotted, which has a place for sides 0 and 1.
  if (viewer < 0 || viewer > 1 || !grid.IsOnMap(x, y)) return;
  int& level = spotted[viewer][x][y];
  if (ruleFlags.Has(OptionalRule::ManualDefensiveFire) && IsAutomaticWithFow(OtherSide(viewer))) {
    // A hex already at level 1 is not set back to 2.
    if (EnemySpottedLevel(x, y) == 0) level = 2;
  } else {
    level = 1;
  }
}
