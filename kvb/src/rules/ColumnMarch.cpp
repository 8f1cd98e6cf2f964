// Column of march: each step pulls the next element of the march into the hex its
// predecessor left.
#include <algorithm>
#include <climits>

#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Column.h"

// Ranks what the scan of the head's neighbours finds: the following half of the marching unit ends
// it at once, a payable step along a road beats one off it, and otherwise the cheapest payable
// step wins. Off the road a tie keeps the earlier find, so costs 3, 2, 2 choose the first 2; among
// road finds the last one scanned stays. nextMarchOrganization_ is set along with chosen, ready
// for PickNextMarchOrgUnits.
bool Column::ChooseMarchHex(HexCoor& chosen, bool& halfFound, bool& taken) {
  const HexDirection towardTarget(head_.x, head_.y, target_.x, target_.y);
  const PdtTable& table = *GetPdtTable();
  bool found = false;
  int cheapest = INT_MAX;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor hex;
    if (direction == towardTarget || !grid.Neighbor(direction, head_.x, head_.y, hex)) continue;
    // Only the phasing side's hexes can send an element: the movement rules would refuse any other.
    if (!HasSideUnits(hex.x, hex.y, turnState.side)) continue;
    // MarchStep enters each former head in this list, so the march cannot double back onto it;
    // towardTarget bars only the latest one.
    if (std::find(passed_.begin(), passed_.end(), hex) != passed_.end()) continue;
    const bool road = IsRoadLink(head_, hex);
    for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
      if (leadingOrganization_ && !BelongsToColumn(unit)) continue;
      if (unit.IsLeader() || !unit.InTravelFormation()) continue;
      const int cost = UnitStepCost(unit, hex, head_, unit.Has(kColumnOfMarch), unit.Has(kTravel));
      // A step that cannot be taken is never chosen, whatever else holds.
      if (cost == 0) continue;
      if (unit.Has(kColumnOfMarch) && !unit.Has(kMarchLeader) && unit.item == movingMarchItem) {
        // The following half of the unit being marched comes first, whatever its step costs.
        chosen = hex;
        nextMarchOrganization_ = unit.Organization();
        halfFound = true;
        taken = road;
        return true;
      }
      const int left = table.MovementAllowance(unit, false) - unit.movementUsed;
      if (road && cost <= left) {
        chosen = hex;
        nextMarchOrganization_ = unit.Organization();
        taken = true;
        found = true;
      } else if (!taken && cost <= left && cost < cheapest) {
        chosen = hex;
        nextMarchOrganization_ = unit.Organization();
        cheapest = cost;
        found = true;
      }
    }
  }
  return found;
}

bool Column::IsMarchCandidate(const MapUnit& unit) const {
  if (!unit.InTravelFormation()) return false;
  // While the half of a split unit is followed, only that unit marches among the non-leaders.
  return unit.IsLeader() || !partnerFound || unit.item == movingMarchItem;
}

// Positions are 1-based and skipped units still advance the number. The organisation's leaders in
// travel formation all go, but just its first marching non-leader: a leader, a foreign unit and
// two units of the organisation give 1 and 3.
std::vector<int> Column::PickNextMarchOrgUnits(HexCoor hex) const {
  std::vector<int> positions;
  bool unitPicked = false;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if (unit.Organization() != nextMarchOrganization_ || !IsMarchCandidate(unit)) continue;
    if (!unit.IsLeader()) {
      if (unitPicked) continue;
      unitPicked = true;
    }
    positions.push_back(position);
  }
  return positions;
}

// By road one non-leader goes per step, off the road all candidates go together.
// nextMarchOrganization_ ends as the organisation of the last unit picked.
std::vector<int> Column::PickMarchUnits(HexCoor hex, bool taken) {
  std::vector<int> positions;
  bool unitPicked = false;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if ((leadingOrganization_ && !BelongsToColumn(unit)) || !IsMarchCandidate(unit)) continue;
    if (!unit.IsLeader()) {
      if (taken && unitPicked) continue;
      unitPicked = true;
    }
    nextMarchOrganization_ = unit.Organization();
    positions.push_back(position);
  }
  return positions;
}

Column::ColumnStep Column::MarchStep(CharString& report, CharString& ladderReport) {
  ColumnStep step;
  HexCoor chosen;
  bool halfFound = false;
  bool taken = false;
  if (!ChooseMarchHex(chosen, halfFound, taken)) {
    step.stop = true;
    return step;
  }
  std::vector<int> positions;
  // One organisation is singled out for a following half, or for a road step of a column with a
  // leading organisation; otherwise, or when that pick is empty, the wider PickMarchUnits chooses.
  if (halfFound || (leadingOrganization_ && taken)) positions = PickNextMarchOrgUnits(chosen);
  if (positions.empty()) positions = PickMarchUnits(chosen, taken);
  if (positions.empty()) {
    step.stop = true;
    return step;
  }
  // The old head must become the destination before head_ is overwritten: with head B and target
  // A, a step from C leaves head C and target B.
  target_ = head_;
  head_ = chosen;
  passed_.Append(target_);
  step.from = head_;
  step.to = target_;
  step.text = MoveSelected(head_, target_, positions, report, ladderReport, step.moved);
  return step;
}

// Moves units of the present head into target_ without shifting either hex, unlike MarchStep.
CharString Column::MoveMarchHex(CharString& report, CharString& ladderReport) {
  std::vector<int> positions(unitStacks.At(head_.x, head_.y).Count());
  int count = 0;
  SelectHexUnits(head_.x, head_.y, positions.data(), count, true);
  positions.resize(static_cast<std::size_t>(count));
  CutToLeadingLeaders(positions);
  // Further leaders join while the hex's weight does not exceed the stacking limit, and without
  // the organisation filter.
  if (GetPdtTable()->stacking.maxStacking >= HexOwnerGroundStackingWeight(head_.x, head_.y)) {
    AddLeaders(positions, false);
  }
  bool moved = false;
  return MoveSelected(head_, target_, positions, report, ladderReport, moved);
}
