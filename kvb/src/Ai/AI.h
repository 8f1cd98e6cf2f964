#pragma once

#include <iosfwd>

#include "kvb/src/Ai/AiOrderLists.h"
#include "kvb/src/Ai/AiParameters.h"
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

  // A distance in hexes as this scenario measures it: doubled on large-scale maps outside sieges.
  int ScaleDistance(int distance) const;
  // AI parameter N so measured.
  int ScaledParameter(int index) const { return ScaleDistance(parameters[index]); }

  // The orders of both sides; they name items of the open order of battle, so a new game
  // starts without any.
  AiOrderLists orderLists;
  // The title's tuning values, read once with the game object.
  AiParameters parameters;

private:
  void ForgetOrders();
};
