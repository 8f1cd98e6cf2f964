// The computer's plan for the phasing side: the objectives it weighs, the objectives of
// its own it marks for the length of the plan, and a prime order for every top-level
// organisation, queued to be passed down the organisations.
#include <algorithm>
#include <climits>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Fatigue.h"

namespace {

// What the planner writes into a hex for the enemy's headquarters, and for an enemy
// commander: less for each level further down the organisations.
constexpr int kHeadquartersValue = 1000;
constexpr int kCommanderValueStep = 200;
// The values of an own fort hex, and of a breached one the enemy stands on.
constexpr int kOwnFortValue = 3;
constexpr int kOccupiedBreachValue = 4;
// The values of a wall threatened by a ladder and by a siege tower.
constexpr int kLadderThreatValue = 1;
constexpr int kTowerThreatValue = 2;
constexpr int kPlannerPathMs = 150;

}  // namespace

bool Control::IsSiege() const { return GetPdtTable() != nullptr && GetPdtTable()->IsSiegeScenario(); }

bool Control::HuntsLeaders() const { return (aiFlags & kHuntEnemyLeaders) != 0; }

int Control::TargetSide(const AiObjectiveTarget& target) const { return Nations().NationSide(target.objective.holder); }

int Control::FortOf(HexCoor hex, bool& out) const {
  out = false;
  return grid.IsOnMap(hex.x, hex.y) ? FortIndex(hex.x, hex.y, out) : 0;
}

bool Control::IsOpenGateHex(HexCoor hex) const { return IsGateDestroyed(hex.x, hex.y); }

void Control::PlanSide() {
  const int side = turnState.side;
  if (!IsSide(side)) return;
  // The plan's path queries and the queue's share the solver's caches; the queue turns the
  // reset back on when it stops or ends.
  resetBeforeSolve = false;
  if (IsSiege()) {
    MarkOwnForts(side);
    MarkSiegeThreats(side);
  }
  FindEnemyCentre(side);
  if (HuntsLeaders() && grid.IsOnMap(enemyCentre.x, enemyCentre.y)) {
    MarkEnemyCommanders(side);
    if (const std::optional<HexCoor> hex = FreeObjectiveHexNear(enemyCentre)) {
      MarkObjective(*hex, kHeadquartersValue, headquartersNation_, kHeadquartersObjective);
    }
  }
  SummarizeSide(side);
  CollectObjectives();
  if (IsSiege()) SortObjectives();
  for (AiObjectiveTarget& target : objectiveTargets) AssessObjective(side, target);
  WeighEnemyObjectives(side);
  orderQueue.Clear();
  if (IsSiege() || HuntsLeaders()) ReserveOrders();
  for (const Item* item : orderOfBattle->Items()) {
    if (ItemSide(item) != side) continue;
    const AiOrder order = PrimeOrder(item);
    orderQueue.Append(order);
    LogOrders("Prime", order);
  }
  ClearTemporaryObjectives();
}

// The enemy's centre, and as its headquarters the nation of its highest organisation on
// the map that has strength, is not arriving and is not all ships (the last of equals).
void Control::FindEnemyCentre(int side) {
  const int enemy = OtherSide(side);
  enemyCentre = SummarizeSide(enemy);
  headquartersNation_ = -1;
  int highest = static_cast<int>(ItemKind::Level4) + 1;
  for (const AiOrgSummary& summary : orderLists.summaries.Summaries()) {
    const Item* organization = summary.organization;
    if (!organization || ItemSide(organization) != enemy || !IsOrganization(organization->Kind())) continue;
    if (summary.TotalStrength() == 0 || summary.marked || summary.allShips) continue;
    const int kind = static_cast<int>(organization->Kind());
    if (kind <= highest) {
      highest = kind;
      headquartersNation_ = organization->Nation();
    }
  }
}

void Control::MarkOwnForts(int side) {
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!IsFortHex(x, y)) continue;
      bool lost = false;
      const int fort = FortIndex(x, y, lost);
      if (fort == 0 || lost || !IsFortHeldBy(fort, side)) continue;
      int value = kOwnFortValue;
      // A breached hex is worth holding only once the enemy stands on its wall.
      if (ForcesStructures::IsBreachedFortHex(x, y)) {
        if (HexSide(x, y, 1) != OtherSide(side)) continue;
        value = kOccupiedBreachValue;
      }
      if (IsFreeObjectiveHex({x, y})) {
        MarkObjective({x, y}, value, fortGroups[fort - 1].holderNation, kOwnFortObjective);
      }
    }
  }
}

void Control::MarkSiegeThreats(int side) {
  const int enemy = OtherSide(side);
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != enemy) continue;
      HexCoor next;
      if (HasLadder(x, y) && grid.Neighbor(HexDirection(HexLadder(x, y).Bits()), x, y, next)) {
        MarkThreatenedWall(side, next, kLadderThreatValue);
      }
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        if (!IsSiegeTower(unit)) continue;
        const HexDirection facing = unit.FacingDirection();
        if (grid.Neighbor(facing, x, y, next) && MarkThreatenedWall(side, next, kTowerThreatValue)) continue;
        if (grid.Neighbor(facing.Clockwise(), x, y, next)) MarkThreatenedWall(side, next, kTowerThreatValue);
      }
    }
  }
}

bool Control::MarkThreatenedWall(int side, HexCoor hex, int value) {
  if (!IsBreachedWallOrTower(hex.x, hex.y)) return false;
  bool lost = false;
  const int fort = FortOf(hex, lost);
  if (fort == 0 || lost || !IsFortHeldBy(fort, side)) return false;
  if (!IsFreeObjectiveHex(hex)) return false;
  MarkObjective(hex, value, fortGroups[fort - 1].holderNation, kThreatenedWallObjective);
  return true;
}

// Each commander of a division or brigade gets a free hex of its own near its hex, so two
// in one hex mark two hexes.
void Control::MarkEnemyCommanders(int side) {
  const int enemy = OtherSide(side);
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != enemy) continue;
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        const Item* organization = unit.IsCommander() ? unit.Organization() : nullptr;
        if (!organization) continue;
        const int kind = static_cast<int>(organization->Kind());
        if (kind != static_cast<int>(ItemKind::Level3) && kind != static_cast<int>(ItemKind::Level4)) continue;
        if (const std::optional<HexCoor> hex = FreeObjectiveHexNear({x, y})) {
          MarkObjective(*hex, kHeadquartersValue - kCommanderValueStep * kind, organization->Nation(),
                        kCommanderObjective);
        }
      }
    }
  }
}

bool Control::IsFreeObjectiveHex(HexCoor hex) const {
  return grid.IsOnMap(hex.x, hex.y) && objectives.Contains(hex.x, hex.y) && objectives.At(hex.x, hex.y).value[0] == 0;
}

// The hex itself when its objective is worth nothing yet, else the first such neighbour
// clockwise from Up.
std::optional<HexCoor> Control::FreeObjectiveHexNear(HexCoor hex) const {
  if (!grid.IsOnMap(hex.x, hex.y)) return std::nullopt;
  if (IsFreeObjectiveHex(hex)) return hex;
  for (const HexCoor neighbour : grid.Neighbors(hex.x, hex.y)) {
    if (IsFreeObjectiveHex(neighbour)) return neighbour;
  }
  return std::nullopt;
}

// The hex's own objective is kept aside and put back when the plan ends.
void Control::MarkObjective(HexCoor hex, int value, int nation, int kind) {
  Objective& objective = objectives[hex.x][hex.y];
  markedObjectives_.push_back({hex, objective});
  objective.value = {value, value};
  objective.holder = nation;
  objective.kind = kind;
  objective.variant = false;
}

void Control::ClearTemporaryObjectives() {
  for (auto marked = markedObjectives_.rbegin(); marked != markedObjectives_.rend(); ++marked) {
    objectives[marked->hex.x][marked->hex.y] = marked->previous;
  }
  markedObjectives_.clear();
}

void Control::CollectObjectives() {
  objectiveTargets.Clear();
  if (objectives.Width() != grid.Width() || objectives.Height() != grid.Height()) return;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const Objective& objective = objectives.At(x, y);
      if (objective.value[0] <= 0) continue;
      AiObjectiveTarget target;
      target.objective = objective;
      target.hex = {x, y};
      objectiveTargets.Append(target);
    }
  }
}

bool Control::ObjectiveComesFirst(const AiObjectiveTarget& a, const AiObjectiveTarget& b) {
  const bool aFort = IsFortObjectiveKind(a.objective.kind);
  const bool bFort = IsFortObjectiveKind(b.objective.kind);
  if (aFort != bFort) return aFort;
  return a.objective.value[0] > b.objective.value[0];
}

void Control::SortObjectives() {
  std::vector<AiObjectiveTarget> sorted(objectiveTargets.begin(), objectiveTargets.end());
  std::stable_sort(sorted.begin(), sorted.end(), ObjectiveComesFirst);
  std::copy(sorted.begin(), sorted.end(), objectiveTargets.begin());
}

int Control::PlannerStrength(const MapUnit& unit) {
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || !unit.item || unit.item->IsUnarmed()) return 0;
  const int strength = unit.item->IsGun() ? unit.strength * kMenPerGunPiece : unit.strength;
  switch (Fatigue::FatigueLevel(unit)) {
    case 2:
      return strength / 3;
    case 1:
      return strength * 2 / 3;
    default:
      return unit.Has(kDisordered) ? strength * 2 / 3 : strength;
  }
}

int Control::HexStrengthBalance(int side, int x, int y, bool& leaderFound, bool cavalry) const {
  int balance = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.IsLeader()) leaderFound = true;
    if (KindOf(unit) != ItemKind::Unit || (IsMountedCavalry(unit) && !cavalry)) continue;
    balance += UnitSide(unit) == side ? PlannerStrength(unit) : -PlannerStrength(unit);
  }
  return balance;
}

// The strength around the target within the area distance cap, and whether the side not
// holding it can reach it: a leader of that side with a way there, or in a siege any hex
// of the target's fort when the target is a breach or an open gate.
void Control::AssessObjective(int side, AiObjectiveTarget& target) {
  const int range = AreaDistanceCap();
  const int holderSide = TargetSide(target);
  bool lost = false;
  const int fort = FortOf(target.hex, lost);
  const bool breach = IsSiege() && IsBreachedWallOrTower(target.hex.x, target.hex.y);
  const bool gate = IsSiege() && !breach && IsOpenGateHex(target.hex);
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  grid.ClampBox(target.hex.x, target.hex.y, range, minX, maxX, minY, maxY);
  int sum = 0;
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      const int groundSide = HexSide(x, y, 0);
      const int hexSide = groundSide != -1 ? groundSide : HexSide(x, y, 1);
      if (hexSide == -1 || HexDistance(x, y, target.hex.x, target.hex.y) > range) continue;
      bool leaderFound = false;
      sum += HexStrengthBalance(side, x, y, leaderFound, lost);
      if (target.contested) continue;
      bool hexLost = false;
      if (IsSiege() && (breach || gate) && fort != 0 && FortOf({x, y}, hexLost) == fort) {
        target.contested = true;
      } else if (hexSide != holderSide && leaderFound) {
        target.contested = CanReach({x, y}, target.hex, gate);
      }
    }
  }
  target.balance = sum + DefendersOnTheWay(side, target.hex, range);
}

// From the hex to the target, or for an open gate to its approach on the hex's side.
bool Control::CanReach(HexCoor from, HexCoor target, bool gate) {
  bool lost = false;
  const HexCoor to = gate ? GateApproach(target, FortOf(from, lost) != 0) : target;
  return grid.IsOnMap(to.x, to.y) && HasPathTo(from.x, from.y, to.x, to.y, kPlannerPathMs);
}

// The strength of the side's defenders bound for a destination near the hex that still
// stand farther away.
int Control::DefendersOnTheWay(int side, HexCoor hex, int range) const {
  const AiOrderLists::OrderList* orders = orderLists.SideList(side);
  if (!orders) return 0;
  int strength = 0;
  for (const AiOrder& order : *orders) {
    const HexCoor destination = order.destination;
    if (!grid.IsOnMap(destination.x, destination.y) || !IsDefendOrderType(order.type) || !order.organization) continue;
    if (HexDistance(destination.x, destination.y, hex.x, hex.y) > range || order.area.IsEmpty()) continue;
    for (int x = std::max(order.area.minX, 0); x <= std::min(order.area.maxX, grid.Width() - 1); ++x) {
      for (int y = std::max(order.area.minY, 0); y <= std::min(order.area.maxY, grid.Height() - 1); ++y) {
        if (!HasSideUnits(x, y, side) || HexDistance(x, y, hex.x, hex.y) <= range) continue;
        for (const MapUnit& unit : unitStacks.At(x, y)) {
          const bool ours = unit.item == order.organization || order.organization->IsAncestorOf(unit.item);
          if (ours && KindOf(unit) == ItemKind::Unit) strength += PlannerStrength(unit);
        }
      }
    }
  }
  return strength;
}

// Weight 1 where the balance is best for the planning side, 0 where it is worst.
void Control::WeighEnemyObjectives(int side) {
  const int enemy = OtherSide(side);
  int least = INT_MAX;
  int greatest = INT_MIN;
  for (const AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != enemy) continue;
    least = std::min(least, target.balance);
    greatest = std::max(greatest, target.balance);
  }
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != enemy) continue;
    target.weight = greatest == least ? 1.0
                                      : static_cast<double>(target.balance - least) /
                                            (static_cast<double>(greatest) - static_cast<double>(least));
  }
}

// Orders to be given afresh: in a siege those of forces led from a fort, and attacks led
// from outside one; when leaders are hunted, every attack.
void Control::ReserveOrders() {
  std::vector<const AiOrgSummary*> summaries;
  for (const AiOrgSummary& summary : orderLists.summaries.Summaries()) summaries.push_back(&summary);
  for (auto it = summaries.rbegin(); it != summaries.rend(); ++it) {
    const AiOrgSummary& summary = **it;
    if (!summary.organization || !IsOrganization(summary.organization->Kind())) continue;
    AiOrderLists::OrderNode* node = orderLists.FindOrder(summary.organization);
    if (!node || node->value.scriptValue != 0) continue;
    AiOrder& order = node->value;
    const bool attack = IsAttackOrderType(order.type);
    if (IsSiege() && grid.IsOnMap(summary.leaderHex.x, summary.leaderHex.y)) {
      bool lost = false;
      if (FortOf(summary.leaderHex, lost) != 0) {
        ResetOrder(order, "RES 1");
      } else if (attack) {
        ResetOrder(order, "RES 2");
      }
    } else if (attack && HuntsLeaders()) {
      ResetOrder(order, "RES A");
    }
  }
}

void Control::ResetOrder(AiOrder& order, const char* code) {
  order.SetOrder(kAiNoOrder, kNoHex, kAiReasonNone, 0);
  order.ClearPlanHexes();
  LogOrders(code, order);
}

int Control::DistanceToSide(HexCoor hex, int side) const {
  int nearest = INT_MAX;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) == side) nearest = std::min(nearest, HexDistance(x, y, hex.x, hex.y));
    }
  }
  return nearest;
}
