/*
 * Works out where the map should go for an order-of-battle item and returns the answer as data,
 * changing nothing itself. Both lookups ask the game for the item's stack position and pass a hit
 * through UnitInView, which turns it into a refusal when the hex's units are hidden.
 */
#include "kvb/kvb/organisation/MapLookup.h"

#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/rules/HexArea.h"

namespace {

enum class Highlight { kKeep, kClear };

MapLookup Refusal(const char* message, const char* caption, Highlight highlight) {
  MapLookup lookup;
  lookup.message = message;
  lookup.caption = caption;
  // With highlighted left null, setting this switches the highlight off.
  lookup.setHighlight = highlight == Highlight::kClear;
  return lookup;
}

// The unit at the position of the hex, unless the player cannot see that hex's units.
MapLookup UnitInView(const Forces& game, HexCoor hex, int position) {
  if (!game.HasUnits(hex.x, hex.y)) return Refusal("Unit is not visible at this time", "Find FOW", Highlight::kKeep);
  MapLookup lookup;
  lookup.go = MapLookup::Go::kUnit;
  lookup.hex = hex;
  lookup.position = position;
  return lookup;
}

}  // namespace

MapLookup LookUpFoundItem(const Forces& game, const Item* item) {
  if (!item) return Refusal("Unable to find string in order-of-battle", "Find Error", Highlight::kClear);
  // Tested before the map is searched, so the answer does not tell whether such a unit is there.
  if (game.IsAutomaticWithFow(Nations().NationSide(item->Nation()))) {
    return Refusal("Cannot find enemy units under FOW", "Find FOW", Highlight::kClear);
  }
  if (IsOrganization(item->Kind())) {
    MapLookup lookup;
    lookup.setHighlight = true;
    lookup.highlighted = item;
    return lookup;
  }
  HexCoor hex;
  const int position = game.FindItemOnMap(item, hex, false);
  if (position == 0) return Refusal("Unable to find selected unit on map", "Find Error", Highlight::kKeep);
  return UnitInView(game, hex, position);
}

MapLookup LookUpOrganisation(const Scenario& game, const Item* organisation) {
  MapLookup lookup;
  HexCoor hex;
  if (const int position = game.FindItemOnMap(organisation, hex, true); position > 0) {
    // Replaces the whole lookup, so a refusal for a hidden hex stays in it while the highlight is
    // added below.
    lookup = UnitInView(game, hex, position);
  } else {
    lookup.deselect = true;
    HexArea area;
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        if (game.HexHasOrganization(x, y, organisation)) area.Extend(x, y);
      }
    }
    if (!area.IsEmpty()) {
      lookup.go = MapLookup::Go::kHex;
      // Whole-number middle: columns 4 to 9 give 6. The organisation need not have a unit in that
      // hex.
      lookup.hex = HexCoor((area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2);
    }
  }
  lookup.setHighlight = true;
  lookup.highlighted = organisation;
  return lookup;
}
