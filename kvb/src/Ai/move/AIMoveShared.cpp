// Small operations the computer's moves share: the builders and filters of selections,
// fire reach and facing turns.
#include <algorithm>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The most clockwise steps that can part two facings.
constexpr int kMostTurnSteps = 5;

}  // namespace

// The stack is reordered only when some leader stands below another unit. Leader, infantry, leader
// gives the positions 1 and 3 and a reorder; leader, leader, infantry is left alone.
void AIMove::LeadersToTop(int x, int y) {
  if (!grid.IsOnMap(x, y)) return;
  std::vector<int> leaders;
  bool belowOther = false;
  bool otherSeen = false;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    // Stack positions count from 1 and include every unit, so the counter goes up before any unit
    // is skipped. The loops below that fill selections follow the same rule.
    ++position;
    if (!unit.IsLeader()) {
      otherSeen = true;
      continue;
    }
    leaders.push_back(position);
    belowOther = belowOther || otherSeen;
  }
  if (belowOther) UnitsToTop(x, y, leaders);
}

// Marks the units as having spent their movement, which also keeps them out of the selections that
// ask for a movementUsed of 0.
void AIMove::EndMovement(int x, int y, std::span<const int> positions) {
  for (const int position : positions) {
    if (UnitNode* node = UnitAt(x, y, position)) node->value.movementUsed = kMovementSpent;
  }
}

// Adds the leaders of the organization itself and, with superiors, those of organizations above
// it. Despite its name, keepMark does two things: it leaves kAiMark set and it admits superiors of
// any level.
void AIMove::AddLeadersToSelection(int x, int y, const Item* organization, Selection& selection, bool superiors,
                                   bool keepMark, bool movedOnes) {
  if (!grid.IsOnMap(x, y) || organization == nullptr) return;
  // Leaders of any level go along with a lone unit near the enemy, which needs them most.
  const bool anyLevel = keepMark || (CountUnits(x, y) == 1 && EnemyDistance(x, y) <= AiBaseRange());
  // Measured before any leader joins, so leaders added in the loop cannot change the bar for those
  // after them.
  const int slowest = MinAllowance(x, y, selection.Data(), selection.Count());
  int position = 0;
  for (UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
    ++position;
    MapUnit& unit = node->value;
    if (KindOf(unit) != ItemKind::Leader || selection.Contains(position)) continue;
    const Item* led = unit.Organization();
    const bool own = led == organization;
    // Unless any level is admitted, a superior must lead a Level3 or Level4 organization. The
    // organization's own leader is not held to this.
    const bool superior = superiors && led != nullptr && !own && led->IsAncestorOf(organization) &&
                          (anyLevel || led->Kind() == ItemKind::Level3 || led->Kind() == ItemKind::Level4);
    if (!own && !superior) continue;
    // An unmoved leader always qualifies. With movedOnes a leader that has moved qualifies too if
    // its allowance, not what remains of it, matches the slowest selected unit: against a slowest
    // of 4, an allowance of 6 passes and 3 does not.
    const bool free = unit.movementUsed == 0 ||
                      (movedOnes && GetPdtTable()->MovementAllowance(unit, false) >= slowest);
    if (!free) continue;
    if (!keepMark) unit.Clear(kAiMark);
    selection.Add(position);
  }
}

// Every candidate is compared with the first selected unit only, so the order of the selection
// decides which kind is gathered.
void AIMove::AddSimilarUnits(int x, int y, Selection& selection) {
  if (selection.IsEmpty()) return;
  const UnitNode* first = UnitAt(x, y, selection.First());
  if (first == nullptr) return;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (!selection.Contains(position) && IsSameKind(first->value, unit)) selection.Add(position);
  }
}

// Formation, organization, facing, arm, movement used and ranged load must all agree. Comparing
// movementUsed keeps fresh units apart from those that have already spent some of it.
bool AIMove::IsSameKind(const MapUnit& a, const MapUnit& b) const {
  return a.Has(kTravel) == b.Has(kTravel) && a.Has(kOpenOrder) == b.Has(kOpenOrder) &&
         a.Has(kColumnOfMarch) == b.Has(kColumnOfMarch) && a.Organization() == b.Organization() &&
         a.FacingDirection() == b.FacingDirection() && ArmOf(a) == ArmOf(b) && a.movementUsed == b.movementUsed &&
         HasNoRangedLoad(a) == HasNoRangedLoad(b);
}

// Picks skirmishers whose organization stands above the given one and whose allowance is no less
// than that of the slowest selected unit, so that they do not hold the group back.
void AIMove::PrependSkirmishers(int x, int y, const Item* organization, Selection& selection) {
  if (!grid.IsOnMap(x, y) || organization == nullptr) return;
  const int slowest = MinAllowance(x, y, selection.Data(), selection.Count());
  std::vector<int> front;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    const Item* own = unit.Organization();
    if (!unit.Has(kSkirmish) || own == nullptr || !own->IsAncestorOf(organization)) continue;
    if (GetPdtTable()->MovementAllowance(unit, false) < slowest) continue;
    if (!selection.Contains(position)) front.push_back(position);
  }
  // Added as one group after the loop, so the bar and the membership test work on the selection as
  // it was passed in.
  selection.AddInFront(front);
}

// CaptorNation answers -1 for a unit that nobody has captured.
void AIMove::SelectCapturedUnits(int x, int y, Selection& selection) const {
  if (!grid.IsOnMap(x, y)) return;
  int position = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
    ++position;
    if (CaptorNation(x, y, node) != -1 && !selection.Contains(position)) selection.Add(position);
  }
}

// Works on scanHex, not on a hex passed in, so the caller must have set it. Here the organization
// must stand above the unit's own item, and units that have used any movement are left out.
void AIMove::SelectMountedGroup(const Item* organization, Selection& selection) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || organization == nullptr) return;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(hex.x, hex.y)) {
    ++position;
    if (!organization->IsAncestorOf(unit.item) || unit.movementUsed != 0) continue;
    if ((IsMountedCavalry(unit) || unit.IsLeader()) && !selection.Contains(position)) selection.Add(position);
  }
}

void AIMove::SelectSiegeEngines(int x, int y, Selection& selection) const {
  if (!grid.IsOnMap(x, y)) return;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if ((IsSiegeTower(unit) || IsWeaponTypeN(unit)) && !selection.Contains(position)) selection.Add(position);
  }
}

// Only combat units that are not in good order are dropped. Leaders and other units that are no
// combat units stay selected, and so does a position without a unit.
void AIMove::DropShaken(int x, int y, Selection& selection) const {
  selection.RemoveIf([&](int position) {
    const UnitNode* node = UnitAt(x, y, position);
    return node != nullptr && IsCombatUnit(node->value) && !IsInGoodOrder(node->value);
  });
}

// Each gun changes formation in a call of its own, so one refusal does not hold back the rest.
// True means at least one gun changed.
bool AIMove::LimberSelectedGuns(int x, int y, std::span<const int> positions) {
  bool changed = false;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node == nullptr || !IsArtillery(node->value) || node->value.Has(kTravel)) continue;
    CharString report;  // a threat report of the change is not shown for computer moves
    const int gun[] = {position};
    // The call stands before the || on purpose: with changed first, the guns after the first
    // success would be skipped.
    changed = DoChangeFormation(x, y, gun, report) || changed;
  }
  return changed;
}

bool AIMove::StopConstruction(int x, int y, std::span<const int> positions) {
  bool stopped = false;
  for (const int position : positions) {
    UnitNode* node = UnitAt(x, y, position);
    if (node == nullptr || !node->value.Has(kBreastworks)) continue;
    // The work flag and the direction are cleared together, so no direction outlives the work it
    // belonged to.
    node->value.Clear(kBreastworks);
    node->value.miningDirection = HexDirection::None;
    stopped = true;
  }
  return stopped;
}

// Without maximum the result is the larger of the effective range and half the longest range plus
// one: a longest range of 10 and an effective range of 4 give 6. A unit without a load gets 0 as
// its maximum and 1 otherwise.
int AIMove::FireReach(const MapUnit& unit, bool maximum) const {
  const LoadRecord* load = CurrentLoad(unit);
  const int longest = load != nullptr ? MaxRangeHexes(load) : 0;
  if (maximum) return longest;
  const int effective = load != nullptr ? EffRangeHexes(load) : 0;
  return std::max(effective, longest / 2 + 1);
}

// Here half ignores the effective range and is 0 when there is no range at all. A maximum of 7
// gives a half of 4, since the division drops the remainder.
bool AIMove::FireReaches(const MapUnit& unit, int& half, int& maximum) const {
  const LoadRecord* load = CurrentLoad(unit);
  maximum = load != nullptr ? MaxRangeHexes(load) : 0;
  half = maximum != 0 ? maximum / 2 + 1 : 0;
  return maximum != 0;
}

// The opposite of the current facing is preferred. After it come the pairs on either side of the
// current facing, the nearest pair first. None means that no facing tried was good.
HexDirection AIMove::FacingToward(int x, int y, HexDirection current) {
  if (IsFacingGood(x, y, current.Opposite(), false, false)) return current.Opposite();
  for (int steps = 1; steps <= 3; ++steps) {
    const HexDirection picked = PickFacing(x, y, current.Rotate(-steps), current.Rotate(steps));
    if (picked.IsValid()) return picked;
  }
  return HexDirection::None;
}

HexDirection AIMove::PickFacing(int x, int y, HexDirection a, HexDirection b) {
  const bool aGood = IsFacingGood(x, y, a, false, false);
  const bool bGood = IsFacingGood(x, y, b, false, false);
  if (aGood && bGood) return FacingTieBreak(HexCoor(x, y), EnemyCentroid(x, y), a, b);
  if (aGood) return a;
  return bGood ? b : HexDirection::None;
}

// The facing whose sector holds the enemy centroid wins if the other one's does not. When both or
// neither hold it, or when no centroid is set, chance decides.
HexDirection AIMove::FacingTieBreak(HexCoor hex, HexCoor centroid, HexDirection a, HexDirection b) const {
  if (centroid.IsSet()) {
    const bool aSees = InSector(hex.x, hex.y, a, centroid.x, centroid.y);
    const bool bSees = InSector(hex.x, hex.y, b, centroid.x, centroid.y);
    if (aSees != bSees) return aSees ? a : b;
  }
  // The game's general generator, which the game seeds, so that a replay chooses alike.
  return RandomFraction(Draw::General) < 0.5 ? a : b;
}

// Turns by way of the rules' own turn actions, so a turn can be refused. True means that some turn
// was made, which need not end at the facing asked for.
bool AIMove::TurnToFacing(int x, int y, std::span<const int> positions, HexDirection from, HexDirection to) {
  int steps = 0;
  HexDirection step = from;
  // Counts the clockwise steps from one facing to the other. Five steps never lead back to the
  // start, so equal facings leave steps at 0 and nothing turns. From no facing the count begins
  // with Up as step 1.
  for (int k = 1; k <= kMostTurnSteps && steps == 0; ++k) {
    step = step.IsValid() ? step.Clockwise() : HexDirection::Up;
    if (step == to) steps = k;
  }
  switch (steps) {
    case 1:
      return DoTurnClockwise(x, y, positions);
    case 2:
      // When the double turn is refused, a single turn the same way still brings the unit closer
      // to the facing. Four steps clockwise are handled alike as two counterclockwise.
      return DoTurnTwiceClockwise(x, y, positions) || DoTurnClockwise(x, y, positions);
    case 3:
      return DoAboutFace(x, y, positions);
    case 4:
      return DoTurnTwiceCounterclockwise(x, y, positions) || DoTurnCounterclockwise(x, y, positions);
    case kMostTurnSteps:
      return DoTurnCounterclockwise(x, y, positions);
    default:
      return false;  // the same facing, or no facing to turn to
  }
}

// The unit is found by its address, so it must be the object inside the stack; a copy with equal
// values gives 0. As positions start at 1, 0 means not found.
int AIMove::StackPositionOf(int x, int y, const MapUnit& unit) const {
  if (!grid.IsOnMap(x, y)) return 0;
  int position = 0;
  for (const MapUnit& each : unitStacks.At(x, y)) {
    ++position;
    if (&each == &unit) return position;
  }
  return 0;
}
