#include "kvb/src/Ai/turn/ComputerMovePhase.h"

#include <utility>

#include "kvb/src/Ai/turn/ActionCapLog.h"
#include "kvb/src/Ai/control/Control.h"

ComputerMovePhase::ComputerMovePhase(Control& game, TripFireShow fireShow, int actionCap)
    : game_(game),
      fireShow_(std::move(fireShow)),
      actionCap_(actionCap),
      previousNotify_(game.moveState.tripFireNotify) {
  game_.moveState.tripFireNotify = &tripFireNotify_;
}

ComputerMovePhase::~ComputerMovePhase() { game_.moveState.tripFireNotify = previousNotify_; }

CharString ComputerMovePhase::Step(LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  if (over_) return {};
  if (actions_ >= actionCap_) {
    // The moves keep acting without end: the phase ends here rather than never.
    over_ = reachedCap_ = true;
    LogActionCap(game_, "ComputerMovePhase::Step", "movement phase", actions_);
    return {};
  }
  WorkOrderQueue();
  CharString text = game_.MoveAI(movedHexes);
  if (text.Length() == 0) {
    over_ = true;
    return text;
  }
  ++actions_;
  ResolvePendingFire();
  return text;
}

int ComputerMovePhase::Run(
    const std::function<void(const CharString& text, const LinkedList<HexCoor>& movedHexes)>& onAction) {
  LinkedList<HexCoor> movedHexes;
  while (true) {
    const CharString text = Step(movedHexes);
    if (over_) break;
    if (onAction) onAction(text, movedHexes);
  }
  return actions_;
}

// Once, as the phase's moves begin: the queue passes its orders down. Without a window there
// is no order dialog, so where the queue stops for a leader the player keeps, the gathered
// order and sub-orders are placed as they are (what the dialog's OK without changes does)
// and the queue goes on. Each stop places one queued order, so the loop ends with the queue.
void ComputerMovePhase::WorkOrderQueue() {
  if (queueWorked_) return;
  queueWorked_ = true;
  AiOrder order;
  LinkedList<AiOrder> subOrders;
  while (game_.ProcessOrderQueue(order, subOrders)) game_.PlaceOrders(order, subOrders);
}

void ComputerMovePhase::ResolvePendingFire() { ResolveTripFires(game_, fireShow_); }
