#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/Scenario/VictoryLevel.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/AiScriptOrder.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/rules/Isolation.h"
#include "kvb/src/rules/OrgArea.h"

struct ReinforcementEntry;
struct WithdrawnUnit;

// A layer of the game object: the phase sequence, the status line, objective points and victory.
class Scenario : public Isolation {
public:
  Scenario();
  ~Scenario() override;

  // Opens a scenario as a new game (ScenarioOpening.cpp): reads it, prepares what the
  // file does not carry (the weather, command, the guns' supply, damage tables, forts)
  // and appends the opening reports of arrivals, releases, withdrawals, replaced leaders
  // and archer stakes. False when the scenario does not read; the game open before stays.
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  // Opens a saved battle. On failure the error text takes the reader's reason and the
  // game open before stays.
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);

  // The phase sequence (ScenarioPhases.cpp).

  // Moves the turn state to the next phase by a day's or a night's turn length and resets
  // the units' marks of a phase; no stack is chosen afterwards. False when the scenario
  // is over: its last phase has been played or no side has anything left to play for.
  bool StepPhase();
  // The work that starts the phase just entered, each step appending its report in turn:
  // the turn-start reports; in Offensive Fire the disorder checks; in Movement the new
  // turn's weather, the end of charges, isolation, command, rally, fatigue, morale,
  // supply, leader replacement, the works and the flight of routed units; in Movement and
  // Defensive Fire then the spotting and the releases by the enemy's approach. Returns
  // the report.
  CharString AdvancePhase(CharString& report, PhaseReportLists& lists);
  // The new game turn's weather: each period after the current one in turn rolls a die of
  // 100, and the last whose start has come and whose chance the roll meets sets in.
  void AdvanceWeather();
  // Drops what the player had under way, the stack chosen and the melee being defined;
  // the game itself stays.
  void ResetTurnState();

  // The "next stack" command (ScenarioStacks.cpp).

  // The next (previous) hex in scan order whose units can still act in the phase, from the
  // stack cursor, which moves there; (-1, -1) when none is left. In Movement with the
  // moving flag that is a unit that can still move, in Movement without it and in the
  // fire phases one that can fire, in Melee one that can attack.
  HexCoor NextStack(bool moving);
  HexCoor PreviousStack(bool moving);
  // The phase tests, for the phasing side's units of the hex.
  // A unit that has not moved and may move.
  bool HasUnmovedMover(int x, int y);
  // A unit able to fire that has an enemy hex within its range to fire at.
  bool HasFireReadyUnit(int x, int y);
  // A unit that is no leader could join a melee against a neighbour. The trial melees
  // leave the melee being defined as they found it.
  bool HasMeleeOption(int x, int y);

  // The hex the "next stack" command last chose; (-1, -1) when none.
  HexCoor stackCursor;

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

  // The status line (ScenarioStatus.cpp): the base line, then the time of day, the
  // visibility and, when a weather period holds, its effects.
  CharString StatusText(CharString& text) override;
  // The scenario's title, else the parameter table's.
  CharString ScenarioName() const;

  // Objectives and victory (ScenarioObjectives.cpp).

  // The objective points of the parameter table's "First Side"; 0 when that is no side.
  int ObjectivePoints() const;
  // Records every objective's holder for the current turn; called at the end of each
  // game turn.
  void SetNations();
  // The first side's victory total and level; none when "First Side" names no side.
  std::optional<VictoryOutcome> Victory() const;

  // Where an organisation stands (ScenarioLocate.cpp).

  // Some unit of the hex is the organisation or lies under it; any hex without one.
  bool HexHasOrganization(int x, int y, const Item* organization) const;
  // The mean hex of the organisation's units; (-1, -1) when it has none on the map.
  // Without one, the mean hex of all units, moved to its first empty neighbour when it
  // holds units, and (0, 0) on an empty map.
  HexCoor LocateOrganization(const Item* organization) const;

  // Where the organisations of a computer-player script start, for drawing its orders as
  // legs (ScenarioOrgAreas.cpp). These only read the game. A script index that names no
  // script and hexes off the map add nothing and count for nothing.

  // One area per organisation the script's orders name, in the order first met.
  void CollectOrgAreas(int scriptIndex, LinkedList<OrgArea>& areas) const;
  // Appends an area for the organisation unless the list has one for that same item.
  static void AddOrgArea(const Item* organization, LinkedList<OrgArea>& areas);
  // Fills the areas from the units on the map, then from the scheduled reinforcements, so
  // that a commanding leader still to arrive gives the last hex over one on the map.
  void FinishOrgAreas(LinkedList<OrgArea>& areas) const;
  void AddMapUnitsToOrgAreas(LinkedList<OrgArea>& areas) const;
  void AddReinforcementsToOrgAreas(LinkedList<OrgArea>& areas) const;
  void ExtendOrgAreasForGroup(LinkedList<OrgArea>& areas, const ReinforcementEntry& entry) const;
  void ExtendOrgAreasForUnit(LinkedList<OrgArea>& areas, const MapUnit& unit, int x, int y) const;
  // Adds the hex to every area whose organisation is the item or lies above it; a
  // commander's hex also becomes the area's last hex.
  void ExtendOrgAreas(LinkedList<OrgArea>& areas, const Item* item, int x, int y, bool commander) const;
  // The organisation's last hex when its area has one, else the centre of its rectangle;
  // (-1, -1) for an empty area or none.
  static HexCoor OrgAreaHex(const Item* organization, const LinkedList<OrgArea>& areas);
  // The hex of the latest order of the script before the order's time for its organisation
  // or one above it; of orders at the same time the last listed. (-1, -1) when none.
  HexCoor LatestOrgHex(int scriptIndex, const AiScriptOrder& order) const;
  // The earliest time of the script's orders after the order's time for its organisation or
  // one above it; NoLaterOrgTime() when none.
  GameDateTime LatestOrgTime(int scriptIndex, const AiScriptOrder& order) const;
  // The last minute of the calendar, later than every order of any title.
  static GameDateTime NoLaterOrgTime();

private:
  // The steps that start a player turn in its Movement phase; `withdrawn` holds the
  // turn's scheduled withdrawals, whose leaders are replaced.
  void StartPlayerTurn(CharString& report, PhaseReportLists& lists, LinkedList<WithdrawnUnit>& withdrawn);
  // Isolated units take siege fatigue this turn: under the isolation rule, in a siege
  // scenario, from its siege fatigue start turn on.
  bool SiegeFatigueApplies() const;

  // The stack cursor's walk: the hex after (before) the given one in scan order, column by
  // column and row by row; (-1, -1) past the end. The hex before (-1, -1) is the last.
  HexCoor NextInScan(HexCoor hex) const;
  HexCoor PreviousInScan(HexCoor hex) const;
  // Walks the cursor by the step from its place until a hex with units passes the phase's
  // test, or the walk leaves the map.
  template <class Step>
  HexCoor WalkStacks(bool moving, Step step);
  // The phase's test for the hex.
  bool CanActInPhase(int x, int y, bool moving);
  // A hex within the unit's range holds enemy units it may fire at.
  bool HasTargetFor(const MapUnit& unit, int x, int y);
  // The unit of the hex could attack the neighbour: a trial melee begun and abandoned.
  bool CouldAttack(int x, int y, MapUnit& unit, HexCoor neighbor);

  // The forts and the damage tables of the loads, which files do not carry.
  void RebuildDerivedTables();
  void RebuildDamageTables();
  // The weather period of a new game: the leading entries of the weather list whose start
  // has come, counted.
  int OpeningWeatherPeriod() const;
  // The opening reports of scheduled arrivals, releases and withdrawals, with the leaders
  // that succeed those withdrawn.
  void AppendOpeningReports(CharString& report, PhaseReportLists& lists);
  // The objective points one hex adds for side `side` against `other` by the turn.
  int HexObjectivePoints(const Objective& objective, int side, int other, int turn) const;

  // The works' parts: random damage to one standing bridge (true when it struck), a
  // sapper's blow at the structure it mines, and one repair of a structure's value.
  bool RandomBridgeDamage(LinkedList<HexCoor>& changedHexes, std::string& report);
  void SapperBlow(MapUnit& sapper, int x, int y, LinkedList<HexCoor>& changedHexes, std::string& report);
  void RepairStructure(MapUnit& unit, int x, int y, HexCoor target, int* value, int fullValue,
                       LinkedList<HexCoor>& changedHexes, std::string& lines);
};
