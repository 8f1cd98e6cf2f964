/*
 * Supplies what the movement rules share: allowance checks, trimming of unit selections, tests for
 * close ground, and the hooks through which the path solver sees the map. The solver knows hexes
 * as state numbers; NeighborCosts turns a state back into a hex, prices each step with StepCost
 * and hands the neighbours on as states. The prices and the search here are placeholders that
 * MinPath replaces with real ones. A failed rule check returns false and leaves its reason in
 * ruleMessage, which a passing check does not clear.
 */
#include "kvb/src/rules/Move.h"

#include <algorithm>
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathStepQuery.h"
#include "kvb/src/rules/path/InfiniteCost.h"

Move::Move() = default;

Move::~Move() = default;

bool Move::Refuse(const char* text) {
  ruleMessage = text;
  return false;
}

// An empty refusal means the rule is met. A filled one has its text copied to ruleMessage, so the
// caller can return the result directly.
bool Move::Passes(const RuleRefusal& refusal) { return !refusal || Refuse(refusal->c_str()); }

// Positions count from 1 at the head of the stack, as SelectHexUnits hands them out. Zero, a
// negative position or a hex outside the stacks gives null, which callers must test.
UnitNode* Move::UnitAt(int x, int y, int position) const {
  if (!unitStacks.Contains(x, y) || position < 1) return nullptr;
  return unitStacks[x][y].At(position);
}

int Move::EnemySide() const { return OtherSide(turnState.side); }

// The form decides how strict the check is. For an unmoved unit with an allowance of 6 and a cost
// of 8, Step and Change pass while Full fails. With an allowance of 0, Step fails too, but Change
// still passes. The Item form gives a unit without an item a limit of 0.
bool Move::PassesAllowance(const MapUnit& unit, int cost, AllowanceForm form, const char* leadWords) {
  const int used = unit.movementUsed;
  const int allowance = GetPdtTable()->MovementAllowance(unit, false);
  // The item form compares with the item's own allowance; the refusal still tells what the
  // unit has left of its adjusted one.
  const int limit = form == AllowanceForm::Item ? (unit.item ? unit.item->MovementAllowance() : 0) : allowance;
  const bool over = used + cost > limit;
  bool fails = false;
  switch (form) {
    case AllowanceForm::Step:
      fails = over && (used != 0 || allowance == 0);
      break;
    case AllowanceForm::Change:
      fails = over && used != 0;
      break;
    case AllowanceForm::Item:
    case AllowanceForm::Full:
      fails = over;
      break;
  }
  if (!fails) return true;
  ruleMessage = std::string(leadWords) + " (Required: " + std::to_string(cost) +
                "; available: " + std::to_string(allowance - used) + ")";
  return false;
}

// The selection is cut at the first unit that does not fit; later units are not tried, even if
// they would. Leaders take no room. With a stacking limit of 8, weights of 5, 4 and 1 keep only
// the first unit, since 5 + 4 is already too much.
void Move::TruncateSelectionToLimits(int x, int y, const int* positions, int& count) const {
  const StackingParameters& limits = GetPdtTable()->stacking;
  int weight = 0;
  int counters = 0;
  bool supplyKept = false;
  int kept = 0;
  for (; kept < count; ++kept) {
    const UnitNode* node = UnitAt(x, y, positions[kept]);
    if (!node) break;  // a position that names no unit ends the selection
    const MapUnit& unit = node->value;
    if (unit.IsLeader()) continue;
    const int unitWeight = StackingWeight(unit);
    // The first position is exempt, so a unit heavier than the limit can still be selected alone.
    if (IsCombatUnit(unit) && kept != 0 && weight + unitWeight > limits.maxStacking) break;
    if (counters + 1 > limits.maxCounters) break;
    if (unit.IsSupply() && supplyKept) break;
    weight += unitWeight;
    counters += CounterPoints(unit);
    supplyKept = supplyKept || unit.IsSupply();
  }
  count = kept;
}

// Positions are added after those already counted, so the caller must set count beforehand and
// provide room for the whole stack. Without all, selection ends with the first unit that is not a
// leader: two leaders above two battalions give 1, 2, 3.
void Move::SelectHexUnits(int x, int y, int* positions, int& count, bool all) const {
  if (!unitStacks.Contains(x, y)) return;
  int position = 0;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    positions[count++] = ++position;
    if (!all && !node->value.IsLeader()) return;
  }
}

namespace {

// Keeps the positions the test passes, in order, and stores their number.
template <class Keep>
void FilterSelection(int* positions, int& count, Keep keep) {
  // Filtering in place works because kept never runs ahead of i, so only entries already read are
  // overwritten.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (keep(positions[i])) positions[kept++] = positions[i];
  }
  count = kept;
}

}  // namespace

void Move::PruneSelection(int x, int y, int* positions, int& count) const {
  FilterSelection(positions, count, [&](int position) { return UnitAt(x, y, position) != nullptr; });
}

// Positions that name no unit are dropped along with the leaders.
void Move::RemoveLeadersFromSelection(int x, int y, int* positions, int& count) const {
  FilterSelection(positions, count, [&](int position) {
    const UnitNode* node = UnitAt(x, y, position);
    return node && !node->value.IsLeader();
  });
}

namespace {

// A unit without an item ranks as -1, so it is chosen only if no unit of a higher kind is present.
int KindOf(const UnitNode* node) { return node->value.item ? static_cast<int>(node->value.item->Kind()) : -1; }

}  // namespace

UnitNode* Move::HighestKindUnitInHex(int x, int y) const {
  if (!unitStacks.Contains(x, y)) return nullptr;
  UnitNode* best = nullptr;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    // The strict comparison leaves a tie with the unit nearer the head of the stack.
    if (!best || KindOf(node) > KindOf(best)) best = node;
  }
  return best;
}

UnitNode* Move::HighestKindUnitInSelection(int x, int y, std::span<const int> positions) const {
  UnitNode* best = nullptr;
  for (const int position : positions) {
    UnitNode* node = UnitAt(x, y, position);
    if (node && (!best || KindOf(node) > KindOf(best))) best = node;
  }
  return best;
}

// True needs at least one leader to stay, so a selection of the whole stack gives false. The
// position is advanced inside the search and must count every node, selected or not, to stay in
// step with the stack.
bool Move::LeavesOnlyLeadersBehind(int x, int y, std::span<const int> positions) const {
  if (!unitStacks.Contains(x, y)) return false;
  bool leaderStays = false;
  int position = 0;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    if (std::ranges::find(positions, ++position) != positions.end()) continue;
    if (!node->value.IsLeader()) return false;
    leaderStays = true;
  }
  return leaderStays;
}

bool Move::CanFireAndMove(const MapUnit& unit) { return unit.item && unit.item->HasAbility(kAbilityFireAndMove); }

// Units outside combat and positions that name no unit do not count against the selection, so an
// empty one passes.
bool Move::AllCanFireAndMove(int x, int y, std::span<const int> positions) const {
  return std::ranges::all_of(positions, [&](int position) {
    const UnitNode* node = UnitAt(x, y, position);
    return !node || !IsCombatUnit(node->value) || CanFireAndMove(node->value);
  });
}

bool Move::IsObstructedHex(int x, int y, bool forestOpen, bool orchardObstructs) const {
  if (!grid.IsOnMap(x, y)) return false;
  if (HasHexFlag(x, y, kAbatisOrTrench)) return true;
  // Abatis and trenches obstruct regardless of rules, but terrain does so only when orchards are
  // asked for or the column restriction is in play.
  return (orchardObstructs || ruleFlags.Has(OptionalRule::ColumnMovementRestriction)) &&
         grid.IsObstructedTerrain(x, y, forestOpen, orchardObstructs);
}

bool Move::IsObstructedStep(int fromX, int fromY, int toX, int toY, bool forestOpen, bool orchardObstructs) const {
  if (IsObstructedHex(toX, toY, forestOpen, orchardObstructs)) return true;
  // With both flags off only the hex entered matters, and the hexside between the two is not
  // looked at.
  if ((!forestOpen && !orchardObstructs) || !grid.IsOnMap(fromX, fromY)) return false;
  const HexDirection step(fromX, fromY, toX, toY);
  return step.IsValid() && grid.IsObstructedHexside(fromX, fromY, step, groundState);
}

// The result starts at range and only shrinks, so a return of range means that nothing was found
// nearer; strength standing exactly at that distance is not told apart from none.
int Move::NearestSideStrengthDistance(int x, int y, int side, int range, bool levelMode, int excludedX,
                                      int excludedY) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, range, minX, maxX, minY, maxY);
  int nearest = range;
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      if (hx == excludedX && hy == excludedY) continue;
      const int distance = HexDistance(x, y, hx, hy);
      if (distance >= nearest) continue;
      int holder = HexSide(hx, hy, 0);
      // In level mode a wall or tower counts for whoever holds its upper level, and any other fort
      // hex counts for no side.
      if (levelMode && IsFortHex(hx, hy)) holder = IsWallOrTower(hx, hy) ? HexSide(hx, hy, 1) : -1;
      if (holder == side && HexStrength(hx, hy, false) != 0) nearest = distance;
    }
  }
  return nearest;
}

int Move::StepCost(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) { return 0; }

int Move::MinimumStepCost() const { return 1; }

// This default reports no path and leaves both path and cost as the caller passed them.
int Move::FindPath(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, LinkedList<HexCoor>& /*path*/,
                   int& /*cost*/, int /*method*/, int /*moverClass*/, int /*queryMode*/, int /*openGateLevel*/,
                   int /*timeLimitMs*/) {
  return -1;
}

HexCoor Move::ChooseRetreatHex(int /*x*/, int /*y*/, const int* /*positions*/, int /*count*/,
                               bool /*organizationFlag*/, bool /*wallFlag*/, bool /*parentFlag*/) {
  return HexCoor();
}

bool Move::HexPairTest(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) const { return false; }

Random& Move::TieBreakRandom() { return tieBreakRandom_; }

void Move::SeedTieBreaks(std::uint32_t seed) { tieBreakRandom_.seed = seed; }

// Five hexes apart with a least step of 2 gives 10. The solver relies on this not exceeding the
// true cost, so MinimumStepCost must never be above a real step's price.
float Move::EstimateCost(std::uint32_t a, std::uint32_t b) {
  const HexCoor from = HexOf(a);
  const HexCoor to = HexOf(b);
  return static_cast<float>(HexDistance(from.x, from.y, to.x, to.y) * MinimumStepCost());
}

// A refused step is still listed, at infinite cost, while a neighbour off the map is left out.
// Entries are appended without clearing the vector, which MinPath::NeighborCosts counts on.
void Move::NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) {
  const HexCoor hex = HexOf(state);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, hex.x, hex.y, neighbor)) continue;
    const int cost = StepCost(hex.x, hex.y, neighbor.x, neighbor.y);
    const float stepCost = cost == kImpassableStep ? kInfiniteCost : static_cast<float>(cost);
    neighbors.push_back({StateOf(neighbor.x, neighbor.y), stepCost});
  }
}

void Move::PrintState(std::uint32_t /*state*/) {}

// States number the hexes row by row: on a map 100 wide, hex (7, 3) is state 307. The hex must be
// on the map, or the number would belong to another hex or to none.
std::uint32_t Move::StateOf(int x, int y) const { return static_cast<std::uint32_t>(y * grid.Width() + x); }

std::uint32_t Move::StateCount() const {
  return static_cast<std::uint32_t>(grid.Width()) * static_cast<std::uint32_t>(grid.Height());
}

// This undoes StateOf with the same width: 307 % 100 gives 7 and 307 / 100 gives 3. States kept
// from a map of another width would name the wrong hexes.
HexCoor Move::HexOf(std::uint32_t state) const {
  const int width = grid.Width();
  const int index = static_cast<int>(state);
  return HexCoor(index % width, index / width);
}
