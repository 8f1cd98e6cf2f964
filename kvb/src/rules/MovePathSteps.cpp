// The step costs of the path queries: the terrain step cost by mover class, the guarded
// and stacked step costs in front of it, and whether a step disorders a query class.
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Move.h"

// The holder is compared with -1 before NationSide is asked, so an objective without a holder is
// held against nobody. A value of 0 or less also gives false.
bool Move::IsHeldAgainstSide(int x, int y, int side) const {
  const Objective& objective = objectives.At(x, y);
  return objective.value[0] > 0 && objective.holder != -1 && Nations().NationSide(objective.holder) != side;
}

// Prices one step between neighbouring hexes or returns kImpassableStep. The tests run from
// general to particular: map, adjacency, blocked terrain, ships, water, forts, and last the cost
// of the mover's class. The map test must come first because the later ones read terrain at both
// hexes.
int Move::PathStepCost(const PathStepQuery& query) {
  const HexCoor from = query.from;
  const HexCoor to = query.to;
  if (!grid.IsOnMap(from.x, from.y) || !grid.IsOnMap(to.x, to.y)) return kImpassableStep;
  const HexDirection direction(from.x, from.y, to.x, to.y);
  if (!direction.IsValid() || grid.Terrain(to.x, to.y) == TerrainType::Blocked) return kImpassableStep;

  // Both ship classes pay a flat 1 and return here, so the water and fort rules below see land
  // movers only. Normal draught needs Water terrain at both ends, while shallow draught takes
  // whatever IsWater accepts.
  switch (query.mover.shipClass) {
    case ShipClass::NormalDraught:
      return grid.Terrain(from.x, from.y) == TerrainType::Water && grid.Terrain(to.x, to.y) == TerrainType::Water
                 ? 1
                 : kImpassableStep;
    case ShipClass::ShallowDraught:
      return grid.IsWater(from.x, from.y) && grid.IsWater(to.x, to.y) ? 1 : kImpassableStep;
    case ShipClass::Land:
      break;
  }

  // Either end counts, so leaving unfrozen water is barred as well as entering it. A mover with no
  // water cost of its own needs a bridge that carries its weight or a crossing by path.
  const bool water = grid.IsWater(from.x, from.y) || grid.IsWater(to.x, to.y);
  if (water && !IsFrozen() && query.mover.waterStepCost == 0 &&
      !BridgeCarries(from.x, from.y, to.x, to.y, query.mover.bridgeWeight) &&
      !IsWaterCrossingByPath(from.x, from.y, to.x, to.y)) {
    return kImpassableStep;
  }
  if (engineVariant == kSiegeEngineVariant && !PassesPathFortRules(query)) return kImpassableStep;
  // Frozen water is priced as Field by the class costs themselves.
  const TerrainType terrain = grid.Terrain(to.x, to.y);
  // The mover's own water cost replaces the class cost only when the destination is water. A step
  // from water back to land is priced by class.
  if (query.mover.waterStepCost != 0 && (terrain == TerrainType::Water || terrain == TerrainType::Shallow)) {
    return query.mover.waterStepCost;
  }
  return ClassPathStepCost(query, direction);
}

// A value set for the search wins even when it is false; the parameter table is asked only when
// none is set.
bool Move::MarchSwitch() const {
  return searchMarchSwitch_ ? *searchMarchSwitch_ : GetPdtTable()->HasMarchThresholds();
}

// Picks the cost function by what the group contains, and the order of the tests decides mixed
// groups: artillery outranks everything, then leaders alone, mounted cavalry in column, supply,
// line, and column last. The march switch selects the MarchForm variant, except for line cost,
// which has none here.
int Move::ClassPathStepCost(const PathStepQuery& query, HexDirection direction) const {
  const int x = query.from.x;
  const int y = query.from.y;
  const bool marchSwitch = MarchSwitch();
  const StepGroup group{query.mover.nonLeaderCount, query.mover.bridgeWeight};
  const MarchFlags march{query.mover.inColumnOfMarch, query.mover.inTravelFormation};
  const ChargeFlags charge{query.mover.charging, false};
  const auto cavalry = [&](StepGroup g) {
    return marchSwitch ? CavalryMoveCostMarchForm(x, y, direction, g, march, charge)
                       : CavalryMoveCost(x, y, direction, g, charge);
  };
  // Skirmishing movers keep the plain column cost even when the march switch is on.
  const auto column = [&](StepGroup g) {
    return marchSwitch && !query.mover.skirmishing ? ColumnMoveCostMarchForm(x, y, direction, g, march)
                                          : ColumnMoveCost(x, y, direction, g);
  };
  if (query.mover.hasArtillery) {
    return marchSwitch ? ArtilleryMoveCostMarchForm(x, y, direction, group, march)
                       : ArtilleryMoveCost(x, y, direction, group);
  }
  // Leaders alone are priced as cavalry with a moving count of 0. If that cost comes back as 0,
  // the column cost is used instead.
  if (query.mover.nonLeaderCount == 0) {
    const StepGroup leader{0, query.mover.bridgeWeight};
    const int riding = cavalry(leader);
    return riding != 0 ? riding : column(leader);
  }
  const bool inColumn = query.mover.inColumnOfMarch || query.mover.inTravelFormation;
  if (query.mover.hasMountedCavalry && inColumn) return cavalry(group);
  if (query.mover.hasSupply) {
    return marchSwitch ? WagonMoveCostMarchForm(x, y, direction, group, march) : WagonMoveCost(x, y, direction, group);
  }
  // Mounted cavalry out of column also ends here if it has no guns or supply. Without a valid
  // facing the step direction serves as the front, so the step is priced as one straight ahead.
  if (!inColumn) {
    const HexDirection front = query.mover.facing.IsValid() ? query.mover.facing : direction;
    return LineMoveCost(x, y, front, direction);
  }
  return column(group);
}

// Decides whether the fort structures let the step through, working from the kind of hex being
// left, the kind being entered and the level the mover stands on. PathStepCost asks it only in the
// siege engine variant.
bool Move::PassesPathFortRules(const PathStepQuery& query) const {
  const int fx = query.from.x, fy = query.from.y, tx = query.to.x, ty = query.to.y;
  const bool inColumn = query.mover.inColumnOfMarch || query.mover.inTravelFormation;
  // Away from the forts only a formed mover on a wall is held: the tests below, every
  // one about a structure of the two hexes, would pass the step. Most steps are there.
  if (!IsFortHex(fx, fy) && !IsFortHex(tx, ty)) return inColumn || !query.mover.onWall;
  // A mover out of column can neither leave a wall nor enter a fort hex. Past this line such a
  // mover can only be stepping from the ground of a fort hex to a hex outside the forts.
  if (!inColumn && (query.mover.onWall || IsFortHex(tx, ty))) return false;
  if ((query.mover.hasMountedCavalry || query.mover.hasArtillery || query.mover.hasSupply) && IsWallOrTower(tx, ty)) return false;
  const bool fromWallOrTower = IsStandingWallOrTower(fx, fy);
  const bool fromGate = IsGateStanding(fx, fy);
  // Level 1 is the wall top. A standing wall or tower always gives it, but a gate hex can be
  // occupied on either level, so there the query's onWall decides.
  const int level = fromWallOrTower || (fromGate && query.mover.onWall) ? 1 : 0;

  if (IsGateStanding(tx, ty)) {
    const int siege = GetPdtTable()->siege.active;
    // For a side not under manual control, siege value 1 shuts the gate to every mover and 2 only
    // to one with supply, in both cases only where GateAccess holds between the two hexes.
    const bool shutByComputer = ControlMode(query.mover.side) != kManualControl && GateAccess(tx, ty, fx, fy) &&
                                (siege == 1 || (siege == 2 && query.mover.hasSupply));
    const bool closed = shutByComputer || (level != 1 && IsHeldAgainstSide(tx, ty, query.mover.side));
    // From one gate to another only the ground level passes. From a wall or tower a gate can be
    // entered even if it is closed, so the closed test matters only for movers coming from
    // neither.
    if (fromGate) return level == 0;
    if (fromWallOrTower) return true;
    return !closed;
  }
  if (fromGate) {
    // A gate held against the mover's side counts as the upper level wherever the mover stands. At
    // level 1 the only way on is to a standing wall or tower; at level 0 those are the only hexes
    // refused.
    const int above = IsHeldAgainstSide(fx, fy, query.mover.side) ? 1 : level;
    return IsStandingWallOrTower(tx, ty) == (above == 1);
  }
  if (fromWallOrTower) return IsStandingWallOrTower(tx, ty) || TowerAccess(fx, fy, tx, ty);
  // A siege tower in the hex being left, or a ladder between the two hexes, settles the step
  // before the wall and tower tests. Artillery cannot use the siege tower.
  if ((HasSiegeTower(fx, fy) && !query.mover.hasArtillery) || IsLadderBetween(fx, fy, tx, ty, true)) return true;
  if (IsStandingTower(tx, ty)) return TowerAccess(tx, ty, fx, fy);
  return !IsStandingWall(tx, ty);
}

// Puts the enemy occupation and zone of control tests in front of PathStepCost. Movers under
// manual control and computer movers are held to different rules, and a query with a valid facing
// skips the later ones.
int Move::GuardedStepCost(const PathStepQuery& query) {
  const int fx = query.from.x, fy = query.from.y, tx = query.to.x, ty = query.to.y;
  if (!grid.IsOnMap(fx, fy) || !grid.IsOnMap(tx, ty)) return kImpassableStep;
  const bool manual = ControlMode(query.mover.side) == kManualControl;
  const bool reported = HasUnits(tx, ty);
  // The computer's movers without supply are not stopped here by an enemy in the hex. The others
  // need a hex they can overrun, or must be charging and pass the charge overrun test.
  if ((manual || query.mover.hasSupply) && reported) {
    const int holder = HexSide(tx, ty, 0);
    const bool enemy = holder != -1 && holder != query.mover.side;
    if (enemy && !IsOverrunnableHex(query.mover.nonLeaderCount, tx, ty) &&
        !(query.mover.charging && ChargeOverrunTest(fx, fy, tx, ty))) {
      return kImpassableStep;
    }
  }
  // With the weak zone rule off, a step from one enemy zone hex to another is barred when the
  // destination has no units.
  const bool strongZoc = !ruleFlags.Has(OptionalRule::WeakZoneOfControl);
  if (!reported && strongZoc && IsInEnemyZoc(fx, fy, query.mover.side) && IsInEnemyZoc(tx, ty, query.mover.side)) {
    return kImpassableStep;
  }
  if (query.mover.facing.IsValid()) return PathStepCost(query);

  // Under manual control the target hex is exempt from the tests below, so a path may end in an
  // enemy zone but not run through one. The computer's movers get no such exemption.
  const bool away = manual && query.to != query.target;
  const bool computer = !manual;
  if ((away || (computer && (query.mover.nonLeaderCount == 0 || query.mover.hasArtillery))) && !query.mover.charging && query.mover.zocRules &&
      IsInEnemyZocKnown(tx, ty, query.mover.side)) {
    return kImpassableStep;
  }
  if ((away || (computer && query.mover.nonLeaderCount == 0)) && IsInEnemyZocKnown(fx, fy, -1) &&
      IsInEnemyZocKnown(tx, ty, -1) && (query.mover.inColumnOfMarch || query.mover.inTravelFormation) && query.mover.zocRules) {
    return kImpassableStep;
  }
  // A charge may not cross obstructed ground unless the step is by road. Under manual control this
  // applies only before the target hex.
  if ((away || computer) && query.mover.charging &&
      !IsRoadStep(fx, fy, tx, ty, query.mover.nonLeaderCount, query.mover.bridgeWeight, false) &&
      IsObstructedStep(fx, fy, tx, ty, false, true)) {
    return kImpassableStep;
  }
  return PathStepCost(query);
}

// Adds the stacking tests for hexes held by the mover's own side; other hexes go straight to
// GuardedStepCost. It changes pathWallLevel, so its result can depend on the calls made before it.
int Move::StackedStepCost(const PathStepQuery& query) {
  const int tx = query.to.x, ty = query.to.y;
  if (!grid.IsOnMap(query.from.x, query.from.y) || !grid.IsOnMap(tx, ty)) return kImpassableStep;
  if (HexSide(tx, ty, 0) != query.mover.side) return GuardedStepCost(query);

  // The wall level a standing gate is entered on follows the search from hex to hex.
  const int gateLevel = pathWallLevel;
  // A standing gate leaves the level as it was. After a wall hex the level is 1, so a gate entered
  // next is tested against the wall stacking limit; after open ground it is 0 and the ground limit
  // applies.
  if (IsStandingWallOrTower(tx, ty)) {
    pathWallLevel = 1;
  } else if (!IsGateStanding(tx, ty)) {
    pathWallLevel = 0;
  }

  // A single unit in column of march cannot pass a road hex that holds friendly units other than
  // leaders.
  if (query.mover.inColumnOfMarch && query.mover.nonLeaderCount == 1 && HexHasRoad(tx, ty) && !HexHasOnlyLeaders(tx, ty)) {
    return kImpassableStep;
  }
  if (query.mover.nation != -1 && !orderOfBattle->SideMixedNations(query.mover.side) && HexNation(tx, ty) != query.mover.nation) {
    return kImpassableStep;
  }
  const StackingParameters& limits = GetPdtTable()->stacking;
  // These limits are skipped for the target of a query without a facing; that hex gets only the
  // tests of PassesOrganizationStacking.
  if (query.mover.facing.IsValid() || query.to != query.target) {
    if (query.mover.hasSupply && HexHasSupply(tx, ty)) return kImpassableStep;
    if (query.mover.counterPoints + HexGroundCounters(tx, ty) > limits.maxCounters) return kImpassableStep;
    if (query.mover.nonLeaderCount == 1) {
      const bool onWall = IsStandingWallOrTower(tx, ty) || (IsGateStanding(tx, ty) && gateLevel == 1);
      const int held = onWall ? HexOwnerWallStackingWeight(tx, ty) : HexOwnerGroundStackingWeight(tx, ty);
      const int limit = onWall ? limits.maxFortStacking : limits.maxStacking;
      // Reaching the limit exactly is allowed: with a limit of 1000 and 600 already there, a
      // weight of 400 passes and 401 does not.
      if (query.mover.stackingWeight + held > limit) return kImpassableStep;
    }
  }
  if (query.mover.facing.IsValid()) return GuardedStepCost(query);
  if (!PassesOrganizationStacking(query)) return kImpassableStep;
  return GuardedStepCost(query);
}

// Tests whether the mover's formation and arm fit the friendly units already in the hex.
// StackedStepCost calls it only for queries without a valid facing.
bool Move::PassesOrganizationStacking(const PathStepQuery& query) const {
  const int tx = query.to.x, ty = query.to.y;
  const StackingParameters& limits = GetPdtTable()->stacking;
  const bool computer = ControlMode(query.mover.side) != kManualControl;
  const bool inColumn = query.mover.inColumnOfMarch || query.mover.inTravelFormation;
  // A single charging unit may enter only where mounted cavalry already stands. One that is not
  // charging and has no cavalry, guns or supply is kept out of such hexes.
  if (query.mover.nonLeaderCount == 1) {
    const bool cavalryThere = HexHasMountedCavalry(tx, ty);
    if (query.mover.charging) {
      if (!cavalryThere) return false;
    } else if (!query.mover.hasSupply && !query.mover.hasMountedCavalry && !query.mover.hasArtillery && cavalryThere) {
      return false;
    }
  }
  if (computer && (!query.mover.inTravelFormation || query.mover.hasMountedCavalry || query.mover.hasArtillery) &&
      (HasSiegeTower(tx, ty) || HasLadder(tx, ty))) {
    return false;
  }
  if (!query.mover.zocRules) {
    // Without zone rules this cap is the only test left. With maxStacking at 1000 it is 125, so 50
    // skirmishers in the hex leave room for a weight of 75 but not 76.
    if (computer && query.mover.supportOnly &&
        HexSkirmisherStrength(tx, ty) + query.mover.stackingWeight > limits.maxStacking / 8) {
      return false;
    }
    return true;
  }
  // Column and line do not mix: a column is refused where a line stands, and a line where none
  // stands, unless all the combat units there are guns.
  if (!query.mover.supportOnly) {
    const bool lineThere = HexHasUnitInLine(tx, ty);
    const bool gunsOnly = CombatUnitsAreAllGuns(tx, ty);
    if (inColumn && lineThere && !gunsOnly) return false;
    if (!inColumn && !lineThere && !gunsOnly) return false;
  }
  if (!computer) return true;
  if (query.mover.hasMountedCavalry && HexHasSkirmishers(tx, ty)) return false;
  const int enemyDistance = EnemyDistance(tx, ty);
  // With the enemy farther off than the side's distance limit, the tighter computer limits below
  // do not apply.
  if (AiDistanceLimit2(query.mover.side) < enemyDistance) return true;
  if (!query.mover.hasMountedCavalry && !query.mover.supportOnly && !query.mover.hasArtillery) {
    int held = HexOwnerGroundStackingWeight(tx, ty);
    // When the hex holds only skirmishers and the enemy is within the base range, their strength
    // is not counted against the mover.
    if (HexAllSkirmishers(tx, ty) && AiBaseRange() >= enemyDistance) held -= HexSkirmisherStrength(tx, ty);
    const bool lineIntoOpen =
        !inColumn && !HasHexFlag(tx, ty, kTrenchFlag) && grid.Terrain(tx, ty) != TerrainType::Chateau;
    // The percentage is multiplied in before dividing by 100: 80 percent of 1000 gives 800. A hex
    // with nothing held passes even if the mover alone is over that limit.
    const int limit = limits.maxStacking * (lineIntoOpen ? AiPercentLimit1() : AiPercentLimit2()) / 100;
    if (held != 0 && query.mover.stackingWeight + held > limit) return false;
  }
  if (query.mover.hasArtillery && HexHasArtilleryOfSide(tx, ty, query.mover.side, false)) {
    const int counters = HexGroundCounters(tx, ty);
    if (counters != 0 && query.mover.counterPoints + counters > limits.maxCounters - limits.gunCounters) return false;
  }
  return true;
}

// True means the step would disorder the class. Classes 3, 5, 6 and 7 are never disordered, and
// class 2 is treated as line. An off-map or non-adjacent step gives false, which says nothing
// about whether it can be made, so callers must test that themselves.
bool Move::StepDisordersClass(int fromX, int fromY, int toX, int toY, int queryClass, bool road) const {
  if (queryClass == 3 || queryClass == 5 || queryClass == 6 || queryClass == 7) return false;
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return false;
  const HexDirection direction(fromX, fromY, toX, toY);
  if (!direction.IsValid()) return false;
  const bool b = grid.IsObstructedTerrain(toX, toY, false, true) ||
                 grid.IsObstructedHexside(fromX, fromY, direction, groundState);
  const bool c = grid.IsObstructedTerrain(toX, toY, false, false);
  const bool lineClass = queryClass == 2;
  if (queryClass == 4 && b && !road) return true;
  // A trench counts only when entered from a hex without one, so moving along a trench line is
  // free of it; abatis counts from any side. A road spares the other classes but not line.
  const bool works =
      HasHexFlag(toX, toY, kAbatisFlag) || (HasHexFlag(toX, toY, kTrenchFlag) && !HasHexFlag(fromX, fromY, kTrenchFlag));
  if (works && (lineClass || !road)) return true;
  // Stakes on the shared hexside disorder whichever hex records them, so the destination is asked
  // for the opposite direction. A road does not help.
  if (HexStakes(toX, toY).Contains(direction.Opposite()) || HexStakes(fromX, fromY).Contains(direction)) return true;
  if (!lineClass) return c && ruleFlags.Has(OptionalRule::ColumnMovementRestriction) && !road;
  return b || IsNight();
}

// Treats a step that would disorder the class as one it cannot enter. The road test assumes a
// single unit of bridge weight 1.
bool Move::ClassCanEnter(int fromX, int fromY, int toX, int toY, int queryClass) const {
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return false;
  if (grid.Terrain(toX, toY) == TerrainType::Water && !IsFrozen()) return false;
  const HexDirection direction(fromX, fromY, toX, toY);
  if (!direction.IsValid() || IsHexsideImpassable(fromX, fromY, direction)) return false;
  return !StepDisordersClass(fromX, fromY, toX, toY, queryClass, IsRoadStep(fromX, fromY, toX, toY, 1, 1, true));
}
