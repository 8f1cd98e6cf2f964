/*
 * Puts units on the map and takes them off, by selection or by a whole branch of the order of
 * battle, and keeps supply, rule flags and strength tallies. The tallies are a separate total that
 * the placing and removing methods do not update. RebuildStrengthTallies makes them afresh from
 * the stacks, first resetting them and then adding each unit.
 */
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/UnitTraits.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

namespace {

// The value a withdrawn item's units are recorded with.
constexpr int kWithdrawnItemValue = 3;

}  // namespace

// Gives the side shared by the whole selection, or -1 when the sides differ, nothing is selected
// or a position has no unit.
int Forces::SelectionSide(int x, int y, const int* positions, int count) const {
  // Any number of units may be selected: the sides are compared as they come, so no table
  // of a fixed size can overflow.
  int common = -1;
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAtPosition(unitStacks.At(x, y), positions[i]);
    int side = -1;
    // A unit with a captor counts for the side holding the hex, not for its own.
    if (node) side = CaptorNation(x, y, node) == -1 ? UnitSide(node->value) : HexSide(x, y, 0);
    // The first unit has nothing to be compared with, so it only sets the common side.
    if (i > 0 && side != common) return -1;
    common = side;
  }
  return common;
}

// The unit is taken by value: the flags, trail direction and wall level are set on this copy
// before it joins the end of the stack.
void Forces::PlaceUnit(MapUnit unit, int x, int y) {
  if (unit.item && unit.item->IsSkirmisher()) {
    unit.Set(kSkirmish);
    unit.Set(kTravel);
  }
  const bool travels = unit.item && (unit.IsSupply() || unit.item->Arm() == kArmCavalry ||
                                     unit.item->HasAbility(kAbilityNoLine));
  // Column of march keeps supply, cavalry and units with kAbilityNoLine from getting the flag
  // here, but not skirmishers, who got it above.
  if (!unit.Has(kColumnOfMarch) && travels) unit.Set(kTravel);
  SetTrailDirection(unit, x, y);
  if (engineVariant == kSiegeEngineVariant) SetWallLevel(unit, x, y);
  unitStacks[x][y].Append(unit);
}

void Forces::RemoveSelection(int x, int y, const int* positions, int count) {
  UnitStack& stack = unitStacks[x][y];
  // All positions are turned into nodes before anything is removed, because each removal would
  // shift the units behind it and a later position would name another unit. A position given twice
  // yields one node, so it is removed once.
  std::vector<UnitNode*> nodes;
  for (int i = 0; i < count; ++i) {
    UnitNode* node = UnitAtPosition(stack, positions[i]);
    if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  }
  for (UnitNode* node : nodes) stack.Remove(node);
}


void Forces::SpendSupply(int nation, int amount) {
  if (nation < 0 || nation >= kMaxNations) return;
  // Supply stops at zero: spending 50 out of 30 leaves 0.
  supplyPoints[nation] = std::max(0, supplyPoints[nation] - amount);
}

void Forces::SetRuleFlags(OptionalRules rules) {
  ruleFlags = rules;
  // Without this rule the turn goes back to phase 0 at once.
  if (!rules.Has(OptionalRule::ManualDefensiveFire)) turnState.phase = 0;
}

// A side of -1 stands for the side whose turn it is.
LinkedList<UnitGroup>& Forces::ArrivedList(int side) { return arrivedGroups[side == -1 ? turnState.side : side]; }

// Removes the units of an item and of everything below it from the whole map. Both lists are only
// added to, so the caller decides whether they start empty. The result tells whether any unit was
// removed.
bool Forces::WithdrawItem(const Item* item, LinkedList<HexCoor>& changedHexes, LinkedList<WithdrawnUnit>& withdrawn) {
  bool anyRemoved = false;
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      UnitStack& stack = unitStacks[column][row];
      bool hexChanged = false;
      ListIterator<MapUnit> units(stack);
      while (UnitNode* node = units.Next()) {
        const MapUnit& unit = node->value;
        // Isolated units stay on the map even when they belong to the item.
        if (unit.Has(kIsolated) || !item->IsAncestorOf(unit.item)) continue;
        if (unit.item == item) {
          // Only units of the item itself are recorded as withdrawn, and ships not even then;
          // units below it leave without a record. A replacement leader stays in place.
          if (unit.Has(kReplacementLeader)) continue;
          if (!unit.item->IsShip()) withdrawn.Append(WithdrawnUnit(unit, HexCoor(column, row), kWithdrawnItemValue, false));
        }
        stack.Remove(node);
        hexChanged = true;
      }
      // Added after the stack is done, so a hex that loses several units is listed once.
      if (hexChanged) changedHexes.Append(HexCoor(column, row));
      anyRemoved = anyRemoved || hexChanged;
    }
  }
  return anyRemoved;
}

// Must run before units are added: AddUnitToTallies creates no entries and only adds to those made
// here.
void Forces::ResetTallies() {
  tallies.Clear();
  LinkedList<Item*> organizations;
  orderOfBattle->CollectOrganizations(organizations);
  for (const auto* node = organizations.Head(); node; node = node->next) tallies.Append({node->value, 0, 0});
}

void Forces::AddUnitToTallies(const MapUnit& unit) {
  // A unit that is both routed and disordered still counts once.
  const bool disrupted = unit.Has(kRouted) || unit.Has(kDisordered);
  for (auto* node = tallies.Head(); node; node = node->next) {
    OrganizationTally& tally = node->value;
    // The search goes on after a match, so a unit counts for every listed organization above it. A
    // strength of 500 in a brigade adds 500 to the brigade and to its division, and the tallies
    // must not be summed.
    if (!tally.organization->IsAncestorOf(unit.item)) continue;
    tally.totalStrength += unit.strength;
    if (disrupted) tally.disruptedStrength += unit.strength;
  }
}

void Forces::RebuildStrengthTallies() {
  ResetTallies();
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      for (const UnitNode* node = unitStacks[column][row].Head(); node; node = node->next) {
        // Leaders, other kinds and units without an item do not count towards strength.
        if (node->value.item && node->value.item->Kind() == ItemKind::Unit) AddUnitToTallies(node->value);
      }
    }
  }
}
