#include "kvb/src/Ai/AI.h"

#include "kvb/src/Units/tables/PdtTable.h"

AI::AI() : parameters(AiParameters::FromDataFile()) {}

AI::~AI() = default;

bool AI::WriteBattle(std::ostream& out) const { return Forces::WriteBattle(out); }

bool AI::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  if (!Scenario::ReadBattle(in, errorText, upgrade)) return false;
  ForgetOrders();
  return true;
}

bool AI::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  if (!Scenario::OpenScenario(in, report, lists)) return false;
  ForgetOrders();
  return true;
}

void AI::ForgetOrders() { orderLists.ClearAll(); }

int AI::ScaleDistance(int distance) const {
  return ::ScaleDistance(distance, scaleSwitch, GetPdtTable()->IsSiegeScenario());
}

CharString AI::NextPhase(CharString& report, PhaseReportLists& lists) { return AdvancePhase(report, lists); }
