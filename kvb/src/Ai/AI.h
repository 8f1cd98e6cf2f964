#pragma once

#include <iosfwd>

#include "kvb/src/Ai/AiOrder.h"
#include "kvb/src/rules/Column.h"

// A layer of the game object: the computer opponent: order lists and the parameters of each side.
class AI : public Column {
public:
  AI();
  ~AI() override;

  // The chains from the top layer down to the scenario and the file body.
  bool WriteBattle(std::ostream& out) const;
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  CharString NextPhase(CharString& report, PhaseReportLists& lists);

  // The orders of both sides; they name items of the open order of battle, so a new game
  // starts without any.
  AiOrderLists orderLists;

private:
  void ForgetOrders();
};
