#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/rules/Target.h"

// A layer of the game object: morale: disorder checks, rout, rally, the flight of routed
// units and fatigue recovery.
//
// Each phase step works on the phasing side, visits the hexes column by column and the
// units in stack order, appends the hexes whose units changed and adds its report line
// "***** N units <what> out of M units checked *****\n" when it checked a unit. Every
// check rolls a die on the combat generator reseeded by the unit, its hex, the turn, the
// phase and the running count of units the step checked, so a situation always gives
// the same result.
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

  // The phase steps, in the order of a turn.

  // Offensive Fire: units fired upon (the morale check mark) check for disorder.
  CharString DisorderChecks(CharString& report, LinkedList<HexCoor>& changedHexes);
  // Movement: the other side's units that charged in its turn fall into disorder.
  void DisorderChargedUnits(LinkedList<HexCoor>& changedHexes);
  // Movement: routed units may rally by their leaders; fixed units in an enemy zone of
  // control are released.
  CharString RallyPhase(CharString& report, LinkedList<HexCoor>& changedHexes);
  // Movement: units fired upon check for rout, failures spread to their neighbours, and
  // the units that failed rout, listed by name. The checked marks end with the step.
  CharString RoutPhase(CharString& report, LinkedList<HexCoor>& changedHexes);
  // Movement, last: routed units that have not moved flee up to 6 hexes with their
  // leaders, each step paid at the column rate with roads (ColumnMoveCost). The hexes they
  // start from and end in go to changedHexes, those passed on the way to passedHexes.
  void RoutMovement(LinkedList<HexCoor>& changedHexes, LinkedList<HexCoor>& passedHexes);

  // The checks of one unit.

  // The morale check of a unit fired upon: a roll above its morale disorders it (true).
  // Guns take no check.
  bool FireMoraleCheck(MapUnit& unit, int x, int y, int ordinal);
  // The disorder check of the Offensive Fire phase: the same check.
  bool DisorderCheck(MapUnit& unit, int x, int y, int ordinal);
  // A routed unit rallies on a roll below the leadership in reach; a fixed unit in an
  // enemy zone of control is released. True when the unit changed.
  bool RallyCheck(MapUnit& unit, int x, int y, int& checked, int& rallied);
  // The outcome of one rout check.
  enum class RoutCheckResult { NotChecked, Passed, Failed };
  // A unit already checked this step and a gun out of travel formation take no check. A
  // roll above the morale (plus the bonus for an unmarked unit under "Rout Limiting")
  // fails and marks the unit to rout, an already routed unit losing stragglers; a pass
  // disorders a unit that is not routed.
  RoutCheckResult RoutCheck(MapUnit& unit, int x, int y, int bonus, int ordinal);
  // The unchecked units of a hex of the side take a rout check (only skirmishers unless
  // `all`); true when one failed.
  bool SpreadRoutInHex(int x, int y, int& routed, int& checked, bool all, int side, int bonus,
                       LinkedList<HexCoor>& changedHexes);
  // The rout spreads to the six neighbours, and on from each where a unit failed, with
  // the bonus rising by one a ring.
  void SpreadRoutAround(int x, int y, int& routed, int& checked, bool all, int depth,
                        LinkedList<HexCoor>& changedHexes);
  // The rout checks of the phasing side's marked units, with their spreading.
  CharString RoutChecks(CharString& report, LinkedList<HexCoor>& changedHexes);
  // Routs every unit marked as failed, naming the first eight, and clears every unit's
  // morale marks.
  CharString ApplyRouts(CharString& list);
  // The leaders of the hex that flee with the unit, appended to the selection.
  void LeadersJoiningRout(int x, int y, const MapUnit& unit, std::vector<int>& positions) const;
  // One routed unit's flight from the hex.
  void RoutMoveUnit(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes,
                    LinkedList<HexCoor>& passedHexes);

private:
  // Reseeds the combat generator for the unit's check and rolls a six-sided die.
  int RollMoraleDie(const MapUnit& unit, int x, int y, int ordinal) const;
  // Calls the visit for every hex holding units of the side.
  template <class Visit>
  void ForEachHexOfSide(int side, Visit visit);
  // Calls the change for every unit of the side in the hexes it holds; a hex where a
  // change answered true is appended to the changed hexes.
  template <class Change>
  void ChangeUnitsOfSide(int side, LinkedList<HexCoor>& changedHexes, Change change);
  // Clears the marks from every unit on the map.
  void ClearMarks(std::uint32_t marks);
  // The next hex of a flight: (-1, -1) when the flight stops there.
  HexCoor NextFlightHex(HexCoor hex, const MapUnit& unit, std::span<const int> positions, int step,
                        const std::vector<HexCoor>& visited);
};

template <class Visit>
void Rout::ForEachHexOfSide(int side, Visit visit) {
  ForEachHex([&](int x, int y) {
    if (HasSideUnits(x, y, side)) visit(x, y);
  });
}

template <class Change>
void Rout::ChangeUnitsOfSide(int side, LinkedList<HexCoor>& changedHexes, Change change) {
  ForEachHexOfSide(side, [&](int x, int y) {
    bool changed = false;
    for (MapUnit& unit : unitStacks[x][y]) {
      if (UnitSide(unit) == side) changed = change(unit, x, y) || changed;
    }
    if (changed) changedHexes.Append(HexCoor(x, y));
  });
}
