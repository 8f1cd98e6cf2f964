/*
 * Builds the text rows of the schedule and arrival lists from the game's state. The three
 * schedules share one path: skip the entries of a hidden side, write time and chance through
 * TimePart, then add the group or item. Each of their rows carries a pointer to what it describes,
 * because skipped entries make a row's index differ from the entry's position in the game. The
 * arrived rows are plain text and skip nothing.
 */
#include "kvb/kvb/reinf/ScheduleRows.h"

#include <sstream>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// The entries of a side the computer plays with fog of war stay hidden.
bool IsShown(const Forces& game, int side) { return !game.IsAutomaticWithFow(side); }

// IsShown asks about the entry's own side, this about the opposing one: that side's being a
// computer with fog of war turns the chance into words.
std::string TimePart(const Forces& game, const GameDateTime& time, int chance, int side) {
  return ScheduleTimeText(time, chance, game.turnState.date, game.IsAutomaticWithFow(OtherSide(side)));
}

// The first unit's side and name, and ", ..." when more follow.
std::string GroupHead(const UnitGroup& group) {
  // The group must hold at least one unit, since the head is read unchecked; both callers test for
  // an empty group first.
  const MapUnit& first = group.units.Head()->value;
  std::string text = std::string(SideName(group.Side())) + " " + first.DisplayName().c_str();
  if (group.units.Count() > 1) text += ", ...";
  return text;
}

std::string HexText(HexCoor hex) { return HexLocationText(hex.x, hex.y).c_str(); }

std::string ItemText(const Item& item) { return std::string(SideName(ItemSide(&item))) + " " + item.Name().c_str(); }

}  // namespace

std::string ScheduleTimeText(const GameDateTime& time, int chance, const GameDateTime& now, bool chanceInWords) {
  std::ostringstream text;
  // Strictly earlier only: an entry due exactly now gets no mark. A past time with a chance of 60
  // reads "* ", the time, then " (60%)".
  if (time < now) text << "* ";
  text << time.Text().c_str() << " (";
  if (chanceInWords) {
    text << LowMedHighText(chance).c_str();
  } else {
    text << chance << "%";
  }
  text << ")";
  return text.str();
}

std::vector<ReinforcementRow> ScheduledRows(const Forces& game) {
  std::vector<ReinforcementRow> rows;
  for (const ReinforcementEntry& entry : game.reinforcements) {
    const int side = entry.group.Side();
    if (!IsShown(game, side)) continue;
    std::string text = TimePart(game, entry.arrival, entry.chance, side);
    // A group without units keeps its row, with only the time and chance, as there is no first
    // unit to name.
    if (!entry.group.units.IsEmpty()) text += HexText(entry.group.hex) + " " + GroupHead(entry.group);
    // The address is that of the entry in the game's list, not of a copy, so the row must not be
    // used after the entry is removed.
    rows.push_back({text, &entry});
  }
  return rows;
}

std::vector<std::string> ArrivedRows(Forces& game) {
  std::vector<std::string> rows;
  // With no side 0 or 1 in its phase there is nobody to list arrivals for, so the result is empty.
  if (game.turnState.side != 0 && game.turnState.side != 1) return rows;
  for (const UnitGroup& group : game.ArrivedList(-1)) {
    // Every group gets a row, even one without units, which shows its hex alone. ArrivedDialog
    // counts on this: it takes row r as position r + 1 in the arrived list.
    rows.push_back(group.units.IsEmpty() ? HexText(group.hex) : GroupHead(group) + HexText(group.hex));
  }
  return rows;
}

std::vector<ItemRow> ReleaseRows(const Forces& game) {
  constexpr std::uint32_t kAlsoFixes = 1;
  std::vector<ItemRow> rows;
  for (const ReleaseEntry& entry : game.releases) {
    const int side = ItemSide(entry.item);
    // An entry without an item is left out, as ItemText needs one to name.
    if (!entry.item || !IsShown(game, side)) continue;
    std::string text = TimePart(game, entry.time, entry.chance, side);
    // Only the lowest bit is tested, so other flags neither add the word nor suppress it.
    if (entry.flags & kAlsoFixes) text += " FIXES";
    rows.push_back({text + " " + ItemText(*entry.item), entry.item});
  }
  return rows;
}

std::vector<ItemRow> WithdrawalRows(const Forces& game) {
  std::vector<ItemRow> rows;
  for (const WithdrawalEntry& entry : game.withdrawals) {
    const int side = ItemSide(entry.item);
    if (!entry.item || !IsShown(game, side)) continue;
    rows.push_back({TimePart(game, entry.time, entry.chance, side) + " " + ItemText(*entry.item), entry.item});
  }
  return rows;
}
