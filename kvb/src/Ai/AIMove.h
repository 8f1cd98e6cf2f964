#pragma once

#include "kvb/src/Ai/AIFire.h"

// A layer of the game object: the computer opponent's movement.
class AIMove : public AIFire {
public:
  AIMove();
  ~AIMove() override;

  // The chains from the top layer down.
  bool WriteBattle(std::ostream& out) const;
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  CharString NextPhase(CharString& report, PhaseReportLists& lists);
};
