#pragma once

#include <functional>

#include "common/addons/Callback.h"
#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/TripFireSequence.h"

class Control;

// The computer's movement phase of the phasing side, one action a step, as the interface's
// step loop runs it: the first step works the order queue, then each step asks the movement
// step for its next action, and the opportunity fire an action leaves pending is resolved at
// once, shown through the caller's show. Made when the phase begins; for its life the game's
// trip-fire callback is its own.
//
// However the moves behave, the phase ends: after the action cap a step ends the phase
// and writes a warning to "ai.log".
class ComputerMovePhase {
public:
  // Far above what a side makes in one phase.
  static constexpr int kDefaultActionCap = 10000;

  ComputerMovePhase(Control& game, TripFireShow fireShow, int actionCap = kDefaultActionCap);
  ~ComputerMovePhase();
  ComputerMovePhase(const ComputerMovePhase&) = delete;
  ComputerMovePhase& operator=(const ComputerMovePhase&) = delete;

  // The next action: its text and the hexes it touched; "" once the phase is over.
  CharString Step(LinkedList<HexCoor>& movedHexes);
  // Steps until the phase is over, telling each action; returns the number of actions.
  int Run(const std::function<void(const CharString& text, const LinkedList<HexCoor>& movedHexes)>& onAction);

  // Once, before the phase's first action: the order queue passes its orders down (the
  // first step does it when nothing did before).
  void WorkOrderQueue();

  int Actions() const { return actions_; }
  bool IsOver() const { return over_; }
  bool ReachedCap() const { return reachedCap_; }

private:
  void ResolvePendingFire();

  Control& game_;
  TripFireShow fireShow_;
  int actionCap_;
  int actions_ = 0;
  bool queueWorked_ = false;
  bool over_ = false;
  bool reachedCap_ = false;
  ClassCallbackk<ComputerMovePhase> tripFireNotify_{this, &ComputerMovePhase::ResolvePendingFire};
  Callbackk* previousNotify_;
};
