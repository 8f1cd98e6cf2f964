/*
 * Moves a selection between hexes, takes units off the map and sets down arriving groups, keeping
 * objectives and march halves in step. A leaving unit first absorbs its march partner, and an
 * arriving one may be split as it is placed. Objectives are checked for capture once the units
 * stand in their new hex.
 */
#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/UnitTraits.h"

void Changes::MoveUnits(int fromX, int fromY, int toX, int toY, int* positions, int count) {
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) {
    MoveSelection(fromX, fromY, toX, toY, positions, count);  // moves nothing and clears the positions
    return;
  }
  // The span views the caller's array and does not copy it, so whatever MoveSelection writes into
  // the positions is what the wall formation call reads for the target hex.
  const std::span<const int> selection(positions, count);
  AlignFacingWithHex(fromX, fromY, toX, toY, selection);
  MoveSelection(fromX, fromY, toX, toY, positions, count);
  SetSelectionWallTravelFormation(toX, toY, selection);
  CaptureObjective(toX, toY);
  DisorderMixedFormations(toX, toY);
}

void Changes::RemoveUnits(int x, int y, std::span<const int> positions) {
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, positions);
  // Partner halves merged from this hex: their nodes are gone, and with them any
  // position that named them.
  std::vector<const UnitNode*> merged;
  LinkedList<HexCoor> partnerHexes;
  int exitValue = 0;
  for (UnitNode* node : nodes) {
    if (std::find(merged.begin(), merged.end(), node) != merged.end()) continue;
    // Closing up comes before the exit value is read, so that the value and the recorded unit both
    // cover the merged strength.
    if (const UnitNode* partner = CloseUpMarch(x, y, node, partnerHexes)) merged.push_back(partner);
    exitValue += ExitValue(node->value);
    exitedUnits.Append(node->value);
  }

  const Objective& exit = objectives.At(x, y);
  const int holderSide = Nations().NationSide(exit.holder);
  // The hex's nation is asked for while the leaving units still stand there, which is why they are
  // removed only further down.
  if (exit.kind == kExitObjective && holderSide != -1 && holderSide == Nations().NationSide(HexNation(x, y))) {
    objectives.Update(x, y, [exitValue](Objective& objective) {
      objective.value[0] += exitValue;
      objective.value[1] = objective.value[0];
    });
  }

  for (UnitNode* node : nodes) {
    if (std::find(merged.begin(), merged.end(), node) == merged.end()) unitStacks[x][y].Remove(node);
  }
  if (!hexRedrawCallback) return;
  for (const HexCoor& listed : partnerHexes) hexRedrawCallback->Call(listed);
}

void Changes::PlaceArrivals(const UnitGroup& group, int cost) {
  const HexCoor hex = group.hex;
  if (!grid.IsOnMap(hex.x, hex.y)) return;  // a group that has not been given its hex
  int arrivalCosts = meleeMarks[hex.x][hex.y] & kArrivalCostMask;
  for (MapUnit unit : group.units) {
    // The cost is added once for each combat unit of the group, even when the unit is then split
    // in two for the march.
    if (IsCombatUnit(unit)) arrivalCosts += cost;
    if (unit.IsLeader()) {
      unit.Set(kAiMark);
      unit.Set(kTravel);
      PlaceUnit(unit, hex.x, hex.y);
    } else if (unit.Has(kColumnOfMarch)) {
      PlaceMarchingArrival(unit, hex.x, hex.y);
    } else {
      PlaceUnit(unit, hex.x, hex.y);
    }
  }
  // The costs stop below the mark bits, whatever arrives.
  int& word = meleeMarks[hex.x][hex.y];
  // Only the cost bits are replaced; the other bits of the word are kept.
  word = (word & ~kArrivalCostMask) | std::clamp(arrivalCosts, 0, kArrivalCostMask);
  CaptureObjective(hex.x, hex.y);
}
