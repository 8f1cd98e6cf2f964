#pragma once

#include <iosfwd>

#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/rules/Isolation.h"

// A layer of the game object: the phase sequence, the status line, objective points and victory.
class Scenario : public Isolation {
public:
  Scenario();
  ~Scenario() override;

  // Opens a scenario as a new game: reads it, prepares what the file does not carry
  // (forts, damage tables) and appends the opening reports of arrivals, releases and
  // withdrawals. False when the scenario does not read; the game open before stays.
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  // Opens a saved battle. On failure the error text takes the reader's reason and the
  // game open before stays.
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  // The work that starts the phase just entered, each step appending its report: the
  // turn-start reports, and in the Movement and Defensive Fire phases the releases by the
  // enemy's approach. Returns the report.
  CharString AdvancePhase(CharString& report, PhaseReportLists& lists);

private:
  // The forts and the damage tables of the loads, which files do not carry.
  void RebuildDerivedTables();
  void RebuildDamageTables();
};
