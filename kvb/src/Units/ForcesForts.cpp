/*
 * Groups the map's walls, towers and gates into fort records, and keeps the wall, ladder and tower
 * marks of units in step with their moves. Fort building first collects the hexes around each
 * standing gate, then surveys every group for centre, radius, values and holder. A moving unit
 * first gives up its tower and then its ladder in the hex it leaves, each time before taking one
 * in the hex it enters, and its wall level is settled last. Who occupies a tower or ladder is read
 * from the flags of the units in the hex's stack, so each step scans that stack afresh.
 */
#include "kvb/src/Units/Forces.h"

#include <algorithm>
#include <string>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// How far the survey looks from a gate for the rest of its fort.
constexpr int kFortSurveyReach = 200;
// A fort has at least this many walls, towers and gates.
constexpr int kMinimumFortHexes = 4;

bool Contains(const LinkedList<HexCoor>& hexes, HexCoor hex) {
  for (const auto* node = hexes.Head(); node; node = node->next) {
    if (node->value == hex) return true;
  }
  return false;
}

}  // namespace

// Supply units, leaders and units in column of march break nothing. A destination that holds a
// ladder is judged by the fort the ladder leans on; otherwise the destination's own fort decides
// about the ladders set against it.
void Forces::DestroyLaddersOnMove(int fromX, int fromY, int toX, int toY, CharString& report) {
  bool taken = false;
  for (const UnitNode* node = unitStacks.At(fromX, fromY).Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    if (unit.IsSupply() || unit.IsLeader() || unit.Has(kColumnOfMarch)) continue;
    const int side = UnitSide(unit);
    if (HasLadder(toX, toY)) {
      HexCoor leanedOn;
      const HexDirection toward(HexLadder(toX, toY).Bits());
      if (grid.Neighbor(toward, toX, toY, leanedOn) && IsFortHeldBy(FortIndex(leanedOn.x, leanedOn.y, taken), side)) {
        ClearLadder(toX, toY);
        report = "Ladder destroyed";
      }
      continue;
    }
    DirectionSet sides;
    if (!LaddersAgainst(toX, toY, sides) || !IsFortHeldBy(FortIndex(toX, toY, taken), side)) continue;
    std::string removed;
    int count = 0;
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor ladder;
      if (!sides.Contains(direction) || !grid.Neighbor(direction, toX, toY, ladder)) continue;
      // A ladder with any unit in its hex stays up, whichever side that unit is on.
      if (!unitStacks[ladder.x][ladder.y].IsEmpty()) continue;
      ClearLadder(ladder.x, ladder.y);
      removed += (count++ > 0 ? ", " : "") + HexLocationText(ladder.x, ladder.y).str();
    }
    // The count is kept per moving unit, so one that clears nothing leaves the text of an earlier
    // unit in place.
    if (count > 0) report = ((count == 1 ? "Ladder destroyed" : "Ladders destroyed") + removed).c_str();
  }
}

void Forces::BuildForts() {
  for (FortGroup& group : fortGroups) group = FortGroup();
  // Discovery: each standing gate that no earlier fort reached seeds the next record.
  LinkedList<HexCoor> takenGates;
  int found = 0;
  for (int x = 0; x < grid.Width() && found < kFortGroupCount; ++x) {
    for (int y = 0; y < grid.Height() && found < kFortGroupCount; ++y) {
      // A fort with several gates yields one record: the first gate met, scanning down each column
      // in turn, seeds it, and the gates it reaches are skipped later.
      if (!IsGateStanding(x, y) || Contains(takenGates, HexCoor(x, y))) continue;
      FortGroup& group = fortGroups[found++];
      CollectReachableHexes(x, y, kFortSurveyReach, group.members);
      for (const auto* node = group.members.Head(); node; node = node->next) {
        if (IsGateStanding(node->value.x, node->value.y)) takenGates.Append(node->value);
      }
    }
  }
  for (int fort = 0; fort < found; ++fort) SurveyFort(fortGroups[fort]);
}

// Walls, towers and gates supply the geometry and the values, each value being the highest of its
// kind. The holder comes from objectives on any member hex, including those without a structure.
void Forces::SurveyFort(FortGroup& group) const {
  LinkedList<HexCoor> fortHexes;
  int sumX = 0;
  int sumY = 0;
  int count = 0;
  bool holderSeen = false;
  bool holderOpen = true;
  for (const auto* node = group.members.Head(); node; node = node->next) {
    const int x = node->value.x;
    const int y = node->value.y;
    if (IsFortHex(x, y)) {
      sumX += x;
      sumY += y;
      ++count;
      fortHexes.Append(node->value);
      if (IsFortWallA(x, y)) {
        group.wallBreachValue = std::max(group.wallBreachValue, wallsA.At(x, y).value);
      } else if (IsFortWallB(x, y)) {
        group.wallBreachValue = std::max(group.wallBreachValue, wallsB.At(x, y).value);
      } else if (IsFortTowerA(x, y)) {
        group.towerBreachValue = std::max(group.towerBreachValue, towersA.At(x, y).value);
      } else if (IsFortTowerB(x, y)) {
        group.towerBreachValue = std::max(group.towerBreachValue, towersB.At(x, y).value);
      } else {
        group.gateValue = std::max(group.gateValue, gates.At(x, y).value);
      }
    }
    const Objective& objective = objectives.At(x, y);
    // The first objective with a positive opening value sets the holder; later ones of the same
    // side change nothing, even under another nation. One of the other side makes both fields -1
    // for good: sides 0, 0, 1 end as -1.
    if (holderOpen && objective.value[0] > 0) {
      const int side = Nations().NationSide(objective.holder);
      if (!holderSeen) {
        holderSeen = true;
        group.holderSide = side;
        group.holderNation = objective.holder;
      } else if (side != group.holderSide) {
        group.holderSide = -1;
        group.holderNation = -1;
        holderOpen = false;
      }
    }
  }
  // A group that is too small keeps its slot in the table, with no members and its centre and
  // radius still at their defaults.
  if (count < kMinimumFortHexes) {
    group.members.Clear();
    group.wallBreachValue = group.towerBreachValue = group.gateValue = 0;
    return;
  }
  // The division drops fractions, so y values 5, 5, 6 and 6 give 22 / 4 = 5, and the centre need
  // not be a fort hex. The radius needs a second pass because it is measured from the finished
  // centre.
  group.centre = HexCoor(sumX / count, sumY / count);
  for (const auto* node = fortHexes.Head(); node; node = node->next) {
    group.radius = std::max(group.radius, HexDistance(group.centre.x, group.centre.y, node->value.x, node->value.y));
  }
}

// Where units stand in forts, on ladders and in siege towers.

void Forces::SetWallLevel(MapUnit& unit, int x, int y) {
  // kStayOnGround serves for one entry only, since both branches clear it. The ground branch
  // leaves tower and ladder marks alone, so those just gained survive.
  if (!unit.Has(kStayOnGround) && IsStandingFortHex(x, y)) {
    unit.Set(kOnWall);
    unit.Clear(kInTower);
    unit.Clear(kStayOnGround);
    unit.Clear(kOnLadder);
    if (unit.IsLeader()) unit.Clear(kTravel);
  } else {
    unit.Clear(kOnWall);
    unit.Clear(kStayOnGround);
  }
}

void Forces::UpdateFortPositions(UnitNode* node, int fromX, int fromY, int toX, int toY) {
  UpdateTowerOccupants(node, fromX, fromY, toX, toY);
  UpdateLadderClimbers(node, fromX, fromY, toX, toY);
  // This must come last: going up on a wall clears the tower and ladder marks that the two steps
  // above may have set.
  SetWallLevel(node->value, toX, toY);
}

void Forces::UpdateTowerOccupants(UnitNode* node, int fromX, int fromY, int toX, int toY) {
  MapUnit& unit = node->value;
  if (unit.Has(kInTower)) LeaveTower(node, fromX, fromY);
  if (IsSiegeTower(unit)) {
    MoveSiegeTower(unit, toX, toY, HexDirection(fromX, fromY, toX, toY));
  } else if (CanClimbLadder(unit) && HasSiegeTower(toX, toY)) {
    EnterSiegeTower(unit, toX, toY);
  }
}

void Forces::UpdateLadderClimbers(UnitNode* node, int fromX, int fromY, int toX, int toY) {
  if (node->value.Has(kOnLadder)) LeaveLadder(node, fromX, fromY);
  ClimbLadderIn(node->value, toX, toY);
}

namespace {

void EnterTower(MapUnit& unit, const MapUnit& tower) {
  unit.Set(kInTower);
  unit.facing = tower.facing;
}

}  // namespace

// The place passes to the last suitable unit in the stack, as each match replaces the one before.
// With nobody suitable the siege tower loses kOccupied; if another unit is still inside, nothing
// is handed on.
void Forces::LeaveTower(UnitNode* leaving, int x, int y) {
  MapUnit* candidate = nullptr;
  MapUnit* siegeTower = nullptr;
  bool manned = false;
  ListIterator<MapUnit> walk(unitStacks[x][y]);
  while (UnitNode* node = walk.Next()) {
    if (node == leaving) continue;
    MapUnit& other = node->value;
    if (other.Has(kInTower)) manned = true;
    if (IsSiegeTower(other)) siegeTower = &other;
    if (!other.Has(kInTower) && CanTakeFortPlace(other)) candidate = &other;
  }
  if (siegeTower && !manned) {
    if (candidate) {
      EnterTower(*candidate, *siegeTower);
    } else {
      siegeTower->Clear(kOccupied);
    }
  }
  leaving->value.Clear(kInTower);
}

void Forces::EnterSiegeTower(MapUnit& unit, int x, int y) {
  MapUnit* siegeTower = nullptr;
  bool soldierInside = false;
  for (MapUnit& other : unitStacks[x][y]) {
    if (!siegeTower && IsSiegeTower(other)) siegeTower = &other;
    if (other.Has(kInTower) && !other.IsLeader()) soldierInside = true;
  }
  // One unit other than a leader fits inside at a time; a leader may enter beside it.
  if (!siegeTower || (soldierInside && !unit.IsLeader())) return;
  if (StandingWallSidesToward(*siegeTower, x, y).IsEmpty() && StandingGateSidesToward(*siegeTower, x, y).IsEmpty()) {
    return;
  }
  siegeTower->Set(kOccupied);
  EnterTower(unit, *siegeTower);
}

void Forces::MoveSiegeTower(MapUnit& tower, int x, int y, HexDirection move) {
  // The turn comes before the wall and gate test, so that the test sees the tower in its new
  // facing.
  tower.facing = TurnToward(tower.facing, move);
  if (StandingWallSidesToward(tower, x, y).IsEmpty() && StandingGateSidesToward(tower, x, y).IsEmpty()) return;
  MapUnit* soldier = nullptr;
  MapUnit* leader = nullptr;
  for (MapUnit& unit : unitStacks[x][y]) {
    if (!CanClimbLadder(unit)) continue;
    if (!leader && unit.IsLeader()) leader = &unit;
    // A siege tower whose item is an engineer takes in no infantry, only a leader. Otherwise the
    // first infantry unit with kTravel and the first leader that can climb both go in.
    const bool crewCanEnter = !tower.item->IsEngineer();
    if (!soldier && crewCanEnter && unit.item->Arm() == kArmInfantry && unit.Has(kTravel)) soldier = &unit;
  }
  for (MapUnit* entering : {soldier, leader}) {
    if (!entering) continue;
    EnterTower(*entering, tower);
    tower.Set(kOccupied);
  }
}

void Forces::LeaveLadder(UnitNode* leaving, int x, int y) {
  MapUnit* candidate = nullptr;
  bool ladderTaken = false;
  ListIterator<MapUnit> walk(unitStacks[x][y]);
  while (UnitNode* node = walk.Next()) {
    if (node == leaving) continue;
    MapUnit& other = node->value;
    if (other.Has(kOnLadder)) ladderTaken = true;
    if (!other.Has(kHasLadder) && CanTakeFortPlace(other)) candidate = &other;
  }
  // Nobody is moved up while another unit is still on the ladder; otherwise the last suitable unit
  // takes it and turns to the hexside it leans on.
  if (candidate && !ladderTaken) {
    candidate->Set(kOnLadder);
    candidate->facing = HexLadder(x, y);
  }
  leaving->value.Clear(kOnLadder);
}

void Forces::ClimbLadderIn(MapUnit& unit, int x, int y) {
  if (unit.Has(kHasLadder) || !CanClimbLadder(unit) || !HasLadder(x, y)) return;
  for (const MapUnit& other : unitStacks[x][y]) {
    // Leaders neither block the ladder nor are blocked: a second ordinary unit stays off, while a
    // leader can join the one already climbing.
    if (other.Has(kOnLadder) && !other.IsLeader() && !unit.IsLeader()) return;
  }
  unit.Set(kOnLadder);
  unit.facing = HexLadder(x, y);
}
