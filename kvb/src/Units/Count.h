#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "kvb/src/Units/state/FireTable.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/rules/Fatigue.h"

enum class MoverClass;
struct LoadRecord;
struct TerrainValues;
struct WeaponRecord;

// A layer of the game object: read-only questions about units, stacks and hexes, the
// cost of every step and mode change, the frontage that lets a stack fire, zones of
// control, threat, morale and the time of day. It adds no data of its own.
//
// Movement points are integers; every cost passes through ScaleByWeather, and 0 means
// "cannot", so a scaled positive cost never drops to 0.
class Count : public Fatigue {
public:
  Count();
  ~Count() override;

  // A two-rank line above its "2-Line Infantry" value, or a four-rank line within its
  // "4-Line Infantry" value.
  bool UsesAlternateRanks(const MapUnit& unit) const override;

  // Per-unit values.

  // The unit's weight toward "Max Counters".
  int CounterPoints(const MapUnit& unit) const;
  static int BridgeWeight(const MapUnit& unit);
  static int BridgeWeightAtLeastOne(const MapUnit& unit);
  static bool IsFormedUnit(const MapUnit& unit, bool blockExcludes);
  static bool IsInfantryInColumn(const MapUnit& unit);
  static bool IsShipOrEmbarked(const MapUnit& unit);
  static bool IsShallowShip(const MapUnit& unit);
  // The load the unit fires with; null without a weapon or a first load.
  static const LoadRecord* CurrentLoad(const MapUnit& unit);
  int MinRangeHexes(const LoadRecord* load) const;
  int EffRangeHexes(const LoadRecord* load) const;
  int MaxRangeHexes(const LoadRecord* load) const;
  int FirstLoadMaxRangeHexes(const WeaponRecord* weapon) const;
  bool HasRangedLoad(const MapUnit& unit) const;
  bool HasNoRangedLoad(const MapUnit& unit) const;
  static bool IsWeaponTypeN(const MapUnit& unit);
  static bool IsHotOilWeapon(const MapUnit& unit);
  // Points spent beyond the item's allowance by a charge not yet ended; else 0.
  static int ChargeExcess(const MapUnit& unit);
  bool IsShortenedLine(const MapUnit& unit) const;
  bool TwoRankWithinLine(const MapUnit& unit) const;
  bool ThreeRankExceedsLine(const MapUnit& unit) const;
  bool FourRankExceedsLine(const MapUnit& unit) const;
  // The neighbour in the facing, else the one clockwise of it, whose bridge can be
  // repaired; (-1, -1) when neither.
  HexCoor FindBridgeToRepair(const MapUnit& unit, int x, int y) const;

  // How far a skirmisher stands from the first hex, column by column, that holds a
  // formed part of its item; 0 when there is none.
  int DistanceToParent(const MapUnit& unit, int x, int y) const;
  // False only for a skirmisher of a line item 4 or more hexes from its parent.
  bool SkirmisherNearParent(const MapUnit& unit, int x, int y) const;
  // The skirmisher limit, and mounted cavalry kept out of obstructed terrain.
  bool PassesPositionLimits(const MapUnit& unit, int x, int y) const;

  // Hex sums: each walks the hex's stack once.

  int HexArmStrength(int x, int y, bool guns) const;
  // Guns: the unlimbered guns, with gunsInTravel set when a gun unit is limbered.
  // Others: each unit's strength rounded down as the enemy sees it, summed.
  int HexRoundedStrength(int x, int y, bool& gunsInTravel, bool guns) const;
  // Men of the crewed combat units, 50 a gun.
  int HexStrengthInMen(int x, int y) const;
  // Infantry, and dismounted cavalry at three quarters.
  int HexFootStrength(int x, int y) const;
  int HexCavalryStrength(int x, int y, bool withDisordered) const;
  int HexSkirmisherStrength(int x, int y) const;
  // Men of the units that have fired, guns at the table's men per gun.
  int HexFiredStrength(int x, int y, bool withSkirmishers) const;
  int HexGroundCounters(int x, int y) const;
  int HexWallCounters(int x, int y) const;
  // Stacking weight of the holding side's units off the wall and outside siege towers,
  // and of the wall holder's units on the wall.
  int HexOwnerGroundStackingWeight(int x, int y) const;
  int HexOwnerWallStackingWeight(int x, int y) const;
  int HexShipCount(int x, int y) const;
  // Non-leaders that are neither routed, without crew nor skirmishing.
  int HexNonLeaderActiveCount(int x, int y) const;

  // Hex presence tests.

  bool HexHasEmbarkedUnit(int x, int y) const;
  bool HexHasShip(int x, int y) const;
  bool HexHasShallowShip(int x, int y) const;
  bool HexHasLeaderOnLevel(int x, int y, bool wall) const;
  // A unit whose parent organisation is of the level (0 highest to 4), or of a higher
  // one when asked.
  bool HexHasFormationLevel(int x, int y, int level, bool orHigher) const;
  bool HexHasRangedUnit(int x, int y) const;
  bool HexHasOnlyUnrangedUnits(int x, int y) const;
  // A unit that took losses, of the organisation when one is given.
  bool HexHasEngagedUnit(int x, int y, const Item* organisation) const;
  // A formed part of the unit's item.
  bool HexHasUnitOfItem(const MapUnit& unit, int x, int y) const;
  // For a formed line unit: a formed line unit of another organisation on its level.
  bool HexHasOtherFormationUnit(int x, int y, const MapUnit& unit) const;
  bool HexHasCrossing(int x, int y) const;
  bool OpenGroundAhead(int x, int y, HexDirection facing) const;
  // A standing gate whose objective is worth something to the side and is held by it.
  bool IsObjectiveHeldBySide(int x, int y, int side) const;
  // A neighbour held by the side, on the ground or on a wall.
  bool IsAdjacentToSide(int x, int y, int side) const;
  // A siege step of the computer opponent into a standing fort hex: from outside the
  // walls with a siege tower, through a gate the phasing side holds, through a tower's
  // access or up a ladder of the source.
  bool CanEnterStandingFort(int fromX, int fromY, int toX, int toY) const;
  // A step from outside the fort's structures into a fort hex none of whose structures stands.
  bool CanEnterBreachedFort(int fromX, int fromY, int toX, int toY) const;
  // These three hold only in engine variant 1.
  bool HexHasWeaponTypeN(int x, int y) const;
  bool HexHasLadderCarrier(int x, int y) const;
  bool HexHasEngineer(int x, int y) const;

  // Selections: the units at the 1-based positions of the hex's stack, in the order given.

  int SelectionGroundCounters(int x, int y, std::span<const int> positions) const;
  int SelectionWallCounters(int x, int y, std::span<const int> positions) const;
  int SelectionGroundStackingWeight(int x, int y, std::span<const int> positions) const;
  int SelectionWallStackingWeight(int x, int y, std::span<const int> positions) const;
  int SelectionUnitStrength(int x, int y, std::span<const int> positions) const;
  int SelectionNonLeaderCount(int x, int y, std::span<const int> positions) const;
  int SelectionShipCount(int x, int y, std::span<const int> positions) const;
  // The heaviest bridge weight; 1 for an empty selection.
  int SelectionBridgeWeight(int x, int y, std::span<const int> positions) const;
  int SelectionChargeExcess(int x, int y, std::span<const int> positions) const;
  // The nation of the first selected unit of the acting side; -1 when none.
  int SelectionNationOnSide(int x, int y, std::span<const int> positions) const;
  bool AllSelectedEmbarkedOrShips(int x, int y, std::span<const int> positions) const;
  bool AllSelectedFormedOrLeaders(int x, int y, std::span<const int> positions) const;
  // False for an empty hex, whatever the selection.
  bool AllSelectedShips(int x, int y, std::span<const int> positions) const;
  bool AllSelectedShallowShips(int x, int y, std::span<const int> positions) const;
  bool AllSelectedVessels(int x, int y, std::span<const int> positions) const;
  // Every selected non-leader has the adjacent target in front and a charge past its allowance.
  bool SelectionChargesToward(int x, int y, std::span<const int> positions, int targetX, int targetY) const;
  // A formed unit moves away and a formed unit stays.
  bool HexKeepsFormedUnit(int x, int y, std::span<const int> positions) const;
  // These six hold only in engine variant 1.
  bool SelectionHasWeaponTypeN(int x, int y, std::span<const int> positions) const;
  bool SelectionHasHotOil(int x, int y, std::span<const int> positions) const;
  bool SelectionHasSiegeTower(int x, int y, std::span<const int> positions) const;
  bool SelectionHasOccupiedSiegeTower(int x, int y, std::span<const int> positions) const;
  bool SelectionHasLadderCarrier(int x, int y, std::span<const int> positions) const;
  bool SelectionHasEngineer(int x, int y, std::span<const int> positions) const;

  // Artillery ammunition.

  // Guns of the nation deployed where the enemy has spotted them close; for a side under
  // computer control only the guns that reach the nearest enemy.
  int DeployedArtilleryGuns(int nation) const;
  // The nation's supply points, shared among its deployed guns, last the turns left.
  bool ArtilleryAmmoLasts(int nation) const;

  // Terrain and bridge tests.

  bool IsOpenTerrain(int x, int y) const;
  bool IsHexsideImpassable(int x, int y, HexDirection direction) const;
  bool IsCreekRoadCrossing(int x, int y, HexDirection direction) const;
  bool IsStreamRoadCrossing(int x, int y, HexDirection direction) const;
  bool HexsideHasRoad(int fromX, int fromY, int toX, int toY) const;
  bool IsWaterCrossingByPath(int fromX, int fromY, int toX, int toY) const;
  bool BridgeCarries(int fromX, int fromY, int toX, int toY, int weight) const;
  bool BridgeCarriesUnit(int fromX, int fromY, int toX, int toY, const MapUnit& unit) const;
  // For the units selected in the source hex: their heaviest weight.
  bool BridgeCarriesSelection(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const;
  bool HexHasRoad(int x, int y) const;

  // Step costs. Each returns the movement points of one step from (x, y) to its
  // neighbour in the direction, 0 when the step cannot be made.

  // Who steps together: the non-leaders moving (0 for leaders alone) and the heaviest
  // bridge weight among them. Only one unit at a time moves at road rates.
  struct StepGroup {
    int movingCount = 1;
    int bridgeWeight = 1;
  };
  // A column-of-march mover's formation: in column of march, and in travel formation.
  struct MarchFlags {
    bool columnOfMarch = false;
    bool travel = false;
  };
  // A cavalry mover's charge: under way (no road rates), and past the item's allowance.
  struct ChargeFlags {
    bool charging = false;
    bool exceeded = false;
  };

  // The step of a unit moving alone (count 1, its own weight) or with a group (the
  // group's non-leader count and heaviest weight); the boat flag is IsShipOrEmbarked.
  int StepMoveCost(const MapUnit& unit, int x, int y, HexDirection direction, int movingCount, bool boat,
                   int bridgeWeight) const;
  // A unit in battle formation: the line-infantry tables plus "Rear Move" outside its
  // front; never at road rates.
  int LineMoveCost(int x, int y, HexDirection facing, HexDirection direction) const;
  // Each movement class in its plain form and, when the nations march in column of
  // march, its column-of-march form: a road rate when the step is a road step, else
  // terrain, hexside and elevation. Cavalry whose charge has passed its allowance goes
  // on only into open terrain, at 1 point a hex.
  int ColumnMoveCost(int x, int y, HexDirection direction, StepGroup group) const;
  int ColumnMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march) const;
  int CavalryMoveCost(int x, int y, HexDirection direction, StepGroup group, ChargeFlags charge) const;
  int CavalryMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march,
                               ChargeFlags charge) const;
  int ArtilleryMoveCost(int x, int y, HexDirection direction, StepGroup group) const;
  int ArtilleryMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march) const;
  int WagonMoveCost(int x, int y, HexDirection direction, StepGroup group) const;
  int WagonMoveCostMarchForm(int x, int y, HexDirection direction, StepGroup group, MarchFlags march) const;

  // A step at road rates: the level rule allows it and a road, a bridge bearing the
  // weight or a path through water carries it.
  bool IsRoadStep(int fromX, int fromY, int toX, int toY, int movingCount, int bridgeWeight, bool enemyHex) const;
  // Leaders alone always; one unit into a hex of nobody's (or, with enemyHex, of the
  // enemy's), into any hex during a path search, or into a hex holding exactly
  // RoadStackAllowance non-leaders; never two or more units.
  bool StepLevelRule(int movingCount, int toX, int toY, bool enemyHex) const;

  // The hexside cost of a feature index for one movement class.
  using HexsideCostAccessor = int (Count::*)(int feature) const;
  int LineHexsideCost(int feature) const;
  int ColumnHexsideCost(int feature) const;
  int CavalryHexsideCost(int feature) const;
  int ArtilleryHexsideCost(int feature) const;
  int WagonHexsideCost(int feature) const;
  // The extra cost of crossing the hexside between adjacent hexes: features, works,
  // abatis or trench, elevation; -1 when a feature forbids the crossing.
  int HexsideAndElevationCost(int fromX, int fromY, int toX, int toY, HexDirection direction,
                              HexsideCostAccessor hexsideCost, int elevationCost) const;

  // A cost under the current weather. A positive cost stays at least 1.
  int ScaleByWeather(int cost) const;
  // The cheapest cost to enter the hex: its column terrain cost or a road rate on a side.
  int HexMinMoveCost(int x, int y) const;

  // Mode-change costs of one unit.
  int AboutFaceCost(const MapUnit& unit) const;
  int FacingChangeCost(const MapUnit& unit) const;
  int ModeChangeCost(const MapUnit& unit) const;
  int MarchBaseCost(const MapUnit& unit) const;
  int MarchChangeCost(const MapUnit& unit) const;
  int ExtendedLineChangeCost(const MapUnit& unit) const;
  int BaseMovement(const MapUnit& unit) const;
  int FormationChangeCost(const MapUnit& unit) const;

  // Spenders: each adds a mode change's cost to the movement spent by the selected units
  // it concerns and, unless said otherwise, marks a unit that paid anything as having
  // moved (fatigue at night, recovery mark).

  // Non-leaders not skirmishing.
  void SpendAboutFaceMoves(int x, int y, std::span<const int> positions);
  void SpendFacingChangeMoves(int x, int y, std::span<const int> positions);
  // Combat units not in block; called before and after the change, so each pays once.
  void SpendBlockChangeMoves(int x, int y, std::span<const int> positions);
  // Combat units neither in block nor mining; not marked.
  void SpendLadderChangeMoves(int x, int y, std::span<const int> positions);
  // Combat units not mining; not marked. Called before and after the change.
  void SpendSapperChangeMoves(int x, int y, std::span<const int> positions);
  void SpendExtendedLineMoves(int x, int y, std::span<const int> positions);
  // Combat units; cavalry first has its spent points rescaled to the other allowance.
  void SpendOpenOrderChangeMoves(int x, int y, std::span<const int> positions);
  // Combat units and mounted leaders; cavalry and leaders first have their spent points
  // rescaled, and a unit in travel formation whose weapon must set up starts setting up.
  void SpendFormationChangeMoves(int x, int y, std::span<const int> positions);
  // A combat unit; out of travel formation a weapon that must set up starts setting up.
  void SpendMarchChangeMovesUnit(MapUnit& unit) const;
  // The one-unit form for each selected combat unit; the following half of a column's
  // head pays the same.
  void SpendMarchChangeMoves(int x, int y, std::span<const int> positions);

  // Fire frontage.

  // Fills the table of the hex in stack order; both arrays must be zeroed by the caller.
  // Units past the table's size keep no entry.
  void FillFireTable(FireTable& table, int x, int y) const;
  // The unit has a share of its hex's front or a firing strength; every unit of a hex
  // whose gate stands fires.
  bool UnitHasFireValue(const MapUnit& unit, int x, int y) const;
  // Sets to 0 the first count positions whose units have no fire value, lowering the
  // count for each; true when none is left. Nothing is dropped in a hex whose gate stands.
  bool DropUnitsWithoutFire(std::span<int> positions, int& count, int x, int y) const;
  // The position of the last unit facing the target while the summed shares of those
  // facing it exceed 66; 0 when they never do, and in a hex whose gate stands.
  int LastFiringUnitIndex(int targetX, int targetY, int x, int y) const;
  // Non-leaders from the top of the stack to that position; all of them when it is 0.
  int FiringUnitCount(int targetX, int targetY, int x, int y) const;
  // The losses a target must take for the computer to fire at it: the unit's men in
  // blocks of 50, a gun counting 50 men; 1 for a side a player commands, for a detached
  // unit under "No Detached Melee" and for guns whose ammunition lasts the battle.
  int FireBlockCount(const MapUnit& unit) const;

  // Zones of control. A side of -1 stands for the phasing side.

  // A unit of the side's enemy in a neighbour reaches into the hex with its zone. High
  // ground and gates on the hex's side stop a zone; the structures of a standing fort
  // stop it too, except between two standing walls or towers and from a standing fort
  // hex into a gate hex whose units all stand on the wall.
  bool IsInEnemyZoc(int x, int y, int side) const;
  // The same, counting only neighbours whose units the side knows of, and without the
  // exception of the gate's wall.
  bool IsInEnemyZocKnown(int x, int y, int side) const;
  // A combat unit that can hold ground exerts a zone through its two front sides, or
  // through every side in block.
  static bool ExertsZocToward(const MapUnit& unit, HexDirection direction);
  // While one lives, the zone answers are kept hex by hex: for a path search, which asks
  // them of each hex many times over a map that holds still meanwhile. The first one made
  // starts from none kept; the answers go when it does.
  class ZocMemo {
  public:
    explicit ZocMemo(const Count& count);
    ~ZocMemo();
    ZocMemo(const ZocMemo&) = delete;
    ZocMemo& operator=(const ZocMemo&) = delete;

  private:
    const Count& count_;
    bool outer_;
  };

  // Threat and morale.

  // A combat unit able to fire, with the target in its front (skirmishers and blocks
  // fire all round) and in sight; small arms also need the target's sides toward it clear.
  bool CanFireAt(const MapUnit& unit, int x, int y, int targetX, int targetY) const;
  // The threat one enemy unit poses to the target hex, by arm and distance.
  int UnitThreat(const MapUnit& unit, int x, int y, int targetX, int targetY, bool cavalryOnly) const;

  // The summed threat of the units of the side's enemy within 6 hexes of the target.
  int ThreatAtHex(int x, int y, int side, bool cavalryOnly) const;
  // The percent chance that the unit fails a threat check against the side's enemy; 0 on
  // a wall, in a tower, on a ladder and in water without a bridge.
  int ThreatFailPercent(const MapUnit& unit, int x, int y, int side) const;
  // The percent chance of failing a threat check with the morale against the threat.
  static int FailPercent(int morale, int threat);

  // Morale and leadership.

  // The unit's morale for its checks, never below 0; the scenario's bonus counts when asked.
  int EffectiveMorale(const MapUnit& unit, int x, int y, bool withRatingBonus) const;
  // The best leadership the unit can draw on for rallying: its own rating raised by the
  // leaders of its hex and, by day, those of higher echelons next to it. At least 1.
  int LeaderRatingInReach(const MapUnit& unit, int x, int y) const;
  // Raises best by the leaders of the hex above the unit: a higher rating replaces it, an
  // equal one adds 1.
  void RaiseLeaderRating(const MapUnit& unit, int x, int y, bool higherEchelonsOnly, int& best) const;
  // The flanks of a unit out of skirmish order, one side counter-clockwise and two sides
  // clockwise of its facing, are both covered.
  bool AreFlanksCovered(const MapUnit& unit, int x, int y) const;
  // The neighbour is held by the hex's side with fighting strength that is not all skirmishers.
  bool IsFlankCovered(int x, int y, HexDirection direction) const;

  // Time of day, from the clock and the table's dawn, dusk and twilight.
  bool IsDaylight() const;
  bool IsDawn() const;
  bool IsDusk() const;
  bool IsFullDaylight() const;
  bool IsNight() const;
  // Frozen ground: water carries units and streams close no hexside.
  bool IsFrozen() const { return IsFrozenGround(groundState); }
  // Water or Shallow while the ground is not frozen (frozen water is crossed as Field).
  bool IsUnfrozenWater(int x, int y) const;

private:
  enum class SpendMark { Moved, Unmarked };
  void SpendMoves(MapUnit& unit, int cost, SpendMark mark) const;
  template <class Spend>
  void ForEachSelectedToSpend(int x, int y, std::span<const int> positions, Spend spend);
  template <class Test>
  bool AnyUnitInHex(int x, int y, Test test) const;
  template <class Value>
  int SumOverHex(int x, int y, Value value) const;
  template <class Value>
  int SumOverSelection(int x, int y, std::span<const int> positions, Value value) const;
  template <class Visit>
  void ForEachSelected(int x, int y, std::span<const int> positions, Visit visit) const;
  // False for an empty hex; else every selected unit passes.
  bool AllSelected(int x, int y, std::span<const int> positions, bool (*test)(const MapUnit&)) const;
  bool AnySelected(int x, int y, std::span<const int> positions, bool (*test)(const MapUnit&)) const;
  static bool IsSkirmisherBoundToParent(const MapUnit& unit);
  enum class ZocReach { AllUnits, KnownUnits };
  bool ReachesWithEnemyZoc(int x, int y, int side, ZocReach reach) const;
  bool ScanEnemyZoc(int x, int y, int enemy, ZocReach reach) const;
  // A unit of the hex exerts a zone toward the direction.
  bool HexExertsZocToward(int x, int y, HexDirection direction) const;
  // The fort between the hexes stops a zone from the neighbour.
  bool FortBlocksZoc(int x, int y, int neighborX, int neighborY) const;
  FireTable HexFireTable(int x, int y) const;
  const TerrainValues& ClassCosts(MoverClass moverClass) const;
  int RangeHexes(double metres) const;
  // One class's step: the road branch, else the terrain branch; without march flags the
  // plain form.
  int ClassStepCost(MoverClass moverClass, HexsideCostAccessor hexsideCost, int x, int y, HexDirection direction,
                    StepGroup group, std::optional<MarchFlags> march, ChargeFlags charge) const;
  // The road branch of a road step; empty when a column-of-march mover falls back to terrain.
  std::optional<int> RoadStepCost(HexsideCostAccessor hexsideCost, int x, int y, HexCoor to, HexDirection direction,
                                  StepGroup group, std::optional<MarchFlags> march) const;
  // A leader rides where horses go and walks elsewhere.
  int LeaderStepCost(const MapUnit& unit, int x, int y, HexDirection direction, StepGroup group) const;
  // The terrain branch of a class's step, unscaled: terrain cost plus hexside and
  // elevation; 0 when the step cannot be made.
  // A road on the side, a bridge bearing the weight or a path across water carries the
  // step (HexsideHasRoad, BridgeCarries, IsWaterCrossingByPath).
  bool IsCarriedStep(int fromX, int fromY, int toX, int toY, int bridgeWeight) const;
  // BridgeCarries and IsWaterCrossingByPath for a step whose direction is known to be valid.
  bool BridgeCarriesStep(int fromX, int fromY, int toX, int toY, HexDirection step, int weight) const;
  bool IsWaterCrossingByPathStep(int fromX, int fromY, int toX, int toY, HexDirection step) const;
  // The cost of crossing the features on the side between the two cells in the direction
  // from source to target; -1 when one of them cannot be crossed.
  int CrossingFeaturesCost(const MapCell& source, const MapCell& target, HexDirection direction,
                           HexsideCostAccessor hexsideCost) const;
  int TerrainStepCost(MoverClass moverClass, HexsideCostAccessor hexsideCost, int x, int y, HexCoor to,
                      HexDirection direction) const;
  // The terrain code a step prices: frozen water as Field.
  TerrainType PricedTerrain(int x, int y) const;
  // Minutes of the day of the clock.
  int MinuteOfDay() const;
  // The answers a ZocMemo keeps: for each enemy side and reach, a bit that the answer is
  // known and a bit holding it.
  mutable HexTable<std::uint8_t> zocAnswers_;
  mutable bool zocMemoOn_ = false;
};
