/*
 * Runs a computer side's phase as a small state machine: a choosing step picks a fire or melee and
 * the following step carries it out, while a move is done within its choosing step. The current
 * chooser is kept as long as it finds actions and gives way to the next when its text comes back
 * empty. A fire carried out leaves its hex behind, and the next choosing step first resolves the
 * opportunity fire drawn there. The cap is tested only before a new choice.
 */
#include "kvb/src/Ai/turn/ComputerTurn.h"

#include <span>
#include <utility>
#include <vector>

#include "kvb/src/Ai/turn/ActionCapLog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"

namespace {

constexpr const char* kFinishedText = "A/I processing completed";
// How far the firers that may fire and move step back from the enemy after a fire.
constexpr int kWithdrawalDistance = 2;
constexpr int kMountedWithdrawalDistance = 4;

ComputerStep NewStep(ComputerStep::Kind kind, ComputerChooser chooser) {
  ComputerStep step;
  step.kind = kind;
  step.chooser = chooser;
  return step;
}

}  // namespace

// The phase matters only when phases are separate or a melee phase exists; in plain turns the
// start is opening fire whatever the phase.
ComputerChooser FirstChooser(int phase, OptionalRules rules) {
  switch (TurnModeOf(rules)) {
    case TurnMode::Phases:
      if (phase == kMovementPhase) return ComputerChooser::Movement;
      return phase == kMeleePhase ? ComputerChooser::Melee : ComputerChooser::Fire;
    case TurnMode::TurnsWithMeleePhase:
      return phase == kMeleePhase ? ComputerChooser::Melee : ComputerChooser::OpeningFire;
    case TurnMode::Turns: break;
  }
  return ComputerChooser::OpeningFire;
}

// The chooser stays unchanged when the answer is false. A melee phase starts with the last
// chooser, so it ends once no melee is found.
bool NextChooser(ComputerChooser& chooser, OptionalRules rules) {
  if (TurnModeOf(rules) == TurnMode::Phases) return false;
  switch (chooser) {
    case ComputerChooser::OpeningFire: chooser = ComputerChooser::Movement; return true;
    case ComputerChooser::Movement: chooser = ComputerChooser::Fire; return true;
    case ComputerChooser::Fire: chooser = ComputerChooser::Melee; return true;
    case ComputerChooser::Melee: break;
  }
  return false;
}

// The movement phase gets the member fireShow_, since the parameter has been moved from by then;
// this relies on fireShow_ being declared before movePhase_.
ComputerTurn::ComputerTurn(Control& game, TripFireShow fireShow, int actionCap)
    : game_(game),
      fireShow_(std::move(fireShow)),
      actionCap_(actionCap),
      movePhase_(game, fireShow_, actionCap),
      chooser_(FirstChooser(game.turnState.phase, game.ruleFlags)) {}

ComputerStep ComputerTurn::Step() {
  switch (stage_) {
    case Stage::Choose: return Choose();
    case Stage::CarryOut: return CarryOut();
    case Stage::Finished: break;
  }
  return Finish();
}

ComputerStep ComputerTurn::Choose() {
  // Clearing the hex while reading it makes one fire draw its opportunity fire once; the default
  // hex is off the map, so FireAtHex ignores it.
  FireAtHex(std::exchange(firedFrom_, HexCoor()));
  movePhase_.WorkOrderQueue();
  if (AtCap()) return Finish();
  ComputerStep step;
  while (true) {
    // A fresh step on each pass keeps whatever an empty-handed chooser filled in out of the
    // result.
    step = NewStep(ComputerStep::Kind::Chosen, chooser_);
    RunChooser(step);
    if (step.text.Length() != 0) break;
    if (!NextChooser(chooser_, game_.ruleFlags)) return Finish();
  }
  ++actions_;
  // A move is already made, so the stage stays at choosing and the next step asks for another
  // move.
  if (chooser_ != ComputerChooser::Movement) {
    stage_ = Stage::CarryOut;
    chosen_ = step;
  }
  return step;
}

void ComputerTurn::RunChooser(ComputerStep& step) {
  switch (step.chooser) {
    case ComputerChooser::Movement: step.text = movePhase_.Step(step.path); return;
    case ComputerChooser::Fire:
    case ComputerChooser::OpeningFire:
      step.text =
          game_.ChooseFire(step.hex, step.target, step.firingPosition, step.chooser == ComputerChooser::OpeningFire);
      return;
    case ComputerChooser::Melee:
      step.text = game_.ChooseMelee(step.target);
      step.hex = step.target;
      return;
  }
}

ComputerStep ComputerTurn::CarryOut() {
  ComputerStep step = NewStep(ComputerStep::Kind::CarriedOut, chooser_);
  if (chooser_ == ComputerChooser::Melee) {
    CarryOutMelee(step);
  } else {
    CarryOutFire(step);
  }
  stage_ = Stage::Choose;
  return step;
}

void ComputerTurn::CarryOutFire(ComputerStep& step) {
  const int phase = game_.turnState.phase;
  step.text = game_.ExecuteFire(step.hex, step.target, step.supplyLines);
  // ExecuteFire is not handed the firing position, so it comes from the remembered choice.
  step.firingPosition = chosen_.firingPosition;
  if (game_.IsAutomaticWithFow(game_.turnState.side)) step.supplyLines = CharString();
  // Before the next choice the units that fired may draw opportunity fire.
  firedFrom_ = step.hex;
  if (WithdrawsAfterFire(phase)) Withdraw(step);
}

bool ComputerTurn::WithdrawsAfterFire(int phase) const {
  if (game_.ruleFlags.Has(OptionalRule::ManualDefensiveFire)) return phase == kOffensiveFirePhase;
  return phase == kMovementPhase;
}

void ComputerTurn::Withdraw(ComputerStep& step) {
  const HexCoor from = step.hex;
  // This check must come before the stack lookup below, which indexes by the same hex.
  if (!game_.unitStacks.Contains(from.x, from.y)) return;
  // Room for every unit of the hex, which is the most the rules select.
  std::vector<int> positions(static_cast<std::size_t>(game_.unitStacks[from.x][from.y].Count()));
  int count = 0;
  game_.SelectHexUnits(from.x, from.y, positions.data(), count, true);
  Selection selection(std::span<const int>(positions.data(), static_cast<std::size_t>(count)));
  if (selection.IsEmpty() || !game_.AllCanFireAndMove(from.x, from.y, selection)) return;
  const int distance =
      game_.AnySelectedMountedCavalry(from.x, from.y, selection) ? kMountedWithdrawalDistance : kWithdrawalDistance;
  step.withdrawal = game_.WithdrawStack(from.x, from.y, selection, distance, true, step.path);
}

// The attackers next to the defending hex draw opportunity fire before the melee is resolved.
void ComputerTurn::CarryOutMelee(ComputerStep& step) {
  // step.hex is still unset here, so the defending hex comes from the remembered choice.
  FireAtAttackersAround(chosen_.hex);
  step.text = game_.ExecuteMelee(step.target);
  step.hex = step.target;
}

ComputerStep ComputerTurn::Finish() {
  stage_ = Stage::Finished;
  ComputerStep step = NewStep(ComputerStep::Kind::Finished, chooser_);
  step.text = kFinishedText;
  return step;
}

void ComputerTurn::FireAtHex(HexCoor hex) {
  if (game_.unitStacks.Contains(hex.x, hex.y) && game_.CheckTripFire(hex.x, hex.y)) {
    ResolveTripFires(game_, fireShow_);
  }
}

void ComputerTurn::FireAtAttackersAround(HexCoor hex) {
  if (!game_.unitStacks.Contains(hex.x, hex.y)) return;
  for (const HexCoor neighbor : game_.grid.Neighbors(hex.x, hex.y)) {
    if (game_.HexHasAttackingUnit(neighbor.x, neighbor.y)) FireAtHex(neighbor);
  }
}

// The choosers keep finding actions without end: the phase ends here rather than never.
bool ComputerTurn::AtCap() {
  // With a cap of 3, the third action is still chosen and carried out; the choosing step after it
  // finds 3 < 3 false and ends the phase.
  if (actions_ < actionCap_) return false;
  reachedCap_ = true;
  LogActionCap(game_, "ComputerTurn::Step", "phase", actions_);
  return true;
}
