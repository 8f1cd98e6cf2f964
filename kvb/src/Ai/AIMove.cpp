#include "kvb/src/Ai/AIMove.h"

AIMove::AIMove() = default;

AIMove::~AIMove() = default;

bool AIMove::WriteBattle(std::ostream& out) const { return AIFire::WriteBattle(out); }

bool AIMove::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  return AIFire::ReadBattle(in, errorText, upgrade);
}

bool AIMove::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  // A scenario that does not open leaves the game, and the movement under way, as they were.
  if (!AIFire::OpenScenario(in, report, lists)) return false;
  moveState.Reset();
  return true;
}

CharString AIMove::NextPhase(CharString& report, PhaseReportLists& lists) {
  moveState.Reset();
  return AIFire::NextPhase(report, lists);
}

// The rules all moves share. For now each answers that nothing applies.

bool AIMove::UsesFireAndMove() const { return false; }

bool AIMove::ShouldHoldPosition(const MapUnit& /*unit*/, int /*x*/, int /*y*/) { return false; }
