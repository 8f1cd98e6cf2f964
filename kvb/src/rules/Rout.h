#pragma once

#include "kvb/src/rules/Target.h"

// A layer of the game object: morale: disorder checks, rout, rally and fatigue recovery.
class Rout : public Target {
public:
  Rout();
  ~Rout() override;

  // The fatigue recovery at the start of the phasing side's Movement phase: each unit of
  // the side recovers, takes its siege fatigue when isolated under siege, and tires again
  // while it works at night; its recovery mark is cleared. Hexes where a unit recovered
  // points are appended; the report line is appended to the report and returned.
  CharString FatigueRecoveryPhase(CharString& report, LinkedList<HexCoor>& changedHexes, bool siegeFatigue);
  // One unit's recovery: a draw below twice the day's (night's) recovery plus 2, halved
  // for an isolated unit under siege, comes off its fatigue, never below 0. A unit without
  // fatigue, routed, without crew, active this turn or at work is skipped; the others add
  // to `checked`, and to `recovered` once they reach 0. True when points came off.
  bool RecoverFatigue(MapUnit& unit, int& checked, int& recovered, bool siegeFatigue) const;
};
