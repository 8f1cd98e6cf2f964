// The computer's movement step: one action a call, reinforcements first, then the orders'
// strategic and tactical moves, then the per-hex pass over the map.
#include <string>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The log level from which the movement step writes its actions to "ai.log".
constexpr int kMoveLogLevel = 5;
constexpr int kMoveLogMessage = 5;
// The item kinds above this one are single leaders, units, wagons and ships.
constexpr ItemKind kLastOrganizationKind = ItemKind::Level4;

}  // namespace

// Each call returns at its first action and the next call picks up from currentOrder and
// moveState, so an order is tried again, strategic move first, until neither its strategic move
// nor its tactical pass finds anything. Once currentOrder is null, later calls go straight to the
// hex pass.
CharString AIMove::MoveAI(LinkedList<HexCoor>& movedHexes) {
  ClearUndo();  // moves made by the computer cannot be taken back
  movedHexes.Clear();
  AiMoveState& state = moveState;
  // The flag survives a successful placement, so the next call tries another group; the first call
  // that places none clears it and goes on to the orders.
  if (state.placeReinforcements) {
    if (PlaceReinforcements(movedHexes)) return state.stepText;
    state.placeReinforcements = false;
  }
  while (currentOrder != nullptr) {
    AiOrder& order = currentOrder->value;
    const Item* organization = order.organization;
    state.loneUnitOrder =
        order.scriptValue != 0 && organization != nullptr && organization->Kind() > kLastOrganizationKind;
    // A coordinate of -1 rules out only the strategic move; the tactical pass below still runs for
    // such an order.
    const bool mayMoveOn = order.type != kAiNoOrder && order.destination.x != -1 && order.destination.y != -1;
    if (mayMoveOn && OrderMayMove(order) && StrategicMove(order, movedHexes)) {
      LogStep(&order);
      return state.stepText;  // the same order stays current: its strategic move goes on
    }
    if (state.recomputeOrderArea) {
      RecomputeOrderArea(order, turnState.side);
      state.recomputeOrderArea = false;
    }
    // The strategic move may have left scanHex anywhere in the area, or unset, so the tactical
    // pass starts from a fresh scan.
    StartAreaScan();
    if (TacticalPass(order, movedHexes)) {
      LogStep(&order);
      return state.stepText;
    }
    state.StartOrder();
    currentOrder = currentOrder->next;
    // A tactical pass without result runs until scanHex is unset, and StrategicMove gives up on an
    // unset scanHex, so the next order needs a new scan.
    StartAreaScan();
  }
  // The hex pass belongs to no order, so the last order's value must not carry over into it.
  state.loneUnitOrder = false;
  state.OpenPasses();
  StartMapScan();
  if (IsNight() || !HexActionsPass(movedHexes)) {
    // The phase is over: currentOrder goes back to the head of the side's list for the next round.
    // IsSide guards the array index.
    currentOrder = IsSide(turnState.side) ? orderLists.orders[turnState.side].Head() : nullptr;
    StartAreaScan();
    return {};
  }
  LogStep(nullptr);
  return state.stepText;
}

void AIMove::LogStep(const AiOrder* order) const {
  if (_loglevel < kMoveLogLevel || moveState.stepText.Length() == 0) return;
  const std::string text = StepLogText(moveState.stepText);
  const char* function = "AIMove::MoveAI";
  const char* side = SideName(turnState.side);
  // This is the effective destination, which may have been pulled in from the order's own.
  const HexCoor destination = moveState.destinationHex;
  if (order != nullptr) {
    const char* organization = order->organization != nullptr ? order->organization->Name().c_str() : "";
    Log(LogDestination::AiLog, false, LogKind::Info, kMoveLogMessage, FWN_HERE,
        "%s: Turn [%d] Side [%s] Org [%s] Dest [%d,%d] Desc [%s]", function, turnState.turn, side, organization,
        destination.x, destination.y, text.c_str());
  } else {
    Log(LogDestination::AiLog, false, LogKind::Info, kMoveLogMessage, FWN_HERE,
        "%s: Turn [%d] Side [%s] Dest [%d,%d] Desc [%s]", function, turnState.turn, side, destination.x, destination.y,
        text.c_str());
  }
}

bool AIMove::PlaceReinforcements(LinkedList<HexCoor>& movedHexes) {
  if (!IsSide(turnState.side)) return false;
  LinkedList<UnitGroup>& arrived = ArrivedList(turnState.side);
  for (LinkedList<UnitGroup>::Node* group = arrived.Head(); group != nullptr; group = group->next) {
    // Returning at once matters, because a placed group has been removed from the list and its
    // next link must not be followed. Groups that cannot be placed stay in the list for a later
    // try.
    if (PlaceArrivedGroup(group, movedHexes)) return true;
  }
  return false;
}

bool AIMove::PlaceArrivedGroup(LinkedList<UnitGroup>::Node* group, LinkedList<HexCoor>& movedHexes) {
  if (!DoPlaceUnit(group->value, movedHexes)) return false;
  DescribePlacement(group->value);
  // The hex is copied and the text built before Remove, since the group is not to be touched
  // afterwards.
  const HexCoor hex = group->value.hex;
  movedHexes.Append(hex);
  ArrivedList(turnState.side).Remove(group);
  CheckTripFire(hex.x, hex.y);  // a fire it leaves pending is the step loop's to resolve
  return true;
}

void AIMove::DescribePlacement(const UnitGroup& group) {
  const HexCoor hex = group.hex;
  if (!CanSeeHex(hex.x, hex.y)) {
    moveState.stepText = kHiddenMoveText;
    return;
  }
  std::string text = "Placing reinforcements" + HexLocationText(hex.x, hex.y).str() + "\n";
  // Three units give the first one's name followed by ", ...", a single unit just its name.
  if (!IsAutomaticWithFow(turnState.side) && !group.units.IsEmpty()) {
    text += "    " + group.units.Head()->value.DisplayName().str();
    if (group.units.Count() > 1) text += ", ...";
  }
  moveState.stepText = text.c_str();
}

bool AIMove::TacticalPass(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  // Set anew on every pass, because skirmisher moves shift screenHex to where a detachment ended.
  moveState.screenHex = moveState.destinationHex.IsSet() ? moveState.destinationHex : order.destination;
  for (; scanHex.IsSet(); NextAreaHex()) {
    if (TacticalHex(order, movedHexes)) return true;
  }
  return false;
}

bool AIMove::TacticalHex(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || !HasFriendlyUnits(hex.x, hex.y)) return false;
  for (UnitNode* node = unitStacks.At(hex.x, hex.y).Head(); node != nullptr; node = node->next) {
    const MapUnit& unit = node->value;
    if (unit.Has(kFixed)) continue;
    // The second test admits a unit that is itself the order's organisation.
    if (unit.Organization() != order.organization && unit.item != order.organization) continue;
    if (unit.movementUsed >= GetPdtTable()->MovementAllowance(unit, false)) continue;
    // The withdrawal is tried only when UnitAction did nothing. The walk ends with the first
    // action, as a move can take the node out of this stack.
    if (UnitAction(node, order, movedHexes) || RoutedWithdrawal(node, movedHexes)) return true;
  }
  return false;
}
