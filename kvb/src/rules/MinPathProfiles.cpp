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

struct ClassRow {
  bool inColumnOfMarch;
  bool inTravelFormation;
  bool marchBySwitch;  // in column of march when the table's column-of-march switch is on
  bool hasMountedCavalry;
  bool hasArtillery;
  bool hasSupply;
  bool leaders;
  bool embarked;
  int shipKind;
  std::optional<MoverClass> costRow;  // none: a fixed cost of 1, or (embarked) no change
  LeastCostEntry entry;
};

// Indexed by PathMoverClass.
constexpr std::array<ClassRow, 10> kClassRows{{
    {true, false, false, false, false, false, false, false, 0, MoverClass::ColumnInfantry,
     LeastCostEntry::PikeHexside},
    {false, true, false, false, false, false, false, false, 0, MoverClass::ColumnInfantry,
     LeastCostEntry::ClearWithSwitchElsePike},
    {false, false, false, false, false, false, false, false, 0, MoverClass::LineInfantry,
     LeastCostEntry::ClearTerrain},
    {false, false, false, false, false, false, false, true, 0, std::nullopt, LeastCostEntry::ClearTerrain},
    {false, true, true, true, false, false, false, false, 0, MoverClass::Cavalry, LeastCostEntry::PikeHexside},
    {false, false, true, false, true, false, false, false, 0, MoverClass::Artillery, LeastCostEntry::PikeHexside},
    {false, false, true, false, false, true, false, false, 0, MoverClass::SupplyWagon, LeastCostEntry::PikeHexside},
    {false, true, true, false, false, false, true, false, 0, MoverClass::Cavalry, LeastCostEntry::PikeHexside},
    {false, false, false, false, false, false, false, false, 1, std::nullopt, LeastCostEntry::ClearTerrain},
    {false, false, false, false, false, false, false, false, 2, std::nullopt, LeastCostEntry::ClearTerrain},
}};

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

constexpr int kFireAndMoveAbility = 16;

}  // namespace

void MinPath::SetMoverClass(int moverClass) {
  PathQuery& q = query;
  q.moverClass = moverClass;
  q.moverSide = -1;
  q.moverNation = -1;
  q.moverFacing = HexDirection::None;
  q.skirmishing = q.inOpenOrder = q.charging = q.supportOnly = q.disrupted = false;
  q.hasArtillery = q.hasMountedCavalry = q.hasSupply = q.inColumnOfMarch = q.inTravelFormation = false;
  q.counterPoints = q.stackingWeight = 0;
  q.nonLeaderCount = 1;
  q.bridgeWeight = 50;
  q.allowance = q.chargeExcess = q.waterStepCost = q.shipKind = 0;
  q.baseCost = q.remainingAllowance = q.selectionCount = 0;
  q.selectionPositions = nullptr;
  q.zocRules = true;
  q.onWall = false;
  if (moverClass < 0 || moverClass >= static_cast<int>(kClassRows.size())) return;

  const ClassRow& row = kClassRows[static_cast<std::size_t>(moverClass)];
  const PdtTable& table = *GetPdtTable();
  const bool marchSwitch = table.HasMarchThresholds();
  q.inColumnOfMarch = row.inColumnOfMarch || (row.marchBySwitch && marchSwitch);
  q.inTravelFormation = row.inTravelFormation;
  q.hasMountedCavalry = row.hasMountedCavalry;
  q.hasArtillery = row.hasArtillery;
  q.hasSupply = row.hasSupply;
  if (row.leaders) q.nonLeaderCount = 0;
  q.shipKind = row.shipKind;
  if (row.embarked) {
    const TerrainValues& column = table.movementCosts[static_cast<std::size_t>(MoverClass::ColumnInfantry)];
    q.waterStepCost = column.terrain[static_cast<std::size_t>(TerrainType::Marsh)] + 1;
  }
  if (row.costRow) {
    q.leastStepCost = TableEntry(table, *row.costRow, row.entry);
  } else if (row.shipKind != 0) {
    q.leastStepCost = 1;
  }
}

void MinPath::SetMoverUnit(const MapUnit& unit) {
  PathQuery& q = query;
  const Item& item = *unit.item;
  const PdtTable& table = *GetPdtTable();
  q.moverUnit = unit;
  const bool gun = item.IsGun() && !item.IsShip();
  const bool firedWithoutMoving = unit.Has(kFired) && !item.HasAbility(kFireAndMoveAbility);
  if (unit.Has(kCharged) || unit.Has(kUncrewed) || unit.Has(kFixed) || firedWithoutMoving ||
      (gun && !unit.InTravelFormation())) {
    q.mode = PathQueryMode::QueryBlocked;
  }
  q.moverClass = -1;
  q.leastStepCost = 1;
  const bool leader = item.Kind() == ItemKind::Leader;
  q.nonLeaderCount = leader ? 0 : 1;
  q.stackingWeight = StackingWeight(unit);
  q.counterPoints = CounterPoints(unit);
  q.inColumnOfMarch = unit.Has(kColumnOfMarch);
  q.inTravelFormation = unit.Has(kTravel);
  q.skirmishing = unit.Has(kSkirmish);
  q.inOpenOrder = unit.Has(kOpenOrder);
  q.moverSide = Nations().NationSide(item.Nation());
  q.moverNation = item.Nation();
  q.moverFacing = unit.FacingDirection();
  q.disrupted = unit.Has(kRouted) || unit.Has(kDisordered);
  q.charging = unit.Has(kCharging);
  q.hasSupply = item.Kind() == ItemKind::Supply;
  q.supportOnly = q.skirmishing || leader || gun || q.hasSupply;
  q.hasArtillery = gun;
  q.hasMountedCavalry = IsMountedCavalry(unit);
  q.bridgeWeight = BridgeWeight(unit);
  q.allowance = table.MovementAllowance(unit, false);
  q.chargeExcess = ChargeExcess(unit);
  q.waterStepCost = unit.Has(kEmbarked) ? q.allowance / 2 : 0;
  q.shipKind = !item.IsShip() ? 0 : item.Kind() == ItemKind::Ship ? 1 : 2;
  q.remainingAllowance = q.allowance - unit.movementUsed;
  q.baseCost = 0;
  q.selectionPositions = nullptr;
  q.selectionCount = 0;
  q.zocRules = true;
  q.onWall = unit.Has(kOnWall);
}

void MinPath::SetMoverSelection(const int* positions, int count, bool zocRules) {
  PathQuery& q = query;
  const int x = q.from.x;
  const int y = q.from.y;
  TruncateSelectionToLimits(x, y, positions, count);
  const std::span<const int> selection(positions, static_cast<std::size_t>(std::max(count, 0)));
  const PdtTable& table = *GetPdtTable();

  q.moverClass = -1;
  q.nonLeaderCount = AllSelectedLeaders(x, y, selection) ? 0 : SelectionNonLeaderCount(x, y, selection);
  q.stackingWeight = SelectionGroundStackingWeight(x, y, selection);
  q.counterPoints = SelectionGroundCounters(x, y, selection);
  q.inColumnOfMarch = AllSelectedInColumnOfMarch(x, y, selection);
  q.inTravelFormation = AllSelectedInTravelFormation(x, y, selection);
  q.skirmishing = AllSelectedSkirmishers(x, y, selection);
  q.inOpenOrder = AllSelectedInOpenOrder(x, y, selection);
  q.moverSide = turnState.side;
  q.moverNation = SelectionNationOnSide(x, y, selection);
  q.moverFacing = HexDirection::None;
  q.charging = q.mode == PathQueryMode::QueryCharge || AllSelectedCharging(x, y, selection);
  q.supportOnly = AllSelectedSupportOrGuns(x, y, selection);
  q.disrupted = AllSelectedDisrupted(x, y, selection);
  q.hasArtillery = AnySelectedArtillery(x, y, selection);
  q.hasMountedCavalry = AnySelectedMountedCavalry(x, y, selection);
  q.hasSupply = AnySelectedSupply(x, y, selection);
  q.bridgeWeight = SelectionBridgeWeight(x, y, selection);
  q.allowance = MinAllowance(x, y, positions, count);
  q.chargeExcess = SelectionChargeExcess(x, y, selection);

  const auto entry = [&](MoverClass row, LeastCostEntry at) { return TableEntry(table, row, at); };
  if (q.nonLeaderCount == 0 || q.hasMountedCavalry) {
    q.leastStepCost = entry(MoverClass::Cavalry, LeastCostEntry::PikeHexside);
  } else if (q.hasArtillery) {
    q.leastStepCost = entry(MoverClass::Artillery, LeastCostEntry::PikeHexside);
  } else if (q.hasSupply) {
    q.leastStepCost = entry(MoverClass::SupplyWagon, LeastCostEntry::PikeHexside);
  } else if (q.inColumnOfMarch) {
    q.leastStepCost = entry(MoverClass::ColumnInfantry, LeastCostEntry::PikeHexside);
  } else if (q.inTravelFormation) {
    q.leastStepCost = entry(MoverClass::ColumnInfantry, LeastCostEntry::ClearWithSwitchElsePike);
  } else {
    q.leastStepCost = entry(MoverClass::LineInfantry, LeastCostEntry::ClearTerrain);
  }
  if (AllSelectedEmbarkedOrShips(x, y, selection)) {
    q.waterStepCost = q.allowance / 2;
    q.leastStepCost = 1;
  } else {
    q.waterStepCost = 0;
  }
  q.shipKind = 0;
  if (AllSelectedShips(x, y, selection)) {
    q.shipKind = 1;
  } else if (AllSelectedShallowShips(x, y, selection)) {
    q.shipKind = 2;
  }
  if (q.shipKind != 0) q.leastStepCost = 1;

  q.selectionCount = count;
  q.selectionPositions = positions;
  q.baseCost = q.remainingAllowance = 0;
  q.zocRules = zocRules;
  q.onWall = AllSelectedOnWall(x, y, selection);
}

int MinPath::MinAllowance(int x, int y, const int* positions, int count) const {
  const PdtTable& table = *GetPdtTable();
  int least = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAt(x, y, positions[i]);
    if (!node) continue;
    const int allowance = table.MovementAllowance(node->value, false);
    least = any ? std::min(least, allowance) : allowance;
    any = true;
  }
  return least;
}

void MinPath::SetSelectionChargeDirections(const int* positions, int count) {
  const int x = query.from.x;
  const int y = query.from.y;
  DirectionSet allowed;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    bool facedByAll = true;
    for (int i = 0; i < count && facedByAll; ++i) {
      const UnitNode* node = UnitAt(x, y, positions[i]);
      if (!node || node->value.IsLeader()) continue;
      facedByAll = node->value.FacingDirection().IsSameOrNextClockwise(d);
    }
    if (facedByAll) allowed.Add(d);
  }
  query.allowedDirections = allowed;
}

void MinPath::SetUnitChargeDirections(const MapUnit& unit) {
  DirectionSet allowed;
  if (!unit.IsLeader()) {
    for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
      if (unit.FacingDirection().IsSameOrNextClockwise(d)) allowed.Add(d);
    }
  }
  query.allowedDirections = allowed;
}
