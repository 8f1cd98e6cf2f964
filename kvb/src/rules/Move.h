#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/addons/Callback.h"
#include "common/addons/CharString.h"
#include "common/addons/QuestionAnswer.h"
#include "common/addons/RandomSC.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/PathGraph.h"
#include "kvb/src/rules/PathStepQuery.h"
#include "kvb/src/rules/RuleRefusal.h"

// How a check compares the movement points c a unit must pay with its allowance A and its
// movement used u.
enum class AllowanceForm {
  Step,    // a step: fails when u + c > A and the unit has moved or has no allowance
  Change,  // a facing or line change: fails when the unit has moved and u + c > A
  Item,    // a formation change: fails when u + c exceeds the item's own allowance
  Full,    // fails whenever u + c > A
};

// A layer of the game object: unit commands and movement. Every order comes as a check
// (Can...) that leaves its refusal in ruleMessage, a performer (Do...) that runs the check
// and makes the change, and a try operation (Try...) for the interface that returns the
// refusal, or the empty text on success. An empty refusal always means success.
//
// From here up the game object is also the path solver's graph over the hexes of the map,
// hex (x, y) being the state y * width + x; the step costs come from the virtual StepCost,
// which the path queries above override.
//
// A selection names units by their 1-based positions in the stack of one hex.
class Move : public Count, public micropather::Graph {
public:
  Move();
  ~Move() override;

  // The refusal text of the last check that failed. A passing check leaves it as it was,
  // so callers decide by the result.
  CharString ruleMessage;
  // Told of the two hexes of a column-of-march half that followed its head; null until
  // the interface installs it.
  std::unique_ptr<Callbackk2<HexCoor, HexCoor>> moveRedrawCallback;

  // Moving the selected units one hex (MoveCheck.cpp, MovePerform.cpp).

  // The full check of moving the selection from one hex into an adjacent one. The count
  // may be shortened to the stacking limits, and units tested at a gate keep the
  // passing-a-gate mark even when the move is refused later.
  bool CanMove(int fromX, int fromY, int toX, int toY, int* positions, int& count);
  // The per-unit part of the check, for the neighbour of (x, y) in the direction.
  bool CanEnterHex(int x, int y, HexDirection direction, std::span<const int> positions);
  // The refusals every unit order shares.
  bool CanUnitMove(const MapUnit& unit);
  // Moves the selection one hex. The report receives the capture and charge-stop texts,
  // the ladder report the ladders the move destroys. Afterwards the positions name the
  // moved units in the destination.
  bool DoMove(int fromX, int fromY, int toX, int toY, int* positions, int& count, CharString& report,
              CharString& ladderReport);
  CharString TryMove(bool& result, int fromX, int fromY, int toX, int toY, int* positions, int& count,
                     CharString& report, CharString& ladderReport);
  // The move of a selection of ships: checked and made here.
  bool DoShipMove(int fromX, int fromY, int toX, int toY, int* positions, int count);
  // A move that pushes skirmishers out of the destination: allowed only when the push is,
  // and then CanMove with the selection marked as being moved.
  bool CanMoveSelection(int fromX, int fromY, int toX, int toY, int* positions, int& count);
  // An overrun of the destination is allowed and every selected non-leader has movement left.
  bool CanContinueMoving(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // Sets or clears the being-moved mark of the selected units.
  void MarkMoving(int x, int y, std::span<const int> positions, bool on);
  // The following half of a column of march steps after its head out of (fromX, fromY)
  // into (toX, toY).
  void MoveMarchPartner(int fromX, int fromY, int toX, int toY, UnitNode* unit) override;

  // Selections.

  // Cuts the selection where it would pass Max Stacking, Max Counters or a second supply
  // wagon; leaders stay and add nothing.
  void TruncateSelectionToLimits(int x, int y, const int* positions, int& count) const;
  // Appends the positions of the hex's units: all of them, or the leaders from the top
  // down to and including the first unit that is not a leader. The count grows by their number.
  void SelectHexUnits(int x, int y, int* positions, int& count, bool all) const;
  // Drops the positions that name no unit of the hex, closing the gaps.
  void PruneSelection(int x, int y, int* positions, int& count) const;
  void RemoveLeadersFromSelection(int x, int y, int* positions, int& count) const;
  // The unit whose item kind is the largest, the first of equals; null when none.
  UnitNode* HighestKindUnitInHex(int x, int y) const;
  UnitNode* HighestKindUnitInSelection(int x, int y, std::span<const int> positions) const;
  // Among the units not selected there is a leader and no other unit.
  bool LeavesOnlyLeadersBehind(int x, int y, std::span<const int> positions) const;

  // Abilities and obstructions.
  static bool CanFireAndMove(const MapUnit& unit);
  // Every selected combat unit may fire and move.
  bool AllCanFireAndMove(int x, int y, std::span<const int> positions) const;
  bool IsObstructedHex(int x, int y, bool forestOpen, bool orchardObstructs) const;
  bool IsObstructedStep(int fromX, int fromY, int toX, int toY, bool forestOpen, bool orchardObstructs) const;
  // The hex distance, at most range, to the nearest hex of the side with fighting strength,
  // skipping the excluded hex; range when there is none. With the level mode a wall or
  // tower hex counts for the side on its wall, and other fort hexes for nobody.
  int NearestSideStrengthDistance(int x, int y, int side, int range, bool levelMode, int excludedX,
                                  int excludedY) const;

  // Allowance tests: true when the unit may pay the cost; otherwise ruleMessage holds
  // "<lead words> (Required: c; available: A-u)".
  bool PassesAllowance(const MapUnit& unit, int cost, AllowanceForm form,
                       const char* leadWords = "Movement allowance exceeded");

  // Threat checks and disorder from movement (MoveThreat.cpp).

  // The threat check of the selected units of a hex: a percentile roll per unit against
  // its fail chance, halved for a move, from the combat generator reseeded by the unit and
  // its situation. Failures are appended to the report; true when no unit failed.
  bool ThreatCheck(int x, int y, bool moving, std::span<const int> positions, CharString& report);
  bool ChangeThreatCheck(int x, int y, std::span<const int> positions, CharString& report);
  bool MoveThreatCheck(int x, int y, std::span<const int> positions, CharString& report);
  bool UnitThreatCheck(int x, int y, MapUnit& unit, bool moving, CharString& report);
  // One step disorders the unit; road tells that the step is taken at road rates.
  bool StepDisordersUnit(int fromX, int fromY, int toX, int toY, const MapUnit& unit, bool road);
  // The selected units that a step into the destination disorders become disordered.
  void DisorderOnEntry(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // The line-movement roll of "Line Movement Restriction", from the general generator.
  bool LineMovementDisorderRoll(const MapUnit& unit, int fromX, int fromY, int toX, int toY) const;
  // Infantry skirmishers and mounted cavalry in one hex fall into disorder.
  void DisorderMixedSkirmishers(int x, int y);

  // Overrun, capture and pushing skirmishers (MoveCapture.cpp).

  bool CanOverrun(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  bool CanOverrunHex(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  // The enemy hex holds nothing but leaders, wagons and uncrewed guns, and a non-leader moves in.
  bool IsOverrunnableHex(int moverCount, int x, int y) const;
  bool CanChargeOverrun(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  bool ChargeOverrunTest(int fromX, int fromY, int toX, int toY) const;
  bool CanPushSkirmishers(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  int PushingStrength(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  bool PushStrengthSuffices(int strength, int x, int y) const;
  bool SkirmishersCanRetreat(int x, int y, bool flag);
  // The moving units take what the enemy leaves in the hex they enter; the report lists it.
  void CaptureHexContents(int x, int y, CharString& report, int captorNation);
  // The same for retreating or routed units entering such a hex, without a report.
  void CaptureNonCombatants(int x, int y, int captorNation);
  // The wagon changes to the captor nation's supply type; false when it has none.
  bool CaptureSupplyWagon(MapUnit& unit, int x, int y, int captorNation);
  // The gun stays in its hex without crew, in good order and unlimbered; unless it was
  // already taken, its nation's share of supply for it goes to the captor nation.
  void CaptureGun(MapUnit& unit, int captorNation);
  // False when skirmishers stop the charge: the chargers' movement is then spent.
  bool ChargeStopTest(int fromX, int fromY, int toX, int toY, std::span<const int> positions, CharString& report);
  // Every selected unit's movement used becomes its allowance.
  void ExhaustMovement(int x, int y, std::span<const int> positions);

  // Paying a step (MovePerform.cpp).
  void SpendSelectionStep(int x, int y, HexDirection direction, std::span<const int> positions);
  void SpendPartnerStep(int x, int y, HexDirection direction, MapUnit& unit);

  // The path solver's graph (Move.cpp).

  // The cost of one step between adjacent hexes for the path query under way; 0: the
  // step cannot be taken.
  virtual int StepCost(int fromX, int fromY, int toX, int toY);
  // The least step cost of the path query under way.
  virtual int MinimumStepCost() const;
  // Finds a path between two hexes: the hexes and the cost come back in path and cost.
  // The number of steps, 0 when the hexes are the same, -1 when there is no path. A time
  // limit of 0 sets none.
  virtual int FindPath(int fromX, int fromY, int toX, int toY, LinkedList<HexCoor>& path, int& cost, int method,
                       int moverClass, int queryMode, int openGateLevel, int timeLimitMs);
  // The hex the listed units of (x, y) would retreat into; (-1, -1) when none. Moves nothing.
  virtual HexCoor ChooseRetreatHex(int x, int y, const int* positions, int count, bool organizationFlag,
                                   bool wallFlag, bool parentFlag);
  // A test on a pair of hexes that no layer answers: false.
  virtual bool HexPairTest(int fromX, int fromY, int toX, int toY) const;

  // The generator of the tie-breaks among equally good retreat hexes: seeded from the
  // game's general generator when the game is built, so that equal hexes are chosen at
  // random and the same seed repeats them; a test reseeds it.
  Random& TieBreakRandom();
  void SeedTieBreaks(std::uint32_t seed);

  float EstimateCost(std::uint32_t a, std::uint32_t b) override;
  void NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) override;
  void PrintState(std::uint32_t state) override;

  std::uint32_t StateOf(int x, int y) const;
  HexCoor HexOf(std::uint32_t state) const;
  // The states of the graph: one for each hex of the map.
  std::uint32_t StateCount() const;

  // Step costs of the path queries (MovePathSteps.cpp). Each answers the movement points
  // of the query's step, 0 when the step may not be taken.

  // The stacked step cost: the stacking and counter limits and the other refusals of
  // steps into hexes of the mover's own side, for the reachable area and for
  // organisations; then the guarded step cost.
  int StackedStepCost(const PathStepQuery& query);
  // The guarded step cost: steps into enemy hexes and zones of control; then the
  // terrain step cost.
  int GuardedStepCost(const PathStepQuery& query);
  // The terrain step cost: the plain cost by mover class (terrain, water, ships, boats
  // and forts). Not Count::TerrainStepCost, which prices one row of the cost table.
  int PathStepCost(const PathStepQuery& query);
  // Whether a step disorders a mover of the query class (numbered by the path queries):
  // classes 3, 5, 6 and 7 never; 4 by obstructions off a road; 2, formed troops, by
  // obstructions and at night; every class by works and stakes.
  bool StepDisordersClass(int fromX, int fromY, int toX, int toY, int queryClass, bool road) const;
  // The step keeps a mover of the class out of water, impassable hexsides and disorder.
  bool ClassCanEnter(int fromX, int fromY, int toX, int toY, int queryClass) const;
  // Facing (MoveFacing.cpp). Each order's check leaves its refusal, the performer runs the
  // check and makes the change, the try operation returns the refusal or the empty text.

  bool CanChangeFacing(int x, int y, std::span<const int> positions);
  bool DoTurnClockwise(int x, int y, std::span<const int> positions);
  bool DoTurnCounterclockwise(int x, int y, std::span<const int> positions);
  CharString TryTurnClockwise(int x, int y, std::span<const int> positions);
  CharString TryTurnCounterclockwise(int x, int y, std::span<const int> positions);
  bool CanAboutFace(int x, int y, std::span<const int> positions);
  bool DoAboutFace(int x, int y, std::span<const int> positions);
  CharString TryAboutFace(int x, int y, std::span<const int> positions);
  // Two hexsides at once, for the computer opponent: the full allowance test.
  bool CanTurnTwice(int x, int y, std::span<const int> positions);
  bool DoTurnTwiceClockwise(int x, int y, std::span<const int> positions);
  bool DoTurnTwiceCounterclockwise(int x, int y, std::span<const int> positions);

  // Formation orders (MoveFormations.cpp, MoveColumnOfMarch.cpp, MoveDetachments.cpp). The
  // report receives the threat-check texts of a mode change made near the enemy.

  bool CanChangeFormation(int x, int y, std::span<const int> positions);
  bool DoChangeFormation(int x, int y, std::span<const int> positions, CharString& report);
  CharString TryChangeFormation(int x, int y, std::span<const int> positions, CharString& report);
  bool CanOpenOrder(int x, int y, std::span<const int> positions);
  bool DoOpenOrder(int x, int y, std::span<const int> positions, CharString& report);
  CharString TryOpenOrder(int x, int y, std::span<const int> positions, CharString& report);
  bool CanBlock(int x, int y, std::span<const int> positions);
  bool DoBlock(int x, int y, std::span<const int> positions, CharString& report);
  CharString TryBlock(int x, int y, std::span<const int> positions, CharString& report);
  bool CanCharge(int x, int y, std::span<const int> positions);
  bool DoCharge(int x, int y, std::span<const int> positions, CharString& report);
  CharString TryCharge(int x, int y, std::span<const int> positions, CharString& report);

  bool CanColumnOfMarch(int x, int y, std::span<const int> positions);
  bool CanUnitColumnOfMarch(const MapUnit& unit);
  // With selected leaders of a side under manual control, the player is asked whether every
  // unit of their organisations goes into column of march (Yes) or out of it (No); Cancel
  // refuses the order. Then the selection changes, and with leaders the organisations
  // below a corps too; wholeMap is then set. A refusal part-way takes the whole change back.
  bool DoColumnOfMarch(int x, int y, int* positions, int& count, CharString& report, bool& wholeMap);
  CharString TryColumnOfMarch(int x, int y, int* positions, int& count, CharString& report, bool& wholeMap);
  // Every unit of the phasing side under the organisation goes into (or out of) column of
  // march; the first that may not refuses with "ERROR: " and its hex, and nothing changes.
  bool DoOrganizationColumnOfMarch(const Item* organization, bool entering, CharString& report);
  // Asks the player a Yes/No/Cancel question (title, text); installed by the interface.
  // Without it no question is asked and only the selection changes.
  std::function<QuestionAnswer(const CharString& title, const CharString& text)> askQuestion;

  bool CanSkirmishers(int x, int y, std::span<const int> positions);
  // Whether the infantry unit may send out skirmishers (also shown by the hex panel).
  bool CanUnitSkirmish(const MapUnit& unit);
  // The same on a game it leaves as it was: the refusal CanUnitSkirmish leaves, or none.
  RuleRefusal SkirmishRefusal(const MapUnit& unit) const;
  bool DoSkirmishers(int x, int y, int* positions, int& count);
  CharString TrySkirmishers(int x, int y, int* positions, int& count);

  bool CanExtendedLine(int x, int y, std::span<const int> positions);
  // The flank hex is a neighbour the selection may extend into.
  bool CanExtendTowards(int x, int y, std::span<const int> positions, HexCoor flank);
  // The refusal of CanExtendedLine, asked before the player picks the flank hex.
  CharString ExtendedLineRefusal(int x, int y, std::span<const int> positions);
  // Extends into the flank hex, or with (-1, -1) joins a line back.
  bool DoExtendedLine(int x, int y, std::span<const int> positions, HexCoor flank, CharString& report);
  CharString TryExtendedLine(int x, int y, std::span<const int> positions, HexCoor flank, CharString& report);

  // Works and siege duties (MoveWorks.cpp). The three pre-checks empty ruleMessage, then
  // answer a refusal or the empty text with the hexsides to offer; a stop flag set with
  // the empty text means the units already do the task and the performer ends it.

  bool CanBreastworks(int x, int y, std::span<const int> positions);
  CharString CanStartBreastworks(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered);
  // Units making breastworks stop; the others start on the side.
  bool DoBreastworks(int x, int y, std::span<const int> positions, HexDirection side);
  CharString TryBreastworks(int x, int y, std::span<const int> positions, HexDirection side);
  bool CanArcherStakes(int x, int y, std::span<const int> positions);
  bool DoArcherStakes(int x, int y, std::span<const int> positions);
  CharString TryArcherStakes(int x, int y, std::span<const int> positions);
  bool CanUseLadders(int x, int y, std::span<const int> positions);
  CharString CanDeployLadders(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered);
  bool DoUseLadders(int x, int y, std::span<const int> positions, HexDirection target);
  CharString TryUseLadders(int x, int y, std::span<const int> positions, HexDirection target);
  bool CanSapper(int x, int y, std::span<const int> positions);
  CharString CanStartMining(int x, int y, std::span<const int> positions, bool& stop, DirectionSet& offered);
  bool DoSapper(int x, int y, std::span<const int> positions, CharString& report, HexDirection side);
  CharString TrySapper(int x, int y, std::span<const int> positions, CharString& report, HexDirection side);
  // Repairing a bridge or a fort wall in front; a unit repairing already stops.
  bool CanToggleRepair(int x, int y, std::span<const int> positions);
  bool DoToggleRepair(int x, int y, std::span<const int> positions);
  CharString TryToggleRepair(int x, int y, std::span<const int> positions);

  // Stack orders (MoveStackOrders.cpp).

  // Units may leave the map from the hex: it lies on the map's edge, or next to a Blocked
  // hex not cut off by a creek without a road.
  bool IsExitHex(int x, int y) const;
  bool DoRemoveUnits(int x, int y, std::span<const int> positions);
  CharString TryRemoveUnits(int x, int y, std::span<const int> positions);
  // Places an arrived group on its hex: with a clearing radius (the group's value) the enemy
  // on the hex is lost and the enemy nearer routs first; guns bring ammunition; on a road
  // far from the enemy the arrivals march in column of march.
  bool DoPlaceUnit(const UnitGroup& group, LinkedList<HexCoor>& changedHexes);
  CharString TryPlaceUnit(const UnitGroup& group, LinkedList<HexCoor>& changedHexes);
  void RoutEnemiesAroundArrival(const UnitGroup& group, LinkedList<HexCoor>& changedHexes);
  // Arriving guns bring back the ammunition the opening set aside for them, as far as
  // their nation's set-aside reaches.
  void AddArrivingGunSupply(const UnitGroup& group);
  void PutArrivalsInColumnOfMarch(UnitGroup& group);
  // A hex held by the phasing side's enemy lies within the range.
  bool HasEnemyWithin(int x, int y, int range) const;
  // Whether the selection may change its place in the stack: the refusal or the empty
  // text. A pure test: the reorders charge a third of the allowance after it passes.
  CharString CanChangeStackingOrder(int x, int y, std::span<const int> positions);
  CharString TryUnitsToTop(int x, int y, std::span<const int> positions);
  CharString TryUnitsToBottom(int x, int y, std::span<const int> positions);
  // New places in the hex for the selection, from its facing (Home) or from the side
  // opposite (End); no phase test and no cost.
  CharString TryChangePositionHome(int x, int y, std::span<const int> positions);
  CharString TryChangePositionEnd(int x, int y, std::span<const int> positions);

  // The wall level on which the search under way enters a standing gate of its own side:
  // the path query sets it from its start hex, and each screened step carries it on.
  int pathWallLevel = 0;

protected:
  // Leaves the refusal and answers false.
  bool Refuse(const char* text);
  // Leaves the refusal when there is one; true when there is none.
  bool Passes(const RuleRefusal& refusal);
  // The unit at the 1-based position of the hex; null off the map or past the stack.
  UnitNode* UnitAt(int x, int y, int position) const;
  // The phasing side's enemy.
  int EnemySide() const;
  // A step out of or into unfrozen water: the moves, retreats and melee steps that need
  // a crossing.
  bool IsWaterStep(int fromX, int fromY, int toX, int toY) const;
  // The parameter table's column-of-march switch (PdtTable::HasMarchThresholds); during a
  // path search, the one kept when it began.
  bool MarchSwitch() const;
  // Kept by a path search, as every step it prices asks it and the table holds still
  // meanwhile; empty outside a search.
  std::optional<bool> searchMarchSwitch_;

private:
  // The steps of the move check, in order; each refuses on its own.
  bool PhaseAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // Every non-leader in travel formation (or every one in column of march), at road rates.
  bool MovesInColumnOnRoad(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  bool PassesWaterRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  bool PassesLeadersInWaterRule(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  bool PassesStackingRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  bool PassesSiegeEngineRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  bool PassesLoneLeaderRule(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // The fort rules (MoveForts.cpp).
  bool PassesFortRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions, int level);
  bool PassesFromWall(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld);
  bool PassesFromSiegeTower(int fromX, int fromY, int toX, int toY, std::span<const int> positions,
                            bool enemyHeld);
  bool PassesFromLadder(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld);
  bool PassesIntoWall(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld);
  bool PassesGate(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // Weight and counters against the destination's wall sums.
  bool FitsOnWall(int toX, int toY, int weight, int counters);
  // The per-unit steps of CanEnterHex.
  bool PassesDetachmentRules(const UnitNode* node, int x, int y, HexCoor to);
  bool PassesMarchRules(const UnitNode* node, int x, int y, HexCoor to);
  bool PassesRoutRule(const MapUnit& unit, int x, int y, HexCoor to);

  // The move performer's refusals after the check.
  bool CavalryThreatAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  bool MoveThreatAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // The walk of a capture. With a report it is the capture on entry, which keeps captured
  // guns in the hex; without one the capture by retreating units, which removes them.
  void CaptureInHex(int x, int y, CharString* report, int captorNation);
  // One unit pays a step of the group and may be disordered by it.
  void PayStep(MapUnit& unit, int x, int y, HexDirection direction, StepGroup group, bool boat, bool road);
  // One unit's threat check, index its 1-based place in the selection; false when it failed.
  bool UnitPassesThreat(int x, int y, MapUnit& unit, bool moving, int index, CharString& report);

  // The threat report of the move performer: one text for every move, emptied before each.
  CharString moveThreatReport_;
  RandomSC tieBreakRandom_{DrawSeed(Draw::General)};

  // Steps the in-place orders share (MoveOrders.cpp); each refuses with the text given.
  bool RefuseIfEmpty(std::span<const int> positions, const char* text);
  bool RefuseUnlessMovementPhase(const char* text);
  bool RefuseUnlessOwnSelection(int x, int y, std::span<const int> positions, const char* text);
  bool RefuseInWater(int x, int y, const char* text);
  // The unit fired this turn and may not move after firing.
  bool FiredBeforeMoving(const MapUnit& unit) const;
  // Fired, unless the unit may fire and move; meleed.
  bool PassesFired(const MapUnit& unit, const char* text);
  bool PassesMeleed(const MapUnit& unit, const char* text);
  bool PassesFiredAndMeleed(const MapUnit& unit);
  RuleRefusal FiredOrMeleedRefusal(const MapUnit& unit) const;
  bool PassesSiegeEngineOnWall(const MapUnit& unit);
  // Runs the test on each selected unit in order, stopping at the first that fails.
  bool EachSelectedPasses(int x, int y, std::span<const int> positions, const std::function<bool(MapUnit&)>& test);
  // Near a visible enemy the selection takes a threat check; when all pass, the hex is
  // saved for undo. Far from the enemy, or after a failure, no undo record is made.
  void ModeChangeThreatAndUndo(int x, int y, std::span<const int> positions, CharString& report);
  bool EnemyWithinModeChangeRange(int x, int y);
  bool RefuseNamingEngineers(const char* rest);
  // The engine's word for engineers, then the rest.
  CharString NamingEngineers(const char* rest) const;
  void RedrawHex(HexCoor hex);

  // Leaves the refusal and answers a copy of it.
  CharString Refusal(const char* text);

  // Works and stack order pieces.
  struct WorksTexts {
    const char* empty;
    const char* phase;
    const char* side;
    const char* water;
  };
  bool PassesWorksHead(int x, int y, std::span<const int> positions, const WorksTexts& texts);
  // Infantry in line and in good order that has not moved.
  bool PassesInLineWorkTests(const MapUnit& unit, const char* notInLine, const char* disordered, const char* moved);
  // How the selected non-leaders stand toward a task: how many are on it and off it, and
  // whether all face the first one's way.
  struct TaskModes {
    int onTask = 0;
    int offTask = 0;
    HexDirection facing = HexDirection::None;
    bool sameFacing = true;
    bool IsMixedOrEmpty() const { return (onTask != 0 && offTask != 0) || onTask + offTask == 0; }
  };
  TaskModes SelectionTaskModes(int x, int y, std::span<const int> positions,
                               const std::function<bool(const MapUnit&)>& onTask);
  // Of the facing side and the next one clockwise, those whose neighbour passes the test.
  DirectionSet FacedSidesWith(int x, int y, HexDirection facing, const std::function<bool(HexCoor)>& keep) const;
  void SpendStackingOrderMoves(int x, int y, std::span<const int> positions);
  CharString ReorderStack(int x, int y, std::span<const int> positions, bool toTop);
  CharString Reseat(int x, int y, std::span<const int> positions, bool fromFacing);

  // Facing and formation pieces.
  enum class FacingTurn { OneSide, TwoSides, AboutFace };
  bool PassesFacingHead(int x, int y, std::span<const int> positions, const char* emptyText);
  bool CanTurn(int x, int y, std::span<const int> positions, FacingTurn turn);
  bool PassesTurnTests(int x, int y, const MapUnit& unit, FacingTurn turn);
  bool DoTurnOneSide(int x, int y, std::span<const int> positions, bool clockwise);
  bool DoTurnTwice(int x, int y, std::span<const int> positions, bool clockwise);
  void TurnSelection(int x, int y, std::span<const int> positions, bool clockwise);
  // An uncrewed gun whose own nation belongs to the side holding the hex.
  bool IsCrewlessOfHexSide(const MapUnit& unit, int x, int y) const;
  bool PassesFormationTests(int x, int y, const MapUnit& unit);
  bool PassesOpenOrderTests(const MapUnit& unit);
  bool PassesBlockTests(const MapUnit& unit);
  class StackSnapshot;
  bool WalkOrganizationColumnOfMarch(const Item* organization, bool entering, CharString& report,
                                     std::vector<HexCoor>& redrawn);
  bool CanUnitSendSquadron(const MapUnit& unit);
  // A parameter divisor below 1 is a data error of the parameter file.
  bool UsableFraction(int value, const char* field);
  RuleRefusal FractionRefusal(int value, const char* field) const;
  int SmallestDetachment() const;
  // Sending out a detachment of the item's strength over the fraction leaves too little.
  bool LeavesTooLittle(const MapUnit& unit, int fraction) const;
  bool PassesExtendedLineTests(const UnitNode* node, int x, int y);

  // The path step routines' own pieces (MovePathSteps.cpp).
  int ClassPathStepCost(const PathStepQuery& query, HexDirection direction) const;
  bool PassesPathFortRules(const PathStepQuery& query) const;
  // The further limits of a query made for an organisation.
  bool PassesOrganizationStacking(const PathStepQuery& query) const;
  // The hex's objective is worth something and a nation of the other side holds it.
  bool IsHeldAgainstSide(int x, int y, int side) const;
};
