/*
 * Chooses the pause after each replayed message, holding back a fire's or melee's pause until a
 * report label shows.
 */
#include "kvb/src/remote/ReplayPacing.h"

#include <utility>

void ReplayPacing::Start() { *this = ReplayPacing(); }

void ReplayPacing::SetPauses(int move, int fire, int melee) {
  movePause_ = move;
  firePause_ = fire;
  meleePause_ = melee;
}

int ReplayPacing::PauseAfter(ActionOpcode opcode, bool labelShown) {
  switch (opcode) {
    case ActionOpcode::UnitOrder:
    case ActionOpcode::Move: return movePause_;
    case ActionOpcode::Fire:
      // With the default pauses, a fire after a labelled report stores 600 and returns 0; the next
      // labelled report returns 600 and clears it.
      if (lastReportShown_) deferredPause_ = firePause_;
      return 0;
    case ActionOpcode::Melee:
      if (lastReportShown_) deferredPause_ = meleePause_;
      return 0;
    case ActionOpcode::Report: lastReportShown_ = labelShown; return labelShown ? std::exchange(deferredPause_, 0) : 0;
    default: return 0;
  }
}
