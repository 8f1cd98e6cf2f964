#pragma once

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/rules/TripFireSequence.h"

class Control;

// Which chooser the computer runs. The values are those the interface stores.
enum class ComputerChooser : int {
  Movement = 0,     // the move is made while choosing; nothing is left to carry out
  Fire = 1,         // the fire sweep of the fire phases, or after the movement
  Melee = 2,        // the melee sweep
  OpeningFire = 4,  // guns and ships fire before the movement of a two-player turn
};

// The chooser a phase starts with: with "Manual Defensive Fire" (separate phases) the
// phase's own; otherwise opening fire, except for the melee phase that "Optional Melee
// Resolution" adds.
ComputerChooser FirstChooser(int phase, OptionalRules rules);
// The chooser that follows one that found nothing; false when the phase has no more.
// A two-player turn runs opening fire, movement, fire, melee.
bool NextChooser(ComputerChooser& chooser, OptionalRules rules);

// What one step of the computer's phase did, with what a window needs to show it.
struct ComputerStep {
  enum class Kind {
    Chosen,      // a fire or melee was chosen (to be carried out by the next step), or a move made
    CarriedOut,  // the chosen fire or melee was resolved
    Finished,    // nothing is left to do this phase
  };
  Kind kind = Kind::Finished;
  ComputerChooser chooser = ComputerChooser::Movement;
  // The choice's description, the move's text or the resolution's report.
  CharString text;
  // A resolved fire's ammunition and supply lines (none under fog of war).
  CharString supplyLines;
  // The fire-and-move withdrawal after a fire; "" when the firers stayed.
  CharString withdrawal;
  // The firing hex of a fire, the defending hex of a melee.
  HexCoor hex;
  // The target of a fire, where its result is shown; the defending hex of a melee.
  HexCoor target;
  // The 1-based stack position of the firing unit.
  int firingPosition = 0;
  // The hexes a move or withdrawal passed through, in order.
  LinkedList<HexCoor> path;
};

// The phasing computer side's actions for the current phase, one step at a time, as the
// interface's timer loop drives it: a step chooses the next action, the next step carries
// it out. Between steps the opportunity fire the last action drew is resolved and shown
// through the caller's show. When a chooser finds nothing the next one takes over until
// the phase has none left. Made when the phase begins, after its planning; for its life
// the game's trip-fire callback is the movement's.
//
// However the choosers behave, the phase ends: after the action cap the next step
// finishes it and writes a warning to "ai.log".
class ComputerTurn {
public:
  ComputerTurn(Control& game, TripFireShow fireShow, int actionCap = ComputerMovePhase::kDefaultActionCap);

  // The next step; a step of kind Finished is given once, and then again on every call.
  ComputerStep Step();
  // Steps until the phase is finished, telling each step; returns the number of actions.
  template <class OnStep>
  int Run(OnStep onStep);

  ComputerChooser Chooser() const { return chooser_; }
  int Actions() const { return actions_; }
  bool IsOver() const { return stage_ == Stage::Finished; }
  bool ReachedCap() const { return reachedCap_ || movePhase_.ReachedCap(); }

private:
  enum class Stage { Choose, CarryOut, Finished };

  ComputerStep Choose();
  ComputerStep CarryOut();
  ComputerStep Finish();
  // One choice of the current chooser; "" when it finds nothing.
  void RunChooser(ComputerStep& step);
  void CarryOutFire(ComputerStep& step);
  void CarryOutMelee(ComputerStep& step);
  // The firers that may fire and move step back from the enemy after their fire.
  void Withdraw(ComputerStep& step);
  bool WithdrawsAfterFire(int phase) const;
  // Opportunity fire at the units of the hex that fired, or at the attackers around a
  // melee about to be resolved.
  void FireAtHex(HexCoor hex);
  void FireAtAttackersAround(HexCoor hex);
  bool AtCap();

  Control& game_;
  TripFireShow fireShow_;
  int actionCap_;
  ComputerMovePhase movePhase_;
  ComputerChooser chooser_;
  Stage stage_ = Stage::Choose;
  ComputerStep chosen_;
  // The hex of the fire carried out last, until the next choice.
  HexCoor firedFrom_;
  int actions_ = 0;
  bool reachedCap_ = false;
};

template <class OnStep>
int ComputerTurn::Run(OnStep onStep) {
  while (true) {
    const ComputerStep step = Step();
    if (step.kind == ComputerStep::Kind::Finished) break;
    onStep(step);
  }
  return actions_;
}
