#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/ForcesStacks.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/state/ArrivedReinforcement.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/FortGroup.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/RemoteForms.h"
#include "kvb/src/Units/tables/NationLimits.h"

class CountingStreamBuffer;
class Item;
struct ReinforcementEntry;
struct ReleaseEntry;
struct UnitGroup;
struct WithdrawalEntry;
struct WithdrawnUnit;

// The layer of the game object that holds the forces on the map. The layers below it
// keep its state (ForcesTables.h) and answer for the fort structures (ForcesStructures.h)
// and the stacks (ForcesStacks.h); this one reads and writes the scenario and battle
// files, moves and places the units, runs the schedules of arrivals, releases and
// withdrawals, and counts losses, guns and supply. It also introduces the game object's
// virtual operations, through which a lower layer asks what only a higher layer knows;
// each answers a neutral value until a layer above overrides it.
class Forces : public ForcesStacks {
public:
  Forces();

  // The virtual operations, in table order.

  // The side is wholly under computer control.
  virtual bool IsFullyAutomatic(int side) const;
  virtual ~Forces();
  // Brings the other half of a column-of-march unit after the half that moved out of
  // (leftX, leftY); the partner stands in (partnerX, partnerY).
  virtual void MoveMarchPartner(int partnerX, int partnerY, int leftX, int leftY, UnitNode* partner);
  // Fills the status line (date, phasing side, turn and phase) and returns it.
  virtual CharString StatusText(CharString& text);
  // The hex's stack is not empty; false off the map.
  virtual bool HasUnits(int x, int y) const;
  // Who plays the side (SideControlMode); manual unless a computer opponent says otherwise.
  virtual int ControlMode(int side) const;
  // The hex whose units the computer opponent attacks the hex with; (-1, -1) when none.
  virtual HexCoor AiTargetHex(int x, int y) const;
  virtual int AiDistanceLimit2(int side) const;
  virtual int AiDistanceLimit3(int side) const;
  virtual int AiDistanceLimit1(int side) const;
  virtual int AiPercentLimit1() const;
  virtual int AiPercentLimit2() const;
  // Hexes to the nearest enemy fighting strength.
  virtual int EnemyDistance(int x, int y) const;
  // The side is played by the computer with fog of war.
  virtual bool IsAutomaticWithFow(int side) const;
  // Marks in the side's spotted grid the hexes seen from the hex within the range.
  virtual void SpotFromHex(int x, int y, int side, int range);
  // The distance to the nearest visible unit of the side within the range; 0 when none.
  virtual int NearestVisibleUnitDistance(int x, int y, int side, int range) const;
  // Frees the per-hex tables, loads the map and the order of battle the file-name
  // members name and allocates the tables again for the loaded map. Reasons are appended to the error text. Whatever
  // the result, every table afterwards matches the grid, so a failed read leaves a
  // usable object. A layer with per-map tables of its own overrides it: it calls its
  // base first and then rebuilds its tables for the grid's size, whether or not the
  // base succeeded.
  virtual bool Read(CharString& errorText);
  // Appends the hexes reachable from the hex within the cost limit.
  virtual void CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes);

  // Clears the game state before a scenario or battle is read. The kept units, the
  // ladders, the forts and the on-map-results switch stay as they are.
  void ResetGameState();
  void ResetObjectives();
  // One script named "AI Script #1" with weight 100, chosen.
  void ResetAiScripts();
  // "AI Script #n" for index n - 1.
  static CharString AiScriptName(int index);

  // Scenario and battle files: a header, tagged section lines up to a line "0", then the
  // computer opponent's scripts. Versions 1 to 16 are read; version 16 is written.

  // Reads a whole scenario or battle into the game object, which is reset first. With the
  // upgrade flag the held version becomes the written one afterwards.
  bool ReadScenario(std::istream& in, bool upgrade);
  // The same, but a failed read puts the game back as it was before it, the later sections
  // of the layers above included. A battle goes on into its later sections.
  bool ReadScenarioKeepingGame(std::istream& in, bool upgrade, bool battle);
  // Reads a scenario as a new game and draws the computer opponent's script. A scenario
  // that does not read keeps the game as it was.
  bool OpenScenario(std::istream& in);
  bool WriteBattle(std::ostream& out) const;
  void WriteHeader(std::ostream& out) const;
  // Loss counts and loss points by kind and side.
  bool ReadSideState(std::istream& in);
  // The side-state line into the totals, which keep the kinds the held version does not
  // carry; they change only when the whole line reads. A total out of range gives why.
  bool ParseSideState(std::istream& in, LossTotals& counts, LossTotals& points, std::string& why) const;
  // Whether every nation's supply points lie within the bounds a file may give; when not,
  // the read error text says which.
  bool SupplyPointsInRange();
  // Why a supply value lies outside the bounds a file may give; empty when none does.
  static std::string SupplyPointsError(std::span<const int> points);
  void WriteSideState(std::ostream& out) const;
  bool ReadAiScripts(std::istream& in);
  void WriteAiScripts(std::ostream& out) const;

  // One reader per section tag; false fails the file read.
  bool ReadUnitLine(std::istream& in);
  bool ReadReinforcementLine(std::istream& in);
  bool ReadWithdrawnUnitLine(std::istream& in);
  bool ReadReleaseLine(std::istream& in);
  bool ReadArrivedGroupLine(std::istream& in, int side);
  bool ReadMeleeMarkLine(std::istream& in);
  bool ReadSpotted(std::istream& in);
  bool ReadHexLossesLine(std::istream& in);
  bool ReadBreastworksLine(std::istream& in);
  bool ReadBridgeLine(std::istream& in);
  bool ReadExitedUnitLine(std::istream& in);
  bool ReadEliminatedUnitLine(std::istream& in);
  bool ReadHexFlagsLine(std::istream& in);
  bool ReadSupplySourceLine(std::istream& in);
  bool ReadUnitListLine(std::istream& in);
  bool ReadWithdrawalLine(std::istream& in);
  bool ReadFortWallALine(std::istream& in);
  bool ReadFortWallBLine(std::istream& in);
  bool ReadFortGateLine(std::istream& in);
  bool ReadFortTowerALine(std::istream& in);
  bool ReadFortTowerBLine(std::istream& in);
  bool ReadStakesLine(std::istream& in);
  bool ReadLadderLine(std::istream& in);

  // One writer per section tag; the unit lines are written by WriteBattle.
  void WriteReinforcementLines(std::ostream& out) const;
  void WriteWithdrawnUnitLines(std::ostream& out) const;
  void WriteReleaseLines(std::ostream& out) const;
  void WriteArrivedGroupLines(std::ostream& out, int side) const;
  void WriteMeleeMarkLines(std::ostream& out) const;
  void WriteSpottedLines(std::ostream& out) const;
  void WriteHexLossesLines(std::ostream& out) const;
  void WriteBreastworksLines(std::ostream& out) const;
  void WriteBridgeLines(std::ostream& out) const;
  void WriteExitedUnitLines(std::ostream& out) const;
  void WriteEliminatedUnitLines(std::ostream& out) const;
  void WriteHexFlagsLines(std::ostream& out) const;
  void WriteSupplySourceLines(std::ostream& out) const;
  void WriteUnitListLines(std::ostream& out) const;
  void WriteWithdrawalLines(std::ostream& out) const;
  void WriteFortWallALines(std::ostream& out) const;
  void WriteFortWallBLines(std::ostream& out) const;
  void WriteFortGateLines(std::ostream& out) const;
  void WriteFortTowerALines(std::ostream& out) const;
  void WriteFortTowerBLines(std::ostream& out) const;
  void WriteStakesLines(std::ostream& out) const;
  void WriteLadderLines(std::ostream& out) const;

  // Arrivals, releases and withdrawals by schedule. Each report maker appends its text
  // to the report and returns it; the empty text when there is nothing to report.

  // Moves the phasing side's due reinforcements that pass their roll to the arrived
  // groups, noting each {1-based schedule position, hex} in the arrivals. Positions, here
  // and in the other reports, are taken as each entry is removed, after the removals
  // before it (ForcesSchedules.cpp).
  CharString ArrivedReinforcementsText(CharString& report, LinkedList<ArrivedReinforcement>& arrivals);
  HexCoor ChooseArrivalHex(const ReinforcementEntry& entry) const;
  // A hex other than (-1, -1) becomes the group's; the entry leaves the schedule.
  void MoveToArrived(LinkedList<ReinforcementEntry>::Node* entry, int x, int y);
  // Carries out the phasing side's due releases and fixes that pass their roll.
  CharString ReleasedAndFixedText(CharString& report, LinkedList<int>& positions, LinkedList<HexCoor>& changedHexes);
  // Takes the units of the phasing side's due withdrawals that pass their roll off the
  // map, noting the 1-based schedule positions carried out and recording the item's own
  // units in `withdrawn`; names the withdrawals that failed their roll and those coming
  // within 24 hours.
  CharString WithdrawalsText(CharString& report, LinkedList<int>& positions, LinkedList<HexCoor>& changedHexes,
                             LinkedList<WithdrawnUnit>& withdrawn);
  // In the Movement phase: the arrivals, releases and withdrawals of the turn, then every
  // melee mark moves into the changed hexes. Other phases report nothing.
  CharString TurnStartReport(CharString& report, LinkedList<ArrivedReinforcement>& arrivals,
                             LinkedList<int>& releasePositions, LinkedList<int>& withdrawalPositions,
                             LinkedList<HexCoor>& changedHexes, LinkedList<WithdrawnUnit>& withdrawn);
  // Units of the phasing side held until the enemy comes near are released where the
  // enemy has spotted them closely; their hexes are appended.
  void ReleaseUnits(LinkedList<HexCoor>& hexes);
  bool ReleaseRollSucceeds(const ReleaseEntry& entry) const;
  bool WithdrawalRollSucceeds(const WithdrawalEntry& entry) const;
  void AddWithdrawal(const WithdrawalEntry& entry);
  static void AddWithdrawnUnit(LinkedList<WithdrawnUnit>& list, const WithdrawnUnit& entry);
  static void ClearWithdrawnUnits(LinkedList<WithdrawnUnit>& list);
  // The victory value of a unit that left the map: at least 1.
  int WithdrawnUnitValue(const WithdrawnUnit& withdrawn) const;
  // The count and value per side of the withdrawn units that left from a hex.
  void WithdrawnValueTotals(std::array<int, 2>& counts, std::array<int, 2>& values) const;

  // The forms in which remote play sends one hex's state, the withdrawn units and the
  // side totals. They come from the other computer, so each is parsed whole into a record
  // first, changing nothing: a form that does not read, a unit count beyond
  // MaxUnitRecords, a unit path that names no unit, a hex off the map or a value out of
  // range fails with the reason in why. Applying a record then cannot fail. The parsers
  // read in the held version of the loaded battle: after an upgrading read that is the
  // current form, the one the other computer writes, whatever version the file had.
  // A hex off the map is written as an empty hex; a record for a hex off the map is
  // refused (false) and changes nothing.
  void WriteHexState(std::ostream& out, HexCoor hex) const;
  bool ParseHexState(std::istream& in, HexStateRecord& record, std::string& why) const;
  bool ApplyHexState(HexCoor hex, const HexStateRecord& record, bool applySpotting);
  void WriteWithdrawnUnits(std::ostream& out) const;
  bool ParseWithdrawnUnits(std::istream& in, WithdrawnUnitsRecord& record, std::string& why) const;
  void ApplyWithdrawnUnits(const WithdrawnUnitsRecord& record);
  void WriteSideTotals(std::ostream& out) const;
  bool ParseSideTotals(std::istream& in, SideTotalsRecord& record, std::string& why) const;
  void ApplySideTotals(const SideTotalsRecord& record);
  // The most unit records a form may hold: every unit of the order of battle, each in two
  // halves when in column of march.
  int MaxUnitRecords() const;

  // Stacks. Units are named by their 1-based positions in a hex's stack.

  // Moves the units at the positions of (fromX, fromY) onto the stack of (toX, toY),
  // giving them places in the hex, turning those that must face the move and, in
  // engine variant 1, putting them on walls, ladders and siege towers. Afterwards each
  // position names the moved unit in the destination, or is 0 when it named no unit
  // (or a hex is off the map, when nothing moves).
  void MoveSelection(int fromX, int fromY, int toX, int toY, int* positions, int count);
  // Moves a unit of the hex's stack to the eliminated units.
  void EliminateUnit(int x, int y, UnitNode* unit);
  // Gives units entering the hex free places, leaders and the others apart, each as near
  // its facing (or the opposite one) as the hex allows.
  void AssignPlaces(std::span<MapUnit* const> units, int x, int y, bool opposite);
  // Gives one unit a free place among those of its class in the hex.
  void SetTrailDirection(MapUnit& unit, int x, int y);
  // The places the hex's leaders, or its other units, hold.
  DirectionSet PlacesInHex(int x, int y, bool leaders) const;
  // A unit facing one direction turns to the given direction; None keeps the facing.
  static DirectionSet TurnToward(DirectionSet facing, HexDirection direction);

  // A unit entering the hex goes up on the wall when the hex's structures all stand,
  // unless it passes the gate; otherwise it stands on the ground.
  void SetWallLevel(MapUnit& unit, int x, int y);

  // Stack and hex queries (ForcesQueries.cpp), answering as those of ForcesStacks.h do.
  bool IsSpottedFar(int x, int y) const;
  // The local player may see the hex's units.
  bool IsHexVisible(int x, int y) const;
  bool HasArrivedUnitsToPlace() const;

  // The victory points and pieces of the guns standing in hexes held by their enemy.
  void CapturedGunValues(std::array<int, 2>& points, std::array<int, 2>& count) const;
  // The losses of both sides as the victory reckoning counts them; the withdrawn units count
  // only under the rule that books them as losses.
  SideLossReport GetLossTotals() const;

  // Guns and supply.
  void CountGunsInList(const LinkedList<MapUnit>& units, std::array<int, kMaxNations>& pieces,
                       std::array<int, kMaxNations>& batteries) const;
  void CountGunsOnMap(std::array<int, kMaxNations>& pieces, std::array<int, kMaxNations>& batteries) const;
  void CountGunsInReinforcements(std::array<int, kMaxNations>& pieces, std::array<int, kMaxNations>& batteries) const;
  int SupplyPerGun(int nation) const;
  // After a scenario is opened: each nation's supply points become points per battery
  // times its pieces.
  void ScaleSupplyByGuns();

  // The ammunition of scheduled guns (ForcesGunSupply.cpp). A new game takes it from the
  // supply and sets it aside; the guns bring it back when they arrive (Move's arrivals),
  // never more than was set aside, so that no supply comes from nothing.

  // A gun's pieces times its nation's "Art.Resup."; 0 for a unit that is no gun.
  int GunAmmunition(const MapUnit& unit) const;
  // Takes the ammunition of every scheduled gun from its nation's supply, never below 0,
  // and sets aside what it took.
  void SetAsideScheduledGunSupply();
  // After a battle is read: the set-aside is the whole ammunition of the guns still
  // scheduled, as the file carries no set-aside of its own.
  void RecountGunSupplySetAside();
  bool IsInSelectedAiScript(const Item* item) const;
  void ClearSelectedAiScript();

  // Selections, placement and other small members (ForcesPlacement.cpp).

  // The common side of the selected units, a captured gun counting for its hex's holder;
  // -1 when they differ, a position names no unit or the selection is empty.
  int SelectionSide(int x, int y, const int* positions, int count) const;
  // Puts a unit on the tail of the hex's stack in the formation it must stand in, at a
  // free place and, in engine variant 1, on the wall of a standing fort hex.
  void PlaceUnit(MapUnit unit, int x, int y);
  // Looks up every selected node first, then deletes them: the positions always refer
  // to the stack as it stood before the call.
  void RemoveSelection(int x, int y, const int* positions, int count);
  // Never below 0.
  void SpendSupply(int nation, int amount);
  // Outside phase mode every turn is played in the Movement phase.
  void SetRuleFlags(OptionalRules rules);
  // -1 stands for the phasing side.
  LinkedList<UnitGroup>& ArrivedList(int side);
  // Takes the units of a withdrawing item (and those below it) off the map; the item's own
  // units are recorded in the withdrawn list. Each hex that lost a unit is appended once to
  // the changed hexes. True when any unit left.
  bool WithdrawItem(const Item* item, LinkedList<HexCoor>& changedHexes, LinkedList<WithdrawnUnit>& withdrawn);

  // One tally per organisation of the order of battle, all 0.
  void ResetTallies();
  // Adds the unit's strength to the tallies of the organisations above it, and to their
  // routed-or-disordered strength when it is either.
  void AddUnitToTallies(const MapUnit& unit);
  // The tallies afresh from the combat units on the map.
  void RebuildStrengthTallies();

  // The forts (ForcesForts.cpp).

  // Groups the fort structures of the map into up to ten forts, each the hexes reached
  // from one of its standing gates; a group with fewer than four fort hexes stays unused.
  void BuildForts();
  // Before the units of the source hex move to the destination: a unit that may fight
  // breaks the ladder in the destination when it holds the fort the ladder leans on, and
  // the empty ladders against a wall hex of its own fort that it enters. The report then
  // says so; otherwise it is left as it was.
  void DestroyLaddersOnMove(int fromX, int fromY, int toX, int toY, CharString& report);

  // Objectives (ForcesObjectives.cpp).

  // Reads the rest of one objective line (after its tag 7): x, y, from version 16 the kind
  // and the variant flag, the value text, the holder and, when the line goes on, the holder
  // of each turn. A line that fails, names a hex off the map, has a value text that does
  // not parse or a holder that is no nation of the title raises ReadErrorMark and says
  // why in the read error text; a value text that does not parse clears the objective.
  bool ReadObjective(std::istream& in);
  // One line per objective, columns first.
  void WriteObjectiveLines(std::ostream& out) const;
  // The value of an objective as the map and the hex panel show it, hiding the values the
  // computer playing with fog of war should not reveal.
  CharString ObjectiveValueText(const Objective& objective) const;

protected:
  // The sections the layers above keep after the game's own in a battle file; the game
  // model has none. A read that fails leaves the reason in the read error text; a battle
  // that ends before them reads as one without any.
  virtual void WriteLaterSections(std::ostream& out) const;
  virtual bool ReadLaterSections(std::istream& in);

private:
  // The file's first lines, up to the names of its map, order of battle and parameter file.
  bool ReadScenarioHead(std::istream& in);
  // The file after the names: the rest of the header, the sections and the scripts.
  bool ReadScenarioBody(std::istream& in);
  // Fails the read, naming the line reached (or the one marked) and the reason: the one
  // kept in the read error text, or else what the stream's state tells.
  bool RefuseScenarioLine(const std::istream& in, const CountingStreamBuffer& lines);
  bool ReadSections(std::istream& in);
  bool ReadSection(std::istream& in, int tag);
  void WriteSections(std::ostream& out) const;
  void WriteUnitLines(std::ostream& out) const;
  // A fort line: hex, sides, value and, when the file carries it, the interior access.
  // The unit count of a form, within MaxUnitRecords.
  bool ParseUnitCount(std::istream& in, int& count, std::string& why) const;
  bool ReadFortLine(std::istream& in, HexTable<FortStructure>& table, bool withAccess, bool accessBeforeCheck);
  // Fails an objective line: raises ReadErrorMark and keeps the reason, when one is given,
  // in the read error text.
  bool RefuseObjectiveLine(const std::string& why);
  // Whether a hex read from a file lies on the map, or is the no-hex value (-1, -1) where
  // the record allows one. Any other hex refuses the line: the reason goes to the read
  // error text and ReadErrorMark marks the line.
  enum class NoHex { Refused, Allowed };
  bool AcceptFileHex(HexCoor hex, NoHex noHex = NoHex::Refused);
  // A line of hexsides for one hex: breastworks, archer stakes, a ladder.
  bool ReadSidesLine(std::istream& in, HexTable<DirectionSet>& table);
  bool ReadMapFile(CharString& errorText);
  bool ReadOrderOfBattleFile(CharString& errorText);
  // The weapon and load tables; a failure is kept for the next read of an order of battle.
  bool ReadDataTables();
  // Everything that points into the order of battle's tree, which a read replaces.
  void ForgetOrderOfBattleItems();
  // The fort rules for one unit about to move: towers and siege towers, then ladders,
  // then the wall level in the destination.
  void UpdateFortPositions(UnitNode* unit, int fromX, int fromY, int toX, int toY);
  // The unit leaves its tower, handing it on; enters a siege tower facing a standing
  // wall or gate; or, being a siege tower, takes in the climbers of the destination.
  void UpdateTowerOccupants(UnitNode* unit, int fromX, int fromY, int toX, int toY);
  // The unit leaves its ladder, handing it on, and climbs one in the destination.
  void UpdateLadderClimbers(UnitNode* unit, int fromX, int fromY, int toX, int toY);
  void LeaveTower(UnitNode* unit, int x, int y);
  void EnterSiegeTower(MapUnit& unit, int x, int y);
  void MoveSiegeTower(MapUnit& tower, int x, int y, HexDirection move);
  void LeaveLadder(UnitNode* unit, int x, int y);
  void ClimbLadderIn(MapUnit& unit, int x, int y);

  // Fills a fort record from its member hexes: centre, radius, breach values and holder.
  void SurveyFort(FortGroup& group) const;

  CharString dataTablesError_;  // empty once the weapon and load tables are read
};
