#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/records/AiOrderLists.h"
#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/layer/ProximityGrids.h"
#include "kvb/src/Ai/layer/StepDistanceMap.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/rules/Column.h"

struct AiSectionLimits;

// A layer of the game object: the computer opponent. It holds what the computer knows
// between decisions: who controls each side, the order lists, the tuning parameters and
// how far every hex is from the enemy. It answers the computer-opponent questions the
// lower layers ask through the game object's virtual operations.
class AI : public Column {
public:
  // The step-distance maps, by kind of enemy at their sources.
  enum DistanceMapKind : int {
    kAllEnemiesMap = 0,
    kFootMap = 1,
    kCavalryMap = 2,
    kArtilleryMap = 3,
  };
  static constexpr int kDistanceMapCount = 4;

  AI();
  ~AI() override;

  // The chains from the top layer down to the scenario and the file body.
  bool WriteBattle(std::ostream& out) const;
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  CharString NextPhase(CharString& report, PhaseReportLists& lists);

  // The answers of the virtual operations (AIQueries.cpp).

  // Under fog of war a computer side's hex shows its units only once the enemy spotted them.
  bool HasUnits(int x, int y) const override;
  // The hex holds units, whether the enemy has spotted them or not: a side always knows
  // where its own units stand.
  bool HexHoldsUnits(int x, int y) const { return Forces::HasUnits(x, y); }
  int ControlMode(int side) const override;
  HexCoor AiTargetHex(int x, int y) const override;
  int AiDistanceLimit1(int side) const override;
  int AiDistanceLimit2(int side) const override;
  int AiDistanceLimit3(int side) const override;
  // The percentage parameters, raised by an extreme posture of the current order.
  int AiPercentLimit1() const override;
  int AiPercentLimit2() const override;
  int EnemyDistance(int x, int y) const override;
  bool IsAutomaticWithFow(int side) const override;
  bool IsOpponentAutomaticWithFow(int side) const override;
  int AiBaseRange() const override;
  int EnemyCavalryDistance(int x, int y) const override;
  int EnemyFootDistance(int x, int y) const override;
  int EnemyArtilleryDistance(int x, int y) const override;
  int EnemyFormedDistance(int x, int y) const override;
  int EnemyMoveDistance(int x, int y) const override;
  int EnemyCavalryMoveDistance(int x, int y) const override;
  int EnemyFootMoveDistance(int x, int y) const override;
  int EnemyArtilleryMoveDistance(int x, int y) const override;
  int NearestEnemyMoveDistance(int x, int y) const override;
  // The hex holds units of the phasing side's enemy with a fighting strength (guns
  // counted): a hex the enemy distances are measured from.
  bool HoldsEnemyStrength(int x, int y) const;

  // Frees the per-map grids, reads the scenario's data files through the lower layers and
  // sizes the grids for the map read, whatever the read answered.
  bool Read(CharString& errorText) override;

  // The turn preparation (AIProximity.cpp): how near every hex is to the enemies of the
  // phasing side, by proximity and by steps.
  void PrepareComputerTurn() override;

  // The sweeps (AIScans.cpp). The scan order of an order: its direction, turned a quarter
  // round when a leader at a hex leads it without the computer's mark.
  int ScanDirection(const AiOrder& order) const;
  // Starts the sweep of the current order's area (in the Movement Phase after measuring its
  // enemy distances); without a current order no sweep runs.
  void StartAreaScan();
  void NextAreaHex();
  void StartMapScan();
  void NextMapHex();
  // The smallest and largest enemy distance, capped, of the order's fighting units.
  void MeasureAreaEnemyDistances(const AiOrder& order);
  // The seed of a random decision: the same at the same scan hex and game time.
  std::uint32_t DecisionSeed() const;
  // The tie-breaks of a random decision, drawn from a generator seeded with DecisionSeed.
  RandomTieBreaker DecisionTies() const;
  // The phasing side may see the hex: always without fog of war, else only a hex its
  // enemy's grid marks spotted.
  bool CanSeeHex(int x, int y) const;
  // The scan hex is on the map and held by the phasing side (a breached fort hex asked at
  // its upper level).
  bool IsScanHexOfPhasingSide() const;

  // Sets whether the side is played by the computer with fog of war (side 0 or 1).
  void SetAutomaticWithFow(int side, bool on);

  // A distance in hexes as this scenario measures it: doubled on large-scale maps outside sieges.
  int ScaleDistance(int distance) const;
  // AI parameter N so measured.
  int ScaledParameter(int index) const { return ScaleDistance(parameters[index]); }
  // How far the proximity grids reach: the scaled proximity parameter, whose range keeps
  // it within what the grids hold (kMaxProximityRange); the grids cut any other value.
  int ProximityRange() const { return ScaledParameter(kAiProximityRange); }
  // One eighth of the stacking limit, in men: the most skirmishers alone that join an
  // attack, and the least that make a screen worth firing at.
  int SkirmisherScreenLimit() const;

  // Each side's SideControlMode; set by the control layer.
  std::array<int, 2> controlMode{};
  // The orders of both sides; they name items of the open order of battle, so a new game
  // starts without any.
  AiOrderLists orderLists;
  // The order of the phasing side being worked on; null when none. Not owned.
  AiOrderLists::OrderNode* currentOrder = nullptr;
  // The hex the computer is scanning, (-1, -1) when none, and the scan's order 0 to 7.
  HexCoor scanHex;
  int scanDirection = 0;
  // The smallest and largest capped enemy distances over the current order's area.
  int areaNearestEnemy = 0;
  int areaFarthestEnemy = 0;
  // A hex remembered for each hex by the movement layer; (-1, -1) when none.
  HexTable<HexCoor> targetHexGrid{HexCoor()};
  // The title's tuning values, read once with the game object.
  AiParameters parameters;
  // The name of the battle file being read, for the warnings of its read; set by whoever reads it.
  std::string readingFileName = "battle file";

  // The order bookkeeping (AIOrders.cpp).

  // No orders, no current order and no scan.
  void ResetOrders();
  // Drops the side's orders; the phasing side's also ends its current order and scan.
  void ClearSideOrders(int side);
  // The type of the item's order; No Order when it has none.
  int OrderTypeOf(const Item* item) const;
  // Copies the order of the unit's own item or else of its organisation; false when neither has one.
  bool OrderOfUnit(const MapUnit& unit, AiOrder& order) const;
  bool IsUnitOnAttackOrder(const MapUnit& unit) const;
  bool IsUnitOnDefendOrder(const MapUnit& unit) const;
  // The hex holds an objective of fixed value -1 whose holder nation is of the side: one the
  // side keeps whatever its orders say.
  bool HoldsMarkedObjective(int x, int y, int side) const;
  // The units of a hex of the side extend the areas of their orders (and give them leaders).
  void AddHexToOrders(int x, int y, int side);
  void AddSideToOrders(int side);
  // The side's order areas afresh from the map.
  void RefreshSideOrders(int side);
  // The order's area afresh from the side's units of its organisation; a commander among
  // them becomes its leader.
  void RecomputeOrderArea(AiOrder& order, int side);
  // The phasing side's arrived reinforcements join their orders' areas.
  void AddArrivedUnitsToOrders();

  // Writes the order to the order log ("ai.log") under the step's name, as the log levels say.
  void LogOrders(const char* stepName, const AiOrder& order) const;

protected:
  // The computer opponent's section of battle files.
  void WriteLaterSections(std::ostream& out) const override;
  bool ReadLaterSections(std::istream& in) override;
  // What a read of the computer opponent's sections from the stream may hold.
  AiSectionLimits BattleSectionLimits(const std::istream& in) const;
  // Whether the stream holds the next of the computer's sections. A battle of an older
  // version may end before it; one of the version written carries it, so its end there is
  // a file cut short, and the read's error says which section is missing.
  enum class LaterSection { Present, Absent, CutShort };
  LaterSection FindLaterSection(std::istream& in, const char* section);

private:
  // What a battle file does not carry of this layer: set aside before a read that may fail
  // and put back over the game the failed read restores, so that the game is as it was.
  struct UnsavedState {
    std::array<std::vector<AiOrderExtras>, 2> orders;
    // The summaries, with the paths of the items they name: the restored game's order of
    // battle is a new one.
    struct KeptSummary {
      AiOrgSummary summary;
      std::string organizationPath;
      std::string leaderPath;
    };
    std::vector<KeptSummary> summaries;
    int scanDirection = 0;
    int areaNearestEnemy = 0;
    int areaFarthestEnemy = 0;
    HexTable<HexCoor> targetHexGrid{HexCoor()};
    ProximityGrids proximityGrids;
    std::array<StepDistanceMap, kDistanceMapCount> distanceMaps;
  };
  // The grids and distance maps move into the record: the read sizes its own.
  void SetAside(UnsavedState& kept);
  void PutBack(UnsavedState& kept);
  void SetAsideSummaries(UnsavedState& kept) const;
  void PutBackSummaries(UnsavedState& kept);

  void AllocGrids();
  // Sizes the grids for a map set up without a read (as a test does), keeping them when they fit.
  void FitGridsToMap();
  void FreeGrids();

  // The turn preparation's steps.
  void ClearGrids();
  void ScanEnemyHexes();
  void BuildDistanceMaps();
  // The kinds of enemy a hex seeds, as a mask of ProximityGrids kinds.
  unsigned SeedKinds(int x, int y) const;
  int ProximityDistance(ProximityGrids::Kind kind, int x, int y) const;
  int PostureAdjusted(int percentage) const;
  // The order log's fort text of the order, and the location it prints.
  std::string OrderFortText(const AiOrder& order, HexCoor& location) const;
  // The order log's letter and number of the objective at the order's destination.
  std::string OrderObjectiveText(const AiOrder& order, int side, int& number) const;

  std::array<bool, 2> fogOfWar_{};
  ProximityGrids proximityGrids_;
  std::array<StepDistanceMap, kDistanceMapCount> distanceMaps_;
  std::array<std::vector<HexCoor>, kDistanceMapCount> distanceSources_;
};
