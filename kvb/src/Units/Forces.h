#pragma once

#include <array>
#include <iosfwd>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/kvb/LinkedList.h"
#include "kvb/src/Units/AiScript.h"
#include "kvb/src/Units/DirectionSet.h"
#include "kvb/src/Units/FortGroup.h"
#include "kvb/src/Units/FortStructure.h"
#include "kvb/src/Units/HexBridge.h"
#include "kvb/src/Units/HexCoor.h"
#include "kvb/src/Units/HexTable.h"
#include "kvb/src/Units/LossTotals.h"
#include "kvb/src/Units/Map.h"
#include "kvb/src/Units/MapUnit.h"
#include "kvb/src/Units/NationLimits.h"
#include "kvb/src/Units/Objective.h"
#include "kvb/src/Units/OrganizationTally.h"

class Item;
class OrderOfBattle;
class PdtTable;
struct ReinforcementEntry;
struct ReleaseEntry;
struct UnitGroup;
struct WithdrawalEntry;
struct WithdrawnUnit;

// A reinforcement that arrived: its 1-based position in the schedule and its hex.
struct ArrivedReinforcement {
  int position = 0;
  HexCoor hex;
};

using UnitStack = LinkedList<MapUnit>;
using UnitNode = LinkedList<MapUnit>::Node;

// The damage of each load by weapon id (0 to 199), load slot (0 to 2) and range step (0 to 99).
using LoadDamageTable = std::array<std::array<std::array<double, 100>, 3>, 200>;

inline constexpr int kFortGroupCount = 10;
// The answer of a distance query when nothing is known.
inline constexpr int kNoDistance = 2147483647;
inline constexpr int kCurrentBattleVersion = 16;

// The layer of the game object that holds the forces on the map: the per-hex unit
// stacks and the other per-hex tables, the schedules of arrivals, releases and
// withdrawals, the losses, the forts and the computer opponent's scripts. It also
// introduces the game object's virtual operations, through which a lower layer asks
// what only a higher layer knows; each answers a neutral value until a layer above
// overrides it.
//
// Every per-hex table is indexed [x][y] and follows the size of the loaded map.
class Forces : public Map {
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
  // 0 manual, 1 command control, 2 automatic.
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
  virtual int NearestVisibleUnitDistance(int x, int y, int side, int range);
  // Loads the map and the order of battle the file-name members name and sizes the
  // per-hex tables for the loaded map. Reasons are appended to the error text. Whatever
  // the result, every table afterwards matches the grid, so a failed read leaves a
  // usable object. A layer with per-map tables of its own overrides it: it calls its
  // base first and then rebuilds its tables for the grid's size, whether or not the
  // base succeeded.
  virtual bool Read(CharString& errorText);
  // Appends the hexes reachable from the hex within the cost limit.
  virtual void CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes);

  // Per-hex tables.

  // Allocates every per-hex table for the grid's size, with its cleared cells.
  void AllocateHexTables();
  // max(3, number of nations): the loss tables that are allocated, read and written.
  int LossTableCount() const;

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
  // The same, but a failed read puts the game back as it was before it.
  bool ReadScenarioKeepingGame(std::istream& in, bool upgrade);
  // Reads a scenario as a new game and draws the computer opponent's script.
  bool OpenScenario(std::istream& in);
  bool WriteBattle(std::ostream& out) const;
  // A battle or scenario file: a failed read reports the file and line and keeps the game
  // as it was; a save goes to a new file that replaces the old one once it is complete.
  bool ReadBattleFile(const CharString& path, bool upgrade);
  bool SaveBattleFile(const CharString& path) const;
  void WriteHeader(std::ostream& out) const;
  // Loss counts and loss points by kind and side.
  bool ReadSideState(std::istream& in);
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
  // groups, noting each {1-based schedule position, hex} in the arrivals.
  CharString ArrivedReinforcementsText(CharString& report, LinkedList<ArrivedReinforcement>& arrivals);
  HexCoor ChooseArrivalHex(const ReinforcementEntry& entry) const;
  // A hex other than (-1, -1) becomes the group's; the entry leaves the schedule.
  void MoveToArrived(LinkedList<ReinforcementEntry>::Node* entry, int x, int y);
  // Carries out the phasing side's due releases and fixes that pass their roll.
  CharString ReleasedAndFixedText(CharString& report, LinkedList<int>& positions, LinkedList<HexCoor>& changedHexes);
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
  // side totals. The readers stop at the first record that does not read.
  void WriteHexState(std::ostream& out, HexCoor hex) const;
  void ReadHexState(std::istream& in, HexCoor hex, bool applySpotting);
  void WriteWithdrawnUnits(std::ostream& out) const;
  void ReadWithdrawnUnits(std::istream& in);
  void WriteSideTotals(std::ostream& out) const;
  bool ReadSideTotals(std::istream& in);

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

  // Column of march: the other half of a unit split in two.
  UnitNode* FindMarchHalfInHex(const Item* item, int x, int y) const;
  // Scans the map for a half of the unit's item other than the unit at (x, y).
  UnitNode* FindMarchHalf(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The half in the first neighbour that holds one, else one in the unit's own hex.
  UnitNode* FindMarchPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const;

  // Forts, ladders and siege towers. A structure exists where its sides are not None;
  // it stands while its value is not 0.
  bool IsFortHex(int x, int y) const;
  bool IsWallOrTower(int x, int y) const;
  bool IsGateStanding(int x, int y) const;
  bool IsGateDestroyed(int x, int y) const;
  // The first structure in the order wall A, wall B, tower A, tower B is destroyed.
  bool HasDestroyedWallOrTower(int x, int y) const;
  bool HasDestroyedStructure(int x, int y) const;
  bool IsStandingFortHex(int x, int y) const;
  bool IsStandingWallOrTower(int x, int y) const;
  // Of the unit's facing side and the next one clockwise, those toward a standing gate
  // (a standing wall or tower).
  DirectionSet StandingGateSidesToward(const MapUnit& unit, int x, int y) const;
  DirectionSet StandingWallSidesToward(const MapUnit& unit, int x, int y) const;
  // Siege titles: the side toward which a ladder stands in the hex; None when none.
  DirectionSet HexLadder(int x, int y) const;
  bool HasLadder(int x, int y) const;
  bool IsSiegeTower(const MapUnit& unit) const;
  bool HasSiegeTower(int x, int y) const;
  // Infantry in column, not an engineer, of a weight a fort takes, or a leader out of
  // column; neither on a ladder nor in a tower.
  bool CanClimbLadder(const MapUnit& unit) const;
  // The weight of a unit against the stacking limits: men, or men for the guns.
  int StackingWeight(const MapUnit& unit) const;
  // A unit entering the hex goes up on the wall when the hex's structures all stand,
  // unless it passes the gate; otherwise it stands on the ground.
  void SetWallLevel(MapUnit& unit, int x, int y);

  // Versions, files and switches of the scenario.
  int heldFileVersion = kCurrentBattleVersion;  // gates the section readers during a read
  int fileVersionAsRead = 0;
  CharString mapFileName;
  CharString oobFileName;
  CharString pdtFileName;
  CharString title;
  std::uint32_t ruleFlags = 0;  // the optional rules
  int scaleSwitch = 0;  // 1: 40-metre hexes; 0: 100-metre hexes
  // The order of battle with the weapon and load tables, read from "Data" when the
  // object is built.
  std::unique_ptr<OrderOfBattle> orderOfBattle;
  LinkedList<OrganizationTally> tallies;

  // Per-hex tables; see AllocateHexTables for their cleared values.
  HexTable<UnitStack> unitStacks;
  HexTable<Objective> objectives;
  std::array<HexTable<int>, 2> spotted;  // per side: how far its enemy has spotted the hex
  HexTable<int> supplySourceSide{-1};
  HexTable<DirectionSet> breastworks;
  HexTable<DirectionSet> archerStakes;
  HexTable<DirectionSet> ladders{DirectionSet(HexDirection::None.Value())};  // None: no ladder
  HexTable<HexBridge> bridges;
  HexTable<FortStructure> wallsA;
  HexTable<FortStructure> wallsB;
  HexTable<FortStructure> gates;
  HexTable<FortStructure> towersA;
  HexTable<FortStructure> towersB;
  HexTable<int> hexFlags;    // 1 Abatis, 2 Trench
  HexTable<int> meleeMarks;  // marks in 0x100, 0x200, 0x400; arrivals' movement costs below
  std::array<HexTable<int>, kMaxNations> lossTables;  // per nation; LossTableCount() are allocated

  // Schedules and the units off the map.
  LinkedList<ReinforcementEntry> reinforcements;
  LinkedList<WithdrawnUnit> withdrawnUnits;
  LinkedList<ReleaseEntry> releases;
  LinkedList<WithdrawalEntry> withdrawals;
  std::array<LinkedList<UnitGroup>, 2> arrivedGroups;  // per side, waiting to be placed
  LinkedList<MapUnit> exitedUnits;
  LinkedList<MapUnit> eliminatedUnits;
  LinkedList<MapUnit> keptUnits;  // carried with the battle file

  // Losses and victory.
  std::array<int, kMaxNations> supplyPoints{};
  LossTotals lossCounts;
  LossTotals lossPoints;
  std::array<int, 4> victoryThresholds{};  // major defeat, minor defeat, minor victory, major victory

  // The computer opponent's values.
  std::array<int, kMaxNations> aiPosture{};
  std::array<int, kMaxNations> secondNationValues{};
  std::uint32_t aiFlags = 0;
  int advantage = 0;
  std::array<int, 4> autoDefensiveFire{};  // infantry side 0, 1, artillery side 0, 1: 0 Min, 1 Med, 2 Max
  std::vector<AiScript> aiScripts;
  int chosenAiScript = 0;

  int groundState = 0;  // 2: frozen
  bool onMapResults = false;  // fire and melee results are shown on the map
  int weatherPeriod = 0;

  std::unique_ptr<LoadDamageTable> softDamage;
  std::unique_ptr<LoadDamageTable> hardDamage;

  std::array<FortGroup, kFortGroupCount> fortGroups;

  // Column-of-march moves.
  bool columnMoveFlag = false;  // set while a leading unit and its followers move together
  Item* movingMarchItem = nullptr;
  bool partnerFound = false;

  // Non-leader units a friendly destination may hold for a one-unit road step:
  // 1 during a move check, -1 (no test) during a path search, 0 otherwise.
  int RoadStackAllowance = 0;
  // The parameter table, owned by a layer above; null below it.
  PdtTable* pdtTable = nullptr;
  // The refusal text of a unit line read from a scenario or battle file.
  CharString readErrorText;

private:
  // The file body after the version: header, sections and scripts.
  bool ReadScenarioBody(std::istream& in);
  bool ReadSections(std::istream& in);
  bool ReadSection(std::istream& in, int tag);
  void WriteSections(std::ostream& out) const;
  void WriteUnitLines(std::ostream& out) const;
  // A fort line: hex, sides, value and, when the file carries it, the interior access.
  bool ReadFortLine(std::istream& in, HexTable<FortStructure>& table, bool withAccess, bool accessBeforeCheck);
  bool ReadMapFile(CharString& errorText);
  bool ReadOrderOfBattleFile(CharString& errorText);
  // The weapon and load tables; a failure is kept for the next read of an order of battle.
  bool ReadDataTables();
  // Everything that points into the order of battle's tree, which a read replaces.
  void ForgetOrderOfBattleItems();
  // The fort rules for one unit about to move: towers and siege towers, then ladders,
  // then the wall level in the destination.
  void UpdateFortPositions(UnitNode* unit, int fromX, int fromY, int toX, int toY);
  void LeaveTower(UnitNode* unit, int x, int y);
  void EnterSiegeTower(MapUnit& unit, int x, int y);
  void MoveSiegeTower(MapUnit& tower, int x, int y, HexDirection move);
  void LeaveLadder(UnitNode* unit, int x, int y);
  void ClimbLadderIn(MapUnit& unit, int x, int y);
  // A unit that may take a place in a tower or on a ladder: it climbs and its weight is
  // one a fort takes.
  bool CanTakeFortPlace(const MapUnit& unit) const;
  // The parameter table, or its defaults below the layer that owns it.
  const PdtTable& Parameters() const;

  CharString dataTablesError_;  // empty once the weapon and load tables are read
  // Of the unit's facing side and the next one clockwise, those whose neighbour passes the test.
  DirectionSet FacedSidesWhere(const MapUnit& unit, int x, int y, bool (Forces::*holds)(int, int) const) const;
  // The structure of the table in the hex; none off the map.
  FortStructure StructureAt(const HexTable<FortStructure>& structures, int x, int y) const;
  // Wall A, wall B, tower A, tower B: the order in which a hex's first structure is found.
  std::array<const HexTable<FortStructure>*, 4> WallAndTowerTables() const;
  // Wall A, wall B, gate, tower A, tower B.
  std::array<HexTable<FortStructure>*, 5> FortTables();
};
