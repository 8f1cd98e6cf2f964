/*
 * Charges the selected units of a hex for changing facing, mode or formation. Apart from the march
 * change, the spenders walk the selected positions, pass over units that do not pay, work out the
 * cost for the unit as it stands and hand it to SpendMoves, which adds it to movementUsed and may
 * mark the unit as moved. No line here switches the formation itself, yet some branches read it to
 * tell which way the change goes, so it matters to callers whether they charge before or after the
 * change.
 */
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

namespace {

bool IsNonLeaderInLine(const MapUnit& unit) { return unit.item && !unit.IsLeader() && !unit.Has(kSkirmish); }

bool MustSetUp(const MapUnit& unit) {
  const WeaponRecord* weapon = unit.item ? unit.item->Weapon() : nullptr;
  return weapon && weapon->HasFlag(kWeaponMustSetUp);
}

// A weapon that must set up starts setting up: crews of the best rating are twice as
// likely to finish each turn.
void StartSettingUp(MapUnit& unit) {
  if (MustSetUp(unit)) unit.weaponReady = unit.Rating() == 6 ? 66 : 33;
}

// Horses change the pace: a mounted unit that dismounts has used half as much of its
// smaller allowance, a dismounted one that mounts twice as much of its larger one.
void RescaleSpentForMount(MapUnit& unit) {
  // Halving rounds down, so 5 spent mounted becomes 2, and mounting again makes it 4, not 5. The
  // test reads the formation held before the change.
  unit.movementUsed = unit.InTravelFormation() ? unit.movementUsed / 2 : unit.movementUsed * 2;
}

}  // namespace

// Hands out the unit stored in the stack, not a copy, so spend changes the hex itself. Positions
// that find no unit are skipped.
template <class Spend>
void Count::ForEachSelectedToSpend(int x, int y, std::span<const int> positions, Spend spend) {
  const UnitStack& stack = unitStacks.At(x, y);
  for (const int position : positions) {
    if (auto* node = UnitAtPosition(stack, position)) spend(node->value);
  }
}

void Count::SpendMoves(MapUnit& unit, int cost, SpendMark mark) const {
  unit.movementUsed += cost;
  // A change that costs nothing leaves the unit unmarked even when the caller asks for a mark.
  if (mark == SpendMark::Moved && cost != 0) MarkUnitMoved(unit, IsNight());
}

void Count::SpendAboutFaceMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (IsNonLeaderInLine(unit)) SpendMoves(unit, AboutFaceCost(unit), SpendMark::Moved);
  });
}

void Count::SpendFacingChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (IsNonLeaderInLine(unit)) SpendMoves(unit, FacingChangeCost(unit), SpendMark::Moved);
  });
}

void Count::SpendBlockChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    // A unit that already has kBlock pays nothing.
    if (IsCombatUnit(unit) && !unit.Has(kBlock)) SpendMoves(unit, ModeChangeCost(unit), SpendMark::Moved);
  });
}

void Count::SpendLadderChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (IsCombatUnit(unit) && !unit.Has(kBlock) && !unit.Has(kMining)) {
      // Unmarked adds the cost but skips MarkUnitMoved, here and for the sapper change.
      SpendMoves(unit, ModeChangeCost(unit), SpendMark::Unmarked);
    }
  });
}

void Count::SpendSapperChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (IsCombatUnit(unit) && !unit.Has(kMining)) SpendMoves(unit, ModeChangeCost(unit), SpendMark::Unmarked);
  });
}

void Count::SpendExtendedLineMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (IsCombatUnit(unit)) SpendMoves(unit, ExtendedLineChangeCost(unit), SpendMark::Moved);
  });
}

void Count::SpendOpenOrderChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    if (!IsCombatUnit(unit)) return;
    // Rescaling must come before the new cost is added, or that cost would be rescaled too: 8
    // spent mounted plus a cost of 2 gives 4 + 2 = 6, not 10 / 2 = 5.
    if (IsCavalry(unit)) RescaleSpentForMount(unit);
    SpendMoves(unit, FormationChangeCost(unit), SpendMark::Moved);
  });
}

void Count::SpendFormationChangeMoves(int x, int y, std::span<const int> positions) {
  ForEachSelectedToSpend(x, y, positions, [this](MapUnit& unit) {
    // A leader pays only while in travel formation; one on foot leaves at the next line.
    const bool mountedLeader = unit.IsLeader() && unit.InTravelFormation();
    if (!IsCombatUnit(unit) && !mountedLeader) return;
    if (IsCavalry(unit) || mountedLeader) RescaleSpentForMount(unit);
    if (unit.InTravelFormation()) StartSettingUp(unit);
    SpendMoves(unit, FormationChangeCost(unit), SpendMark::Moved);
  });
}

void Count::SpendMarchChangeMovesUnit(MapUnit& unit) const {
  if (!IsCombatUnit(unit)) return;
  if (!unit.InTravelFormation()) StartSettingUp(unit);
  SpendMoves(unit, MarchChangeCost(unit), SpendMark::Moved);
}

void Count::SpendMarchChangeMoves(int x, int y, std::span<const int> positions) {
  const UnitStack& stack = unitStacks.At(x, y);
  for (const int position : positions) {
    UnitNode* node = UnitAtPosition(stack, position);
    // This repeats the test inside SpendMarchChangeMovesUnit because it also keeps a unit that
    // does not pay from charging a partner.
    if (!node || !IsCombatUnit(node->value)) continue;
    SpendMarchChangeMovesUnit(node->value);
    if (!node->value.Has(kMarchLeader)) continue;
    // The following half of a column pays what its head pays.
    HexCoor partnerHex;
    if (UnitNode* partner = FindMarchPartner(node, x, y, partnerHex)) {
      SpendMoves(partner->value, MarchChangeCost(node->value), SpendMark::Moved);
    }
  }
}
