// The per-hex pass after the orders, and the actions of the same family that stay in place:
// leaving the map at an own exit, turning captured units and siege engines, and infantry
// without missiles making way at the top of its stack.
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr int kHexPassCapMessage = 8;

// One per-hex action of the pass, at the hex.
using HexPassAction = bool (*)(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes);

bool HexPassColumnOfMarch(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  bool emptied = false;
  return game.GetPdtTable()->HasMarchThresholds() && game.HexLeavesColumnOfMarch(hex.x, hex.y, movedHexes, emptied);
}

bool HexPassBlock(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  bool emptied = false;
  return game.ConsiderBlockInOpenGround(hex.x, hex.y, movedHexes, emptied);
}

bool HexPassFormation(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  bool stop = false;
  return game.FormationGate(hex.x, hex.y, movedHexes, stop);
}

bool HexPassClearRoad(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.ClearRoad(hex.x, hex.y, movedHexes);
}

bool HexPassUnlimber(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.UnlimberPass(hex.x, hex.y, movedHexes);
}

bool HexPassInfantryBack(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.InfantryToBack(hex.x, hex.y, movedHexes);
}

bool HexPassSkirmishersFront(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.SkirmishersToFront(hex.x, hex.y, movedHexes);
}

bool HexPassCapturedFace(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.FaceCapturedUnits(hex.x, hex.y, movedHexes);
}

bool HexPassSiegeFace(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.GetPdtTable()->IsSiegeScenario() && game.SiegeEnginesFace(hex.x, hex.y, movedHexes);
}

bool HexPassUnarmed(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.GetPdtTable()->IsSiegeScenario() && game.UnarmedWithdraw(hex.x, hex.y, movedHexes);
}

bool HexPassLeaders(AIMove& game, HexCoor hex, LinkedList<HexCoor>& movedHexes) {
  return game.LeaderPass(hex.x, hex.y, movedHexes);
}

// The actions in the order the pass tries them; the first that acts ends the call.
constexpr HexPassAction kHexPassActions[] = {
    HexPassColumnOfMarch, HexPassBlock,        HexPassFormation,        HexPassClearRoad,
    HexPassUnlimber,      HexPassInfantryBack, HexPassSkirmishersFront, HexPassCapturedFace,
    HexPassSiegeFace,     HexPassUnarmed,      HexPassLeaders,
};

// The units the selector picks in the hex turn toward the enemy; when any turned, the hex
// is listed and opportunity fire is tested.
bool HexPassFaceSelected(AIMove& game, HexCoor hex, void (AIMove::*select)(int, int, Selection&) const,
                         LinkedList<HexCoor>& movedHexes) {
  Selection selection;
  (game.*select)(hex.x, hex.y, selection);
  if (selection.IsEmpty() || !game.FaceEnemy(hex.x, hex.y, selection)) return false;
  movedHexes.Append(hex);
  game.TripFireAfterAction(hex.x, hex.y, selection);
  return true;
}

// A hash of what the per-hex actions look at and change in a stack: its units in order,
// with their facing, place and state bits.
std::size_t StackStateHash(const UnitStack& stack) {
  std::size_t hash = stack.Count();
  const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  for (const MapUnit& unit : stack) {
    mix(std::hash<const Item*>{}(unit.item));
    mix(static_cast<std::size_t>(unit.facing.Bits()));
    mix(static_cast<std::size_t>(unit.place.Bits()));
    mix(unit.state);
    mix(unit.state2);
  }
  return hash;
}

}  // namespace

bool AIMove::HexActionsPass(LinkedList<HexCoor>& movedHexes) {
  AiMoveState& state = moveState;
  for (; scanHex.IsSet(); NextMapHex()) {
    const HexCoor hex = scanHex;
    if (!grid.IsOnMap(hex.x, hex.y) || !HasFriendlyUnits(hex.x, hex.y)) continue;
    if (state.hexPassActions >= state.hexPassActionCap) {
      // The actions keep acting without end: the pass ends here rather than never.
      Log(LogDestination::AiLog, false, LogKind::Warning, kHexPassCapMessage, FWN_HERE,
          "%s: Turn [%d] Side [%s] the per-hex pass ended after %d actions, the most one pass may take",
          "AIMove::HexActionsPass", turnState.turn, SideName(turnState.side), state.hexPassActions);
      break;
    }
    // The hex is offered every action each call, as the ground may have changed; an action
    // that already acted here on the very same stack is not offered it again, so actions
    // that bring the stack back to where it was (skirmishers sent to the front and back again)
    // cannot run forever, while an action that changed the stack may act on what it left.
    const std::size_t stack = StackStateHash(unitStacks.At(hex.x, hex.y));
    for (int action = 0; action < static_cast<int>(std::size(kHexPassActions)); ++action) {
      const HexPassMark mark{hex, action, stack};
      if (state.hexPassMarks.contains(mark)) continue;
      state.stepText = CharString();
      if (!kHexPassActions[action](*this, hex, movedHexes)) continue;
      state.hexPassMarks.insert(mark);
      ++state.hexPassActions;
      return true;
    }
  }
  state.hexPassMarks.clear();
  state.hexPassActions = 0;
  return false;
}

// At night only the scenario's scripted orders march.
bool AIMove::OrderMayMove(const AiOrder& order) const { return order.scriptValue != 0 || !IsNight(); }

bool AIMove::RemoveAtOwnExit(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const Objective& objective = objectives.At(hex.x, hex.y);
  const Item* item = unit->value.item;
  if (item == nullptr || objective.kind != kExitObjective || objective.holder != item->Nation()) return false;
  const std::string name = unit->value.DisplayName().str();
  const int position[] = {unitStacks.At(hex.x, hex.y).IndexOf(unit)};
  if (position[0] == 0 || !DoRemoveUnits(hex.x, hex.y, position)) return false;
  movedHexes.Append(hex);
  if (!CanSeeHex(hex.x, hex.y)) {
    moveState.stepText = "Movement at unknown location";
    return true;
  }
  std::string text = "Removing units from map" + HexLocationText(hex.x, hex.y).str() + "\n";
  if (!IsAutomaticWithFow(turnState.side)) text += "    " + name + "\n";
  moveState.stepText = text.c_str();
  return true;
}

bool AIMove::FaceCapturedUnits(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y) || HexStrength(x, y, false) == 0) return false;
  return HexPassFaceSelected(*this, HexCoor(x, y), &AIMove::SelectCapturedUnits, movedHexes);
}

bool AIMove::InfantryToBack(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y)) return false;
  const UnitStack& stack = unitStacks.At(x, y);
  const UnitNode* top = stack.Head();
  if (top == nullptr) return false;
  const MapUnit& unit = top->value;
  if (!IsInfantry(unit) || unit.Has(kRouted) || !HasNoRangedLoad(unit) || !HexHasRangedUnit(x, y)) return false;
  const int first[] = {1};
  DescribeMove(x, y, first);
  if (TryUnitsToBottom(x, y, first).Length() != 0) return false;
  const int last[] = {stack.Count()};
  DescribeStackPlace(x, y, last, CharString(), false);
  movedHexes.Append(HexCoor(x, y));
  return true;
}

bool AIMove::SiegeEnginesFace(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y) || (!HasSiegeTower(x, y) && !HexHasWeaponTypeN(x, y))) return false;
  return HexPassFaceSelected(*this, HexCoor(x, y), &AIMove::SelectSiegeEngines, movedHexes);
}
