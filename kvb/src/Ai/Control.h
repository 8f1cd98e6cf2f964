#pragma once

#include "kvb/src/Ai/AIMove.h"

// The top layer of the game object: who controls each side. The one game object is a
// Control; its callers save, read, open and advance the game through the chains here,
// which pass down the layers.
class Control : public AIMove {
public:
  Control();
  ~Control() override;

  bool WriteBattle(std::ostream& out) const;
  // A battle that does not read leaves the game as it was and its reason in the error text.
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  // Opens a scenario as a new game; the opening reports are appended to the report.
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  // Starts the phase the turn state has just moved to; returns the report of its steps.
  CharString NextPhase(CharString& report, PhaseReportLists& lists);

  // A battle or scenario file: a failed read reports the file, the line and, when the
  // line says, the reason, and keeps the game as it was; a save replaces the old file
  // whole once it is complete (ReplaceFile).
  bool ReadBattleFile(const CharString& path, bool upgrade);
  bool SaveBattleFile(const CharString& path) const;

  // Kept by the remote-play layer: the local player may act now (always, outside network
  // and hot-seat play), and a replay runs.
  bool localControl = true;
  bool replaying = false;
  // How many units the player has selected in the current hex (kept by the main window).
  int selectedUnitCount = 0;
};
