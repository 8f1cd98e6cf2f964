// The movers' profile of a path query: for a class of movers, one unit or a selection.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/MinPath.h"

namespace {

// Where a mover class's least step cost stands in the movement-cost table.
enum class LeastCostEntry { ClearTerrain, PikeHexside, ClearWithSwitchElsePike };

// What a mover class fixes in the query profile when there are no units to read it from.
// SetMoverClass copies the flags and uses costRow and entry to look up the least step cost.
struct ClassRow {
  bool inColumnOfMarch;
  bool inTravelFormation;
  bool marchBySwitch;  // in column of march when the table's column-of-march switch is on
  bool hasMountedCavalry;
  bool hasArtillery;
  bool hasSupply;
  bool leaders;
  bool embarked;
  ShipClass shipClass;
  std::optional<MoverClass> costRow;  // none: a fixed cost of 1, or (embarked) no change
  LeastCostEntry entry;
};

// Indexed by PathMoverClass.
constexpr std::array<ClassRow, 10> kClassRows{{
    {true, false, false, false, false, false, false, false, ShipClass::Land, MoverClass::ColumnInfantry,
     LeastCostEntry::PikeHexside},
    {false, true, false, false, false, false, false, false, ShipClass::Land, MoverClass::ColumnInfantry,
     LeastCostEntry::ClearWithSwitchElsePike},
    {false, false, false, false, false, false, false, false, ShipClass::Land, MoverClass::LineInfantry,
     LeastCostEntry::ClearTerrain},
    {false, false, false, false, false, false, false, true, ShipClass::Land, std::nullopt,
     LeastCostEntry::ClearTerrain},
    {false, true, true, true, false, false, false, false, ShipClass::Land, MoverClass::Cavalry,
     LeastCostEntry::PikeHexside},
    {false, false, true, false, true, false, false, false, ShipClass::Land, MoverClass::Artillery,
     LeastCostEntry::PikeHexside},
    {false, false, true, false, false, true, false, false, ShipClass::Land, MoverClass::SupplyWagon,
     LeastCostEntry::PikeHexside},
    {false, true, true, false, false, false, true, false, ShipClass::Land, MoverClass::Cavalry,
     LeastCostEntry::PikeHexside},
    {false, false, false, false, false, false, false, false, ShipClass::NormalDraught, std::nullopt,
     LeastCostEntry::ClearTerrain},
    {false, false, false, false, false, false, false, false, ShipClass::ShallowDraught, std::nullopt,
     LeastCostEntry::ClearTerrain},
}};

// Reads one cost from the class's row of the movement-cost table. If clear terrain costs 3 and a
// pike hexside 2, ClearTerrain gives 3 and PikeHexside gives 2, while the third entry gives 3 with
// the march switch on and 2 with it off.
int TableEntry(const PdtTable& table, MoverClass row, LeastCostEntry entry) {
  const TerrainValues& costs = table.movementCosts[static_cast<std::size_t>(row)];
  const int clear = costs.terrain[static_cast<std::size_t>(TerrainType::Clear)];
  const int pike = costs.hexside[static_cast<std::size_t>(HexsideFeature::Pike)];
  switch (entry) {
    case LeastCostEntry::ClearTerrain:
      return clear;
    case LeastCostEntry::PikeHexside:
      return pike;
    case LeastCostEntry::ClearWithSwitchElsePike:
      return table.HasMarchThresholds() ? clear : pike;
  }
  return 1;
}

// A unit whose item has this ability isn't blocked by having fired.
constexpr int kFireAndMoveAbility = 16;

}  // namespace

// Starts from a fresh profile so that nothing of an earlier unit or selection remains in it. The
// origin, target, mode and allowed directions are left as the caller set them.
void MinPath::SetMoverClass(int moverClass) {
  PathQuery& q = query;
  q.moverClass = moverClass;
  q.mover = MoverProfile{};
  q.inOpenOrder = q.disrupted = false;
  q.allowance = q.chargeExcess = 0;
  q.baseCost = q.remainingAllowance = q.selectionCount = 0;
  q.selectionPositions = nullptr;
  // A number outside the table leaves the cleared profile in place and keeps the least step cost
  // of the query before.
  if (moverClass < 0 || moverClass >= static_cast<int>(kClassRows.size())) return;

  const ClassRow& row = kClassRows[static_cast<std::size_t>(moverClass)];
  const PdtTable& table = *GetPdtTable();
  const bool marchSwitch = table.HasMarchThresholds();
  // The first class is always in column of march; the rows with marchBySwitch are so only when the
  // parameter table turns the switch on.
  q.mover.inColumnOfMarch = row.inColumnOfMarch || (row.marchBySwitch && marchSwitch);
  q.mover.inTravelFormation = row.inTravelFormation;
  q.mover.hasMountedCavalry = row.hasMountedCavalry;
  q.mover.hasArtillery = row.hasArtillery;
  q.mover.hasSupply = row.hasSupply;
  if (row.leaders) q.mover.nonLeaderCount = 0;
  q.mover.shipClass = row.shipClass;
  if (row.embarked) {
    const TerrainValues& column = table.movementCosts[static_cast<std::size_t>(MoverClass::ColumnInfantry)];
    // One more than the marsh cost of infantry in column: a marsh cost of 4 gives 5 for each water
    // step.
    q.mover.waterStepCost = column.terrain[static_cast<std::size_t>(TerrainType::Marsh)] + 1;
  }
  if (row.costRow) {
    q.leastStepCost = TableEntry(table, *row.costRow, row.entry);
  } else if (row.shipClass != ShipClass::Land) {
    q.leastStepCost = 1;
  }
}

// Reads the item without a check, so the unit must have one; ReachableArea returns early when it
// doesn't. A blocked unit still gets its full profile, and only the mode tells that it may not
// move.
void MinPath::SetMoverUnit(const MapUnit& unit) {
  PathQuery& q = query;
  const Item& item = *unit.item;
  const PdtTable& table = *GetPdtTable();
  q.moverUnit = unit;
  // Guns carried as ships are left out, so they neither need travel formation to move nor count as
  // artillery.
  const bool gun = item.IsGun() && !item.IsShip();
  const bool firedWithoutMoving = unit.Has(kFired) && !item.HasAbility(kFireAndMoveAbility);
  if (unit.Has(kCharged) || unit.Has(kUncrewed) || unit.Has(kFixed) || firedWithoutMoving ||
      (gun && !unit.InTravelFormation())) {
    q.mode = PathQueryMode::QueryBlocked;
  }
  q.moverClass = -1;
  // A single unit takes no least cost from the table; 1 is used whatever its kind.
  q.leastStepCost = 1;
  const bool leader = item.Kind() == ItemKind::Leader;
  q.mover.nonLeaderCount = leader ? 0 : 1;
  q.mover.stackingWeight = StackingWeight(unit);
  q.mover.counterPoints = CounterPoints(unit);
  q.mover.inColumnOfMarch = unit.Has(kColumnOfMarch);
  q.mover.inTravelFormation = unit.Has(kTravel);
  q.mover.skirmishing = unit.Has(kSkirmish);
  q.inOpenOrder = unit.Has(kOpenOrder);
  q.mover.side = Nations().NationSide(item.Nation());
  q.mover.nation = item.Nation();
  q.mover.facing = unit.FacingDirection();
  q.disrupted = unit.Has(kRouted) || unit.Has(kDisordered);
  q.mover.charging = unit.Has(kCharging);
  q.mover.hasSupply = item.Kind() == ItemKind::Supply;
  // Built from the skirmishing and supply fields, so both must be filled in before this.
  q.mover.supportOnly = q.mover.skirmishing || leader || gun || q.mover.hasSupply;
  q.mover.hasArtillery = gun;
  q.mover.hasMountedCavalry = IsMountedCavalry(unit);
  q.mover.bridgeWeight = BridgeWeight(unit);
  q.allowance = table.MovementAllowance(unit, false);
  q.chargeExcess = ChargeExcess(unit);
  // Half the allowance, rounded down: with an allowance of 9 each water step costs 4. It depends
  // on the allowance set just above.
  q.mover.waterStepCost = unit.Has(kEmbarked) ? q.allowance / 2 : 0;
  q.mover.shipClass = !item.IsShip()                   ? ShipClass::Land
                      : item.Kind() == ItemKind::Ship ? ShipClass::NormalDraught
                                                      : ShipClass::ShallowDraught;
  // What is left for this turn, which FloodArea uses as its limit: an allowance of 12 with 5 used
  // leaves 7.
  q.remainingAllowance = q.allowance - unit.movementUsed;
  q.baseCost = 0;
  // Drops the selection of an earlier query, whose array may no longer exist.
  q.selectionPositions = nullptr;
  q.selectionCount = 0;
  q.mover.zocRules = true;
  q.mover.onWall = unit.Has(kOnWall);
}

// Combines the selected units of the origin hex into one profile, as if they moved as a single
// body. Some fields need all of the units to agree, such as formation and being on a wall; others,
// such as artillery, cavalry and supply, are set by a single unit. The origin and mode must be set
// first, because both are read here.
void MinPath::SetMoverSelection(const int* positions, int count, bool zocRules) {
  PathQuery& q = query;
  const int x = q.from.x;
  const int y = q.from.y;
  // Runs before the span is built and before the count is stored, so that the totals and the
  // selection kept in the query agree.
  TruncateSelectionToLimits(x, y, positions, count);
  // A negative count would turn into a huge size when converted, so it is raised to 0.
  const std::span<const int> selection(positions, static_cast<std::size_t>(std::max(count, 0)));
  const PdtTable& table = *GetPdtTable();

  q.moverClass = -1;
  q.mover.nonLeaderCount = AllSelectedLeaders(x, y, selection) ? 0 : SelectionNonLeaderCount(x, y, selection);
  q.mover.stackingWeight = SelectionGroundStackingWeight(x, y, selection);
  q.mover.counterPoints = SelectionGroundCounters(x, y, selection);
  q.mover.inColumnOfMarch = AllSelectedInColumnOfMarch(x, y, selection);
  q.mover.inTravelFormation = AllSelectedInTravelFormation(x, y, selection);
  q.mover.skirmishing = AllSelectedSkirmishers(x, y, selection);
  q.inOpenOrder = AllSelectedInOpenOrder(x, y, selection);
  q.mover.side = turnState.side;
  q.mover.nation = SelectionNationOnSide(x, y, selection);
  // A selection has no single facing; SetSelectionChargeDirections works out the directions its
  // units share.
  q.mover.facing = HexDirection::None;
  // A charge query marks the movers as charging even when the units themselves don't carry that
  // state yet.
  q.mover.charging = q.mode == PathQueryMode::QueryCharge || AllSelectedCharging(x, y, selection);
  q.mover.supportOnly = AllSelectedSupportOrGuns(x, y, selection);
  q.disrupted = AllSelectedDisrupted(x, y, selection);
  q.mover.hasArtillery = AnySelectedArtillery(x, y, selection);
  q.mover.hasMountedCavalry = AnySelectedMountedCavalry(x, y, selection);
  q.mover.hasSupply = AnySelectedSupply(x, y, selection);
  q.mover.bridgeWeight = SelectionBridgeWeight(x, y, selection);
  q.allowance = MinAllowance(x, y, positions, count);
  q.chargeExcess = SelectionChargeExcess(x, y, selection);

  const auto entry = [&](MoverClass row, LeastCostEntry at) { return TableEntry(table, row, at); };
  // The first case that fits decides, so the order matters: cavalry together with guns and supply
  // takes the cavalry row, and guns with supply take the artillery row. A selection of leaders
  // alone is priced as cavalry. Formation counts only when none of these are present.
  if (q.mover.nonLeaderCount == 0 || q.mover.hasMountedCavalry) {
    q.leastStepCost = entry(MoverClass::Cavalry, LeastCostEntry::PikeHexside);
  } else if (q.mover.hasArtillery) {
    q.leastStepCost = entry(MoverClass::Artillery, LeastCostEntry::PikeHexside);
  } else if (q.mover.hasSupply) {
    q.leastStepCost = entry(MoverClass::SupplyWagon, LeastCostEntry::PikeHexside);
  } else if (q.mover.inColumnOfMarch) {
    q.leastStepCost = entry(MoverClass::ColumnInfantry, LeastCostEntry::PikeHexside);
  } else if (q.mover.inTravelFormation) {
    q.leastStepCost = entry(MoverClass::ColumnInfantry, LeastCostEntry::ClearWithSwitchElsePike);
  } else {
    q.leastStepCost = entry(MoverClass::LineInfantry, LeastCostEntry::ClearTerrain);
  }
  // Replaces the least cost chosen above, since movers on water pay the water step cost instead of
  // a land row. An allowance of 10 makes that 5.
  if (AllSelectedEmbarkedOrShips(x, y, selection)) {
    q.mover.waterStepCost = q.allowance / 2;
    q.leastStepCost = 1;
  } else {
    q.mover.waterStepCost = 0;
  }
  q.mover.shipClass = ShipClass::Land;
  if (AllSelectedShips(x, y, selection)) {
    q.mover.shipClass = ShipClass::NormalDraught;
  } else if (AllSelectedShallowShips(x, y, selection)) {
    q.mover.shipClass = ShipClass::ShallowDraught;
  }
  if (q.mover.shipClass != ShipClass::Land) q.leastStepCost = 1;

  q.selectionCount = count;
  // Keeps the caller's pointer, not a copy, so the array must stay alive and unchanged for as long
  // as the query is used.
  q.selectionPositions = positions;
  q.baseCost = q.remainingAllowance = 0;
  q.mover.zocRules = zocRules;
  q.mover.onWall = AllSelectedOnWall(x, y, selection);
}

// Positions that hold no unit are skipped, so they don't pull the result down to 0.
int MinPath::MinAllowance(int x, int y, const int* positions, int count) const {
  const PdtTable& table = *GetPdtTable();
  int least = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAt(x, y, positions[i]);
    if (!node) continue;
    const int allowance = table.MovementAllowance(node->value, false);
    // The flag separates the first unit found from a real allowance of 0: allowances of 12, 0 and
    // 8 give 0, whereas testing least for 0 would let the 8 replace it.
    least = any ? std::min(least, allowance) : allowance;
    any = true;
  }
  return least;
}

// Keeps a direction only if every non-leader accepts it. If one unit faces Up and another faces
// the next direction clockwise, only that second direction is common to both. Units that face too
// far apart leave the set empty.
void MinPath::SetSelectionChargeDirections(const int* positions, int count) {
  const int x = query.from.x;
  const int y = query.from.y;
  DirectionSet allowed;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    bool facedByAll = true;
    for (int i = 0; i < count && facedByAll; ++i) {
      const UnitNode* node = UnitAt(x, y, positions[i]);
      // Leaders and empty positions have no say, so a selection of leaders alone is allowed every
      // direction.
      if (!node || node->value.IsLeader()) continue;
      facedByAll = node->value.FacingDirection().IsSameOrNextClockwise(d);
    }
    if (facedByAll) allowed.Add(d);
  }
  query.allowedDirections = allowed;
}

// Gives a unit two directions, its facing and the next one clockwise. A leader gets none, unlike
// in a selection, so a directed area search for a leader finds no neighbour to step to.
void MinPath::SetUnitChargeDirections(const MapUnit& unit) {
  DirectionSet allowed;
  if (!unit.IsLeader()) {
    for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
      if (unit.FacingDirection().IsSameOrNextClockwise(d)) allowed.Add(d);
    }
  }
  query.allowedDirections = allowed;
}
