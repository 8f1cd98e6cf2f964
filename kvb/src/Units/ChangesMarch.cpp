/*
 * Puts units into column of march and takes them out again, splitting a unit above its arm's limit
 * into a front and a rear half and merging the halves when the march ends. Splitting adds a node
 * to a stack and merging removes one, so the selection is held as nodes during the changes and its
 * positions are worked out afresh afterwards. The kMarchLeader and kMarchChild flags tell the
 * halves apart.
 */
#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// Kinds that take column of march: combat units and supply wagons, in good order and
// not skirmishing.
bool CanChangeMarch(const MapUnit& unit) {
  return (IsCombatUnit(unit) || unit.IsSupply()) && !IsSkirmishing(unit) && IsInGoodOrder(unit);
}

void AddOnce(LinkedList<HexCoor>& hexes, HexCoor hex) {
  for (const HexCoor& listed : hexes) {
    if (listed == hex) return;
  }
  hexes.Append(hex);
}

// A nation outside 0 to kMaxNations - 1 gets the limit 0, so any strength above 0 is over it.
int NationLimit(const PerNation& limits, const Item& item) {
  const int nation = item.Nation();
  return nation >= 0 && nation < kMaxNations ? limits[nation] : 0;
}

}  // namespace

// Fatigue becomes the mean weighted by strength, cut to an integer: 300 at fatigue 2 with 200 at
// fatigue 4 gives 1400 / 500 = 2. It must be worked out before the strength is overwritten, and it
// is left alone when both strengths are 0.
void Changes::MergeStrengths(MapUnit& unit, const MapUnit& half) {
  const int total = unit.strength + half.strength;
  if (total > 0) unit.fatigue = (unit.strength * unit.fatigue + half.strength * half.fatigue) / total;
  unit.strength = total;
}

bool Changes::IsOverMarchLimit(const MapUnit& unit) const {
  if (!unit.item) return false;
  const MarchModifiers& limits = Parameters().marchModifiers;
  if (IsInfantry(unit)) return unit.strength > NationLimit(limits.infantryThreshold, *unit.item);
  if (IsCavalry(unit)) return unit.strength > NationLimit(limits.cavalryThreshold, *unit.item);
  return IsGun(unit) && unit.strength > 2;
}

void Changes::BeginColumnOfMarch(int x, int y, UnitNode* unit) {
  MapUnit& head = unit->value;
  if (!CanChangeMarch(head) || head.Has(kColumnOfMarch)) return;
  head.ToggleColumnOfMarch();
  if (!IsOverMarchLimit(head)) return;
  // Copied after the toggle, so the rear half is in column of march too. A strength of 501 splits
  // into 251 in front and 250 behind.
  MapUnit rear = head;
  rear.strength = head.strength / 2;
  rear.Set(kMarchChild);
  SetTrailDirection(rear, x, y);
  UnitStack& stack = unitStacks[x][y];
  stack.InsertAfter(unit == stack.Head() ? nullptr : unit->prev, rear);
  head.strength -= rear.strength;
  head.Set(kMarchLeader);
  head.Clear(kMarchChild);
}

void Changes::PlaceMarchingArrival(MapUnit unit, int x, int y) {
  if (!CanChangeMarch(unit) || !IsOverMarchLimit(unit)) {
    PlaceUnit(unit, x, y);
    return;
  }
  MapUnit rear = unit;
  rear.strength = unit.strength / 2;
  rear.Set(kMarchChild);
  rear.Clear(kMarchLeader);
  unit.strength -= rear.strength;
  unit.Set(kMarchLeader);
  unit.Clear(kMarchChild);
  PlaceUnit(unit, x, y);
  PlaceUnit(rear, x, y);
}

// The returned node has already left its stack, so callers may only compare the pointer with
// others they hold.
std::pair<const UnitNode*, HexCoor> Changes::MergeMarchPartner(int x, int y, UnitNode* unit) {
  HexCoor hex;
  UnitNode* partner = FindMarchPartner(unit, x, y, hex);
  if (!partner) return {nullptr, hex};
  MergeStrengths(unit->value, partner->value);
  unitStacks[hex.x][hex.y].Remove(partner);
  return {partner, hex};
}

std::pair<const UnitNode*, HexCoor> Changes::EndMarch(int x, int y, UnitNode* unit) {
  unit->value.ToggleColumnOfMarch();
  return MergeMarchPartner(x, y, unit);
}

void Changes::EndColumnOfMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes) {
  if (!CanChangeMarch(unit->value) || !unit->value.Has(kColumnOfMarch)) return;
  const auto [partner, hex] = EndMarch(x, y, unit);
  if (partner) AddOnce(changedHexes, hex);
}

// Only a partner from the unit's own hex is returned, because the caller may hold that node in its
// selection; a partner from elsewhere is reported through its hex.
const UnitNode* Changes::CloseUpMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes) {
  if (!CanChangeMarch(unit->value) || !unit->value.Has(kColumnOfMarch)) return nullptr;
  const auto [partner, hex] = EndMarch(x, y, unit);
  if (!partner) return nullptr;
  if (hex == HexCoor(x, y)) return partner;
  AddOnce(changedHexes, hex);
  return nullptr;
}

void Changes::ToggleColumnOfMarch(int x, int y, int* positions, int& count, LinkedList<HexCoor>& changedHexes) {
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, std::span<const int>(positions, count));
  std::vector<const UnitNode*> removed;
  const auto wasRemoved = [&](const UnitNode* node) {
    return std::find(removed.begin(), removed.end(), node) != removed.end();
  };
  for (UnitNode* node : nodes) {
    // The removed check must come first, since the value of a merged partner's node can no longer
    // be read.
    if (wasRemoved(node) || !CanChangeMarch(node->value)) continue;
    if (!node->value.Has(kColumnOfMarch)) {
      BeginColumnOfMarch(x, y, node);
      continue;
    }
    if (const UnitNode* partner = CloseUpMarch(x, y, node, changedHexes)) removed.push_back(partner);
  }
  // The caller's array is rewritten in place with the new stack positions: three units selected,
  // one of them merged away, leave a count of 2.
  count = 0;
  for (UnitNode* node : nodes) {
    if (!wasRemoved(node)) positions[count++] = unitStacks[x][y].IndexOf(node);
  }
  DisorderMixedFormations(x, y);
}
