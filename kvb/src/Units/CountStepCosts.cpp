#include <algorithm>
#include <cstdlib>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/HexGeometry.h"
#include "kvb/src/Units/Item.h"
#include "kvb/src/Units/PdtTable.h"

namespace {

constexpr int kAbatisFlag = 1;
constexpr int kTrenchFlag = 2;

bool CarriesOn(const HexGrid& grid, int x, int y, HexDirection side, int feature) {
  return grid.HexsideFeatures(x, y, static_cast<HexsideFeature>(feature)).Contains(side);
}

int ElevationCost(int fromLevel, int toLevel, int costPerLevel) {
  const int change = toLevel - fromLevel;
  if (change > 0) return change * costPerLevel;
  return std::abs(change) * costPerLevel / 2;
}

}  // namespace

const TerrainValues& Count::ClassCosts(MoverClass moverClass) const {
  return Table().movementCosts[static_cast<int>(moverClass)];
}

int Count::LineHexsideCost(int feature) const { return ClassCosts(MoverClass::LineInfantry).hexside[feature]; }
int Count::ColumnHexsideCost(int feature) const { return ClassCosts(MoverClass::ColumnInfantry).hexside[feature]; }
int Count::CavalryHexsideCost(int feature) const { return ClassCosts(MoverClass::Cavalry).hexside[feature]; }
int Count::ArtilleryHexsideCost(int feature) const { return ClassCosts(MoverClass::Artillery).hexside[feature]; }
int Count::WagonHexsideCost(int feature) const { return ClassCosts(MoverClass::SupplyWagon).hexside[feature]; }

int Count::ScaleByWeather(int cost) const {
  const int percent = Table().WeatherMoveCost(weatherPeriod);
  if (percent == 100) return cost;
  const int scaled = cost * percent / 100;
  if (percent > 100 && scaled == cost && scaled != 0) return scaled + 1;
  // Every caller reads 0 as "cannot enter": a fast weather never makes a passable step impassable.
  if (cost > 0 && scaled < 1) return 1;
  return scaled;
}

int Count::HexsideAndElevationCost(int fromX, int fromY, int toX, int toY, HexDirection direction,
                                   HexsideCostAccessor hexsideCost, int elevationCost) const {
  const HexDirection back = direction.Opposite();
  int extra = 0;
  for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
    if (IsRoadFeature(static_cast<HexsideFeature>(feature))) continue;
    const bool onSource = CarriesOn(grid, fromX, fromY, direction, feature);
    if (!onSource && !CarriesOn(grid, toX, toY, back, feature)) continue;
    const int cost = (this->*hexsideCost)(feature);
    if (cost == 0) return -1;
    // A feature that belongs to one hex (an embankment, a fort side) is half as hard to
    // cross from outside it; every other feature is priced from the side it is set on.
    if (HexsideFeatureCrossingClass(static_cast<HexsideFeature>(feature)) == 2) {
      extra += onSource ? cost : cost / 2;
    } else if (onSource) {
      extra += cost;
    }
  }
  if (breastworks[fromX][fromY].Contains(direction) || breastworks[toX][toY].Contains(back)) {
    extra += Table().breastworks.movement;
  }
  if (archerStakes[fromX][fromY].Contains(direction) || archerStakes[toX][toY].Contains(back)) {
    extra += Table().archerStakes.movement / 10;  // stored in tenths
  }
  if ((hexFlags[toX][toY] & kAbatisFlag) != 0) {
    extra += Table().fortification.abatisMovement;
  } else if ((hexFlags[toX][toY] & kTrenchFlag) != 0) {
    extra += Table().fortification.trenchMovement;
  }
  return extra + ElevationCost(grid.ElevationLevel(fromX, fromY), grid.ElevationLevel(toX, toY), elevationCost);
}

int Count::TerrainStepCost(MoverClass moverClass, HexsideCostAccessor hexsideCost, int x, int y,
                           HexDirection direction) const {
  HexCoor to;
  if (!grid.Neighbor(direction, x, y, to) || IsHexsideImpassable(x, y, direction)) return 0;
  const TerrainValues& costs = ClassCosts(moverClass);
  TerrainType terrain = PricedTerrain(to.x, to.y);
  // Foot columns climb through the rubble of a broken wall or tower.
  if (moverClass == MoverClass::ColumnInfantry && HasDestroyedWallOrTower(to.x, to.y)) terrain = TerrainType::Rough;
  const int base = costs.terrain[static_cast<int>(terrain)];
  if (base == 0) return 0;
  const int extra = HexsideAndElevationCost(x, y, to.x, to.y, direction, hexsideCost, costs.elevation);
  return extra < 0 ? 0 : base + extra;
}

int Count::LineMoveCost(int x, int y, HexDirection facing, HexDirection direction) const {
  const int cost = TerrainStepCost(MoverClass::LineInfantry, &Count::LineHexsideCost, x, y, direction);
  if (cost == 0) return 0;
  HexCoor to;
  grid.Neighbor(direction, x, y, to);
  const int rear = InSector(x, y, facing, to.x, to.y) ? 0 : Table().movement.rearMove;
  return ScaleByWeather(cost + rear);
}

int Count::ColumnMoveCost(int x, int y, HexDirection direction) const {
  return ScaleByWeather(TerrainStepCost(MoverClass::ColumnInfantry, &Count::ColumnHexsideCost, x, y, direction));
}

int Count::CavalryMoveCost(int x, int y, HexDirection direction, bool chargeExceeded) const {
  const int cost = TerrainStepCost(MoverClass::Cavalry, &Count::CavalryHexsideCost, x, y, direction);
  if (!chargeExceeded || cost == 0) return ScaleByWeather(cost);
  // A charge past its allowance carries on only across open ground, one point a hex.
  HexCoor to;
  grid.Neighbor(direction, x, y, to);
  return IsOpenTerrain(to.x, to.y) ? 1 : 0;
}

int Count::ArtilleryMoveCost(int x, int y, HexDirection direction) const {
  return ScaleByWeather(TerrainStepCost(MoverClass::Artillery, &Count::ArtilleryHexsideCost, x, y, direction));
}

int Count::WagonMoveCost(int x, int y, HexDirection direction) const {
  return ScaleByWeather(TerrainStepCost(MoverClass::SupplyWagon, &Count::WagonHexsideCost, x, y, direction));
}

int Count::StepMoveCost(const MapUnit& unit, int x, int y, HexDirection direction, bool boat) const {
  if (!unit.item) return 0;
  HexCoor to;
  const bool toWater = grid.Neighbor(direction, x, y, to) && grid.IsWater(to.x, to.y);
  if (boat && toWater && !IsFrozen() && !BridgeCarriesUnit(x, y, to.x, to.y, unit)) {
    return Table().MovementAllowance(unit, false) / 2;
  }
  const bool marchSwitch = Table().HasMarchThresholds();
  const HexDirection facing = unit.FacingDirection();
  switch (unit.item->Kind()) {
    case ItemKind::Leader: {
      const bool columnOnly = marchSwitch && !unit.InTravelFormation();
      const int cavalry = columnOnly ? 0 : CavalryMoveCost(x, y, direction, false);
      return cavalry != 0 ? cavalry : ColumnMoveCost(x, y, direction);
    }
    case ItemKind::Unit:
      switch (unit.item->Arm()) {
        case kArmInfantry: {
          const int cost = unit.InTravelFormation() ? ColumnMoveCost(x, y, direction)
                                                    : LineMoveCost(x, y, facing, direction);
          return unit.Has(kMoving) ? cost * 3 : cost;
        }
        case kArmArtillery:
        case kArmSecondArtillery:
          return unit.InTravelFormation() ? ArtilleryMoveCost(x, y, direction) : 0;
        case kArmCavalry:
          return unit.InTravelFormation() ? CavalryMoveCost(x, y, direction, ChargeExcess(unit) != 0)
                                          : LineMoveCost(x, y, facing, direction);
        default:
          return 0;
      }
    case ItemKind::Supply:
      return WagonMoveCost(x, y, direction);
    case ItemKind::Ship:
    case ItemKind::ShallowShip:
      return 1;
    default:
      return 0;
  }
}

int Count::HexMinMoveCost(int x, int y) const {
  const TerrainValues& column = ClassCosts(MoverClass::ColumnInfantry);
  const auto rate = [&column](HexsideFeature feature) { return column.hexside[static_cast<int>(feature)]; };
  int cost = column.terrain[static_cast<int>(grid.Terrain(x, y))];
  const int waterExtra = grid.IsWater(x, y) ? rate(HexsideFeature::Stream) : 0;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    const auto carries = [&](HexsideFeature feature) { return grid.HexsideFeatures(x, y, feature).Contains(d); };
    if (carries(HexsideFeature::Road)) cost = std::min(cost, rate(HexsideFeature::Road));
    if (carries(HexsideFeature::Path)) cost = std::min(cost, rate(HexsideFeature::Path) + waterExtra);
    if (carries(HexsideFeature::Pike)) cost = std::min(cost, rate(HexsideFeature::Pike));
    if (carries(HexsideFeature::Rail)) cost = std::min(cost, rate(HexsideFeature::Rail));
  }
  return ScaleByWeather(cost);
}
