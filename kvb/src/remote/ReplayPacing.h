#pragma once

#include "kvb/src/remote/ActionOpcode.h"

// The pauses between the steps of a replay. When reports go up as labels on the map, the pause
// of a fire or a melee is spent after the report that follows it, while its label shows.
class ReplayPacing {
public:
  static constexpr int kMovePause = 300;
  static constexpr int kFirePause = 600;
  static constexpr int kMeleePause = 1500;

  // A replay starts: the pauses are the default ones and nothing is deferred.
  void Start();
  void SetPauses(int move, int fire, int melee);
  int MovePause() const { return movePause_; }

  // The pause after a dispatched message; labelShown is the result of a report.
  int PauseAfter(ActionOpcode opcode, bool labelShown);

private:
  int movePause_ = kMovePause;
  int firePause_ = kFirePause;
  int meleePause_ = kMeleePause;
  int deferredPause_ = 0;
  bool lastReportShown_ = false;
};
