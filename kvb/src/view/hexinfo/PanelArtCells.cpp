/*
 * Turns a unit's state into cell numbers on the art sheets: a marker cell picked by formation and
 * facing, and a leader's portrait cell.
 */
#include "kvb/src/view/hexinfo/PanelArtCells.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// Counts from Up to the first direction the facing contains; 0 also stands for an empty facing.
int FacingIndex(const MapUnit& unit) {
  int index = 0;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next(), ++index) {
    if (unit.facing.Contains(d)) return index;
  }
  return 0;
}

}  // namespace

int CounterMarkerIndex(const Control& game, const MapUnit& unit) {
  // The first matching state wins, so the order of the tests is their priority.
  const int f = FacingIndex(unit);
  if (unit.IsShip()) return 162 + f;
  if (unit.Has(kSkirmish)) return 137;
  if (unit.InTravelFormation()) return 162 + f;
  if (unit.Has(kMining)) return 156 + f;
  if (unit.Has(kBlock)) return 174 + f;
  if (unit.Has(kExtendedLine) || unit.Has(kOpenOrder)) return 144 + f;
  if (game.IsShortenedLine(unit)) return 150 + f;
  return 156 + f;
}

PortraitCell LeaderPortrait(const Control& game, const MapUnit& leader, int x, int y) {
  const int nation = leader.item->Nation();
  const int side = Nations().NationSide(nation);
  const int row = nation * kPortraitsPerRow;
  if (game.IsAutomaticWithFow(side) && !game.IsInEnemyZoc(x, y, side)) return {true, row};
  // Cell 0 of the row is the anonymous face, so replacements use 1 to 11: nation 2 with picture 25
  // gives 24 + 3 + 1 = 28.
  if (leader.Has(kReplacementLeader)) return {true, row + leader.item->Picture() % 11 + 1};
  return {false, leader.item->Picture()};
}
