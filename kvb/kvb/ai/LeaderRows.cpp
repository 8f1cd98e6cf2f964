/*
 * Works out what the leader selection shows: which leaders belong to a side, how each one's unit
 * and text look, and which are absent. Presence is decided by collecting the leader items found in
 * the game into a set and looking up each row's item there, so leaders are matched by item pointer
 * and not by name.
 */
#include "kvb/kvb/ai/LeaderRows.h"

#include <algorithm>
#include <unordered_set>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

using LeaderSet = std::unordered_set<const Item*>;

void AddLeadersOf(const LinkedList<MapUnit>& units, LeaderSet& leaders) {
  for (const MapUnit& unit : units) {
    if (unit.IsLeader()) leaders.insert(unit.item);
  }
}

LeaderSet PresentLeaders(const Forces& game) {
  LeaderSet leaders;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) AddLeadersOf(game.unitStacks.At(x, y), leaders);
  }
  for (const ReinforcementEntry& entry : game.reinforcements) AddLeadersOf(entry.group.units, leaders);
  const int side = game.turnState.side;
  // The turn's side indexes arrivedGroups, so any value other than 0 or 1 skips the arrived
  // groups.
  if (side == 0 || side == 1) {
    for (const UnitGroup& group : game.arrivedGroups[side]) AddLeadersOf(group.units, leaders);
  }
  return leaders;
}

}  // namespace

std::vector<Item*> SideLeaders(const Forces& game, int side) {
  std::vector<Item*> leaders;
  // Without an order of battle the list is empty.
  if (!game.orderOfBattle) return leaders;
  LinkedList<Item*> items;
  game.orderOfBattle->CollectUnits(items);
  for (Item* item : items) {
    if (item->Kind() == ItemKind::Leader && ItemSide(item) == side) leaders.push_back(item);
  }
  return leaders;
}

MapUnit LeaderRowUnit(Item* leader) {
  MapUnit unit(leader);
  const Item* organization = unit.Organization();
  // A leader without an organisation falls into the else branch and has kTravel set.
  if (organization && organization->Kind() > ItemKind::Level3) {
    unit.Clear(kTravel);
  } else {
    unit.Set(kTravel);
  }
  return unit;
}

std::string LeaderRowText(const MapUnit& unit) {
  std::string text = unit.DisplayName().str();
  const Item* parent = unit.item ? unit.item->Parent() : nullptr;
  if (!parent) return text;
  text += ", " + std::string(parent->Name().str());
  std::string indent;
  // Counts the organisations above the parent: a parent at the top gives no indent, one two levels
  // below it gives four blanks.
  for (const Item* above = parent; above->Parent(); above = above->Parent()) indent += "  ";
  return indent + text;
}

std::vector<bool> AbsentLeaders(const Forces& game, std::span<const MapUnit> units) {
  // Built once for all units, since it walks the whole map; the flags come back in the order of
  // the units.
  const LeaderSet present = PresentLeaders(game);
  std::vector<bool> absent;
  absent.reserve(units.size());
  for (const MapUnit& unit : units) absent.push_back(!present.contains(unit.item));
  return absent;
}
