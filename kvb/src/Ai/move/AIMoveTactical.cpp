// Tactical actions of one unit of the order being worked on: the chain they are tried in,
// the leaders' own moves, objectives taken in passing, routed units pulling back and the
// cavalry of one hex charging together.
#include <vector>

#include "common/addons/StartupValues.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/records/AiOrgSummary.h"
#include "kvb/src/Ai/move/UnitActionChain.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Fatigue.h"

namespace {

// The centre of an organisation as its units, not its leaders, stand.
constexpr int kTacticalCentreOfUnits = 0;
// A charger this tired or more stays out of the strength of its hex's charge.
constexpr int kTiredChargeFatigue = 2;

}  // namespace

// The order of the chain is its priority, because UnitAction stops at the first step that returns
// true; moving an entry changes which action wins. By night, outside a siege scenario and the
// siege variant, with an order that may move, the chain has seven steps: the three fixed ones,
// then FaceEnemyAction, WagonMove, ShipMove and StopBreastworks.
std::vector<UnitActionStep> UnitActionChain(const UnitActionConditions& conditions) {
  std::vector<UnitActionStep> chain = {
      {"LeaderAction", &AIMove::LeaderAction},
      {"RemoveAtOwnExit", &AIMove::RemoveAtOwnExit},
      {"TakeObjective", &AIMove::TakeObjective},
  };
  if (conditions.siegeScenario) {
    chain.push_back({"DeployLadder", &AIMove::DeployLadder});
    chain.push_back({"EnterFortInterior", &AIMove::EnterFortInterior});
    chain.push_back({"MoveOntoBreach", &AIMove::MoveOntoBreach});
  }
  // By night units hold their formations and places.
  if (!conditions.night) {
    chain.push_back({"LeaveColumnOfMarchNearEnemy", &AIMove::LeaveColumnOfMarchNearEnemy});
    chain.push_back({"WithdrawCavalryNearEnemy", &AIMove::WithdrawCavalryNearEnemy});
    chain.push_back({"MoveArtilleryToPosition", &AIMove::MoveArtilleryToPosition});
    chain.push_back({"CoverGuns", &AIMove::CoverGuns});
    chain.push_back({"DeployOnContact", &AIMove::DeployOnContact});
    chain.push_back({"SkirmisherAdvance", &AIMove::SkirmisherAdvance});
  }
  chain.push_back({"FaceEnemyAction", &AIMove::FaceEnemyAction});
  if (conditions.orderMayMove) chain.push_back({"WagonMove", &AIMove::WagonMove});
  chain.push_back({"ShipMove", &AIMove::ShipMove});
  chain.push_back({"StopBreastworks", &AIMove::StopBreastworks});
  // The siege variant is tested apart from the siege scenario above: either can hold without the
  // other, so SapperAction may be present without the ladder and breach steps.
  if (conditions.siegeVariant) chain.push_back({"SapperAction", &AIMove::SapperAction});
  return chain;
}

// The steps take no coordinates and read scanHex instead, so scanHex must be the unit's own hex
// before this is called. False means that no step acted.
bool AIMove::UnitAction(UnitNode* unit, AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  if (unit == nullptr || !grid.IsOnMap(scanHex.x, scanHex.y)) return false;
  UnitActionConditions conditions;
  conditions.siegeScenario = GetPdtTable()->IsSiegeScenario();
  conditions.night = IsNight();
  conditions.orderMayMove = OrderMayMove(order);
  conditions.siegeVariant = engineVariant == kSiegeEngineVariant;
  for (const UnitActionStep& step : UnitActionChain(conditions)) {
    if ((this->*step.action)(unit, movedHexes)) return true;
  }
  return false;
}

// Tries in turn the way down from a garrison's wall, the centre of the organisation, rejoining,
// and a withdrawal from the enemy. A move that fails falls through to the next choice, and false
// leaves the unit to the rest of the chain.
bool AIMove::LeaderAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y) || moveState.loneUnitOrder) return false;
  const MapUnit& leader = unit->value;
  const Item* organization = leader.Organization();
  if (KindOf(leader) != ItemKind::Leader || leader.Has(kFixed) || organization == nullptr) return false;
  const int side = UnitSide(leader);
  const bool onWall = leader.Has(kOnWall);
  bool fortLost = false;
  const int fort = FortIndex(hex.x, hex.y, fortLost);
  // FortIndex gives 0 outside a fort and sets fortLost as a side result, so this line must follow
  // the call.
  const bool heldFort = fort != 0 && !fortLost;
  if (heldFort && IsFortHeldBy(fort, side) && onWall) {
    // A leader of a garrison not manning the walls goes down to its troops.
    const AiOrgSummary& summary = orderLists.summaries.Get(organization);
    const HexCoor centroid = summary.Centroid();
    if (centroid.IsSet() && !summary.allGuns && !summary.IsMostlyOnWall() &&
        MoveLeaderTo(unit, hex.x, hex.y, centroid.x, centroid.y, movedHexes)) {
      return true;
    }
  }
  // A leader who neither should rejoin nor is isolated stays where he is, even with the enemy
  // inside his standoff distance.
  if (!LeaderShouldRejoin(unit, hex.x, hex.y) && !LeaderIsolated(unit, hex.x, hex.y)) return false;
  const int standoff = LeaderStandoff(leader);
  if (organization->Kind() <= ItemKind::Level2 && !leader.Has(kAiMark)) {
    const HexCoor centre = OrganizationCentre(hex.x, hex.y, standoff, side, organization, kTacticalCentreOfUnits);
    // The centre is refused if it is the leader's own hex or lies nearer to the enemy than the
    // standoff: with a standoff of 3, a centre 2 hexes from the enemy is passed over and rejoining
    // is tried instead.
    if (centre.IsSet() && centre != hex && EnemyDistance(centre.x, centre.y) >= standoff &&
        MoveLeaderTo(unit, hex.x, hex.y, centre.x, centre.y, movedHexes)) {
      return true;
    }
  }
  if (!onWall && LeaderRejoin(unit, hex.x, hex.y, movedHexes)) return true;
  // Withdrawal is the last resort, for a leader outside a held fort with the enemy strictly nearer
  // than the standoff; at exactly that distance he stays.
  if (heldFort || EnemyDistance(hex.x, hex.y) >= standoff) return false;
  Selection alone = LoneSelection(unit);
  return WithdrawStack(hex.x, hex.y, alone, standoff, true, movedHexes).Length() > 0;
}

// Tries the neighbours in direction order from Up and takes the first qualifying one that MoveStep
// lets the unit enter, without comparing objectives. A refused step only moves the search on to
// the next neighbour.
bool AIMove::TakeObjective(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& taker = unit->value;
  if (KindOf(taker) != ItemKind::Unit || taker.Has(kRouted) || taker.Has(kFixed)) return false;
  bool fortLost = false;
  const bool inFort = FortIndex(hex.x, hex.y, fortLost) != 0;
  // A unit on a wall leaves it for an objective only when it stands in a fort that has been lost.
  if (taker.Has(kOnWall) && !(inFort && fortLost)) return false;
  // A detached unit that may not melee takes only a gate of its own side from outside a fort.
  const bool anyNeighbour = !taker.Has(kDetached) || !ruleFlags.Has(OptionalRule::NoDetachedMelee) ||
                            (IsCavalry(taker) && titleSwitches.detachedMeleeInfantryOnly);
  const int side = UnitSide(taker);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor n;
    if (!grid.Neighbor(direction, hex.x, hex.y, n)) continue;
    const int holderSide = Nations().NationSide(objectives.At(n.x, n.y).holder);
    const bool qualifies = anyNeighbour ? holderSide == OtherSide(side)
                                        : !inFort && IsFortGate(n.x, n.y) && holderSide == side;
    if (!qualifies) continue;
    Selection selection = LoneSelection(unit);
    // The move is described before MoveStep, while the selection still refers to places in the
    // starting hex.
    DescribeMove(hex.x, hex.y, selection);
    if (!MoveStep(hex.x, hex.y, n.x, n.y, selection)) continue;
    ArriveFromStep(hex, n, selection, movedHexes);
    return true;
  }
  return false;
}

// Places in a stack count from 1 at the top. The result holds a place, not the unit, so it must be
// built from the current stack in scanHex, before the unit moves.
Selection AIMove::LoneSelection(const UnitNode* unit) const {
  return Selection{unitStacks.At(scanHex.x, scanHex.y).IndexOf(unit)};
}

// Call this only after a successful MoveStep, since the selection is used here with the
// destination hex. Its emptiness is read last, after the fire and the order update have been
// handled, so the description reflects what they left in it.
void AIMove::ArriveFromStep(HexCoor from, HexCoor to, Selection& selection, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Append(from);
  movedHexes.Append(to);
  TripFireOnSelection(to, selection);
  AddArrivalToOrders(to, selection, false);
  DescribeDestination(to.x, to.y, selection.IsEmpty());
}

bool AIMove::RoutedWithdrawal(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y) || !unit->value.Has(kRouted)) return false;
  if (EnemyDistance(hex.x, hex.y) > AiBaseRange()) return false;
  const Item* organization = unit->value.Organization();
  const bool leadersToo = HexLacksFormedUnits(hex.x, hex.y);
  Selection selection;
  int position = 0;
  // The whole routed group of the same organisation goes together, not just the unit passed in.
  // Units that have already used movement stay behind, and leaders of any organisation go along
  // when the hex lacks formed units. The position rises before the tests so that it matches the
  // stack's count from 1.
  for (const MapUnit& other : unitStacks.At(hex.x, hex.y)) {
    ++position;
    const bool routed = other.Has(kRouted) && other.Organization() == organization && other.movementUsed == 0;
    if (routed || (leadersToo && other.IsLeader())) selection.Add(position);
  }
  if (selection.IsEmpty()) return false;
  return WithdrawStack(hex.x, hex.y, selection, AiBaseRange(), false, movedHexes).Length() > 0;
}

// Collects the chargers of the scanned hex and hands them over as one charge. Only mounted cavalry
// eligible under the order, unmoved, not disordered and able to attack is asked for a target.
bool AIMove::ChargeSelection(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const int stackCount = unitStacks.At(hex.x, hex.y).Count();
  HexDirection chargeFacing = HexDirection::None;
  Selection chargers;
  HexCoor target = kNoHex;
  for (int position = 1; position <= stackCount; ++position) {
    const UnitNode* node = UnitAt(hex.x, hex.y, position);
    if (node == nullptr) continue;
    const MapUnit& unit = node->value;
    const HexDirection facing = unit.FacingDirection();
    // The chargers of one hex ride out together, all of one facing.
    if (chargeFacing.IsValid() && facing != chargeFacing) continue;
    if (!IsMountedCavalry(unit) || !IsEligibleUnit(order.organization, unit, true) || unit.Has(kDisordered) ||
        !CanUnitAttack(unit)) {
      continue;
    }
    LinkedList<HexCoor> path;
    const HexCoor found = ChargeTarget(hex.x, hex.y, ChargeStrength(hex.x, hex.y, facing), unit, order, path);
    // The common facing is fixed only once a unit has found a target. If the first unit finds none
    // and the second, facing another way, does, the second sets the facing and later units must
    // share it.
    if (!found.IsSet()) continue;
    chargers.Add(position);
    target = found;
    chargeFacing = facing;
  }
  // Target and chargers are set together, so an unset target also means an empty selection.
  if (!target.IsSet()) return false;
  return CarryOutCharge(hex.x, hex.y, chargers, target, movedHexes);
}

// Sums the strength that ChargeSelection passes to ChargeTarget for one facing. Units of 200 and
// 150 with fatigue below the limit give 350; a third of 100 at fatigue level 2 adds nothing.
// Organisation is not tested, so cavalry outside the order's organisation counts too.
int AIMove::ChargeStrength(int x, int y, HexDirection facing) {
  if (!grid.IsOnMap(x, y)) return 0;
  int strength = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (!IsMountedCavalry(unit) || unit.FacingDirection() != facing || unit.Has(kDisordered) ||
        unit.movementUsed != 0 || Fatigue::FatigueLevel(unit) >= kTiredChargeFatigue) {
      continue;
    }
    strength += unit.strength;
  }
  return strength;
}
