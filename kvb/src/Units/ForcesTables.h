#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/Map.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/FortGroup.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/state/HexBridge.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/OrganizationTally.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/tables/NationLimits.h"
#include "kvb/src/Units/tables/OptionalRules.h"

class Item;
class OrderOfBattle;
class PdtTable;
struct ReinforcementEntry;
struct ReleaseEntry;
struct UnitGroup;
struct WithdrawalEntry;
struct WithdrawnUnit;

using UnitStack = LinkedList<MapUnit>;

// How far a side's units fire when the computer fires for them ("Adjust Auto Defensive
// Fire"): their short range, half their range plus one, or their full range.
enum AutoDefensiveFire : int { kAutoFireShort = 0, kAutoFireHalf = 1, kAutoFireFull = 2 };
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
// The first battle file version whose objective lines carry the objective's kind and flag.
inline constexpr int kObjectiveKindVersion = 16;

// The first of the forces layers of the game object (Forces.h): what they hold. The
// per-hex unit stacks and the other per-hex tables, the schedules of arrivals, releases
// and withdrawals, the losses, the forts and the computer opponent's values and scripts;
// the tables' allocation, and the per-hex marks, works and losses kept in them.
//
// Every per-hex table is indexed [x][y] and follows the size of the loaded map.
class ForcesTables : public Map {
public:
  ForcesTables();

  // Per-hex tables.

  // Allocates every per-hex table for the grid's size, with its cleared cells.
  void AllocateHexTables();
  // Frees every per-hex table, leaving each 0 x 0.
  void FreeHexTables();
  // max(3, number of nations): the loss tables that are allocated, read and written.
  int LossTableCount() const;

  // Melee marks, works, stakes, ladders and hex flags.
  bool IsMeleeTarget(int x, int y) const;
  bool IsBridgeMeleed(int x, int y) const;
  bool IsStructureMeleed(int x, int y) const;
  void ClearMeleeTarget(int x, int y);
  // Appends every hex marked as a melee target, then clears every melee mark of the map.
  void TakeMeleeTargets(LinkedList<HexCoor>& targets);
  DirectionSet Breastworks(int x, int y) const;
  void AddBreastworks(int x, int y, DirectionSet sides);
  void AddArcherStakes(int x, int y, DirectionSet sides);
  void SetLadder(int x, int y, DirectionSet sides);
  bool HasHexFlag(int x, int y, int mask) const;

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

  // The summed change counts (HexTable::Changes) of the tables of what stands on the map
  // besides the units: objectives, works, stakes, ladders, bridges, fort structures and
  // field works. It stands still while none of them is handed out for change.
  std::uint64_t MapFeatureChanges() const;

  // Versions, files and switches of the scenario.
  int heldFileVersion = kCurrentBattleVersion;  // gates the section readers and the remote forms
  int fileVersionAsRead = 0;
  CharString mapFileName;
  CharString oobFileName;
  CharString pdtFileName;
  CharString title;
  OptionalRules ruleFlags;
  int scaleSwitch = 0;  // kSmallHexScale: 40-metre hexes; 0: 100-metre hexes
  static constexpr int kSmallHexScale = 1;
  bool HasSmallHexes() const { return scaleSwitch == kSmallHexScale; }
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
  std::array<HexTable<int>, 2> spotted;  // per side: how far that side sees the hex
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
  HexTable<int> hexFlags;    // the field works: kAbatisFlag, kTrenchFlag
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
  // The level of automatic defensive fire of the side's guns or other units; the default
  // level for a unit of no side.
  int AutoDefensiveFireLevel(int side, bool guns) const {
    return side == 0 || side == 1 ? autoDefensiveFire[AutoDefensiveFireSlot(side, guns)] : kAutoFireHalf;
  }
  // A side other than 0 or 1 has no level to set.
  void SetAutoDefensiveFireLevel(int side, bool guns, int level) {
    if (side == 0 || side == 1) autoDefensiveFire[AutoDefensiveFireSlot(side, guns)] = level;
  }
  static std::size_t AutoDefensiveFireSlot(int side, bool guns) {
    return static_cast<std::size_t>((guns ? 2 : 0) + side);
  }
  std::vector<AiScript> aiScripts;
  int chosenAiScript = 0;

  int groundState = kUnfrozenGround;
  bool onMapResults = false;  // fire and melee results are shown on the map
  int weatherPeriod = kNoWeatherPeriod;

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
  ~ForcesTables();

  // The parameter table for the layers below the GetPdtTable hook, or its defaults
  // where no layer above owns one. Every other caller uses GetPdtTable.
  const PdtTable& Parameters() const;
  // Set by the layer that owns the parameter table; null below it.
  PdtTable* pdtTable = nullptr;
  // Wall A, wall B, tower A, tower B: the order in which a hex's first structure is found.
  std::array<const HexTable<FortStructure>*, 4> WallAndTowerTables() const;
  // Wall A, wall B, gate, tower A, tower B.
  std::array<HexTable<FortStructure>*, 5> FortTables();

private:
  void MarkLosses(int x, int y, int table);
  void AddMeleeMark(int x, int y, int mark);
  // Every per-hex table in allocation order, with the first lossTableCount loss tables.
  template <class Visit>
  void ForEachHexTable(int lossTableCount, Visit visit);
};
