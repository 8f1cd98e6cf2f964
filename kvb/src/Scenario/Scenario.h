#pragma once

#include <iosfwd>
#include <string>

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

  // The works of the phasing side, done when its Movement phase begins, in this order
  // (ScenarioWorks.cpp). Each appends the hexes whose units or markers it changed and
  // returns its report, empty when there is nothing to report.
  CharString BuildBreastworks(LinkedList<HexCoor>& changedHexes);
  CharString PlaceArcherStakes(LinkedList<HexCoor>& changedHexes);
  CharString RemoveUnmannedLadders(LinkedList<HexCoor>& changedHexes);
  CharString RepairWorks(LinkedList<HexCoor>& changedHexes);
  CharString SapperDamage(LinkedList<HexCoor>& changedHexes);
  CharString SetUpArtillery(LinkedList<HexCoor>& changedHexes);
  CharString RecrewGuns(LinkedList<HexCoor>& changedHexes);
  // The repairs of one hex's units: the unit lines without heading.
  CharString RepairInHex(int x, int y, LinkedList<HexCoor>& changedHexes);
  // Infantry stands in the hex, or in a neighbour the phasing side holds.
  bool CanRecrewAt(int x, int y) const;
  // One draw per man at the "Building" chance; true at the first that succeeds.
  bool BreastworksRoll(const MapUnit& unit) const;
  // Every unit of the hex building on that side stops.
  void EndBreastworksOrders(int x, int y, HexDirection direction);
  // Sure in good order; a disordered unit succeeds on half the draws.
  static bool StakesRoll(const MapUnit& unit);

private:
  // The forts and the damage tables of the loads, which files do not carry.
  void RebuildDerivedTables();
  void RebuildDamageTables();

  // The works' parts: random damage to one standing bridge (true when it struck), a
  // sapper's blow at the structure it mines, and one repair of a structure's value.
  bool RandomBridgeDamage(LinkedList<HexCoor>& changedHexes, std::string& report);
  void SapperBlow(MapUnit& sapper, int x, int y, LinkedList<HexCoor>& changedHexes, std::string& report);
  void RepairStructure(MapUnit& unit, int x, int y, HexCoor target, int* value, int fullValue,
                       LinkedList<HexCoor>& changedHexes, std::string& lines);
};
