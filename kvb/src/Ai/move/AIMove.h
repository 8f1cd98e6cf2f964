#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvb/src/Ai/combat/AIFire.h"
#include "kvb/src/Ai/move/AiMoveState.h"
#include "kvb/src/Ai/move/Selection.h"
#include "kvb/src/Units/oob/ItemKind.h"

class Item;

// What a siege assault position is looked for: the role of the unit that takes it.
enum class SiegeRole : int {
  AssaultInfantry = 1,
  SiegeTower = 2,
  SiegeEngine = 3,  // a weapon of type "N"
  Engineer = 4,
  LadderCarrier = 5,
};

// A layer of the game object: the computer opponent's movement. While a computer side is
// in its movement phase the interface calls MoveAI again and again; each call makes at
// most one action (a unit, stack or group moves, changes mode or changes its place in the
// stack) and returns its text.
//
// An action acts at most once and returns true when it acted, after setting the step text
// and appending every hex it touched, in order, to the moved-hex list; it returns false
// and leaves the list empty when it did nothing. A selection names units by their 1-based
// positions in the stack of one hex, as in the rule layers.
class AIMove : public AIFire {
public:
  AIMove();
  ~AIMove() override;

  // The chains from the top layer down; a scenario opened and each new phase reset the
  // movement state.
  bool WriteBattle(std::ostream& out) const;
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  CharString NextPhase(CharString& report, PhaseReportLists& lists);

  // The movement step (AIMoveStep.cpp).

  // One action of the phasing side: its text, or "" when nothing is left to do this phase.
  CharString MoveAI(LinkedList<HexCoor>& movedHexes);
  // Places the first arrived reinforcement group that can be placed.
  bool PlaceReinforcements(LinkedList<HexCoor>& movedHexes);
  // Places one arrived group on its hex and takes it off the arrived list.
  bool PlaceArrivedGroup(LinkedList<UnitGroup>::Node* group, LinkedList<HexCoor>& movedHexes);
  // The step text of a placed group.
  void DescribePlacement(const UnitGroup& group);
  // The first unit action found in the order's area, from its first hex.
  bool TacticalPass(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The unit actions of the order's units in the scan hex.
  bool TacticalHex(AiOrder& order, LinkedList<HexCoor>& movedHexes);

  // Rules all moves share (AIMove.cpp).

  // The title gives units able to fire and move their own treatment.
  bool UsesFireAndMove() const;
  // The unit should stay in (x, y) rather than move.
  bool ShouldHoldPosition(const MapUnit& unit, int x, int y);
  // The distances in hexes the moves read from the AI parameters, as this scenario measures
  // them (doubled on large-scale maps outside sieges).
  int AreaDistanceCap() const;
  int FormationRange() const;
  int ChargeRange() const;
  int CloseFormationRange() const;

  // Moving a selection along a path (AIMovePath.cpp). The path list ends holding the
  // hexes passed; the destination is adjusted in place.

  // The march of a column or column-of-march group, and of a lone unit.
  bool MarchAlongPath(int x, int y, HexCoor& destination, Selection& selection, const Item* organization,
                      int stopDistance, LinkedList<HexCoor>& path);
  // The general move of column moves, lone leaders and units, ships, wagons and siege towers.
  bool MoveAlongPath(int x, int y, HexCoor& destination, Selection& selection, bool tiredStop, int stopDistance,
                     LinkedList<HexCoor>& path, bool plainPath);
  // The plain move of the column moves' leader tier.
  bool FollowPath(int x, int y, HexCoor& destination, Selection& selection, int stopDistance,
                  LinkedList<HexCoor>& path);
  // The advance toward the target hex of the line and lone-unit moves.
  bool AdvanceAlongPath(int x, int y, Selection& selection, int approachDistance, int retreatDistance, AiOrder& order,
                        bool formed, LinkedList<HexCoor>& path, bool plainPath);
  // A Chateau destination for guns or mounted cavalry becomes a neighbour they may hold.
  HexCoor AdjustDestination(HexCoor start, HexCoor destination, std::span<const int> positions);
  // The enemy is beyond the side's third distance limit at (x, y) or at the target hex.
  bool IsFarFromEnemy(int x, int y) const;
  // Appends "congested move to hex " and the hex to the step text.
  void DescribeCongestedMove(int x, int y);
  // A selected unit's order carries the crossing or breach flag.
  bool HasCrossingOrBreachOrder(int x, int y, std::span<const int> positions);
  // The way from (x, y) to the destination needs a crossing (or, with breach, a breach).
  bool NeedsCrossingOrBreach(int x, int y, HexCoor destination, const AiOrder& order, int length, bool breach);
  // The first hexes of the path need a crossing (or, with breach, a breach).
  bool PathNeedsCrossingOrBreach(const LinkedList<HexCoor>& path, int length, bool breach);
  // The first steps of the path enter cover that stops a line but not an open order.
  bool PathEntersCover(const LinkedList<HexCoor>& path, int length);
  // The step would bring mounted cavalry too close to enemy foot or guns.
  bool IsCavalryStepUnsafe(int x, int y, int nextX, int nextY, std::span<const int> positions, bool forced);
  // The step is barred by the siege rules of the computer's moves.
  bool IsSiegeStepBlocked(int x, int y, int nextX, int nextY, std::span<const int> positions, const AiOrder& order);
  // Removes the selection from the map at an exit objective.
  bool RemoveAtExit(int x, int y, std::span<const int> positions);

  // Column and column-of-march moves (AIMoveColumn.cpp).

  // The road march of the order's organisation: its leader group, a stack or one unit.
  bool ColumnMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The same in column of march.
  bool ColumnOfMarchMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The stack tier of the column-of-march move.
  bool ColumnOfMarchStack(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The unit tier of the column-of-march move.
  bool ColumnOfMarchUnit(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The order's unit with the cheapest way to the destination, its hex into hex; null for none.
  UnitNode* PickUnitToMarch(const AiOrder& order, HexCoor destination, HexCoor& hex, bool excludeHeld, bool restricted,
                            bool classZero);
  // Appends the first unit of (x, y) of the organisation that is free to move.
  bool SelectFirstOrderUnit(const Item* organization, Selection& selection, int x, int y);
  // The organisation's units of the hex go into column of march.
  bool OrganizationIntoColumnOfMarch(int x, int y, Selection& selection);
  // The selected units go into column of march; with markLeaders the selected leaders are marked.
  bool SelectionIntoColumnOfMarch(int x, int y, Selection& selection, bool markLeaders);
  // The selected column-of-march heads leave it.
  bool SelectionOutOfColumnOfMarch(int x, int y, Selection& selection);
  // The column-of-march heads of the scan hex leave it with the enemy near.
  bool LeaveColumnOfMarchNearEnemy(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The per-hex form of the same.
  bool HexLeavesColumnOfMarch(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied);
  // The column moves' tiers in turn, column of march or not; the tier that acts is logged.
  bool MarchByTiers(AiOrder& order, LinkedList<HexCoor>& movedHexes, bool columnOfMarch);
  // The siege titles and the title of kKeepsRoadTargetGameId keep the road target of a column.
  static bool TitleKeepsRoadTarget();
  // After a unit tier's march moved targetHex: in those titles it goes back to the remembered
  // hex while the organisation may still march off the road, with no crossing or breach.
  void RestoreRoadTarget(HexCoor remembered, const AiOrder& order);

  // Cavalry charges (AIMoveCharge.cpp).

  // The charge scan of the strategic move over the order's area.
  bool ScanForCharges(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The best hex for the charger in (x, y) to charge, its charge path into path; none: (-1, -1).
  HexCoor ChargeTarget(int x, int y, int ownTotal, const MapUnit& unit, const AiOrder& order,
                       LinkedList<HexCoor>& path);
  // Declares the charge and moves the selection toward the target.
  bool CarryOutCharge(int x, int y, Selection& selection, HexCoor target, LinkedList<HexCoor>& path);
  // The hexes around (x, y) within the radius that carry a charge mark.
  int CountChargedHexesAround(int x, int y, int radius) const;
  // No combat unit of (x, y) is in block or has (fromX, fromY) in its front.
  bool DefendersFaceAway(int x, int y, int fromX, int fromY) const;
  // No neighbour of (x, y) is held by the side with fighting strength.
  bool IsUnsupported(int x, int y, int side) const;
  // More than a quarter of the selected combat units are routed or disordered.
  bool IsSelectionShaken(int x, int y, std::span<const int> positions) const;

  // Formation and mode changes (AIMoveFormation.cpp).

  // Infantry of the hex forms or leaves block against cavalry.
  bool ConsiderBlock(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied);
  // The same, never in obstructed terrain.
  bool ConsiderBlockInOpenGround(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied);
  // Infantry of the hex changes formation or enters open order by the enemy and the ground.
  bool ConsiderFormationOrOpenOrder(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied);
  // The unit at the position of the scan hex sends out skirmishers.
  bool DeploySkirmishers(int position, LinkedList<HexCoor>& movedHexes);
  // A light unit strayed too far from its order's leader.
  bool IsStrayLightUnit(const AiOrder& order, const MapUnit& unit, int x, int y) const;
  // Mounted cavalry too close to the enemy pulls back.
  bool WithdrawCavalryNearEnemy(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The organisation's unmoved mounted group of the scan hex pulls back.
  bool WithdrawMountedGroup(const Item* organization, LinkedList<HexCoor>& movedHexes);
  // A unit building breastworks stops when the enemy closes in.
  bool StopBreastworks(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // Artillery with nothing in reach limbers and moves toward its commander.
  bool MoveArtilleryToPosition(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // What an unarmed unit keeps from the enemy beyond the base range.
  static constexpr int kUnarmedStandoffMargin = 4;
  // The commander levels a gun or wagon looks for: its division's, then its brigade's.
  static constexpr int kDivisionCommanderLevel = static_cast<int>(ItemKind::Level3);
  static constexpr int kBrigadeCommanderLevel = static_cast<int>(ItemKind::Level4);
  // The cheapest hex of the side holding a commander for the unit at the level; none: (-1, -1).
  HexCoor FindCommanderHex(int x, int y, const MapUnit& unit, int level);
  // (x, y) holds a leader that commands the unit's organisation at the level.
  bool HexHasCommanderFor(int x, int y, const MapUnit& unit, int level);
  // The selected units take travel formation; with markLeaders the selected leaders are marked.
  bool SelectionIntoTravelFormation(int x, int y, std::span<const int> selection, bool markLeaders);
  // The organisation's units of the hex take travel formation (every unit of it for a breach).
  bool OrganizationIntoTravelFormation(int x, int y, std::span<const int> selection, bool breach);
  // The selected units enter open order.
  bool SelectionIntoOpenOrder(int x, int y, std::span<const int> selection);
  // The selected non-leaders change formation.
  bool ChangeSelectionFormation(int x, int y, std::span<const int> selection, CharString& report);

  // Facing (AIMoveFacing.cpp).

  // The facing keeps the enemy off the unit's flanks and rear at (x, y).
  bool IsFacingGood(int x, int y, HexDirection facing, bool gate, bool breach) const;
  // Turns the badly faced selected units toward the enemy.
  bool FaceEnemy(int x, int y, std::span<const int> positions);
  // Turns the selection as the order's leader faces, or toward the enemy.
  bool FaceLikeLeader(int x, int y, std::span<const int> positions, const AiOrder& order);
  // Turns the selected units of the current facing; appends to the step text.
  bool TurnSelection(std::span<const int> positions, int x, int y, HexDirection current);
  // Turns the organisation's units of the scan hex of the current facing; sets the step text.
  bool TurnOrganization(const Item* organization, int x, int y, HexDirection current);
  // The unit action that turns the unit's organisation in the scan hex.
  bool FaceEnemyAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes);

  // Siege actions (AIMoveSiege.cpp).

  // At least n neighbours are walls or towers of the breached state, (x, y) inside or
  // outside the fort as asked.
  bool CountStructureNeighbours(int x, int y, bool breached, bool inside, int n) const;
  // The same with fort walls only.
  bool CountWallNeighbours(int x, int y, bool breached, bool inside, int n) const;
  // A neighbouring gate of the open state, with (x, y) inside or outside as asked and,
  // unless side is -1, an objective of that side on it.
  bool HasGateNeighbour(int x, int y, bool open, bool inside, int side) const;
  // A neighbour has a ladder (a siege tower); with manned, a manned one.
  bool HasLadderNeighbour(int x, int y, bool manned) const;
  bool HasSiegeTowerNeighbour(int x, int y, bool manned) const;
  // The first neighbour of the hex, from Up clockwise, that passes the test; none: (-1, -1).
  HexCoor FirstNeighbourWhere(HexCoor hex, const std::function<bool(HexCoor)>& test) const;
  // The hex is on the map, outside a fort and next to an open fort gate: an attack aimed
  // there makes the fort its objective.
  bool IsBeforeOpenGate(HexCoor hex) const;
  // The nearest assault position for the role; none: (-1, -1).
  HexCoor FindSiegePosition(int x, int y, SiegeRole role, bool inside);
  // A random hex to approach the structure at (x, y) from, when it has the state asked
  // and the access value asked; none: (-1, -1).
  HexCoor RandomGateApproach(int x, int y, bool open, bool access);
  HexCoor RandomTowerApproach(int x, int y, bool breached, bool access);
  HexCoor RandomWallApproach(int x, int y, bool breached, bool access);
  // A unit steps from a breached tower or an open gate into the fort.
  bool EnterFortInterior(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // A unit climbs onto, or defends, a breach.
  bool MoveOntoBreach(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // A ladder carrier sets its ladder against a breached side.
  bool DeployLadder(UnitNode* unit, LinkedList<HexCoor>& movedHexes);

  // Leader moves and supply wagon targets (AIMoveLeader.cpp).

  // (x, y) holds the main force of the organisation.
  bool HexHoldsOrganization(const Item* organization, int x, int y) const;
  // The same, for a caller asking about many hexes: whether the organisation has nothing
  // but support troops takes a look over the map, taken at most once into onlySupport.
  bool HexHoldsOrganization(const Item* organization, int x, int y, std::optional<bool>& onlySupport) const;
  // The organisation has nothing but skirmishers, guns and siege troops on the map.
  bool OrganizationLacksFormedUnits(const Item* organization) const;
  // The leader in (x, y) stands too far from its organisation or too near the enemy.
  bool LeaderShouldRejoin(const UnitNode* leader, int x, int y);
  // No hex near the leader in (x, y) holds its organisation.
  bool LeaderIsolated(const UnitNode* leader, int x, int y);
  // Moves the leader toward the nearest hex of its organisation.
  bool LeaderRejoin(UnitNode* leader, int x, int y, LinkedList<HexCoor>& movedHexes);
  // Moves the leader alone from (x, y) toward the target.
  bool MoveLeaderTo(UnitNode* leader, int x, int y, int targetX, int targetY, LinkedList<HexCoor>& movedHexes);
  // Appends the unmoved leaders of (x, y) below the organisation's commander.
  void CollectOrganizationLeaders(const Item* organization, Selection& selection, int x, int y);
  // Appends the organisation's unmoved commander in (x, y).
  bool SelectOrganizationCommander(const Item* organization, Selection& selection, int x, int y);
  // (x, y) holds a ranged unit of the organisation.
  bool HexHasRangedUnitOf(int x, int y, const Item* organization) const;
  // A ranged unit of the leader's organisation stands within its command range.
  bool RangedUnitInCommandRange(int x, int y, const UnitNode* leader);
  // The nearest hex within 15 of (x, y) whose units are short of ammunition; none: (-1, -1).
  HexCoor FindAmmunitionNeed(int x, int y);
  // A unit of the side in (x, y) is short of ammunition.
  bool HexNeedsAmmunition(int x, int y, int side) const;

  // The per-hex pass and small searches (AIMoveHexPass.cpp).

  // The per-hex actions over the map from the scan hex.
  bool HexActionsPass(LinkedList<HexCoor>& movedHexes);
  // The order may make moves now (a script order, or it is not night).
  bool OrderMayMove(const AiOrder& order) const;
  // The unit leaves the map at its own nation's exit objective.
  bool RemoveAtOwnExit(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // Captured units of (x, y) turn toward the enemy.
  bool FaceCapturedUnits(int x, int y, LinkedList<HexCoor>& movedHexes);
  // The neighbour the selection withdraws into; none: (-1, -1).
  HexCoor PickWithdrawalHex(int x, int y, std::span<const int> selection);
  // The mean hex of the enemy within the base range of (x, y); none: (-1, -1).
  HexCoor EnemyCentroid(int x, int y) const;
  // The nearest hex with a fixed objective value; none: (-1, -1).
  HexCoor NearestFixedObjective(int x, int y) const;
  // The first hex near the scan hex holding a unit of the item, into hex.
  bool FindUnitNearby(const Item* item, HexCoor& hex, int radius) const;
  // Moves the hex onto the nearest road hex within the radius, when there is one.
  void SnapToRoad(HexCoor& hex, int radius) const;
  // No combat unit of (x, y) is formed.
  bool HexLacksFormedUnits(int x, int y) const;
  // The unit near the enemy has no hex of its side with fighting strength close by.
  bool IsUnitUnsupported(const MapUnit& unit, int x, int y) const;
  // Enemy cavalry can reach (x, y) soon.
  bool IsEnemyCavalryNear(int x, int y) const;
  // The unit fits the fort stacking limit.
  bool FitsFortStacking(const MapUnit& unit) const;
  // The order's leader marches with its group.
  bool LeaderMovesWithGroup(const AiOrder& order) const;

  // Strategic move choice (AIMoveStrategic.cpp).

  // Chooses the order's kind of move and runs it.
  bool StrategicMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // Pulls the destination toward the anchor until it is within the limit, then onto a road.
  void ClampDestination(HexCoor anchor, HexCoor& destination, int limit);
  // The order's lone leader moves toward the destination.
  bool LoneLeaderMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The organisation moves one unit at a time.
  bool LoneUnitMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The enemy distance at which a path move of the leader stops closing in.
  int LeaderStandoff(const MapUnit& unit);
  // The enemy distance at which a path move of the unit stops closing in.
  int UnitStandoff(const MapUnit& unit);
  // The defend order's destination is held by its area.
  bool OrderHoldsGoal(const AiOrder& order, ItemKind minKind);
  // The organisation may move in travel formation from (x, y).
  bool MayMarch(int x, int y, const AiOrder& order);
  // A unit of the organisation in the order's area is engaged in combat.
  bool OrderAreaEngaged(const AiOrder& order, ItemKind minKind);

  // Line move (AIMoveLine.cpp).

  // The organisation advances in battle formation, one unit a call.
  bool LineMove(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // Calls back the first skirmish detachment of (x, y) that may rejoin its parent.
  bool RecallSkirmishers(int x, int y, bool onlyMoved, LinkedList<HexCoor>& movedHexes);
  // The line move of the order's units in the scan hex.
  bool LineMoveHex(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The line move of one unit and its company toward its line target.
  bool LineMoveUnit(UnitNode* unit, AiOrder& order, LinkedList<HexCoor>& movedHexes, bool& stop);
  // The line target of the next unit of an arm.
  HexCoor NextLineTarget(HexCoor current, const MapUnit& unit);
  // The first acceptable neighbour of the base in the three directions; else the base.
  HexCoor NeighbourLineTarget(HexCoor base, HexDirection first, HexDirection second, HexDirection third,
                              const MapUnit& unit);
  // The unit may take the hex as its line target.
  bool LineTargetOk(HexCoor hex, const MapUnit& unit);
  // The enemy distances the order's line keeps to.
  void LineDistanceBand(HexCoor hex, int& low, int& high);

  // Skirmisher screen moves (AIMoveSkirmish.cpp).

  // The skirmisher screen of the order's area; closes the pass when it finds nothing.
  bool SkirmisherPass(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // A unit of the scan hex sends out or moves skirmishers.
  bool SkirmisherHex(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // Moves the detachment at the position of the scan hex toward the screen hex.
  bool SkirmisherPathMove(int position, LinkedList<HexCoor>& movedHexes, bool toFront);
  // The screen hex of the next detachment, and its neighbours in the screen's directions.
  HexCoor NextScreenTarget(HexCoor hex, const MapUnit& unit);
  HexCoor NeighbourScreenTarget(HexCoor base, HexDirection first, HexDirection second, HexDirection third,
                                const MapUnit& unit);
  // The unit may join the screen in the hex.
  bool ScreenTargetOk(HexCoor hex, const MapUnit& unit);
  // A skirmish detachment out of place moves.
  bool SkirmisherAdvance(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The first skirmish detachment of (x, y) below other units goes to the top.
  bool SkirmishersToFront(int x, int y, LinkedList<HexCoor>& movedHexes);

  // Tactical actions of one unit (AIMoveTactical.cpp).

  // The chain of unit actions; the first that acts ends it.
  bool UnitAction(UnitNode* unit, AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // A leader out of place moves back to its organisation or away from the enemy.
  bool LeaderAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The unit steps into a neighbouring objective of the enemy.
  bool TakeObjective(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // Infantry or cavalry covers guns and wagons near the enemy.
  bool CoverGuns(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The hex's guns or wagons need cover from the unit.
  bool NeedsCover(int x, int y, const MapUnit& unit);
  // Units in travel formation deploy in contact with the enemy.
  bool DeployOnContact(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // A supply wagon withdraws from danger or moves toward the units it feeds.
  bool WagonMove(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // A ship moves toward the nearest objective.
  bool ShipMove(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // An engineer starts mining a breached side.
  bool SapperAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // Routed units near the enemy pull back.
  bool RoutedWithdrawal(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The unit steps off the road of the scan hex.
  bool OffRoadStep(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
  // The mounted cavalry of the scan hex that charges together.
  bool ChargeSelection(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  // The strength of the hex's cavalry that could charge with the facing.
  int ChargeStrength(int x, int y, HexDirection facing);

  // Moving a selection and step texts (AIMoveSelection.cpp).

  // The selection moves into the adjacent hex.
  bool MoveStep(int fromX, int fromY, int toX, int toY, Selection& selection);
  // The stack moves away from the enemy until the limit: a copy of the step text, or "".
  CharString WithdrawStack(int x, int y, Selection& selection, int limit, bool face, LinkedList<HexCoor>& movedHexes);
  // The step text: the verb, the hex and the unit lines, then the performer's report.
  void DescribeUnits(const char* verb, int x, int y, std::span<const int> positions, const CharString& report);
  // The step text of one unit's action in place: the verb, the hex and the unit's name.
  void DescribeUnitInPlace(const char* verb, int x, int y, const CharString& name);
  // The step text of a move from (x, y).
  void DescribeMove(int x, int y, std::span<const int> positions);
  // Appends the arrival at (x, y), or the elimination there, to the step text.
  void DescribeDestination(int x, int y, bool eliminated);
  // Appends the phrase to the step text, after a blank when the text so far ends within a
  // phrase (the hidden hex's text has no ending of its own).
  void AppendStepPhrase(const std::string& phrase);
  // Opportunity fire after an action in place.
  void TripFireAfterAction(int x, int y, Selection& selection);
  // Runs the interface's trip-fire callback, when one is installed, for the fire left pending.
  void NotifyTripFire();
  // The step texts of the mode changes, over DescribeUnits.
  void DescribeBlockChange(int x, int y, std::span<const int> positions, const CharString& report, bool intoBlock);
  void DescribeColumnOfMarchChange(int x, int y, std::span<const int> positions, const CharString& report);
  void DescribeFormationChange(int x, int y, std::span<const int> positions, const CharString& report);
  void DescribeLadders(int x, int y, std::span<const int> positions, const CharString& report, bool deploy);
  void DescribeOpenOrder(int x, int y, std::span<const int> positions, const CharString& report);
  void DescribeStackPlace(int x, int y, std::span<const int> positions, const CharString& report, bool front);
  void DescribeMining(int x, int y, std::span<const int> positions, const CharString& report, bool start);
  void DescribeUnlimber(int x, int y, std::span<const int> positions, const CharString& report);

  // Per-hex actions after the orders (AIMoveHexActions.cpp).

  // Formation and open-order changes near the enemy.
  bool FormationGate(int x, int y, LinkedList<HexCoor>& movedHexes, bool& stop);
  // Units of a siege step off the road.
  bool ClearRoad(int x, int y, LinkedList<HexCoor>& movedHexes);
  // Limbered guns of a spotted hex unlimber toward the enemy.
  bool UnlimberPass(int x, int y, LinkedList<HexCoor>& movedHexes);
  // A limbered gun with the enemy in reach leaves the road or unlimbers.
  bool UnlimberToward(UnitNode* unit, int x, int y, LinkedList<HexCoor>& movedHexes);
  // Infantry without a ranged load at the top of the stack goes to the back.
  bool InfantryToBack(int x, int y, LinkedList<HexCoor>& movedHexes);
  // Siege towers and engines turn toward the enemy.
  bool SiegeEnginesFace(int x, int y, LinkedList<HexCoor>& movedHexes);
  // Units without weapons pull back.
  bool UnarmedWithdraw(int x, int y, LinkedList<HexCoor>& movedHexes);
  // The leader actions of the hex's leaders.
  bool LeaderPass(int x, int y, LinkedList<HexCoor>& movedHexes);

  // Shared operations of the moves (AIMoveShared.cpp, AIMoveColumn.cpp for the tiers).

  // The three tiers of the column moves.
  bool ColumnLeaderTier(AiOrder& order, LinkedList<HexCoor>& movedHexes, bool march);
  bool ColumnExitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes);
  bool ColumnUnitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes);

  // Selection builders and filters. The builders add only units not yet selected.
  // The leaders of (x, y) go to the top of its stack when one stands below another unit.
  void LeadersToTop(int x, int y);
  // The selected units do not move again this phase.
  void EndMovement(int x, int y, std::span<const int> positions);
  // Appends the leaders of (x, y) of the organisation (and its superiors) that may go along.
  void AddLeadersToSelection(int x, int y, const Item* organization, Selection& selection, bool superiors,
                             bool keepMark, bool movedOnes);
  // Appends the other units of (x, y) of the first selected unit's kind.
  void AddSimilarUnits(int x, int y, Selection& selection);
  // Same formation, organisation, facing, arm, movement used and ranged load.
  bool IsSameKind(const MapUnit& a, const MapUnit& b) const;
  // Puts the organisation's skirmish detachments of (x, y) in front of the selection.
  void PrependSkirmishers(int x, int y, const Item* organization, Selection& selection);
  // Appends the units of (x, y) held by a captor.
  void SelectCapturedUnits(int x, int y, Selection& selection) const;
  // Appends the unmoved mounted cavalry and leaders of the organisation in the scan hex.
  void SelectMountedGroup(const Item* organization, Selection& selection);
  // Appends the siege towers and type "N" engines of (x, y).
  void SelectSiegeEngines(int x, int y, Selection& selection) const;
  // The 1-based position of the unit in the stack of (x, y); 0 when it is not there.
  int StackPositionOf(int x, int y, const MapUnit& unit) const;
  // Drops the routed and disordered combat units from the selection.
  void DropShaken(int x, int y, Selection& selection) const;
  // The selected guns limber.
  bool LimberSelectedGuns(int x, int y, std::span<const int> positions);
  // The selected units stop building breastworks.
  bool StopConstruction(int x, int y, std::span<const int> positions);

  // Unit predicates.
  // The unit is a combat unit of the organisation free to take part in its moves.
  bool IsEligibleUnit(const Item* organization, const MapUnit& unit, bool skipMoved) const;
  // A selected combat unit has used two thirds of its allowance.
  bool IsTired(int x, int y, std::span<const int> positions) const;
  // The unit is in block (out of it with outOfBlock).
  bool InBlockAs(const MapUnit& unit, bool outOfBlock) const;
  // A combat unit that is no detachment.
  bool IsNotDetachment(const MapUnit& unit) const;
  // The unit may leave travel formation in (x, y).
  bool CanDeploy(const MapUnit& unit, int x, int y, bool siegeChecks) const;
  // The formation change suits the unit's order and its hex.
  bool MayChangeFormation(int x, int y, const MapUnit& unit);
  // A combat unit free of block, or with enemy cavalry far enough.
  bool MayLeaveBlock(const MapUnit& unit, int x, int y) const;
  // Neither a supply wagon nor a captured unit without a captor.
  bool CanBeTurned(int x, int y, const UnitNode* unit) const;
  // The skirmish detachment should rejoin its parent.
  bool MayRecall(int x, int y, const MapUnit& unit) const;
  // The movability test of PickUnitToMarch.
  bool MayMarchUnit(const MapUnit& unit, int x, int y, const AiOrder& order);

  // Hex and area predicates and searches.
  // An unselected infantry unit of (x, y) is in travel formation (deployed).
  bool HasUnselectedFootInColumn(int x, int y, std::span<const int> positions) const;
  bool HasUnselectedDeployed(int x, int y, std::span<const int> positions) const;
  // The organisation has both guns and other combat units in its area.
  bool OrgMixesGuns(const AiOrder& order) const;
  // Under "Mixed Organization Penalty" a selected unit would join another organisation's formed unit.
  bool WouldMixOrganisations(std::span<const int> positions, HexCoor from, HexCoor to) const;
  // A hex of the order's area holds friendly units spotted by the enemy.
  bool AreaSpotted(const AiOrder& order) const;
  // A unit of the organisation in travel formation stands on a road of the order's area.
  bool OrgMarchesOnRoad(const AiOrder& order) const;
  // A Chateau, a Trench, or a hex walled by High or Gate hexsides.
  bool IsProtectedHex(int x, int y) const;
  // A skirmish detachment of (x, y) has moved.
  bool HasMovedDetachment(int x, int y) const;
  // Every unit above the given one is a skirmish detachment.
  bool DetachmentsAbove(int x, int y, const UnitNode* unit) const;
  // The nearest other hex holding the organisation; none: (-1, -1).
  HexCoor NearestOrganizationHex(const Item* organization, int x, int y) const;
  // The nearest hex holding enemy mounted cavalry (mover class 4 only); none: (-1, -1).
  HexCoor NearestEnemyCavalry(int x, int y, int moverClass, int radius) const;
  // The cost of the way for the mover class; the largest int when there is none.
  int PathCost(HexCoor from, HexCoor to, int moverClass);
  // The path cost to the nearest enemy cavalry; the largest int when there is none.
  int EnemyCavalryPathCost(int x, int y, int moverClass, int radius);
  // A hex within the radius holds an objective of kind 0.
  bool ReachHasObjectiveKind0(int x, int y, int radius) const;

  // Fire reach.
  // How far the unit's fire counts: its maximum range, or its usual reach.
  int FireReach(const MapUnit& unit, bool maximum) const;
  // The unit has a ranged load; half and maximum of its range.
  bool FireReaches(const MapUnit& unit, int& half, int& maximum) const;

  // Facing turns.
  // The facing a unit of the current facing turns to in (x, y); None when there is no good one.
  HexDirection FacingToward(int x, int y, HexDirection current);
  // The better of two facings; None when neither is good.
  HexDirection PickFacing(int x, int y, HexDirection a, HexDirection b);
  // The choice between two good facings at the hex: the one whose sector holds the enemy's
  // centroid when only one does, else either at random.
  HexDirection FacingTieBreak(HexCoor hex, HexCoor centroid, HexDirection a, HexDirection b) const;
  // Turns the selected units from one facing to the other.
  bool TurnToFacing(int x, int y, std::span<const int> positions, HexDirection from, HexDirection to);

  // The state between calls of the movement step.
  AiMoveState moveState;

protected:
  // The movement step's line follows the computer opponent's orders in battle files.
  void WriteLaterSections(std::ostream& out) const override;
  bool ReadLaterSections(std::istream& in) override;

  // The parts of the charges (AIMoveCharge.cpp, AIMoveChargeTarget.cpp).
  // The hex may send a charge for the order: mounted cavalry near the enemy, within reach of its goal.
  bool MayChargeFrom(const AiOrder& order, HexCoor hex) const;
  // The strength the charger in (x, y) brings against the hex, from the total of its hex's chargers.
  int ChargingStrength(int x, int y, const MapUnit& unit, HexCoor hex, int ownTotal) const;
  // Declares the charge when the target is worth one; false when the declaration broke it.
  bool DeclareCharge(int x, int y, Selection& selection, HexCoor target);
  // Walks the selection along the charge path from the start; the hex reached.
  HexCoor WalkChargePath(HexCoor start, Selection& selection, LinkedList<HexCoor>& path);

private:
  // The parts of ShouldHoldPosition: the siege rules (no answer when the general rules
  // decide) and the defenders' rules.
  std::optional<bool> SiegeHold(const MapUnit& unit, int x, int y, bool defend);
  bool DefenderHolds(const MapUnit& unit, int x, int y, bool holdsGoal, HexCoor goal);
  bool HexHasGunsOf(int x, int y, int side) const;
  // The side's enemy has spotted (x, y).
  bool IsSpottedByEnemy(int x, int y, int side) const;
  // A hex of the side's enemy within the range is in sight of (x, y).
  bool SeesEnemyWithin(int x, int y, int side, int range);
  // An unselected unit of (x, y) passes the test.
  bool AnyUnselected(int x, int y, std::span<const int> positions,
                     const std::function<bool(const MapUnit&)>& test) const;
  // A unit in a hex of the order's area holding friendly units passes the test.
  bool AnyAreaUnit(const AiOrder& order, const std::function<bool(int x, int y, const MapUnit&)>& test) const;
  // Visits the hexes of the map within the radius of (x, y), column by column, with their distance.
  void ForEachHexWithin(int x, int y, int radius, const std::function<void(int, int, int)>& visit) const;
  // The siege actions' parts. H holds guns of the phasing side, an engineer, a ladder or a
  // ladder carrier.
  bool HoldsSiegeGear(HexCoor h) const;
  // The unit of the scan hex, with its organisation's leaders there, steps into the target.
  bool StepIntoFort(UnitNode* unit, HexCoor target, LinkedList<HexCoor>& movedHexes);
  // "    ", the display name and the separator for each selected unit still in (x, y).
  std::string UnitLines(int x, int y, std::span<const int> positions, const char* separator) const;
  // Log line A (with the order) or B (after the per-hex pass) of the action just made.
  void LogStep(const AiOrder* order) const;

  // The parts the path moves share (AIMovePathWalk.cpp).
  // What a walk along a path asks before and after each step. Each stop rule sees the
  // current hex and the next entry; the first that holds ends the walk before the step.
  struct PathWalk {
    std::function<bool(HexCoor current, HexCoor next)> stop;
    std::function<void(HexCoor current, HexCoor next)> beforeStep;
    std::function<void(HexCoor from, HexCoor to)> afterStep;
    bool tripFire = true;  // opportunity fire is tested in each hex entered
  };
  // The selection's move path into the list, by the slower search when the first finds none.
  void SearchMovePath(HexCoor start, HexCoor destination, std::span<const int> positions, LinkedList<HexCoor>& path);
  // The plain path of the path moves into the list: a ship's selection sails by its own class,
  // anything else goes as a leader does.
  void SearchPlainPath(HexCoor start, HexCoor destination, LinkedList<HexCoor>& path,
                       std::span<const int> selection = {});
  // Opportunity fire at the hex: the interface is told and the selection pruned; true when it fired.
  bool TripFireOnSelection(HexCoor hex, Selection& selection);
  // Opportunity fire after the preparations at the start: true when it left no unit, after
  // listing the start hex and ending the step text with the elimination.
  bool EliminatedAtStart(HexCoor start, Selection& selection, LinkedList<HexCoor>& path);
  // Walks the path from the start: the hex where the walk ended, to which the list is cut.
  HexCoor WalkPath(HexCoor start, Selection& selection, LinkedList<HexCoor>& path, const PathWalk& walk);
  // The units of the final hex join their orders, on the ground or, when all stand on it, the wall.
  void AddArrivalToOrders(HexCoor hex, std::span<const int> positions, bool groundOnly);
  // The arrival text, and for the units left their leaving at an exit or, with face, the
  // turn toward the enemy.
  void ArriveAfterPath(HexCoor hex, std::span<const int> selection, bool face);
  // The start of the march and the general move: the step text, breastworks ended and guns
  // limbered; true when a unit changed.
  bool StartPathMove(HexCoor start, std::span<const int> positions);
  // A march or general move that did not start: the units' movement ends unless they are on a
  // crossing or breach order, and the list is emptied. False.
  bool AbandonPathMove(HexCoor start, std::span<const int> positions, bool crossingOrBreach, LinkedList<HexCoor>& path);
  // The walk's first stop rule: the next hex is closer to the enemy within the stop distance.
  bool ClosesInWithin(HexCoor current, HexCoor next, int stopDistance) const;

  // The parts of the skirmish detachments' moves (AIMoveSkirmishPath.cpp).
  // The nearest hex within the unit's allowance of the start that lies farther from enemy
  // cavalry and gives cover, or the company of the side's formed foot; none: (-1, -1).
  HexCoor ShelterFromCavalry(HexCoor start, const MapUnit& unit) const;
  // The detachment at the position of the start walks toward the goal and goes to the front.
  bool AdvanceToGoal(HexCoor start, int position, HexCoor goal, LinkedList<HexCoor>& movedHexes);

  // Formation and mode changes (AIMoveFormation.cpp, AIMoveUnitModes.cpp, AIMoveGuns.cpp).
  // Ends an action in place at (x, y): the hex joins the moved hexes and opportunity fire
  // is tested; the positions keep the units left. False when none is left.
  bool FinishActionInPlace(int x, int y, Selection& selection, LinkedList<HexCoor>& movedHexes);
  // The tactical actions of one unit (AIMoveTactical*.cpp).
  // After a step from one hex into the next: both hexes listed, opportunity fire at the new
  // hex resolved, the units left join their orders and the arrival told.
  void ArriveFromStep(HexCoor from, HexCoor to, Selection& selection, LinkedList<HexCoor>& movedHexes);
  // The unit of the scan hex selected alone.
  Selection LoneSelection(const UnitNode* unit) const;
};
