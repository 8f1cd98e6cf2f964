/*
 * Works out which units of a hex can be picked as the target of a fire and answers questions about
 * each row. The constructor walks the stack once and stores the rows; later calls look a row up
 * through RowAt and, where the unit itself is needed, go back to the game's stack by the stored
 * position. The stack must therefore stay as it was while the object is in use, or a row would
 * lead to another unit.
 */
#include "kvb/kvb/dialogs/TargetChoices.h"

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// Fog of war hides a unit of a computer side that plays with it, unless the unit stands
// in a zone of control of its enemy.
CharString RowText(const Count& game, const MapUnit& unit, HexCoor hex) {
  const int side = UnitSide(unit);
  if (game.IsAutomaticWithFow(side) && !game.IsInEnemyZoc(hex.x, hex.y, side)) return CharString("Unknown");
  return unit.DisplayName();
}

}  // namespace

TargetChoices::TargetChoices(const Count& game, std::span<const int> firingPositions, HexCoor firingHex,
                             HexCoor targetHex)
    : game_(game), target_(targetHex) {
  const int last = game.LastFiringUnitIndex(firingHex.x, firingHex.y, targetHex.x, targetHex.y);
  const bool hotOil = game.SelectionHasHotOil(firingHex.x, firingHex.y, firingPositions);
  int position = 0;
  int nonLeaders = 0;
  for (const MapUnit& unit : game.unitStacks.At(targetHex.x, targetHex.y)) {
    ++position;
    if (!unit.IsLeader()) {
      // Counted before the hot oil test, so a unit left out still uses up its number. With hot oil
      // and a stack of a leader, a unit in a tower and a unit in the open, all within reach, the
      // only row has position 3 and target number 2.
      ++nonLeaders;
      if (!(hotOil && unit.Has(kInTower))) rows_.push_back({position, nonLeaders, RowText(game, unit, targetHex)});
    }
    // Tested after the unit has been handled, so the unit at position last is itself a candidate.
    if (position == last) break;
  }
}

const TargetRow* TargetChoices::RowAt(int row) const {
  return row >= 0 && row < RowCount() ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

const MapUnit* TargetChoices::UnitAt(int row) const {
  const TargetRow* found = RowAt(row);
  if (!found) return nullptr;
  const auto* node = game_.unitStacks.At(target_.x, target_.y).At(found->position);
  return node ? &node->value : nullptr;
}

bool TargetChoices::IsGreyed(int row) const {
  const MapUnit* unit = UnitAt(row);
  if (!unit) return false;
  if (unit->Has(kUncrewed)) return true;
  const bool shortOfAmmunition = unit->Has(kLowAmmo) || unit->Has(kNoAmmo);
  return shortOfAmmunition && !game_.IsAutomaticWithFow(UnitSide(*unit));
}

std::optional<int> TargetChoices::TargetNumber(int row) const {
  const TargetRow* found = RowAt(row);
  return found ? std::optional(found->targetNumber) : std::nullopt;
}
