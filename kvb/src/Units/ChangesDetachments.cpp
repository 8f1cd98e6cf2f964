/*
 * Splits units and puts them together again, either as two halves of an extended line in
 * neighbouring hexes or as skirmishers and squadrons stacked with their parent. Strength is moved
 * between the parts and not created, so a rejoined unit gets back what its parts still have. Both
 * toggles gather the selected nodes first and then keep track of nodes removed on the way, because
 * a later step must not touch a unit that has already been merged.
 */
#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// The smallest detachment, in men, by the scenario's scale switch (1: 40-metre hexes).
constexpr int kSmallestDetachment = 25;
constexpr int kSmallestDetachmentAtLargeScale = 10;
// Movement used by skirmishers that leave a block that has moved: all of it.
constexpr int kAllMovementSpent = 100;

// A divisor of the parameter data. One below 1 cannot split a unit: it is reported once
// to the player and the error log, and that arm detaches nothing.
class DetachmentDivisor {
public:
  // Keeps a reference to the file name, so the object must not outlive that string.
  DetachmentDivisor(int value, const char* field, const CharString& file) : value_(value), field_(field), file_(file) {}

  int Value() const { return value_; }
  // Must be asked before Detach, which divides by the value. The report flag belongs to the
  // object, so each order can report each arm once.
  bool IsUsable() {
    if (value_ >= 1) return true;
    if (!reported_) {
      Log(LogDestination::ErrorLog, true, LogKind::Error, kLogIdFileData, FWN_HERE,
          "Parameter data \"%s\": \"%s\" is %d; it must be 1 or more, so no detachment can be made", file_.c_str(),
          field_, value_);
      reported_ = true;
    }
    return false;
  }

private:
  int value_;
  const char* field_;
  const CharString& file_;
  bool reported_ = false;
};

bool IsDetachment(const MapUnit& unit) { return IsSkirmishing(unit) || unit.Has(kSquadron); }

}  // namespace

bool Changes::IsAtFullStrength(const UnitNode* unit, int x, int y) const {
  const MapUnit& value = unit->value;
  if (!value.item) return false;
  int strength = value.strength;
  if (value.Has(kExtendedLine)) {
    HexCoor hex;
    const UnitNode* half = FindFlankPartner(unit, x, y, hex);
    if (!half) return false;
    // The two halves add up exactly, because ExtendLine subtracts the half it hands over: 451
    // splits into 226 and 225.
    strength += half->value.strength;
  }
  return strength == value.item->Strength();
}

int Changes::ToggleExtendedLine(int x, int y, std::span<const int> positions, HexCoor& flankHex) {
  // The caller's hex is copied because flankHex is overwritten when a half is taken back; units
  // extending later in the same loop still go to the hex that was asked for.
  const HexCoor target = flankHex;
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, positions);
  // Halves taken back from this hex: their nodes are gone.
  std::vector<const UnitNode*> merged;
  int changed = 0;
  for (UnitNode* node : nodes) {
    // Only the pointer is compared, so a removed node is never read.
    if (std::find(merged.begin(), merged.end(), node) != merged.end()) continue;
    MapUnit& unit = node->value;
    if (!IsCombatUnit(unit) || !IsInGoodOrder(unit)) continue;
    if (unit.Has(kExtendedLine)) {
      HexCoor halfHex;
      UnitNode* half = FindFlankPartner(node, x, y, halfHex);
      // Without its half the unit stays in line and is not counted.
      if (!half) continue;
      unit.Clear(kExtendedLine);
      MergeStrengths(unit, half->value);
      if (halfHex == HexCoor(x, y)) merged.push_back(half);
      unitStacks[halfHex.x][halfHex.y].Remove(half);
      if (IsGun(unit)) unit.Set(kTravel);
      flankHex = halfHex;
      ++changed;
    } else if (grid.IsOnMap(target.x, target.y)) {
      ExtendLine(unit, target);
      ++changed;
    }
  }
  return changed;
}

void Changes::ExtendLine(MapUnit& unit, HexCoor flank) {
  unit.Set(kExtendedLine);
  unit.Clear(kTravel);
  unit.Clear(kBlock);
  unit.LeaveColumnOfMarch();
  // Copied after the formation marks change, so both halves share them.
  MapUnit half = unit;
  half.strength = unit.strength / 2;
  unit.strength -= half.strength;
  if (IsInfantry(unit)) {
    if (grid.IsObstructedTerrain(flank.x, flank.y, false, true)) half.SetDisordered(true);
    // Read before the half is placed, so it takes the facing of troops already there and not its
    // own.
    const HexDirection facing = HexLineFacing(flank.x, flank.y);
    if (facing.IsValid()) half.facing = DirectionSet(facing.Value());
  }
  PlaceUnit(half, flank.x, flank.y);
  // The half must already be in the stack for its formation to count in this test.
  DisorderMixedFormations(flank.x, flank.y);
  CaptureObjective(flank.x, flank.y);
}

void Changes::ToggleSkirmishers(int x, int y, int* positions, int& count, int infantryDivisor, int cavalryDivisor) {
  const int smallest = scaleSwitch == 1 ? kSmallestDetachmentAtLargeScale : kSmallestDetachment;
  DetachmentDivisor skirmishers(infantryDivisor, "Skirmisher Fraction", pdtFileName);
  DetachmentDivisor squadrons(cavalryDivisor, "Squadron Fraction", pdtFileName);
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, std::span<const int>(positions, count));
  std::vector<UnitNode*> selection;
  // A parent put in the selection by a rejoining detachment can be used up later in the same loop,
  // so its node has to leave the selection as well as the stack.
  const auto removeNode = [&](UnitNode* node) {
    std::erase(selection, node);
    unitStacks[x][y].Remove(node);
  };
  for (UnitNode* node : nodes) {
    MapUnit& unit = node->value;
    if (IsDetachment(unit)) {
      UnitNode* parent = FindUnitNode(unit.item, x, y);
      if (!parent) {
        selection.push_back(node);
        continue;
      }
      Rejoin(parent->value, unit);
      removeNode(node);
      selection.push_back(parent);
      continue;
    }
    DetachmentDivisor* divisor = IsInfantry(unit) ? &skirmishers : IsCavalry(unit) ? &squadrons : nullptr;
    if (!divisor) continue;  // artillery, leaders and wagons leave the selection
    if (!divisor->IsUsable()) {
      selection.push_back(node);
      continue;
    }
    UnitNode* detachment = Detach(x, y, node, divisor->Value(), smallest);
    // Detach may take the whole strength, and the empty parent is then removed. That detachment
    // finds no parent on a later toggle and stays as it is.
    if (unit.strength <= 0) removeNode(node);
    selection.push_back(detachment);
  }
  count = 0;
  // Positions are read only now, since each detachment or removal shifts the stack. A pass adds at
  // most one node, so the result fits the caller's array.
  for (UnitNode* node : selection) positions[count++] = unitStacks[x][y].IndexOf(node);
}

void Changes::Rejoin(MapUnit& parent, const MapUnit& detachment) {
  MergeStrengths(parent, detachment);
  // The larger figure counts, so splitting and rejoining wins back no movement.
  parent.movementUsed = std::max(parent.movementUsed, detachment.movementUsed);
  parent.Clear(kDetachmentMark);
}

UnitNode* Changes::Detach(int x, int y, UnitNode* node, int divisor, int smallest) {
  MapUnit& unit = node->value;
  // The share comes from the item's full strength, not the unit's present one. With 600 men, a
  // divisor of 6 and a smallest detachment of 25 it is 100; a unit down to 120 would keep only 20,
  // so all 120 go.
  int share = std::max(unit.item->Strength() / divisor, smallest);
  if (unit.strength - share < smallest) share = unit.strength;
  MapUnit detachment = unit;
  detachment.strength = share;
  if (IsInfantry(unit)) {
    detachment.Set(kSkirmish);
    detachment.Set(kTravel);
    for (const UnitState bit : {kDetachmentMark, kExtendedLine, kBlock}) detachment.Clear(bit);
    detachment.Clear(kOpenOrder);
    if (unit.Has(kBlock) && unit.movementUsed != 0) detachment.movementUsed = kAllMovementSpent;
    unit.Set(kDetachmentMark);
    HexCoor hex;
    // The other half of an extended line is marked too, so both show that skirmishers are out.
    if (UnitNode* half = unit.Has(kExtendedLine) ? FindFlankPartner(node, x, y, hex) : nullptr) {
      half->value.Set(kDetachmentMark);
    }
  } else {
    // The caller passes only infantry or cavalry, so this branch is cavalry.
    detachment.Set(kSquadron);
  }
  unit.strength -= share;
  return unitStacks[x][y].Prepend(detachment);
}
