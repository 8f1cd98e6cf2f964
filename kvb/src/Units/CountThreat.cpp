#include <algorithm>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"

namespace {

// The farthest hex whose units threaten a target.
constexpr int kThreatReach = 6;

// The threat of one enemy unit of e men (or guns) at d hexes, by arm.
int ThreatByDistance(int arm, int e, int d, bool cavalryOnly) {
  switch (arm) {
    case kArmInfantry:
      if (cavalryOnly) return 0;
      return d == 1 ? 2 * e / 100 : d == 2 ? e / 100 : 0;
    case kArmCavalry:
      if (d <= 2) return 3 * e / 100;
      if (d <= 4) return 2 * e / 100;
      return d <= 6 ? e / 100 : 0;
    case kArmArtillery:
    case kArmSecondArtillery:
      if (cavalryOnly) return 0;
      if (d <= 2) return 2 * e;
      return d <= 4 ? e : 0;
    default:
      return 0;
  }
}

}  // namespace

bool Count::CanFireAt(const MapUnit& unit, int x, int y, int targetX, int targetY) const {
  if (!unit.item || unit.item->Kind() != ItemKind::Unit) return false;
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.Has(kDisordered)) return false;
  if (unit.item->IsGun() && unit.InTravelFormation()) return false;
  const bool firesAllRound = unit.Has(kSkirmish) || unit.Has(kBlock);
  if (!firesAllRound && !InSector(x, y, unit.FacingDirection(), targetX, targetY)) return false;
  if (!HasLineOfSight(x, y, targetX, targetY)) return false;
  if (unit.item->IsGun()) return true;
  // Small arms cannot reach over a wall, hedge or bank of the target's hex.
  HexDirection first;
  HexDirection second;
  DirectionsToward(targetX, targetY, x, y, first, second);
  for (const HexDirection side : {first, second}) {
    if (side.IsSingle() && grid.IsObstructedHexside(targetX, targetY, side, groundState)) return false;
  }
  return true;
}

int Count::UnitThreat(const MapUnit& unit, int x, int y, int targetX, int targetY, bool cavalryOnly) const {
  if (!CanFireAt(unit, x, y, targetX, targetY)) return 0;
  const int men = scaleSwitch != 0 ? unit.strength * 3 : unit.strength;
  return ThreatByDistance(unit.item->Arm(), men, HexDistance(x, y, targetX, targetY), cavalryOnly);
}

int Count::ThreatAtHex(int x, int y, int side, bool cavalryOnly) const {
  const int enemy = OtherSide(side);
  int threat = 0;
  // A column of the map is a straight line of hexes, so no hex within reach lies more
  // rows away than the reach.
  for (int nx = std::max(0, x - kThreatReach); nx <= std::min(grid.Width() - 1, x + kThreatReach); ++nx) {
    for (int ny = std::max(0, y - kThreatReach); ny <= std::min(grid.Height() - 1, y + kThreatReach); ++ny) {
      const int distance = HexDistance(nx, ny, x, y);
      if (distance < 1 || distance > kThreatReach) continue;
      if (!HasUnits(nx, ny) || HexSide(nx, ny, 0) != enemy) continue;
      for (const MapUnit& unit : unitStacks[nx][ny]) threat += UnitThreat(unit, nx, ny, x, y, cavalryOnly);
    }
  }
  return threat;
}

int Count::ThreatFailPercent(const MapUnit& unit, int x, int y, int side) const {
  if (unit.Has(kOnWall) || unit.Has(kInTower) || unit.Has(kOnLadder)) return 0;
  if (grid.IsWater(x, y) && !HexHasBridge(x, y, 0)) return 0;
  return FailPercent(EffectiveMorale(unit, x, y, false), ThreatAtHex(x, y, side, false));
}

int Count::FailPercent(int morale, int threat) {
  const long long x = 25LL * morale;
  if (x == 0 && threat == 0) return 0;
  return 100 - static_cast<int>(100 * x / (threat + x));
}
