// The lone moves of the strategic move: a leader ordered on its own, and an organisation
// without a leader moving one unit at a time; and the enemy distances at which they stop.
#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A lone unit's stand-offs: a ship's, and what mounted cavalry keeps more than the base range.
constexpr int kShipStandoff = 2;
constexpr int kMountedStandoffMargin = 3;
// A lone unit that closes in stops next to the enemy, as do siege troops.
constexpr int kCloseStandoff = 1;
// Within these enemy distances a siege engine, and an assault unit, begins the siege assault.
constexpr int kEngineAssaultDistance = 6;
constexpr int kAssaultUnitDistance = 8;

// The 1-based position of the unit with the item in the stack; 0 when none is there.
int LonePositionOfItem(const UnitStack& stack, const Item* item) {
  if (item == nullptr) return 0;
  int position = 0;
  for (const MapUnit& unit : stack) {
    ++position;
    if (unit.item == item) return position;
  }
  return 0;
}

// What a lone unit is for the siege assault; neither outside a siege.
struct LoneSiegeRole {
  bool engine = false;   // a siege tower or a type "N" engine
  bool assault = false;  // a ladder carrier or engineers
};

LoneSiegeRole LoneSiegeRoleOf(const AIMove& game, const MapUnit& unit) {
  if (!game.GetPdtTable()->IsSiegeScenario()) return {};
  return {game.IsSiegeTower(unit) || Count::IsWeaponTypeN(unit),
          unit.Has(kHasLadder) || (unit.item != nullptr && unit.item->IsEngineer())};
}

// A lone unit close to the enemy begins the siege assault when its organisation can take a
// fort and stands near the target, or when it is itself a siege engine or assault unit near
// the enemy.
bool LoneUnitBeginsAssault(AIMove& game, const Item* organization, const LoneSiegeRole& role, int enemy) {
  const HexCoor target = game.moveState.targetHex;
  if (organization != nullptr && target.IsSet()) {
    const AiOrgSummary& summary = game.orderLists.summaries.Get(organization);
    const HexCoor centroid = summary.Centroid();
    if (centroid.IsSet() && summary.siegeCapable &&
        HexDistance(centroid.x, centroid.y, target.x, target.y) <= game.AreaDistanceCap()) {
      return true;
    }
  }
  return (role.engine && enemy < kEngineAssaultDistance) || (role.assault && enemy <= kAssaultUnitDistance);
}

// Unit u of hex h moves alone: by path while the enemy is far, else it advances on the target.
bool LoneUnitAct(AIMove& game, UnitNode* node, HexCoor hex, AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  if (!game.grid.IsOnMap(hex.x, hex.y)) return false;
  const UnitStack& stack = game.unitStacks.At(hex.x, hex.y);
  const int position = stack.IndexOf(node);
  if (position == 0) return false;
  Selection selection{position};
  const MapUnit& unit = node->value;
  const Item* organization = unit.Organization();
  const int enemy = game.EnemyDistance(hex.x, hex.y);
  const LoneSiegeRole role = LoneSiegeRoleOf(game, unit);
  const int side = game.turnState.side;
  HexCoor& target = game.moveState.targetHex;
  if (unit.IsShip() || enemy > game.AiDistanceLimit1(side)) {
    const int standoff = role.engine || role.assault ? kCloseStandoff : game.UnitStandoff(unit);
    if (enemy > game.AiDistanceLimit3(side)) {
      return game.MarchAlongPath(hex.x, hex.y, target, selection, organization, standoff, movedHexes);
    }
    const bool weakened = (order.flags & kAiOrderWeakened) != 0;
    return game.MoveAlongPath(hex.x, hex.y, target, selection, weakened, standoff, movedHexes, false);
  }
  const bool formed = game.MayMarch(hex.x, hex.y, order);
  if (LoneUnitBeginsAssault(game, organization, role, enemy)) game.aiFlags |= kSiegeAssaultBegun;
  int standoff = kCloseStandoff;
  if (!role.engine && game.AnySelectedArtillery(hex.x, hex.y, selection)) {
    standoff = game.FireReach(unit, false);
  }
  if (game.grid.IsWater(hex.x, hex.y) && game.HexHasEmbarkedUnit(hex.x, hex.y) && !game.HexHasBridge(hex.x, hex.y, 0)) {
    game.AddLeadersToSelection(hex.x, hex.y, organization, selection, true, true, false);
  }
  return game.AdvanceAlongPath(hex.x, hex.y, selection, standoff, std::numeric_limits<int>::max(), order, formed,
                               movedHexes, false);
}

}  // namespace

bool AIMove::LoneLeaderMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  const Item* leader = order.leader.item != nullptr ? order.leader.item : order.organization;
  const int position = LonePositionOfItem(stack, leader);
  if (position == 0) return false;
  const int standoff = moveState.loneUnitOrder ? kCloseStandoff : LeaderStandoff(stack.At(position)->value);
  Selection selection{position};
  HexCoor destination = moveState.destinationHex;
  return MoveAlongPath(hex.x, hex.y, destination, selection, false, standoff, movedHexes, false);
}

bool AIMove::LoneUnitMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  HexCoor& target = moveState.targetHex;
  const HexCoor destination = moveState.destinationHex;
  if (!grid.IsOnMap(target.x, target.y) ||
      (target != destination && EnemyDistance(target.x, target.y) <= AiBaseRange())) {
    target = destination;
  }
  const bool unitOrder = order.organization != nullptr && order.organization->Kind() == ItemKind::Unit;
  for (bool first = true; scanHex.IsSet(); NextAreaHex(), first = false) {
    const HexCoor hex = scanHex;
    if (unitOrder) {
      if (!grid.IsOnMap(hex.x, hex.y)) continue;
      UnitStack& stack = unitStacks[hex.x][hex.y];
      const int position = LonePositionOfItem(stack, order.organization);
      if (position != 0) return LoneUnitAct(*this, stack.At(position), hex, order, movedHexes);
    } else if (first) {
      HexCoor at;
      UnitNode* node = PickUnitToMarch(order, destination, at, true, false, false);
      if (node != nullptr) return LoneUnitAct(*this, node, at, order, movedHexes);
    }
  }
  return false;
}

// A leader keeps twice the base range from the enemy, more when its command reaches
// farther, but never more than the proximity range or three times the base range.
int AIMove::LeaderStandoff(const MapUnit& unit) {
  const int base = AiBaseRange();
  const int range = CommandRange(unit, true);
  if (range <= 2 * base) return 2 * base;
  return std::min({range, ProximityRange(), 3 * base});
}

int AIMove::UnitStandoff(const MapUnit& unit) {
  if (moveState.loneUnitOrder) return kCloseStandoff;
  if (unit.IsShip()) return kShipStandoff;
  if (IsGun(unit)) return FireReach(unit, false);
  const int base = AiBaseRange();
  if (IsMountedCavalry(unit)) return base + kMountedStandoffMargin;
  if (unit.item != nullptr && unit.item->IsUnarmed()) return base + kUnarmedStandoffMargin;
  return base;
}
