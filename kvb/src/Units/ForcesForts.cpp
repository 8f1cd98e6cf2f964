#include "kvb/src/Units/Forces.h"

#include <algorithm>
#include <string>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/map/HexGeometry.h"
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
      if (!unitStacks[ladder.x][ladder.y].IsEmpty()) continue;
      ClearLadder(ladder.x, ladder.y);
      removed += (count++ > 0 ? ", " : "") + HexLocationText(ladder.x, ladder.y).str();
    }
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
      if (IsFortWallA(x, y)) group.wallBreachValue = std::max(group.wallBreachValue, wallsA[x][y].value);
      else if (IsFortWallB(x, y)) group.wallBreachValue = std::max(group.wallBreachValue, wallsB[x][y].value);
      else if (IsFortTowerA(x, y)) group.towerBreachValue = std::max(group.towerBreachValue, towersA[x][y].value);
      else if (IsFortTowerB(x, y)) group.towerBreachValue = std::max(group.towerBreachValue, towersB[x][y].value);
      else group.gateValue = std::max(group.gateValue, gates[x][y].value);
    }
    const Objective& objective = objectives[x][y];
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
  if (count < kMinimumFortHexes) {
    group.members.Clear();
    group.wallBreachValue = group.towerBreachValue = group.gateValue = 0;
    return;
  }
  group.centre = HexCoor(sumX / count, sumY / count);
  for (const auto* node = fortHexes.Head(); node; node = node->next) {
    group.radius = std::max(group.radius, HexDistance(group.centre.x, group.centre.y, node->value.x, node->value.y));
  }
}
