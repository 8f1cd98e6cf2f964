/*
 * Works out where the organisations named in a script's orders stand, and what the script's other
 * orders say of them before and after a given order. The area list is built in two steps:
 * CollectOrgAreas enters the organisations, then FinishOrgAreas widens their areas by the units on
 * the map and the reinforcements, after which OrgAreaHex can reduce an area to one hex. The two
 * order searches need no area list; they scan the script directly.
 */
#include "kvb/src/Scenario/Scenario.h"

#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"

namespace {

// The calendar's years end with 9999, the last that a file or a date text may hold.
constexpr int kLastCalendarYear = 9999;

// The script at the index, null when the index names none.
const AiScript* ScriptAt(const std::vector<AiScript>& scripts, int index) {
  if (index < 0 || index >= static_cast<int>(scripts.size())) return nullptr;
  return &scripts[static_cast<std::size_t>(index)];
}

// Whether an order of the script speaks for the given order's organisation: it names that
// organisation or one above it.
bool CoversOrganization(const AiScriptOrder& entry, const AiScriptOrder& order) {
  return entry.item && entry.item->IsAncestorOf(order.item);
}

}  // namespace

void Scenario::CollectOrgAreas(int scriptIndex, LinkedList<OrgArea>& areas) const {
  const AiScript* script = ScriptAt(aiScripts, scriptIndex);
  if (!script) return;
  for (const AiScriptOrder& order : script->orders) AddOrgArea(order.item, areas);
}

// Organisations are compared by pointer, so one named by several orders gets a single area and its
// units are not entered twice.
void Scenario::AddOrgArea(const Item* organization, LinkedList<OrgArea>& areas) {
  if (!organization) return;
  for (const OrgArea& area : areas) {
    if (area.organization == organization) return;
  }
  areas.Append(OrgArea(organization));
}

// Only areas already in the list are extended, so every script of interest must be collected
// before this call.
void Scenario::FinishOrgAreas(LinkedList<OrgArea>& areas) const {
  AddMapUnitsToOrgAreas(areas);
  AddReinforcementsToOrgAreas(areas);
}

void Scenario::AddMapUnitsToOrgAreas(LinkedList<OrgArea>& areas) const {
  ForEachHex([&](int x, int y) {
    for (const MapUnit& unit : unitStacks.At(x, y)) ExtendOrgAreasForUnit(areas, unit, x, y);
  });
}

void Scenario::AddReinforcementsToOrgAreas(LinkedList<OrgArea>& areas) const {
  for (const ReinforcementEntry& entry : reinforcements) ExtendOrgAreasForGroup(areas, entry);
}

// Units still to arrive count as standing at their group's entry hex; a group whose hex is off the
// map adds nothing.
void Scenario::ExtendOrgAreasForGroup(LinkedList<OrgArea>& areas, const ReinforcementEntry& entry) const {
  const HexCoor hex = entry.group.hex;
  for (const MapUnit& unit : entry.group.units) ExtendOrgAreasForUnit(areas, unit, hex.x, hex.y);
}

void Scenario::ExtendOrgAreasForUnit(LinkedList<OrgArea>& areas, const MapUnit& unit, int x, int y) const {
  ExtendOrgAreas(areas, unit.item, x, y, unit.IsCommander());
}

void Scenario::ExtendOrgAreas(LinkedList<OrgArea>& areas, const Item* item, int x, int y, bool commander) const {
  if (!item || !grid.IsOnMap(x, y)) return;
  // The loop does not stop at the first match: organisations nest, so one unit may extend the area
  // of its own and of each higher one listed.
  for (OrgArea& area : areas) {
    if (!area.organization || !area.organization->IsAncestorOf(item)) continue;
    // A commander's hex is recorded apart from the box, so it does not stretch the area the other
    // units cover.
    if (commander) {
      area.AddHex(x, y);
    } else {
      area.area.Extend(x, y);
    }
  }
}

HexCoor Scenario::OrgAreaHex(const Item* organization, const LinkedList<OrgArea>& areas) {
  for (const OrgArea& area : areas) {
    if (area.organization != organization) continue;
    // A recorded hex takes precedence over the middle of the box. The halves round by integer
    // division, so columns 3 to 8 give 5.
    if (area.lastHex.x != -1 && area.lastHex.y != -1) return area.lastHex;
    const HexArea& box = area.area;
    return HexCoor((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
  }
  return HexCoor();
}

// Finds the hex of the last covering order strictly before the given one: for an order at 12:00,
// with others at 8:00 and 10:00, the 10:00 hex. Among equal times the one listed last wins. No
// match gives a default HexCoor.
HexCoor Scenario::LatestOrgHex(int scriptIndex, const AiScriptOrder& order) const {
  HexCoor latestHex;
  const AiScript* script = ScriptAt(aiScripts, scriptIndex);
  if (!script) return latestHex;
  GameDateTime latestTime;
  for (const AiScriptOrder& entry : script->orders) {
    if (!CoversOrganization(entry, order) || entry.time >= order.time || entry.time < latestTime) continue;
    // Tested before latestTime moves on, so that an order off the map cannot hide an earlier one
    // on it.
    if (!grid.IsOnMap(entry.hex.x, entry.hex.y)) continue;
    latestTime = entry.time;
    latestHex = entry.hex;
  }
  return latestHex;
}

// Returns the earliest time after the given order's, not the last: for an order at 12:00, with
// others at 14:00 and 16:00, it gives 14:00. nextTime starts at the far end of the calendar and
// shrinks with each nearer match, so that end date means no later order.
GameDateTime Scenario::LatestOrgTime(int scriptIndex, const AiScriptOrder& order) const {
  GameDateTime nextTime = NoLaterOrgTime();
  const AiScript* script = ScriptAt(aiScripts, scriptIndex);
  if (!script) return nextTime;
  for (const AiScriptOrder& entry : script->orders) {
    if (CoversOrganization(entry, order) && entry.time > order.time && entry.time <= nextTime) nextTime = entry.time;
  }
  return nextTime;
}

GameDateTime Scenario::NoLaterOrgTime() { return GameDateTime(kLastCalendarYear, 12, 31, 23, 59); }
