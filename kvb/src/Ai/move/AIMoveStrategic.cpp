// The strategic move: the kind of move an order makes this call (a lone leader or unit, a
// charge, a skirmisher screen, a column of march, a column or a line), the effective
// destination, and the order tests the moves share.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The log level above which the strategic move writes its choice to "ai.log".
constexpr int kStrategicLogAbove = 3;
constexpr int kStrategicLogMessage = 4;
// How far the effective destination may lie from the order's leader.
constexpr int kStrategicDestinationLimit = 80;
// How far the pulled-in destination looks for a road.
constexpr int kStrategicRoadReach = 10;
// The organisation levels the engagement and held-goal tests of the moves start from.
constexpr ItemKind kEngagedFromKind = ItemKind::Level3;
constexpr ItemKind kHoldsGoalFromKind = ItemKind::Level4;

constexpr std::uint32_t kStrategicCrossingOrBreach = kAiOrderCrossing | kAiOrderBreach;

// One quarter of the way from v toward the anchor's a, rounded toward v.
int StrategicQuarterToward(int v, int a) { return a < v ? v - (v - a) / 4 : v + (a - v) / 4; }

bool StrategicAreaHolds(const HexArea& area, HexCoor hex) {
  return !area.IsEmpty() && hex.x >= area.minX && hex.x <= area.maxX && hex.y >= area.minY && hex.y <= area.maxY;
}

// One line of the strategic move in "ai.log": its function, the turn, the side, the
// organisation, the effective destination and the text.
void LogStrategicLine(const AIMove& game, const AiOrder& order, const std::string& text) {
  if (_loglevel <= kStrategicLogAbove) return;
  const char* function = "AIMove::StrategicMove";
  const char* name = order.organization != nullptr ? order.organization->Name().c_str() : "";
  const HexCoor destination = game.moveState.destinationHex;
  Log(LogDestination::AiLog, false, LogKind::Info, kStrategicLogMessage, __FILE__, __LINE__, function,
      "%s: Turn [%d] Side [%s] Org [%s] Dest [%d,%d]%s", function, game.turnState.turn,
      SideName(game.turnState.side), name, destination.x, destination.y, text.c_str());
}

// The line of the kind of move chosen, and the order in the order log under its code.
void LogStrategicChoice(const AIMove& game, const AiOrder& order, const char* code, const std::string& text) {
  LogStrategicLine(game, order, text);
  game.LogOrders(code, order);
}

// A river, bridge or breach on the way from the scan hex marks the order for this phase; a
// breach only once the siege assault has begun, and for an attack.
void StrategicMarkCrossingOrBreach(AIMove& game, AiOrder& order, HexCoor scan) {
  const HexCoor destination = game.moveState.destinationHex;
  const int length = game.AreaDistanceCap();
  if ((game.aiFlags & kSiegeAssaultBegun) != 0 && IsAttackOrderType(order.type) &&
      game.NeedsCrossingOrBreach(scan.x, scan.y, destination, order, length, true)) {
    LogStrategicLine(game, order, " Breach Order");
    order.flags |= kAiOrderBreach;
  }
  if (game.NeedsCrossingOrBreach(scan.x, scan.y, destination, order, length, false)) {
    LogStrategicLine(game, order, " Crossing Order");
    order.flags |= kAiOrderCrossing;
  }
}

// The move of an organisation with a leader: a skirmisher screen near the enemy, a column
// of march or a column while it is not engaged (or must cross), else a line.
bool StrategicFormedMove(AIMove& game, AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const auto dangerAt = [&game](HexCoor hex) {
    return game.grid.IsOnMap(hex.x, hex.y) ? game.EnemyDistance(hex.x, hex.y) : 0;
  };
  const int side = game.turnState.side;
  if (game.moveState.skirmishMoveAllowed && dangerAt(game.scanHex) <= game.AiDistanceLimit2(side) &&
      game.SkirmisherPass(order, movedHexes)) {
    LogStrategicChoice(game, order, "MSKI", " Skirmisher Move");
    return true;
  }
  // A skirmisher pass that found nothing started the scan again: the rest looks from where it is now.
  const HexCoor scan = game.scanHex;
  const int danger = dangerAt(scan);
  const std::string where = " Scan [" + std::to_string(scan.x) + "," + std::to_string(scan.y) + "] Move ";
  const std::string level = " Danger [" + std::to_string(danger) + "]";
  const bool crossingOrBreach = (order.flags & kStrategicCrossingOrBreach) != 0;
  if (crossingOrBreach || !game.OrderAreaEngaged(order, kEngagedFromKind)) {
    if (game.GetPdtTable()->HasMarchThresholds() && game.IsFarFromEnemy(scan.x, scan.y)) {
      LogStrategicChoice(game, order, "MCOM", where + "Column of March" + level);
      return game.ColumnOfMarchMove(order, movedHexes);
    }
    if (game.AiDistanceLimit2(side) < danger || (order.flags & kAiOrderCrossing) != 0) {
      LogStrategicChoice(game, order, "MCOL", where + "Column" + level);
      return game.ColumnMove(order, movedHexes);
    }
  }
  LogStrategicChoice(game, order, "MLNO", where + "Line" + level);
  return game.LineMove(order, movedHexes);
}

}  // namespace

bool AIMove::StrategicMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  if (!scanHex.IsSet()) return false;
  HexCoor& destination = moveState.destinationHex;
  destination = order.destination;
  const HexCoor anchor = order.leaderHex.IsSet() ? order.leaderHex : scanHex;
  if (destination.IsSet() && !GetPdtTable()->IsSiegeScenario()) {
    ClampDestination(anchor, destination, kStrategicDestinationLimit);
  }
  const Item* organization = order.organization;
  if (organization != nullptr && organization->Kind() == ItemKind::Leader) {
    LogStrategicChoice(*this, order, "MALL", " Move a Lone Leader");
    return LoneLeaderMove(order, movedHexes);
  }
  if (moveState.chargeAllowed && ScanForCharges(order, movedHexes)) {
    LogStrategicChoice(*this, order, "CHRG", " Charge Move");
    return true;
  }
  // A charge scan that found nothing started the scan again: the marks look from where it is now.
  const HexCoor from = scanHex;
  if (destination.IsSet() && grid.IsOnMap(from.x, from.y) && !HexHasShip(from.x, from.y)) {
    StrategicMarkCrossingOrBreach(*this, order, from);
  }
  if (!order.leaderHex.IsSet()) {
    LogStrategicChoice(*this, order, "MALU", " Move a Unit");
    return LoneUnitMove(order, movedHexes);
  }
  return StrategicFormedMove(*this, order, movedHexes);
}

void AIMove::ClampDestination(HexCoor anchor, HexCoor& destination, int limit) {
  if (!anchor.IsSet() || !destination.IsSet()) return;
  HexCoor hex = destination;
  while (HexDistance(anchor.x, anchor.y, hex.x, hex.y) > limit) {
    const HexCoor nearer(StrategicQuarterToward(hex.x, anchor.x), StrategicQuarterToward(hex.y, anchor.y));
    if (nearer == hex) break;  // a quarter of what is left rounds to nothing: as near as it comes
    hex = nearer;
  }
  if (hex == destination) return;
  if (grid.IsOnMap(hex.x, hex.y) && !HexHasRoad(hex.x, hex.y)) SnapToRoad(hex, kStrategicRoadReach);
  destination = hex;
}

bool AIMove::OrderHoldsGoal(const AiOrder& order, ItemKind minKind) {
  const HexCoor goal = order.destination;
  const Item* organization = order.organization;
  if (!grid.IsOnMap(goal.x, goal.y) || organization == nullptr || organization->Kind() < minKind) return false;
  if (HoldsMarkedObjective(goal.x, goal.y, turnState.side) || !IsDefendOrderType(order.type)) return false;
  if (!StrategicAreaHolds(order.area, goal)) return false;
  const HexCoor centre = order.AreaCentre();
  return HexDistance(goal.x, goal.y, centre.x, centre.y) <= AiBaseRange();
}

bool AIMove::MayMarch(int x, int y, const AiOrder& order) {
  if ((order.flags & kStrategicCrossingOrBreach) != 0) return true;
  if (OrderHoldsGoal(order, kHoldsGoalFromKind) || OrderAreaEngaged(order, kEngagedFromKind)) return false;
  if (!grid.IsOnMap(x, y)) return false;
  const int side = turnState.side;
  if (EnemyFormedDistance(x, y) > AiDistanceLimit2(side)) return true;
  const int nearest = EnemyDistance(x, y);
  if (nearest > AiDistanceLimit3(side)) return true;
  return nearest > AiBaseRange() && ruleFlags.Has(OptionalRule::LineMovementRestriction);
}

bool AIMove::OrderAreaEngaged(const AiOrder& order, ItemKind minKind) {
  const Item* organization = order.organization;
  const HexArea& area = order.area;
  if (organization == nullptr || organization->Kind() < minKind || area.IsEmpty()) return false;
  for (int x = std::max(area.minX, 0); x <= std::min(area.maxX, grid.Width() - 1); ++x) {
    for (int y = std::max(area.minY, 0); y <= std::min(area.maxY, grid.Height() - 1); ++y) {
      if (HasFriendlyUnits(x, y) && HexHasEngagedUnit(x, y, organization) && !HexAllSkirmishers(x, y)) return true;
    }
  }
  return false;
}
