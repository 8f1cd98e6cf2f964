// The turn preparation: how near every hex is to the enemies of the phasing side, as
// proximity grids flooded from the enemy hexes and as step-distance maps.
#include "kvb/src/Ai/layer/AI.h"

namespace {

unsigned KindBit(ProximityGrids::Kind kind) { return 1U << kind; }

}  // namespace

// The steps depend on each other: clearing sets the range that seeds take and empties the source
// lists, the scan fills both, and only then can the flood and the distance maps read them.
void AI::PrepareComputerTurn() {
  FitGridsToMap();
  ClearGrids();
  ScanEnemyHexes();
  proximityGrids_.Flood(grid);
  BuildDistanceMaps();
}

void AI::ClearGrids() {
  proximityGrids_.Clear(ProximityRange());
  for (auto& sources : distanceSources_) sources.clear();
}

// One pass over the map feeds both measures, so the proximity grids and the distance maps start
// from the same enemy hexes. The formed kind goes to the grids only and has no source list.
void AI::ScanEnemyHexes() {
  ForEachHex([this](int x, int y) {
    if (!HoldsEnemyStrength(x, y)) return;
    const unsigned kinds = SeedKinds(x, y);
    const HexCoor hex(x, y);
    distanceSources_[kAllEnemiesMap].push_back(hex);
    if ((kinds & KindBit(ProximityGrids::kCavalry)) != 0) distanceSources_[kCavalryMap].push_back(hex);
    if ((kinds & KindBit(ProximityGrids::kFoot)) != 0) distanceSources_[kFootMap].push_back(hex);
    if ((kinds & KindBit(ProximityGrids::kArtillery)) != 0) distanceSources_[kArtilleryMap].push_back(hex);
    proximityGrids_.Seed(hex, kinds);
  });
}

bool AI::HoldsEnemyStrength(int x, int y) const { return HasEnemyUnits(x, y) && HexStrength(x, y, true) != 0; }

// Kinds add up: a hex with mounted cavalry and formed foot gets the bits of both. A hex of
// skirmishers only gets neither the foot nor the formed bit, but can still count as cavalry or
// artillery.
unsigned AI::SeedKinds(int x, int y) const {
  unsigned kinds = KindBit(ProximityGrids::kAllEnemies);
  if (HexHasMountedCavalry(x, y)) kinds |= KindBit(ProximityGrids::kCavalry);
  if (!HexAllSkirmishers(x, y)) {
    if (HexFootStrength(x, y) != 0) kinds |= KindBit(ProximityGrids::kFoot);
    kinds |= KindBit(ProximityGrids::kFormed);
  }
  if (HexHasDeployedArtillery(x, y)) kinds |= KindBit(ProximityGrids::kArtillery);
  return kinds;
}

void AI::BuildDistanceMaps() {
  const auto anyStep = [](HexCoor, HexCoor) { return true; };
  // The step cost serves only as a yes or no: above 0 the step may be taken, and it then counts 1
  // whatever it costs. It is asked outward, from the enemy's side towards the hex.
  const auto stepOfClass = [this](int (MinPath::*stepCost)(int, int, int, int)) {
    return [this, stepCost](HexCoor from, HexCoor to) { return (this->*stepCost)(from.x, from.y, to.x, to.y) > 0; };
  };
  distanceMaps_[kAllEnemiesMap].Build(grid, distanceSources_[kAllEnemiesMap], anyStep);
  distanceMaps_[kFootMap].Build(grid, distanceSources_[kFootMap], stepOfClass(&MinPath::StepCostClass1));
  distanceMaps_[kCavalryMap].Build(grid, distanceSources_[kCavalryMap], stepOfClass(&MinPath::StepCostClass4));
  distanceMaps_[kArtilleryMap].Build(grid, distanceSources_[kArtilleryMap], stepOfClass(&MinPath::StepCostClass5));
}
