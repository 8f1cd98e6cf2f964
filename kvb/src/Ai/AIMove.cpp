#include "kvb/src/Ai/AIMove.h"

AIMove::AIMove() = default;

AIMove::~AIMove() = default;

bool AIMove::WriteBattle(std::ostream& out) const { return AIFire::WriteBattle(out); }

bool AIMove::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  return AIFire::ReadBattle(in, errorText, upgrade);
}

bool AIMove::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  return AIFire::OpenScenario(in, report, lists);
}

CharString AIMove::NextPhase(CharString& report, PhaseReportLists& lists) { return AIFire::NextPhase(report, lists); }
