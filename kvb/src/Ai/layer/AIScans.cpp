// The computer's sweeps over an order's area and over the map, the enemy distances over an
// order's area, the seed of its random decisions and what it may see under fog of war.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/layer/AreaScan.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// A unit whose enemy distance counts for its order's area: armed, in the fight and not a
// leader, wagon, ship or gun.
bool MeasuresAreaDistance(const MapUnit& unit) {
  if (unit.item == nullptr || unit.item->IsUnarmed()) return false;
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.Has(kFixed)) return false;
  return !IsGun(unit) && !unit.IsLeader() && !unit.IsSupply() && !unit.IsShip();
}

}  // namespace

// Exchanging rows for columns in a scan order turns the sweep a quarter round.
int AI::ScanDirection(const AiOrder& order) const {
  return order.leaderHex.IsSet() && !order.leader.Has(kAiMark) ? order.direction ^ AreaScan::kAlongColumnsBit
                                                               : order.direction;
}

void AI::StartAreaScan() {
  if (currentOrder == nullptr) {
    scanHex = HexCoor();
    scanDirection = 1;
    return;
  }
  const AiOrder& order = currentOrder->value;
  if (turnState.phase == kMovementPhase) MeasureAreaEnemyDistances(order);
  scanDirection = ScanDirection(order);
  scanHex = AreaScan::First(order.area, scanDirection);
}

void AI::NextAreaHex() {
  if (currentOrder == nullptr || scanHex == HexCoor()) return;
  scanHex = AreaScan::Next(currentOrder->value.area, scanDirection, scanHex);
}

void AI::StartMapScan() { scanHex = HexCoor(0, 0); }

void AI::NextMapHex() {
  if (scanHex == HexCoor()) return;
  if (++scanHex.x < grid.Width()) return;
  scanHex = ++scanHex.y < grid.Height() ? HexCoor(0, scanHex.y) : HexCoor();
}

void AI::MeasureAreaEnemyDistances(const AiOrder& order) {
  areaNearestEnemy = INT_MAX;
  areaFarthestEnemy = INT_MIN;
  if (order.area.IsEmpty()) return;
  const int cap = ScaledParameter(kAiAreaDistanceCap);
  for (int x = order.area.minX; x <= order.area.maxX; ++x) {
    for (int y = order.area.minY; y <= order.area.maxY; ++y) {
      if (!HasFriendlyUnits(x, y)) continue;
      for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
        if (!order.Covers(node->value) || !MeasuresAreaDistance(node->value)) continue;
        const int distance = std::min(EnemyDistance(x, y), cap);
        areaNearestEnemy = std::min(areaNearestEnemy, distance);
        areaFarthestEnemy = std::max(areaFarthestEnemy, distance);
        break;
      }
    }
  }
}

std::uint32_t AI::DecisionSeed() const {
  const GameDateTime& time = turnState.date;
  return static_cast<std::uint32_t>(scanHex.x ^ scanHex.y ^ time.year ^ time.month ^ time.day ^ time.hour ^
                                    time.minute);
}

RandomTieBreaker AI::DecisionTies() const { return RandomTieBreaker(DecisionSeed()); }

bool AI::CanSeeHex(int x, int y) const {
  if (!IsAutomaticWithFow(turnState.side)) return true;
  const int enemy = OtherSide(turnState.side);
  return grid.IsOnMap(x, y) && enemy >= 0 && spotted[enemy].At(x, y) == 1;
}

bool AI::IsScanHexOfPhasingSide() const {
  if (!grid.IsOnMap(scanHex.x, scanHex.y)) return false;
  return HexSide(scanHex.x, scanHex.y, Forces::IsBreachedFortHex(scanHex.x, scanHex.y) ? 1 : 0) == turnState.side;
}
