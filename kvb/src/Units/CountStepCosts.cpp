/*
 * Prices one step between neighbouring hexes for a unit, with 0 meaning that the step cannot be
 * made. StepMoveCost chooses by kind, arm and formation and goes through small wrappers for each
 * class to ClassStepCost, which tries RoadStepCost and falls back to TerrainStepCost. The terrain
 * price adds hexside features, works and elevation to the rate of the target's terrain; within
 * that sum -1 marks a barred side, because 0 there is a valid extra. Weather is applied after
 * these parts are added, since its rounding depends on the size of the sum. LineMoveCost stays off
 * the road rates.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The road-type feature on the source side of a step, in the order Road, Path, Pike, Rail.
std::optional<HexsideFeature> SourceRoad(const HexGrid& grid, int x, int y, HexDirection side) {
  // The first match wins, so a side with both a road and a pike is priced as a road. Only the
  // source hex is asked; a road set on the target's side alone gives nullopt.
  for (const HexsideFeature road : {HexsideFeature::Road, HexsideFeature::Path, HexsideFeature::Pike,
                                    HexsideFeature::Rail}) {
    if (grid.HexsideFeatures(x, y, road).Contains(side)) return road;
  }
  return std::nullopt;
}

int ElevationCost(int fromLevel, int toLevel, int costPerLevel) {
  const int change = toLevel - fromLevel;
  if (change > 0) return change * costPerLevel;
  // Going down costs half as much as going up, rounded down: at 3 points a level, two levels up
  // cost 6, two down 3 and one down 1. Level ground gives 0.
  return std::abs(change) * costPerLevel / 2;
}

}  // namespace

const TerrainValues& Count::ClassCosts(MoverClass moverClass) const {
  // The enum value is the index, so the order of MoverClass must match the order of movementCosts.
  return GetPdtTable()->movementCosts[static_cast<int>(moverClass)];
}

// These five share one signature so that the pricing code can take any of them as a
// HexsideCostAccessor. The accessor passed along must belong to the same class as the MoverClass
// beside it, or terrain and hexsides would come from different tables.
int Count::LineHexsideCost(int feature) const { return ClassCosts(MoverClass::LineInfantry).hexside[feature]; }
int Count::ColumnHexsideCost(int feature) const { return ClassCosts(MoverClass::ColumnInfantry).hexside[feature]; }
int Count::CavalryHexsideCost(int feature) const { return ClassCosts(MoverClass::Cavalry).hexside[feature]; }
int Count::ArtilleryHexsideCost(int feature) const { return ClassCosts(MoverClass::Artillery).hexside[feature]; }
int Count::WagonHexsideCost(int feature) const { return ClassCosts(MoverClass::SupplyWagon).hexside[feature]; }

int Count::ScaleByWeather(int cost) const {
  const int percent = GetPdtTable()->WeatherMoveCost(weatherPeriod);
  if (percent == 100) return cost;
  const int scaled = cost * percent / 100;
  // Integer division can swallow a small penalty, so slow weather adds at least 1: at 110 percent,
  // 5 scales to 5 and is raised to 6, while 20 gives 22. A cost of 0 stays 0, because it bars the
  // step.
  if (percent > 100 && scaled == cost && scaled != 0) return scaled + 1;
  // Every caller reads 0 as "cannot enter": a fast weather never makes a passable step impassable.
  if (cost > 0 && scaled < 1) return 1;
  return scaled;
}

int Count::CrossingFeaturesCost(const MapCell& source, const MapCell& target, HexDirection direction,
                                HexsideCostAccessor hexsideCost) const {
  const HexDirection back = direction.Opposite();
  int extra = 0;
  for (const HexsideFeature kind : kCrossingFeatures) {
    const bool onSource = source.Features(kind).Contains(direction);
    if (!onSource && !target.Features(kind).Contains(back)) continue;
    const int cost = (this->*hexsideCost)(static_cast<int>(kind));
    // The test comes before the pricing below, so a zero rate bars the step even when the feature
    // is set only on the target's side and is of a kind that would have added nothing from there.
    if (cost == 0) return -1;
    // A feature that belongs to one hex (an embankment, a fort side) is half as hard to
    // cross from outside it; every other feature is priced from the side it is set on.
    if (HexsideFeatureCrossingClass(kind) == 2) {
      // Rounded down: a rate of 5 adds 5 from the side it is set on and 2 from the other. If both
      // hexes carry the feature, the full rate is added once.
      extra += onSource ? cost : cost / 2;
    } else if (onSource) {
      extra += cost;
    }
  }
  return extra;
}

int Count::HexsideAndElevationCost(int fromX, int fromY, int toX, int toY, HexDirection direction,
                                   HexsideCostAccessor hexsideCost, int elevationCost) const {
  const HexDirection back = direction.Opposite();
  // The two cells are looked up once: this runs for every step every path search prices.
  const MapCell& source = grid.Cell(fromX, fromY);
  const MapCell& target = grid.Cell(toX, toY);
  int extra = 0;
  // Most sides carry no such feature: one test of each cell's sides passes them by.
  if (source.CrossingSides().Contains(direction) || target.CrossingSides().Contains(back)) {
    extra = CrossingFeaturesCost(source, target, direction, hexsideCost);
    // The -1 has to leave at once; added to the charges below, it would pass for an ordinary
    // price.
    if (extra < 0) return -1;
  }
  // A work recorded on either hex's side of the edge counts, and one recorded on both is still
  // charged once. The stakes below follow the same rule.
  if (breastworks.At(fromX, fromY).Contains(direction) || breastworks.At(toX, toY).Contains(back)) {
    extra += GetPdtTable()->breastworks.movement;
  }
  if (archerStakes.At(fromX, fromY).Contains(direction) || archerStakes.At(toX, toY).Contains(back)) {
    extra += GetPdtTable()->archerStakes.movement / 10;  // stored in tenths
  }
  // Abatis takes precedence over a trench in the same hex; the two are not added together.
  if ((hexFlags.At(toX, toY) & kAbatisFlag) != 0) {
    extra += GetPdtTable()->fortification.abatisMovement;
  } else if ((hexFlags.At(toX, toY) & kTrenchFlag) != 0) {
    extra += GetPdtTable()->fortification.trenchMovement;
  }
  return extra + ElevationCost(grid.ElevationLevel(fromX, fromY), grid.ElevationLevel(toX, toY), elevationCost);
}

int Count::TerrainStepCost(MoverClass moverClass, HexsideCostAccessor hexsideCost, int x, int y, HexCoor to,
                           HexDirection direction) const {
  const TerrainValues& costs = ClassCosts(moverClass);
  TerrainType terrain = PricedTerrain(to.x, to.y);
  // Foot columns climb through the rubble of a broken wall or tower.
  if (moverClass == MoverClass::ColumnInfantry && HasDestroyedWallOrTower(to.x, to.y)) terrain = TerrainType::Rough;
  const int base = costs.terrain[static_cast<int>(terrain)];
  // The base is tested before anything is added, or a slope or a hexside charge would make barred
  // terrain look passable.
  if (base == 0) return 0;
  const int extra = HexsideAndElevationCost(x, y, to.x, to.y, direction, hexsideCost, costs.elevation);
  // The sum is not yet scaled by weather, which is left to the caller. A base of 4 with an extra
  // of 3 gives 7; with an extra of -1 it gives 0.
  return extra < 0 ? 0 : base + extra;
}

// Gives nullopt when a unit with march flags has no claim to the road rate, and the caller then
// prices the step as terrain. A value of 0 is different: it is returned as the price and bars the
// step. Without march flags a value comes back in every case.
std::optional<int> Count::RoadStepCost(HexsideCostAccessor hexsideCost, int x, int y, HexCoor to,
                                       HexDirection direction, StepGroup group,
                                       std::optional<MarchFlags> march) const {
  const auto rate = [&](HexsideFeature feature) { return (this->*hexsideCost)(static_cast<int>(feature)); };
  const std::optional<HexsideFeature> road = SourceRoad(grid, x, y, direction);
  // A bridge or a ford without a road on the side is taken at the path rate.
  const HexsideFeature feature = road.value_or(HexsideFeature::Path);
  // Looked up for any road into a water hex but added to the path rate at most. For the other road
  // types a nonzero value still counts as crossing water further down.
  const int waterExtra = grid.IsWater(to.x, to.y) ? rate(HexsideFeature::Stream) : 0;
  if (!march) return ScaleByWeather(rate(feature) + (road == HexsideFeature::Path ? waterExtra : 0));

  const bool pathRate = feature == HexsideFeature::Path;
  const int marchRate = rate(feature) + (pathRate ? waterExtra : 0);
  if (march->columnOfMarch) return ScaleByWeather(marchRate);
  if (!march->travel) return std::nullopt;
  // A column in travel formation slows to a crawl where the road crosses water or a
  // bridge, and where it runs through close country.
  const bool crossesWater =
      waterExtra != 0 || IsCreekRoadCrossing(x, y, direction) || IsStreamRoadCrossing(x, y, direction);
  // The doubling comes after the weather here but before it in the close country case below, and
  // the rounding differs: at 150 percent a rate of 1 scales to 2 and costs 4, whereas 2 scaled in
  // one go would cost 3.
  if (crossesWater || BridgeCarries(x, y, to.x, to.y, group.bridgeWeight)) return ScaleByWeather(marchRate) * 2;
  if (grid.IsObstructedTerrain(to.x, to.y, false, false)) return ScaleByWeather(marchRate * (pathRate ? 2 : 3));
  return std::nullopt;
}

int Count::ClassStepCost(MoverClass moverClass, HexsideCostAccessor hexsideCost, int x, int y,
                         HexDirection direction, StepGroup group, std::optional<MarchFlags> march,
                         ChargeFlags charge) const {
  HexCoor to;
  // Neighbor fills in the target hex and fails at the edge of the map, so it must run before
  // anything reads the target.
  if (!grid.Neighbor(direction, x, y, to) || IsHexsideImpassable(x, y, direction)) return 0;
  // A charging unit skips the road and pays for the terrain. For the others a road price is final,
  // even where the terrain price would be lower.
  if (!charge.charging && IsRoadStep(x, y, to.x, to.y, group.movingCount, group.bridgeWeight, true)) {
    if (const std::optional<int> cost = RoadStepCost(hexsideCost, x, y, to, direction, group, march)) return *cost;
  }
  const int cost = TerrainStepCost(moverClass, hexsideCost, x, y, to, direction);
  // A barred step stays barred for a charge past its allowance. The flat 1 that follows is not
  // scaled by weather: a hex priced at 4 costs 1 if it is open and cannot be entered if it is not.
  if (!charge.exceeded || cost == 0) return ScaleByWeather(cost);
  // A charge past its allowance carries on only across open ground, one point a hex.
  return IsOpenTerrain(to.x, to.y) ? 1 : 0;
}

int Count::LineMoveCost(int x, int y, HexDirection facing, HexDirection direction) const {
  HexCoor to;
  if (!grid.Neighbor(direction, x, y, to) || IsHexsideImpassable(x, y, direction)) return 0;
  const int cost = TerrainStepCost(MoverClass::LineInfantry, &Count::LineHexsideCost, x, y, to, direction);
  // Without this exit the rear surcharge would give a barred step a price.
  if (cost == 0) return 0;
  // The surcharge falls on a target outside the sector of the unit's facing and is added before
  // the weather: a cost of 2 with a rear charge of 1 at 200 percent gives 6.
  const int rear = InSector(x, y, facing, to.x, to.y) ? 0 : GetPdtTable()->movement.rearMove;
  return ScaleByWeather(cost + rear);
}

// Empty march flags mean that a road step takes the road rate whatever the formation. The
// MarchForm variants pass the flags, and there a road step can fall back to the terrain price.
int Count::ColumnMoveCost(int x, int y, HexDirection direction, StepGroup group) const {
  return ClassStepCost(MoverClass::ColumnInfantry, &Count::ColumnHexsideCost, x, y, direction, group, {}, {});
}

int Count::ColumnMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march) const {
  return ClassStepCost(MoverClass::ColumnInfantry, &Count::ColumnHexsideCost, x, y, direction, group, march, {});
}

int Count::CavalryMoveCost(int x, int y, HexDirection direction, StepGroup group, ChargeFlags charge) const {
  return ClassStepCost(MoverClass::Cavalry, &Count::CavalryHexsideCost, x, y, direction, group, {}, charge);
}

int Count::CavalryMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march,
                                    ChargeFlags charge) const {
  return ClassStepCost(MoverClass::Cavalry, &Count::CavalryHexsideCost, x, y, direction, group, march, charge);
}

int Count::ArtilleryMoveCost(int x, int y, HexDirection direction, StepGroup group) const {
  return ClassStepCost(MoverClass::Artillery, &Count::ArtilleryHexsideCost, x, y, direction, group, {}, {});
}

int Count::ArtilleryMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group,
                                      MarchFlags march) const {
  return ClassStepCost(MoverClass::Artillery, &Count::ArtilleryHexsideCost, x, y, direction, group, march, {});
}

int Count::WagonMoveCost(int x, int y, HexDirection direction, StepGroup group) const {
  return ClassStepCost(MoverClass::SupplyWagon, &Count::WagonHexsideCost, x, y, direction, group, {}, {});
}

int Count::WagonMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march) const {
  return ClassStepCost(MoverClass::SupplyWagon, &Count::WagonHexsideCost, x, y, direction, group, march, {});
}

bool Count::StepLevelRule(int movingCount, int toX, int toY, bool enemyHex) const {
  if (movingCount <= 0) return true;  // leaders alone
  if (movingCount > 1) return false;
  // Exactly one moving unit is left at this point. A hex without an owner, or an allowance of -1,
  // lets it pass without a count, and so does a hex held by the enemy when enemyHex is set.
  const int owner = HexSide(toX, toY, 0);
  if (owner == -1 || RoadStackAllowance == -1) return true;
  if (enemyHex && owner == OtherSide(turnState.side)) return true;
  return CountUnits(toX, toY) == RoadStackAllowance;
}

bool Count::IsRoadStep(int fromX, int fromY, int toX, int toY, int movingCount, int bridgeWeight,
                       bool enemyHex) const {
  return IsCarriedStep(fromX, fromY, toX, toY, bridgeWeight) && StepLevelRule(movingCount, toX, toY, enemyHex);
}

int Count::StepMoveCost(const MapUnit& unit, int x, int y, HexDirection direction, int movingCount, bool boat,
                        int bridgeWeight) const {
  if (!unit.item) return 0;
  HexCoor to;
  const bool toWater = grid.Neighbor(direction, x, y, to) && grid.IsWater(to.x, to.y);
  // A boat step onto water costs half the unit's allowance, rounded down, so 9 becomes 4. Frozen
  // water, or a bridge that carries the unit, sends the step to the normal pricing below.
  if (boat && toWater && !IsFrozen() && !BridgeCarriesUnit(x, y, to.x, to.y, unit)) {
    return GetPdtTable()->MovementAllowance(unit, false) / 2;
  }
  const StepGroup group{movingCount, bridgeWeight};
  const bool marchSwitch = GetPdtTable()->HasMarchThresholds();
  // These flags matter only when the table has march thresholds; otherwise the plain wrappers are
  // used and the flags are not passed on.
  const MarchFlags own{unit.Has(kColumnOfMarch), unit.InTravelFormation()};
  switch (unit.item->Kind()) {
    case ItemKind::Leader:
      return LeaderStepCost(unit, x, y, direction, group);
    case ItemKind::Unit:
      switch (unit.item->Arm()) {
        case kArmInfantry: {
          int cost = 0;
          if (!unit.InTravelFormation()) {
            cost = LineMoveCost(x, y, unit.FacingDirection(), direction);
          } else if (!marchSwitch || unit.Has(kSkirmish)) {
            cost = ColumnMoveCost(x, y, direction, group);
          } else {
            cost = ColumnMoveCostMarchForm(x, y, direction, group, own);
          }
          // Tripling leaves 0 at 0, so a barred step stays barred, while a cost of 2 becomes 6.
          return unit.Has(kMoving) ? cost * 3 : cost;
        }
        case kArmArtillery:
        case kArmSecondArtillery:
          if (!unit.InTravelFormation()) return 0;  // unlimbered guns stay put
          return marchSwitch ? ArtilleryMoveCostMarchForm(x, y, direction, group, own)
                             : ArtilleryMoveCost(x, y, direction, group);
        case kArmCavalry: {
          // Out of travel formation, cavalry pays the line infantry rates, including the surcharge
          // for leaving its front sector.
          if (!unit.InTravelFormation()) return LineMoveCost(x, y, unit.FacingDirection(), direction);
          const ChargeFlags charge{unit.Has(kCharging), ChargeExcess(unit) != 0};
          // A unit with kSquadron gets the road rate without its march flags being asked, as
          // skirmishing infantry does above.
          if (!marchSwitch || unit.Has(kSquadron)) return CavalryMoveCost(x, y, direction, group, charge);
          return CavalryMoveCostMarchForm(x, y, direction, group, own, charge);
        }
        default:
          return 0;
      }
    case ItemKind::Supply:
      return marchSwitch ? WagonMoveCostMarchForm(x, y, direction, group, own) : WagonMoveCost(x, y, direction, group);
    case ItemKind::Ship:
    case ItemKind::ShallowShip:
      return 1;
    default:
      return 0;
  }
}

int Count::LeaderStepCost(const MapUnit& unit, int x, int y, HexDirection direction, StepGroup group) const {
  if (!GetPdtTable()->HasMarchThresholds()) {
    // The cavalry rates are tried first, and the column infantry rates apply only where those bar
    // the step, so a hex closed to cavalry can still be open to a leader.
    const int riding = CavalryMoveCost(x, y, direction, group, {});
    return riding != 0 ? riding : ColumnMoveCost(x, y, direction, group);
  }
  // Where the nations march in column of march, a leader moves as a marching column.
  const MarchFlags marching{true, true};
  // Both marching flags are set whatever the leader's own state, so RoadStepCost prices each road
  // step instead of returning nullopt.
  if (!unit.InTravelFormation()) return ColumnMoveCostMarchForm(x, y, direction, group, marching);
  const int riding = CavalryMoveCostMarchForm(x, y, direction, group, marching, {});
  return riding != 0 ? riding : ColumnMoveCostMarchForm(x, y, direction, group, marching);
}

// Starts from the column infantry terrain rate and lets each road on the hex's own sides lower it:
// terrain 4, a path at 2 plus 1 for water, and a pike at 1 give 3 and then 1. Hexside features,
// works and elevation are left out, and weather is applied once, to the minimum.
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
