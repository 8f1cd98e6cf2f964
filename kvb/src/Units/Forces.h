#pragma once

#include <array>
#include <iosfwd>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/kvb/LinkedList.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/ArrivedReinforcement.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/state/FortGroup.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/HexBridge.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/Units/Map.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationLimits.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/OrganizationTally.h"
#include "kvb/src/Units/state/ScenarioHeader.h"

class CountingStreamBuffer;
class Item;
class OrderOfBattle;
class PdtTable;
struct ReinforcementEntry;
struct ReleaseEntry;
struct UnitGroup;
struct WithdrawalEntry;
struct WithdrawnUnit;

using UnitStack = LinkedList<MapUnit>;
using UnitNode = LinkedList<MapUnit>::Node;

// The unit at a 1-based position of a stack; null past the end and for a position of 0 or
// below, which names no unit (a move writes 0 for "no unit").
UnitNode* UnitAtPosition(const UnitStack& stack, int position);

// The damage of each load by weapon id (0 to 199), load slot (0 to 2) and range step (0 to 99).
using LoadDamageTable =
    std::array<std::array<std::array<double, kDamageCurveSteps>, kWeaponLoadSlots>, kDamageTableWeaponIds>;

inline constexpr int kFortGroupCount = 10;
// The answer of a distance query when nothing is known.
inline constexpr int kNoDistance = 2147483647;
// The first battle file version that keeps the side each unit was spotted by.
inline constexpr int kSpottedSideVersion = 5;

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
  // Frees the per-hex tables, loads the map and the order of battle the file-name
  // members name and allocates the tables again for the loaded map. Reasons are appended to the error text. Whatever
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
  // Frees every per-hex table, leaving each 0 x 0.
  void FreeHexTables();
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
  // Whether every nation's supply points lie within the bounds a file may give; when not,
  // the read error text says which.
  bool SupplyPointsInRange();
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
  // side totals. The readers stop at the first record that does not read. They read in
  // the held version of the loaded battle: after an upgrading read that is the current
  // form, the one the other computer writes, whatever version the file had.
  // A hex off the map is written as an empty hex; a form for a hex off the map is refused
  // (false) and changes nothing.
  void WriteHexState(std::ostream& out, HexCoor hex) const;
  bool ReadHexState(std::istream& in, HexCoor hex, bool applySpotting);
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

  // Which side holds a hex (ForcesHexSides.cpp). Level 0 is the ground, 1 the wall of a
  // standing gate.

  // The first unit of the stack that is not an uncrewed gun; null when none.
  UnitNode* FirstUncapturedUnit(int x, int y) const;
  // That unit's nation; -1 when none.
  int HexNation(int x, int y) const;
  // The first unit that is not an uncrewed gun and stands on the level; null when none.
  UnitNode* FirstUnitOnLevel(int x, int y, int level) const;
  int NationOnLevel(int x, int y, int level) const;
  // In a standing gate hex: the side of the first crewed unit on the wall; -1 otherwise.
  int WallUnitsSide(int x, int y) const;
  // In a standing gate hex: the side of the first crewed unit on the ground; -1 otherwise.
  int GroundUnitsSide(int x, int y) const;
  // The side holding the hex at the level; -1 when none. In siege titles the wall and the
  // passage of a standing gate may be held by different sides.
  int HexSide(int x, int y, int level) const;
  // The units of the stack that are not leaders.
  int CountUnits(int x, int y) const;
  bool IsSpottedFar(int x, int y) const;

  // Stack and hex queries (ForcesQueries.cpp). Each answers false, 0, -1 or (-1, -1) for
  // an empty hex, a hex off the map such as (-1, -1), or a missing object; setters change
  // nothing off the map.
  // Adds the hex's fighting strength per nation: infantry its strength, cavalry its
  // strength in travel formation and three quarters otherwise, and with `guns` each gun
  // 25 men per piece.
  void NationStrengthsInHex(int x, int y, std::array<int, kMaxNations>& strengths, bool guns) const;
  int HexStrength(int x, int y, bool guns) const;
  // The nation whose strength in the hex holds the captured gun; -1 for a crewed unit, a
  // gun nobody can take, and in siege titles.
  int CaptorNation(int x, int y, const UnitNode* unit) const;
  // The local player may see the hex's units.
  bool IsHexVisible(int x, int y) const;

  bool HasSideUnits(int x, int y, int side) const;
  bool HasFriendlyUnits(int x, int y) const;
  bool HasEnemyUnits(int x, int y) const;
  UnitNode* FindUnitOfItem(const Item* item, int x, int y) const;
  // Another node of the unit's item anywhere on the map; its hex comes back in `hex`.
  UnitNode* FindOtherNode(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The other half of a unit in line: in a neighbour first, else in its own hex.
  UnitNode* FindFlankPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The 1-based stack position and hex of the item's unit (or, with `leader`, of the
  // commanding leader of the organisation); 0 when none.
  int FindItemOnMap(const Item* item, HexCoor& hex, bool leader) const;
  bool SelectionSharesItemWith(int x, int y, const int* positions, int count, int x2, int y2) const;
  bool HasArrivedUnitsToPlace() const;

  bool IsMeleeTarget(int x, int y) const;
  bool IsBridgeMeleed(int x, int y) const;
  bool IsStructureMeleed(int x, int y) const;
  void ClearMeleeTarget(int x, int y);
  // Appends every hex marked as a melee target, then clears every melee mark of the map.
  void TakeMeleeTargets(LinkedList<HexCoor>& targets);
  // The hex's level in the spotted grid of the side opposing its units.
  int EnemySpottedLevel(int x, int y) const;
  DirectionSet Breastworks(int x, int y) const;
  void AddBreastworks(int x, int y, DirectionSet sides);
  void AddArcherStakes(int x, int y, DirectionSet sides);
  void SetLadder(int x, int y, DirectionSet sides);
  bool IsLadderBetween(int x, int y, int x2, int y2, bool back) const;
  // The directions of the wall hex's neighbours whose ladder points back at it.
  bool LaddersAgainst(int x, int y, DirectionSet& sides) const;
  bool HasLadderAgainst(int x, int y) const;
  bool HasMannedLadderAgainst(int x, int y) const;
  bool IsLadderManned(int x, int y) const;
  bool IsSiegeTowerManned(int x, int y) const;
  bool HasHotOil(int x, int y) const;
  bool HasHexFlag(int x, int y, int mask) const;

  bool IsFortWallA(int x, int y) const;
  bool IsFortWallB(int x, int y) const;
  bool IsFortTowerA(int x, int y) const;
  bool IsFortTowerB(int x, int y) const;
  bool IsFortGate(int x, int y) const;
  bool IsFortWall(int x, int y) const;
  bool IsFortTower(int x, int y) const;
  bool IsStandingWall(int x, int y) const;
  bool IsStandingTower(int x, int y) const;
  // A tower hex whose structure has been destroyed.
  bool IsBreachedTower(int x, int y) const;
  // A fort hex without a standing wall, tower or gate.
  bool IsBreachedFortHex(int x, int y) const;
  bool IsStandingWallOrTowerHex(int x, int y) const;
  int StandingStructureValue(int x, int y) const;
  // The structure exists; without a neighbour ((-1, -1)) its inside can be entered at
  // all, otherwise it can be entered from (x, y) toward (x2, y2).
  bool WallAAccess(int x, int y, int x2, int y2) const;
  bool WallBAccess(int x, int y, int x2, int y2) const;
  bool TowerAAccess(int x, int y, int x2, int y2) const;
  bool TowerBAccess(int x, int y, int x2, int y2) const;
  bool GateAccess(int x, int y, int x2, int y2) const;
  bool WallAccess(int x, int y, int x2, int y2) const;
  bool TowerAccess(int x, int y, int x2, int y2) const;
  bool HasWallAccessNeighbor(int x, int y) const;
  bool HasTowerAccessNeighbor(int x, int y) const;
  bool HasGateAccessNeighbor(int x, int y) const;
  bool HasStructureAccessNeighbor(int x, int y) const;
  bool IsWallBelowBreach(int x, int y) const;
  bool IsTowerBelowBreach(int x, int y) const;
  // Fort number 1 to 10.
  bool IsFortHeldBy(int fortNumber, int side) const;
  // The wall in the unit's facing, else clockwise of it, that still stands (or, with
  // `repairable`, can be repaired); (-1, -1) when neither.
  HexCoor FacedWallA(const MapUnit& unit, int x, int y, bool repairable) const;
  HexCoor FacedWallB(const MapUnit& unit, int x, int y, bool repairable) const;

  // Per-hex marks.
  void MarkMeleeTarget(int x, int y);
  void MarkBridgeMeleed(int x, int y);
  void MarkStructureMeleed(int x, int y);
  void ClearLadder(int x, int y);
  DirectionSet HexStakes(int x, int y) const;
  void RemoveStakes(int x, int y, HexDirection direction);
  // The marker bits of loss tables 0, 1 and 2; a coordinate of -1 marks nothing.
  void MarkGunWreck(int x, int y);
  void MarkCasualties(int x, int y);
  void MarkWagonWreck(int x, int y);

  // Losses.
  void AddLosses(const Item* item, int x, int y, int amount, bool mark, bool wreck, bool ship);
  // The hex's losses in the table without the marker bit.
  int HexLosses(int x, int y, int table) const;
  void AddHexLosses(int amount, int x, int y, int table);
  bool HasHexLosses(int x, int y) const;
  bool HasGunWreck(int x, int y) const;
  bool HasCasualties(int x, int y) const;
  bool HasWagonWreck(int x, int y) const;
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
  void SetRuleFlags(std::uint32_t flags);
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

  // The fort (1 to 10) whose members hold the hex, 0 when none; `taken` tells whether its
  // holder has lost it.
  int FortIndex(int x, int y, bool& taken) const;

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

  // Versions, files and switches of the scenario.
  int heldFileVersion = kCurrentBattleVersion;  // gates the section readers and the remote forms
  int fileVersionAsRead = 0;
  CharString mapFileName;
  CharString oobFileName;
  CharString pdtFileName;
  CharString title;
  std::uint32_t ruleFlags = 0;  // the optional rules
  int scaleSwitch = 0;  // 1: 40-metre hexes; 0: 100-metre hexes
  // The header's mode: the one header value read from file version 8 on, the scale switch.
  int HeaderMode() const { return scaleSwitch; }
  // Mode 1 has the map show the second set of leader icons and commander flags.
  bool ShowsAlternativeLeaderArt() const { return HeaderMode() == 1; }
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
  HexTable<int> meleeMarks;  // MeleeMarks.h: marks, and the movement costs of arrivals below them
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
  std::array<int, kMaxNations> gunSupplySetAside{};  // taken from the supply for the scheduled guns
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

  int groundState = 0;  // kFrozenGround: frozen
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
  // Why a scenario or battle file was refused, when the line that failed says.
  CharString readErrorText;

protected:
  // The sections the layers above keep after the game's own in a battle file; the game
  // model has none. A read that fails leaves the reason in the read error text and the
  // layers as they were; a battle that ends before them reads as one without any.
  virtual void WriteLaterSections(std::ostream& out) const;
  virtual bool ReadLaterSections(std::istream& in);

  // The parameter table for the two layers below the GetPdtTable hook, or its defaults
  // where no layer above owns one. Every other caller uses GetPdtTable.
  const PdtTable& Parameters() const;
  // Set by the layer that owns the parameter table; null below it.
  PdtTable* pdtTable = nullptr;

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
  // A unit that may take a place in a tower or on a ladder: it climbs and its weight is
  // one a fort takes.
  bool CanTakeFortPlace(const MapUnit& unit) const;

  using NodeTest = bool (*)(const MapUnit& unit, const Item* item);
  using FindInHex = UnitNode* (Forces::*)(const Item* item, int x, int y) const;
  using FindElsewhere = UnitNode* (Forces::*)(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // Scans the map, columns first, for a node that passes the test against the unit's
  // item, other than the unit itself at (x, y).
  UnitNode* FindOtherNodeWhere(const UnitNode* unit, int x, int y, HexCoor& hex, NodeTest matches) const;
  // The unit's partner in the first neighbour that holds one, else the one found
  // elsewhere when it stands in the unit's own hex.
  UnitNode* FindPartnerWhere(const UnitNode* unit, int x, int y, HexCoor& hex, FindInHex inNeighbor,
                             FindElsewhere inOwnHex) const;
  using AccessTest = bool (Forces::*)(int x, int y, int x2, int y2) const;
  // Some neighbour of (x, y) has an entrance toward (x, y) by the test.
  bool HasAccessNeighbor(int x, int y, AccessTest access) const;
  // A structure of table A, else of table B, of a fort, below the fort's breach value.
  bool IsBelowBreach(int x, int y, const HexTable<FortStructure>& tableA, const HexTable<FortStructure>& tableB,
                     int FortGroup::*breachValue) const;
  void MarkLosses(int x, int y, int table);
  void AddMeleeMark(int x, int y, int mark);
  // Fills a fort record from its member hexes: centre, radius, breach values and holder.
  void SurveyFort(FortGroup& group) const;

  CharString dataTablesError_;  // empty once the weapon and load tables are read
  // Of the unit's facing side and the next one clockwise, those whose neighbour passes the test.
  DirectionSet FacedSidesWhere(const MapUnit& unit, int x, int y, bool (Forces::*holds)(int, int) const) const;
  // Wall A, wall B, tower A, tower B: the order in which a hex's first structure is found.
  std::array<const HexTable<FortStructure>*, 4> WallAndTowerTables() const;
  // Wall A, wall B, gate, tower A, tower B.
  std::array<HexTable<FortStructure>*, 5> FortTables();
  // Every per-hex table in allocation order, with the first lossTableCount loss tables.
  template <class Visit>
  void ForEachHexTable(int lossTableCount, Visit visit);
};
