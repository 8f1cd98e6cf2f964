// What one step costs the movers of the path query under way, by query mode: the costs of
// the movement rules, with the charges that keep computed paths out of what a player
// would avoid (formation changes in close ground, mixed formations, disorder).
#include <algorithm>
#include <array>
#include <climits>
#include <span>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/MinPath.h"

namespace {

// Mounted cavalry pays one and a half allowances for close ground this near formed enemy.
constexpr int kCavalryCaution = 15;

}  // namespace

// The start and target handed on belong to the whole path query, while from and to are this one
// step, so a rule that treats the first or last hex apart can still recognise it in the middle of
// a search.
PathStepQuery MinPath::StepQuery(int x, int y, int nx, int ny) const {
  const PathQuery& q = query;
  PathStepQuery step;
  step.from = HexCoor(x, y);
  step.to = HexCoor(nx, ny);
  step.start = q.from;
  step.target = q.to;
  step.mover = q.mover;
  return step;
}

// The query mode picks the pricing rule, so query must be filled before any search or walk calls
// this. The two area modes are priced by AreaStepCost instead; here they fall to the default and
// are refused.
int MinPath::StepCost(int fromX, int fromY, int toX, int toY) {
  switch (query.mode) {
    case PathQueryMode::QueryPlain:
    case PathQueryMode::QueryPlainByClass: {
      // A search prices every road step as taken alone.
      const int levelStepCount = RoadStackAllowance;
      // The allowance lives outside this call, so the old value goes back straight after the
      // pricing. A return placed in between would leave -1 behind for the next reader.
      RoadStackAllowance = -1;
      const int cost = PathStepCost(StepQuery(fromX, fromY, toX, toY));
      RoadStackAllowance = levelStepCount;
      return cost;
    }
    case PathQueryMode::QueryMove:
      return MoveStepCost(fromX, fromY, toX, toY, false);
    case PathQueryMode::QueryMoveFallback:
      return MoveStepCost(fromX, fromY, toX, toY, true);
    case PathQueryMode::QueryCharge:
      return ChargeStepCost(fromX, fromY, toX, toY);
    case PathQueryMode::QueryGuardedPlain:
      return GuardedPlainStepCost(fromX, fromY, toX, toY);
    case PathQueryMode::QueryClassPassable:
      return ClassCanEnter(fromX, fromY, toX, toY, query.moverClass) ? 1 : kImpassableStep;
    default:
      return kImpassableStep;
  }
}

// The search and its fallback must agree on every step the search could take, apart from open
// order, because KeepMoveStepsForFallback reuses those prices. A change to one branch therefore
// has to be matched in the other. Fallback refusals are not recorded.
int MinPath::MoveStepCost(int x, int y, int nx, int ny, bool fallback) {
  const PathStepQuery step = StepQuery(x, y, nx, ny);
  if (fallback) {
    const int cost = GuardedStepCost(step);
    if (x == nx && y == ny) return cost;
    return MoveCharges(x, y, nx, ny, cost, true);
  }
  const HexDirection direction(x, y, nx, ny);
  const bool manualTarget = ControlMode(query.mover.side) == kManualControl && HexCoor(nx, ny) == query.to;
  // The target of a manually controlled side, a step touching water and a creek road crossing are
  // priced by GuardedStepCost, as in the fallback. The other steps go through StackedStepCost,
  // whose extra refusals are what the fallback may later overcome.
  const bool screenedByEnemyOnly = manualTarget || grid.IsWater(x, y) || grid.IsWater(nx, ny) ||
                                   (direction.IsValid() && IsCreekRoadCrossing(x, y, direction));
  const int ruleCost = screenedByEnemyOnly ? GuardedStepCost(step) : StackedStepCost(step);
  const int cost = MoveCharges(x, y, nx, ny, ruleCost, false);
  // Only a solver search's refusals count; the least step cost is set while one runs.
  if (cost == kImpassableStep && searchStepCost_) refusedMoveSteps_.emplace_back(HexCoor(x, y), HexCoor(nx, ny));
  return cost;
}

// The first charge that matches replaces the rule cost; charges are not added to it or to each
// other, so the order of the tests decides the price. With an allowance of 12, a step the rules
// price at 3 can come back as 12, 18 or 36. A refused step stays refused, and a mover with a valid
// facing pays the bare cost.
int MinPath::MoveCharges(int x, int y, int nx, int ny, int cost, bool fallback) {
  const PathQuery& q = query;
  if (cost == kImpassableStep) return kImpassableStep;
  if (q.mover.facing.IsValid()) return cost;
  const bool travel = q.mover.inTravelFormation || q.mover.inColumnOfMarch;
  const bool road = IsRoadStep(x, y, nx, ny, q.mover.nonLeaderCount, q.mover.bridgeWeight, true);
  // Only coming into close ground counts here, not going deeper: the hex left must be open or have
  // a road. Clear to forest matches, forest to forest does not, but leaving a forest road for the
  // trees does.
  const auto entersObstruction = [&](bool forestOpen, bool orchardObstructs) {
    return IsObstructedStep(x, y, nx, ny, forestOpen, orchardObstructs) &&
           (HexHasRoad(x, y) || !IsObstructedHex(x, y, forestOpen, orchardObstructs));
  };
  // This is the counterpart for steps that stay within close ground, with both hexes obstructed.
  const auto bothObstructed = [&](bool forestOpen, bool orchardObstructs) {
    return IsObstructedHex(x, y, forestOpen, orchardObstructs) && IsObstructedHex(nx, ny, forestOpen, orchardObstructs);
  };

  if (!q.disrupted && !road) {
    if (q.mover.hasMountedCavalry && !q.mover.hasArtillery && entersObstruction(false, true)) {
      // Integer arithmetic rounds the half down. With an allowance of 7, the charge is 7 when
      // formed enemy is 16 hexes away, and 21 / 2 = 10 at 15 hexes or nearer.
      return EnemyFormedDistance(nx, ny) > kCavalryCaution ? q.allowance : q.allowance * 3 / 2;
    }
    if (travel && !q.mover.supportOnly && entersObstruction(false, false)) return q.allowance;
  }
  // This stands before the road exemption below, so a road does not spare a selection the charge
  // for mixing formations.
  if (IsFriendly(nx, ny) && SelectionWouldMix(nx, ny)) return 3 * q.allowance;
  // A cost that already reaches the allowance is kept, since the charges below would lower it: 14
  // out of an allowance of 12 would become 12.
  if (cost >= q.allowance || road || q.mover.supportOnly) return cost;
  if (travel && bothObstructed(false, false)) return q.allowance;
  // In open order forest counts as open. The search stops here, but the fallback goes on to the
  // mounted and line test below; because of that difference KeepMoveStepsForFallback will not
  // reuse prices for movers in open order.
  if (q.inOpenOrder) {
    if (bothObstructed(true, false)) return q.allowance;
    if (!fallback) return cost;
  }
  if ((q.mover.hasMountedCavalry || !travel) && bothObstructed(false, true)) return q.allowance;
  return cost;
}

// The tests run from refusals to price. Obstructed ground is closed except at the target, and
// there it is open only to a manually controlled side or against a hex holding nothing but guns.
int MinPath::ChargeStepCost(int x, int y, int nx, int ny) {
  const PathQuery& q = query;
  const bool atTarget = HexCoor(nx, ny) == q.to;
  if (IsObstructedStep(x, y, nx, ny, false, true)) {
    if (!atTarget) return kImpassableStep;
    if (ControlMode(q.mover.side) != kManualControl && !AllUnitsAreGuns(nx, ny)) return kImpassableStep;
  }
  if (q.selectionPositions && IsFriendly(nx, ny) && SelectionWouldMix(nx, ny)) return kImpassableStep;
  const int enemy = OtherSide(q.mover.side);
  const bool enemyHeld = enemy != -1 && HexSide(nx, ny, 0) == enemy;
  if (!atTarget && enemyHeld) return kImpassableStep;
  // Hexes next to the target are exempt, since an enemy on the target would usually hold them in
  // its zone and no charge could arrive. From two hexes out an enemy zone closes the hex.
  if (HexDistance(nx, ny, q.to.x, q.to.y) > 1 && IsInEnemyZoc(nx, ny, q.mover.side)) return kImpassableStep;
  const PathStepQuery step = StepQuery(x, y, nx, ny);
  return atTarget && enemyHeld ? PathStepCost(step) : StackedStepCost(step);
}

// The price is that of a plain step, but off-road steps into close ground are refused instead of
// charged for. Orchards close the way only to mounted cavalry and to movers outside travel
// formation and column of march.
int MinPath::GuardedPlainStepCost(int x, int y, int nx, int ny) {
  const PathQuery& q = query;
  const int cost = PathStepCost(StepQuery(x, y, nx, ny));
  const bool travel = q.mover.inTravelFormation || q.mover.inColumnOfMarch;
  const bool orchardObstructs = !travel || q.mover.hasMountedCavalry;
  const bool road = IsRoadStep(x, y, nx, ny, q.mover.nonLeaderCount, q.mover.bridgeWeight, true);
  if (road || q.mover.supportOnly || !IsObstructedStep(x, y, nx, ny, false, orchardObstructs)) return cost;
  return kImpassableStep;
}

// An area flood passes its whole record and not just the hex, because the disorder penalty depends
// on whether the way to that hex has already paid it.
int MinPath::AreaStepCost(const AreaRecord& from, int nx, int ny) {
  switch (query.mode) {
    case PathQueryMode::QueryUnitArea:
      return UnitAreaStepCost(from, nx, ny);
    case PathQueryMode::QueryFortArea:
      return FortAreaStepCost(from.hex.x, from.hex.y, nx, ny);
    default:
      return kImpassableStep;
  }
}

int MinPath::UnitAreaStepCost(const AreaRecord& from, int nx, int ny) {
  const PathQuery& q = query;
  const int x = from.hex.x;
  const int y = from.hex.y;
  const bool road = IsRoadStep(x, y, nx, ny, q.mover.nonLeaderCount, q.mover.bridgeWeight, false);
  // A bridge or path crossing that does not count as a road step for this unit closes the step
  // altogether, before StackedStepCost is asked for a price.
  if (!road && (BridgeCarries(x, y, nx, ny, q.mover.bridgeWeight) || IsWaterCrossingByPath(x, y, nx, ny))) {
    return kImpassableStep;
  }
  if ((q.mover.hasMountedCavalry || q.mover.hasArtillery) && grid.Terrain(nx, ny) == TerrainType::Chateau) return kImpassableStep;

  int cost = StackedStepCost(StepQuery(x, y, nx, ny));
  if (cost > 0) {
    if (q.mover.charging && q.chargeExcess > 0 && OpenGroundAhead(nx, ny, q.mover.facing)) return 1;
    // Under this rule, entering an enemy zone takes all that is left instead of being forbidden.
    // With 10 remaining and 4 spent on the way, a step of 2 costs 6, while one of 7 stays 7. The
    // disorder penalty is not charged on this branch.
    if (ruleFlags.Has(OptionalRule::WeakZoneOfControl) && IsInEnemyZocKnown(nx, ny, q.mover.side)) {
      cost = std::max(cost, q.remainingAllowance - q.baseCost);
    } else {
      cost = DisorderPenalty(from, nx, ny, cost, road);
    }
  }
  // A base cost of zero marks the first step. With an allowance of 6, a step of 8 costs 6 for a
  // unit that still has all 6, and is refused to one with 4 left. On later steps a cost above what
  // is left is returned unchanged.
  if (q.baseCost == 0 && cost > q.remainingAllowance) {
    // The first step of a unit that has not moved is always allowed, for all it has.
    return q.remainingAllowance == q.allowance ? q.remainingAllowance : kImpassableStep;
  }
  return cost;
}

// The penalty is paid once along a way: penaltyCharged in the record stops a second charge, and
// penaltyApplied_ reports that this step took it. That flag is set here but not cleared here.
int MinPath::DisorderPenalty(const AreaRecord& from, int nx, int ny, int cost, bool road) {
  const PathQuery& q = query;
  if (q.disrupted || from.penaltyCharged) return cost;
  const int x = from.hex.x;
  const int y = from.hex.y;
  const bool friendly = IsFriendly(nx, ny);
  const bool travel = q.mover.inTravelFormation || q.mover.inColumnOfMarch;
  const int threshold = GetPdtTable()->stacking.maxStacking;
  // The last case compares formations: a mover in travel formation or column of march disorders
  // when it joins a unit in line, and any other mover when it joins a friendly hex with no unit in
  // line. Support units and hexes whose combat units are all guns are exempt.
  const bool disorders =
      StepDisordersUnit(x, y, nx, ny, q.moverUnit, road) ||
      (friendly && UnitWouldMixFormations(q.moverUnit, nx, ny, threshold)) ||
      (!q.mover.supportOnly && friendly && !CombatUnitsAreAllGuns(nx, ny) && HexHasUnitInLine(nx, ny) == travel);
  if (!disorders) return cost;

  const MovementParameters& movement = GetPdtTable()->movement;
  // A denominator of zero keeps the whole allowance, which makes the penalty zero and avoids the
  // division.
  const int kept = movement.disorderDenominator > 0
                       ? q.allowance * movement.disorderNumerator / movement.disorderDenominator
                       : q.allowance;
  // With an allowance of 12 and a fraction of 2/3, 8 are kept and the penalty is 4, so a step of 3
  // costs 7. If only 5 are left it costs 5, and if only 2 are left it costs the bare 3: the
  // penalty uses up what remains but does not itself bar the step.
  const int penalised = cost + q.allowance - kept;
  const int left = q.remainingAllowance - q.baseCost;
  penaltyApplied_ = true;
  return left > penalised ? penalised : std::max(left, cost);
}

// A passable step costs 1 whatever the terrain, so the flood counts hexes and not movement points.
int MinPath::FortAreaStepCost(int x, int y, int nx, int ny) const {
  if (!grid.IsOnMap(nx, ny)) return kImpassableStep;
  const HexDirection direction(x, y, nx, ny);
  if (!direction.IsValid() || IsHexsideImpassable(x, y, direction)) return kImpassableStep;
  if (grid.IsWater(nx, ny) && !BridgeCarries(x, y, nx, ny, 1) && !IsWaterCrossingByPath(x, y, nx, ny)) {
    return kImpassableStep;
  }
  if (!IsFortHex(x, y)) {
    // A fort's gates, towers and walls are entered from outside only by their entrances.
    if (IsFortGate(nx, ny) && !HasGateAccessNeighbor(x, y)) return kImpassableStep;
    // The access tests take the fort hex first and the outer hex second. That is why the pairs are
    // swapped here, on the way in, and not in the leaving test below.
    if (IsFortTower(nx, ny) && !TowerAccess(nx, ny, x, y)) return kImpassableStep;
    if (IsFortWall(nx, ny) && !WallAccess(nx, ny, x, y)) return kImpassableStep;
    return 1;
  }
  const bool leaves = IsFortHex(nx, ny) || GateAccess(x, y, nx, ny) || TowerAccess(x, y, nx, ny) ||
                      WallAccess(x, y, nx, ny);
  return leaves ? 1 : kImpassableStep;
}

// These fix the mover class for callers that have only the two hexes to pass. Like the function
// they share, they overwrite the current query.
int MinPath::StepCostClass1(int x, int y, int nx, int ny) { return PlainClassStepCost(1, x, y, nx, ny); }
int MinPath::StepCostClass4(int x, int y, int nx, int ny) { return PlainClassStepCost(4, x, y, nx, ny); }
int MinPath::StepCostClass5(int x, int y, int nx, int ny) { return PlainClassStepCost(5, x, y, nx, ny); }
int MinPath::StepCostClass9(int x, int y, int nx, int ny) { return PlainClassStepCost(9, x, y, nx, ny); }

// This rewrites the query's ends, mode and mover, so it must not be called while a search or walk
// is using them. The wall flag and the side are set after SetMoverClass so that they hold whatever
// that call fills in; the side is the one not on turn.
int MinPath::PlainClassStepCost(int moverClass, int x, int y, int nx, int ny) {
  query.from = HexCoor(x, y);
  query.to = HexCoor(nx, ny);
  query.mode = PathQueryMode::QueryPlain;
  SetMoverClass(moverClass);
  query.mover.onWall = false;
  query.mover.side = OtherSide(turnState.side);
  return StepCost(x, y, nx, ny);
}

// Without the test for -1, a mover of no side would count every unheld hex as its own.
bool MinPath::IsFriendly(int nx, int ny) const {
  return query.mover.side != -1 && HexSide(nx, ny, 0) == query.mover.side;
}

// The units are looked up in the query's start hex and not in the hex the step leaves, because the
// selection still stands there while the path is worked out.
bool MinPath::SelectionWouldMix(int nx, int ny) const {
  if (!query.selectionPositions || query.selectionCount <= 0) return false;
  const std::span<const int> selection(query.selectionPositions, static_cast<std::size_t>(query.selectionCount));
  return SelectionWouldMixFormations(query.from.x, query.from.y, selection, nx, ny,
                                     GetPdtTable()->stacking.maxStacking);
}

// Move::EstimateCost multiplies the distance by this value, so it has to be a lower bound. If it
// exceeded the price of some step, the solver could settle for a path that is not the cheapest.
int MinPath::MinimumStepCost() const { return std::min(query.leastStepCost, LowestTableStepCost()); }

int MinPath::LowestTableStepCost() const {
  const PathQuery& q = query;
  // Class and fort steps cost 1, and a charging unit can pay 1 over open ground, so the table's
  // rates would be too high a bound for them.
  if (q.mode == PathQueryMode::QueryClassPassable || q.mode == PathQueryMode::QueryFortArea || q.mover.shipClass != ShipClass::Land ||
      q.mover.charging) {
    return 1;
  }
  // Every passable step pays a terrain cost, or a road's rate, of one of the rows (plus
  // extras that are never negative); weather scales them all alike.
  int least = INT_MAX;
  // Entries of zero or less are passed over, or a single one would pull the bound to nothing and
  // leave the estimate useless.
  const auto consider = [&least](int cost) {
    if (cost > 0) least = std::min(least, cost);
  };
  const auto rate = [](const TerrainValues& row, HexsideFeature feature) {
    return row.hexside[static_cast<std::size_t>(feature)];
  };
  for (const TerrainValues& row : GetPdtTable()->movementCosts) {
    for (const int cost : row.terrain) consider(cost);
    for (int index = 0; index < kHexsideFeatureCount; ++index) {
      const auto feature = static_cast<HexsideFeature>(index);
      if (IsRoadFeature(feature)) consider(rate(row, feature));
    }
    // A path or ford into water adds the Stream rate to the Path rate, which may be 0.
    consider(rate(row, HexsideFeature::Path) + rate(row, HexsideFeature::Stream));
  }
  consider(q.mover.waterStepCost);
  // MoveCharges can replace a rule cost with the bare allowance, which may be below the table
  // rates. Its other charges are larger multiples and need no place here.
  if (q.mode == PathQueryMode::QueryMove || q.mode == PathQueryMode::QueryMoveFallback) consider(q.allowance);
  if (least == INT_MAX) return 1;
  return ScaleByWeather(least);
}

// The vector may already hold entries, so first marks where this hex's own begin and only those
// are stored. SolveQuery puts the store to use for plain queries alone, after checking it against
// the cost key and the table changes.
void MinPath::NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) {
  if (const auto kept = plainSteps_.Find(state)) {
    neighbors.insert(neighbors.end(), kept->begin(), kept->end());
    return;
  }
  const std::size_t first = neighbors.size();
  Move::NeighborCosts(state, neighbors);
  plainSteps_.Keep(state, std::span(neighbors).subspan(first));
}

// Plain costs depend on units only through the siege towers. When units have changed, the tower
// hexes are gathered again, but the count rises only if that list differs, so ordinary moves leave
// the stored costs valid. While its counters only rise, the sum changes whenever one of them does.
std::uint64_t MinPath::PlainStepTableChanges() {
  if (siegeTowers_.unitChanges != unitStacks.Changes()) {
    std::vector<HexCoor> hexes = SiegeTowerHexes();
    if (hexes != siegeTowers_.hexes) {
      siegeTowers_.hexes = std::move(hexes);
      ++siegeTowers_.moves;
    }
    siegeTowers_.unitChanges = unitStacks.Changes();
  }
  return grid.Changes() + MapFeatureChanges() + siegeTowers_.moves;
}

// Two queries with the same key share step prices, so whatever a pricing function reads must be
// covered here or by the change counts. A new mover field left out would let the solver reuse
// prices worked out for another mover.
std::uint64_t MinPath::CostKey() const {
  const PathQuery& q = query;
  // The move and charge modes price the target hex apart from the others.
  const bool targetPriced = q.mode == PathQueryMode::QueryMove || q.mode == PathQueryMode::QueryMoveFallback ||
                            q.mode == PathQueryMode::QueryCharge;
  // Other modes leave the target blank, so that plain queries to different targets get the same
  // key and can share their prices.
  const HexCoor target = targetPriced ? q.to : HexCoor();
  // A selection is priced by the units of its hex.
  const HexCoor selectionHex = q.selectionPositions ? q.from : HexCoor();
  const std::int64_t parts[] = {
      static_cast<int>(q.mode), q.moverClass, q.mover.nonLeaderCount, q.mover.stackingWeight, q.mover.counterPoints,
      q.mover.inColumnOfMarch, q.mover.inTravelFormation, q.mover.skirmishing, q.inOpenOrder, q.mover.charging, q.mover.supportOnly,
      q.disrupted, q.mover.hasArtillery, q.mover.hasMountedCavalry, q.mover.hasSupply, q.mover.zocRules, q.mover.onWall, q.mover.waterStepCost,
      static_cast<int>(q.mover.shipClass), q.mover.bridgeWeight, q.allowance, q.chargeExcess, q.mover.side, q.mover.nation,
      q.mover.facing.Value(), q.leastStepCost, target.x, target.y, selectionHex.x, selectionHex.y,
      reinterpret_cast<std::intptr_t>(q.selectionPositions), q.selectionCount, turnState.side,
      turnState.phase, turnState.date.hour * 60 + turnState.date.minute, ControlMode(q.mover.side), weatherPeriod,
      static_cast<std::int64_t>(ruleFlags.Word()) * 4 + groundState};
  std::uint64_t hash = 14695981039346656037ull;
  // This is the FNV-1a hash, fed eight bytes per part, lowest first. The shift binds before the
  // mask, so each round takes one byte; a part of -1 enters as eight bytes of 0xFF. Changing the
  // order of the parts changes the key.
  for (const std::int64_t part : parts) {
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= static_cast<std::uint64_t>(part) >> (8 * byte) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}
