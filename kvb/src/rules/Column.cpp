/*
 * Moves a column one hex per step, the selected units at its head first and the hexes that follow
 * them after. TryMoveColumn clears what the last order left, and StartOrder reads organization,
 * formation and facing from the selection and fills pending_ with the hexes to follow.
 * StartColumnMove then moves the head, and each call of TryNextColumnStep takes one pending hex
 * and shifts its units in the direction the head took. March mode gathers no pending hexes here
 * and goes through MarchStep instead. The order's state lives in the members between calls, so
 * TryMoveColumn has to come first.
 */
#include "kvb/src/rules/Column.h"

#include <algorithm>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathStepQuery.h"

namespace {

constexpr const char* kNoLeadingUnit = "No leading unit selected";
constexpr const char* kAmbiguous = "Ambiguous next unit to move by column";
constexpr int kRoadLinkBridgeWeight = 150;

bool Contains(const LinkedList<HexCoor>& list, HexCoor hex) {
  return std::find(list.begin(), list.end(), hex) != list.end();
}

}  // namespace

Column::Column() = default;

Column::~Column() = default;

// Answers by flags, for unrouted infantry and cavalry only. Skirmish outranks the rest: a unit
// with both kSkirmish and kBlock is a skirmisher and not a block. The other types can overlap,
// since a unit with kBlock and kOpenOrder passes for both, so callers must settle which one
// counts.
bool Column::IsColumnType(const MapUnit& unit, int type) {
  if (KindOf(unit) != ItemKind::Unit || unit.Has(kRouted)) return false;
  const int arm = ArmOf(unit);
  if (arm != kArmInfantry && arm != kArmCavalry) return false;
  const bool skirmish = unit.Has(kSkirmish);
  const bool block = unit.Has(kBlock);
  switch (type) {
    case kInColumn:
      return unit.Has(kTravel) && !skirmish && !block;
    case kInLine:
      return !unit.InTravelFormation() && !unit.Has(kOpenOrder) && !skirmish && !block;
    case kInSkirmish:
      return skirmish;
    case kInBlock:
      return block && !skirmish;
    case kInColumnOfMarch:
      return unit.Has(kColumnOfMarch) && !skirmish && !block;
    case kInOpenOrder:
      return unit.Has(kOpenOrder) && !skirmish;
    default:
      return false;
  }
}

// With no leading organization nothing belongs to the column.
bool Column::BelongsToColumn(const MapUnit& unit) const {
  return leadingOrganization_ && leadingOrganization_->IsAncestorOf(unit.Organization());
}

// Finds the one formation that the units of a hex share, for a leader who has none himself. No
// counted formation, or more than one, gives kNoColumn: two units in line and one in block are
// ambiguous.
int Column::ColumnType(int x, int y, int side) const {
  // Skirmishers are not counted.
  static constexpr int kCounted[] = {kInColumn, kInColumnOfMarch, kInLine, kInBlock, kInOpenOrder};
  // Indexed by type, so no counted type may have a value above kInOpenOrder.
  int counts[kInOpenOrder + 1] = {};
  const auto countUnit = [&](const MapUnit& unit) {
    for (const int type : kCounted) counts[type] += IsColumnType(unit, type) ? 1 : 0;
  };
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (BelongsToColumn(unit)) countUnit(unit);
  }
  if (counts[kInColumn] + counts[kInColumnOfMarch] + counts[kInLine] + counts[kInBlock] == 0) {
    // A hex without them (a leader with his staff) takes the formations around it; its
    // own open-order count stays.
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor neighbor;
      if (!grid.Neighbor(direction, x, y, neighbor) || HexSide(neighbor.x, neighbor.y, 0) != side) continue;
      // Neighbours are counted whatever their organization. One open-order unit in the hex and
      // three units in line around it give two types, hence kNoColumn.
      for (const MapUnit& unit : unitStacks[neighbor.x][neighbor.y]) countUnit(unit);
    }
  }
  int found = kNoColumn;
  for (const int type : kCounted) {
    if (counts[type] == 0) continue;
    if (found != kNoColumn) return kNoColumn;
    found = type;
  }
  return found;
}

bool Column::IsPending(HexCoor hex) const { return Contains(pending_, hex); }

bool Column::IsWaiting(HexCoor hex) const { return Contains(waiting_, hex); }

// Appends to pending_ every hex linked to the start through neighbours that hold a unit of the
// column in the given formation. A chain is followed to its end before the next neighbour is
// tried, and that is the order in which FollowerStep takes the hexes. The head itself is left out;
// callers append it when they want it.
void Column::FindFollowers(int x, int y, int side, int type) {
  // Depth first, each hex remembering the next direction to try and how many it added; an
  // explicit stack keeps a long column from running deep recursion.
  struct Visit {
    HexCoor hex;
    HexDirection next;
    int added;
  };
  std::vector<Visit> stack{{HexCoor(x, y), HexDirection::Up, 0}};
  while (!stack.empty()) {
    Visit& visit = stack.back();
    if (!visit.next.IsValid() || visit.added >= kMaxMovedRecords) {
      stack.pop_back();
      continue;
    }
    const HexDirection direction = visit.next;
    visit.next.Next();
    HexCoor neighbor;
    if (!grid.Neighbor(direction, visit.hex.x, visit.hex.y, neighbor) || !HasSideUnits(neighbor.x, neighbor.y, side)) {
      continue;
    }
    // Skipping hexes already pending makes the search end, and lets a repeated search for the same
    // type add nothing twice.
    if (neighbor == head_ || IsPending(neighbor)) continue;
    const UnitStack& units = unitStacks[neighbor.x][neighbor.y];
    const bool follows = std::any_of(units.begin(), units.end(), [&](const MapUnit& unit) {
      return BelongsToColumn(unit) && IsColumnType(unit, type);
    });
    if (!follows) continue;
    pending_.Append(neighbor);
    // Counted before the push, which may move the stack's storage and leave visit dangling.
    ++visit.added;
    stack.push_back(Visit{neighbor, HexDirection::Up, 0});
  }
}

bool Column::IsRoadLink(HexCoor from, HexCoor to) const {
  return BridgeCarries(from.x, from.y, to.x, to.y, kRoadLinkBridgeWeight) || grid.HasRoadBetween(from.x, from.y, to.x, to.y);
}

bool Column::HasMarchUnit(HexCoor hex) const {
  // The table decides which mark makes a march unit: the column-of-march flag when it has march
  // thresholds, else the travel formation.
  const bool marchSwitch = GetPdtTable()->HasMarchThresholds();
  for (const MapUnit& unit : unitStacks.At(hex.x, hex.y)) {
    // Without a leading organization every unit in the hex counts, which BelongsToColumn alone
    // would not give.
    if (leadingOrganization_ && !BelongsToColumn(unit)) continue;
    if (marchSwitch ? unit.Has(kColumnOfMarch) : unit.InTravelFormation()) return true;
  }
  return false;
}

// Prices a single step for a single unit, so the step's ends are also the path's start and target.
// The two formation flags come from the caller and not from the unit: SelectFollowers passes the
// formation of the order.
int Column::UnitStepCost(const MapUnit& unit, HexCoor from, HexCoor to, bool columnOfMarch, bool travel) {
  PathStepQuery query;
  query.from = from;
  query.to = to;
  query.start = from;
  query.target = to;
  query.mover.nonLeaderCount = unit.IsLeader() ? 0 : 1;
  query.mover.inColumnOfMarch = columnOfMarch;
  query.mover.inTravelFormation = travel;
  query.mover.hasMountedCavalry = IsMountedCavalry(unit);
  query.mover.charging = unit.Has(kCharging);
  query.mover.skirmishing = IsSkirmishing(unit);
  query.mover.hasArtillery = IsArtillery(unit);
  query.mover.hasSupply = unit.IsSupply();
  query.mover.bridgeWeight = BridgeWeight(unit);
  query.mover.onWall = unit.Has(kOnWall);
  query.mover.side = UnitSide(unit);
  query.mover.nation = unit.item ? unit.item->Nation() : -1;
  query.mover.facing = unit.FacingDirection();
  return PathStepCost(query);
}

bool Column::CanPayStep(const MapUnit& unit, int cost) const {
  // kImpassableStep is a marker and not a cost, so it is ruled out before the sum. With 4 used and
  // an allowance of 6, a step of 2 can be paid and a step of 3 cannot.
  return cost != kImpassableStep && unit.movementUsed + cost <= GetPdtTable()->MovementAllowance(unit, false);
}

// Matches the item together with the hex it moved into. Units that already stepped into a hex are
// thus told apart from those that stood there before and have yet to move.
bool Column::HasMoved(const MapUnit& unit, HexCoor hex) const {
  return std::any_of(moved_.begin(), moved_.end(),
                     [&](const MovedRecord& record) { return record.unit == unit.item && record.hex == hex; });
}

bool Column::RecordsHaveRoomFor(std::size_t count) const { return moved_.size() + count <= kMaxMovedRecords; }

// Has to run before the move, because positions number the stack as it stands now. If the move
// then fails, the record names a hex the unit is not in, so HasMoved does not take it for moved.
void Column::RecordMoves(HexCoor hex, const std::vector<int>& positions, HexCoor into) {
  for (const int position : positions) {
    const UnitNode* node = UnitAt(hex.x, hex.y, position);
    if (node && RecordsHaveRoomFor(1)) moved_.push_back(MovedRecord{node->value.item, into});
  }
}

// Only a column in line turns its leaders; it turns all those in the hex, also any who stood there
// before.
void Column::FaceLeaders(HexCoor hex) {
  if (columnType_ != kInLine) return;
  for (MapUnit& unit : unitStacks[hex.x][hex.y]) {
    if (unit.IsLeader()) unit.facing = leadingFacing_;
  }
}

CharString Column::MoveSelected(HexCoor from, HexCoor to, std::vector<int>& positions, CharString& report,
                                CharString& ladderReport, bool& moved) {
  int count = static_cast<int>(positions.size());
  // The other half of a split unit is left where it stands: the march pulls it as an element.
  columnMoveFlag = true;
  const CharString text = TryMove(moved, from.x, from.y, to.x, to.y, positions.data(), count, report, ladderReport);
  columnMoveFlag = false;
  // The count TryMove leaves becomes the length of the selection, and a negative one empties it.
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
  return text;
}

CharString Column::TryMoveColumn(int x, int y, int toX, int toY, std::vector<int>& positions, bool marchMode,
                                 bool addLeaders, CharString& report, CharString& ladderReport) {
  head_ = HexCoor(x, y);
  target_ = HexCoor(toX, toY);
  columnDirection_ = HexDirection(x, y, toX, toY);
  marchMode_ = marchMode;
  // Both must be cleared before StartOrder, which tells the first leading unit from later ones by
  // a null organization and an unset type.
  leadingOrganization_ = nullptr;
  nextMarchOrganization_ = nullptr;
  columnType_ = kNoColumn;
  moved_.clear();
  passed_.Clear();
  passed_.Append(target_);
  pending_.Clear();
  waiting_.Clear();
  movingMarchItem = nullptr;
  partnerFound = false;

  int count = static_cast<int>(positions.size());
  PruneSelection(x, y, positions.data(), count);
  positions.resize(static_cast<std::size_t>(count));
  // In march mode an empty selection is still an order, for the hex as a whole.
  if (positions.empty()) return marchMode ? MoveMarchHex(report, ladderReport) : CharString(kNoLeadingUnit);
  const CharString refusal = StartOrder(x, y, positions, addLeaders);
  if (refusal.Length() != 0) return refusal;
  return StartColumnMove(positions, report, ladderReport);
}

CharString Column::StartOrder(int x, int y, std::vector<int>& positions, bool addLeaders) {
  // Taken before leaders are added, so that a count of 1 means a single unit was selected.
  const int count = static_cast<int>(positions.size());
  CharString refusal;
  for (const int position : positions) {
    const MapUnit& unit = UnitAt(x, y, position)->value;
    // Overwritten by each unit in turn: the last one's facing is what followers must match.
    leadingFacing_ = unit.facing;
    if (!TakeLeadingUnit(unit, count, refusal)) return refusal;
  }
  if (marchMode_) return CharString();
  if (columnType_ == kNoColumn) return kAmbiguous;
  // Left to the end because it needs the formation the loop found; skirmishers go without leaders.
  if (addLeaders && columnType_ != kInSkirmish) AddLeaders(positions, true);
  return CharString();
}

bool Column::TakeLeadingUnit(const MapUnit& unit, int count, CharString& refusal) {
  switch (KindOf(unit)) {
    case ItemKind::Leader:
      return TakeLeader(unit, count, refusal);
    case ItemKind::Supply:
    case ItemKind::Ship:
    case ItemKind::ShallowShip:
      leadingOrganization_ = unit.item;
      return true;
    case ItemKind::Unit:
      break;
    default:
      return true;
  }
  if (!leadingOrganization_) leadingOrganization_ = unit.Organization();
  if (marchMode_) return true;
  const int arm = ArmOf(unit);
  // Other arms and routed units may go along, but they neither set the formation nor contradict
  // it.
  if ((arm != kArmInfantry && arm != kArmCavalry) || unit.Has(kRouted)) return true;
  if (ContradictsType(unit) || !BelongsToColumn(unit)) {
    refusal = kAmbiguous;
    return false;
  }
  // The first match wins, so the order matters where types overlap: a unit with kBlock and
  // kOpenOrder leads a block.
  for (const int type : {kInColumn, kInColumnOfMarch, kInLine, kInSkirmish, kInBlock, kInOpenOrder}) {
    if (!IsColumnType(unit, type)) continue;
    columnType_ = type;
    FindFollowers(head_.x, head_.y, turnState.side, type);
    // A single unit may leave others behind in its hex. Appended after the followers, the head hex
    // gets its turn last.
    if (count == 1) pending_.Append(head_);
    break;
  }
  return true;
}

bool Column::TakeLeader(const MapUnit& leader, int count, CharString& refusal) {
  Item* organization = leader.Organization();
  const Item* previous = leadingOrganization_;
  // A leader replaces the organization found so far only when his own stands above it, so
  // selecting a unit and then the leader of its parent organization widens the column to the
  // parent.
  const bool above = previous && organization && organization != previous && organization->IsAncestorOf(previous);
  if (!previous || above) leadingOrganization_ = organization;
  if (marchMode_) return true;
  if (count == 1) {
    columnType_ = ColumnType(head_.x, head_.y, turnState.side);
    if (columnType_ == kNoColumn) {
      refusal = kAmbiguous;
      return false;
    }
    FindFollowers(head_.x, head_.y, turnState.side, columnType_);
    pending_.Append(head_);
  } else if (columnType_ != kNoColumn && above) {
    // The hexes were gathered for the narrower organization; a new search takes in those of the
    // wider one.
    pending_.Clear();
    FindFollowers(head_.x, head_.y, turnState.side, columnType_);
  }
  return true;
}

// Looser than IsColumnType for column and line, where only the travel formation is compared: an
// open-order unit outside travel formation does not contradict a line.
bool Column::ContradictsType(const MapUnit& unit) const {
  switch (columnType_) {
    case kNoColumn:
      return false;
    case kInColumn:
      return !unit.InTravelFormation();
    case kInLine:
      return unit.InTravelFormation();
    default:
      return !IsColumnType(unit, columnType_);
  }
}

void Column::AddLeaders(std::vector<int>& positions, bool organizationFilter) const {
  const int maxCounters = GetPdtTable()->stacking.maxCounters;
  int position = 0;
  for (const MapUnit& leader : unitStacks[head_.x][head_.y]) {
    // Positions count from 1, as in every walk over a stack here.
    ++position;
    if (!leader.IsLeader() || std::find(positions.begin(), positions.end(), position) != positions.end()) continue;
    if (static_cast<int>(positions.size()) >= maxCounters) return;
    if (organizationFilter) {
      const Item* organization = leader.Organization();
      // Each selected unit's organization must stand above the leader's. Leaders added earlier in
      // this loop are in positions too and narrow the choice for later ones.
      const bool inside = std::all_of(positions.begin(), positions.end(), [&](int selected) {
        const UnitNode* node = UnitAt(head_.x, head_.y, selected);
        return node && node->value.Organization() && node->value.Organization()->IsAncestorOf(organization);
      });
      if (!inside) continue;
    }
    positions.push_back(position);
  }
}

// Cuts the selection to as many entries as there are leaders on top of the stack, plus one. With
// two leaders above two units, position is 3 at the first unit, and four entries become three. A
// stack of leaders alone is left as it is.
void Column::CutToLeadingLeaders(std::vector<int>& positions) const {
  int position = 0;
  for (const MapUnit& unit : unitStacks[head_.x][head_.y]) {
    ++position;
    if (unit.IsLeader()) continue;
    // Never lengthened: only the positions given are kept.
    if (static_cast<std::size_t>(position) < positions.size()) positions.resize(static_cast<std::size_t>(position));
    return;
  }
}

CharString Column::StartColumnMove(std::vector<int>& positions, CharString& report, CharString& ladderReport) {
  if (!marchMode_) {
    RecordMoves(head_, positions, target_);
  } else if (HasMarchUnit(head_) && IsRoadLink(head_, target_)) {
    CutToLeadingLeaders(positions);
  }
  bool moved = false;
  const CharString text = MoveSelected(head_, target_, positions, report, ladderReport, moved);
  if (moved) FaceLeaders(target_);
  return text;
}

Column::ColumnStep Column::TryNextColumnStep(int& movedFromTarget, CharString& report, CharString& ladderReport) {
  // Tested first, so an order with followers never reaches the road test below, which would stop
  // it.
  if (!marchMode_ && leadingOrganization_) return FollowerStep(movedFromTarget, report, ladderReport);
  if (HasMarchUnit(head_) && IsRoadLink(head_, target_)) {
    ColumnStep step;
    step.from = head_;
    step.stop = true;
    return step;
  }
  if (marchMode_) return MarchStep(report, ladderReport);
  return ColumnStep{CharString(), head_, target_, false, true};
}

// Picks the units of a hex that can make the step: not moved yet, of the column, in its formation
// and with movement left to pay. Facing must match the leading unit's, except for leaders,
// skirmishers and blocks.
std::vector<int> Column::SelectFollowers(HexCoor hex, HexCoor to) {
  std::vector<int> positions;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if (HasMoved(unit, hex) || !BelongsToColumn(unit)) continue;
    const bool keepsFront = unit.IsLeader() || unit.Has(kSkirmish) || unit.Has(kBlock);
    if (!keepsFront && unit.facing.Bits() != leadingFacing_.Bits()) continue;
    const bool ofType = unit.IsLeader() ? columnType_ != kInSkirmish : IsColumnType(unit, columnType_);
    if (!ofType) continue;
    const int cost = UnitStepCost(unit, hex, to, columnType_ == kInColumnOfMarch, columnType_ == kInColumn);
    if (CanPayStep(unit, cost)) positions.push_back(position);
  }
  return positions;
}

// Takes the first pending hex and tries to shift its units one hex in the column's direction. A
// hex that is off the map's edge, has no fitting units or holds leaders alone is dropped with an
// empty step, and the caller can go on with the next; stop is set when no hex is left.
Column::ColumnStep Column::FollowerStep(int& movedFromTarget, CharString& report, CharString& ladderReport) {
  ColumnStep step;
  LinkedList<HexCoor>::Node* first = pending_.Head();
  if (!first) {
    step.stop = true;
    return step;
  }
  const HexCoor hex = first->value;
  pending_.Remove(first);
  step.from = hex;
  HexCoor to;
  if (!grid.Neighbor(columnDirection_, hex.x, hex.y, to)) return step;
  step.to = to;
  std::vector<int> positions = SelectFollowers(hex, to);
  if (positions.empty()) return step;

  // Leaders alone do not follow: the hex is dropped.
  if (AllSelectedLeaders(hex.x, hex.y, positions)) return step;
  int count = static_cast<int>(positions.size());
  // A blocked hex goes to the back of the list once. If the hex ahead of it moves away in the
  // meantime, the second try can succeed; a second refusal drops it, so the list runs out.
  if (!CanMove(hex.x, hex.y, to.x, to.y, positions.data(), count)) {
    // No text: a step's text ends the caller's loop, and the hex is to be tried once more.
    if (!IsWaiting(hex)) {
      pending_.Append(hex);
      waiting_.Append(hex);
    }
    return step;
  }
  positions.resize(static_cast<std::size_t>(count));
  // Checked before anything moves: a unit moved without a record could be picked again from its
  // new hex.
  if (!RecordsHaveRoomFor(positions.size())) {
    // The order has moved as many units as it can remember: it ends here.
    step.stop = true;
    return step;
  }
  RecordMoves(hex, positions, to);
  step.text = MoveSelected(hex, to, positions, report, ladderReport, step.moved);
  if (!step.moved) return step;
  FaceLeaders(to);
  // Counts the units that moved on out of the hex the head entered.
  if (hex == target_) movedFromTarget += static_cast<int>(positions.size());
  return step;
}
