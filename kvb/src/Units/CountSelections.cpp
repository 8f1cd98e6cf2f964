// Sums and tests over the units of a hex that a selection names by position.
#include <algorithm>
#include <span>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

// Positions are looked up one at a time in the order given, not in stack order, so a visitor that
// keeps the first match depends on the order of the selection. A position that finds no unit is
// skipped without a signal, and a position listed twice is visited twice. Results leave through
// the visitor's captures, and the walk cannot be stopped early.
template <class Visit>
void Count::ForEachSelected(int x, int y, std::span<const int> positions, Visit visit) const {
  const UnitStack& stack = unitStacks.At(x, y);
  for (const int position : positions) {
    if (const auto* node = UnitAtPosition(stack, position)) visit(node->value);
  }
}

template <class Value>
int Count::SumOverSelection(int x, int y, std::span<const int> positions, Value value) const {
  int sum = 0;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { sum += value(u); });
  return sum;
}

// Units with kOnWall add 0 here and their points in SelectionWallCounters, so the two sums
// together cover the selection once. The stacking weights below are split in the same way.
int Count::SelectionGroundCounters(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [this](const MapUnit& u) { return u.Has(kOnWall) ? 0 : CounterPoints(u); });
}

int Count::SelectionWallCounters(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [this](const MapUnit& u) { return u.Has(kOnWall) ? CounterPoints(u) : 0; });
}

int Count::SelectionGroundStackingWeight(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [this](const MapUnit& u) { return u.Has(kOnWall) ? 0 : StackingWeight(u); });
}

int Count::SelectionWallStackingWeight(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [this](const MapUnit& u) { return u.Has(kOnWall) ? StackingWeight(u) : 0; });
}

int Count::SelectionUnitStrength(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [](const MapUnit& u) { return IsCombatUnit(u) ? u.strength : 0; });
}

int Count::SelectionNonLeaderCount(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [](const MapUnit& u) { return u.item && !u.IsLeader() ? 1 : 0; });
}

int Count::SelectionShipCount(int x, int y, std::span<const int> positions) const {
  return SumOverSelection(x, y, positions, [](const MapUnit& u) { return u.IsShip() ? 1 : 0; });
}

int Count::SelectionBridgeWeight(int x, int y, std::span<const int> positions) const {
  // The 1 is the answer only when no position finds a unit. The first unit found replaces it
  // instead of being compared with it, so a lone unit of weight 0 gives 0, not 1; weights 2 and 5
  // give 5.
  int heaviest = 1;
  bool any = false;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) {
    heaviest = any ? std::max(heaviest, BridgeWeight(u)) : BridgeWeight(u);
    any = true;
  });
  return heaviest;
}

int Count::SelectionChargeExcess(int x, int y, std::span<const int> positions) const {
  int excess = 0;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) {
    // Testing excess first keeps the first nonzero value: units with 0, 3 and 5 in selection order
    // give 3, neither the sum nor the largest.
    if (excess == 0 && u.item && !u.IsLeader()) excess = ChargeExcess(u);
  });
  return excess;
}

int Count::SelectionNationOnSide(int x, int y, std::span<const int> positions) const {
  // Stays -1 when no selected unit has a nation on the side to move; otherwise the first such unit
  // decides.
  int nation = -1;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) {
    if (nation == -1 && u.item && Nations().NationSide(u.item->Nation()) == turnState.side) nation = u.item->Nation();
  });
  return nation;
}

bool Count::AllSelected(int x, int y, std::span<const int> positions, bool (*test)(const MapUnit&)) const {
  // An empty hex has to fail here, because the walk below would leave all at true. On an occupied
  // hex, a selection that finds no unit still gives true.
  if (unitStacks.At(x, y).IsEmpty()) return false;
  bool all = true;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { all = all && test(u); });
  return all;
}

bool Count::AllSelectedShips(int x, int y, std::span<const int> positions) const {
  return AllSelected(x, y, positions, [](const MapUnit& u) { return KindOf(u) == ItemKind::Ship; });
}

bool Count::AllSelectedShallowShips(int x, int y, std::span<const int> positions) const { return AllSelected(x, y, positions, IsShallowShip); }

bool Count::AllSelectedVessels(int x, int y, std::span<const int> positions) const { return AllSelected(x, y, positions, [](const MapUnit& u) { return u.IsShip(); }); }

bool Count::AllSelectedEmbarkedOrShips(int x, int y, std::span<const int> positions) const {
  // Leaders neither fail the test nor satisfy it, hence anyMover: a selection of leaders alone, or
  // one that finds no unit, gives false.
  bool anyMover = false;
  bool all = true;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) {
    if (u.IsLeader()) return;
    anyMover = true;
    all = all && (u.IsShip() || (u.Has(kEmbarked) && u.InTravelFormation()));
  });
  return anyMover && all;
}

// Leaders pass whatever their state, and a selection that finds no unit gives true, unlike
// AllSelectedEmbarkedOrShips.
bool Count::AllSelectedFormedOrLeaders(int x, int y, std::span<const int> positions) const {
  bool all = true;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { all = all && (u.IsLeader() || IsFormedUnit(u, true)); });
  return all;
}

bool Count::SelectionChargesToward(int x, int y, std::span<const int> positions, int targetX, int targetY) const {
  // The direction depends only on the two hexes, so it is built once for all units. If it is not
  // valid, each non-leader fails. One mover with the wrong facing or no charge excess fails the
  // whole selection.
  const HexDirection toward(x, y, targetX, targetY);
  bool anyMover = false;
  bool all = true;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) {
    if (!u.item || u.IsLeader()) return;
    anyMover = true;
    const HexDirection facing = u.FacingDirection();
    all = all && toward.IsValid() && facing.IsSameOrNextClockwise(toward) && ChargeExcess(u) != 0;
  });
  return anyMover && all;
}

bool Count::HexKeepsFormedUnit(int x, int y, std::span<const int> positions) const {
  const UnitStack& stack = unitStacks.At(x, y);
  const auto selected = [&](int position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
  };
  bool selectedFormed = false;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { selectedFormed = selectedFormed || IsFormedUnit(u, true); });
  // Without a formed unit in the selection there is nothing to compare, and the answer is false
  // even if formed units stay behind.
  if (!selectedFormed) return false;
  // Counts from 1 to match the positions in the selection. It has to rise for every unit, selected
  // or not, which is why the increment sits in the left operand of the test. With three formed
  // units, selecting 1 and 3 leaves 2 and gives true; selecting all three gives false.
  int position = 0;
  for (const MapUnit& unit : stack) {
    if (!selected(++position) && IsFormedUnit(unit, true)) return true;
  }
  return false;
}

bool Count::AnySelected(int x, int y, std::span<const int> positions, bool (*test)(const MapUnit&)) const {
  bool any = false;
  // After the first hit the test is no longer called, though the walk runs on to the end.
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { any = any || test(u); });
  return any;
}

bool Count::SelectionHasWeaponTypeN(int x, int y, std::span<const int> positions) const {
  // In other engine variants the answer is false and the stack is not walked.
  return engineVariant == kSiegeEngineVariant && AnySelected(x, y, positions, IsWeaponTypeN);
}

bool Count::SelectionHasHotOil(int x, int y, std::span<const int> positions) const {
  return engineVariant == kSiegeEngineVariant && AnySelected(x, y, positions, IsHotOilWeapon);
}

bool Count::SelectionHasSiegeTower(int x, int y, std::span<const int> positions) const {
  bool any = false;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { any = any || IsSiegeTower(u); });
  return engineVariant == kSiegeEngineVariant && any;
}

bool Count::SelectionHasOccupiedSiegeTower(int x, int y, std::span<const int> positions) const {
  bool any = false;
  ForEachSelected(x, y, positions, [&](const MapUnit& u) { any = any || (IsSiegeTower(u) && u.Has(kOccupied)); });
  return engineVariant == kSiegeEngineVariant && any;
}

bool Count::SelectionHasLadderCarrier(int x, int y, std::span<const int> positions) const {
  return engineVariant == kSiegeEngineVariant && AnySelected(x, y, positions, [](const MapUnit& u) { return u.Has(kHasLadder); });
}

bool Count::SelectionHasEngineer(int x, int y, std::span<const int> positions) const {
  return engineVariant == kSiegeEngineVariant && AnySelected(x, y, positions, [](const MapUnit& u) { return u.item && u.item->IsEngineer(); });
}
