#include "kvb/src/Ai/AI.h"

AI::AI() = default;

AI::~AI() = default;

bool AI::WriteBattle(std::ostream& out) const { return Forces::WriteBattle(out); }

bool AI::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  return Scenario::ReadBattle(in, errorText, upgrade);
}

bool AI::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  return Scenario::OpenScenario(in, report, lists);
}

CharString AI::NextPhase(CharString& report, PhaseReportLists& lists) { return AdvancePhase(report, lists); }
