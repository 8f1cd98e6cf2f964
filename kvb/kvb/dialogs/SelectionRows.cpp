/*
 * Turns the units of a hex's stack into lines of text and tidies up a set of row numbers.
 * SelectionRowTexts walks the stack and hands each unit to SelectionRowText, which decides from
 * the unit's side how much fog of war lets through. RowsWithin stands apart from both and needs
 * only the number of rows.
 */
#include "kvb/kvb/dialogs/SelectionRows.h"

#include <algorithm>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// "[strength weapon] " of a unit that is not a leader; the weapon id only when it has one.
std::string StrengthPrefix(const MapUnit& unit, bool hidden) {
  if (unit.IsLeader()) return {};
  if (hidden) return "[???] ";
  std::string prefix = "[" + std::to_string(unit.strength);
  if (const int weapon = unit.item->WeaponId(); weapon >= 0) prefix += " " + std::to_string(weapon);
  return prefix + "] ";
}

}  // namespace

std::string SelectionRowText(const Count& game, HexCoor hex, const MapUnit& unit) {
  // Tested first because the nation, and later the weapon, are read through item.
  if (unit.item == nullptr) return "Unknown";
  const int side = Nations().NationSide(unit.item->Nation());
  const bool hidden = game.IsAutomaticWithFow(side);
  if (hidden && !game.IsInEnemyZoc(hex.x, hex.y, side)) return "Unknown";
  std::string text = StrengthPrefix(unit, hidden) + unit.DisplayName().str();
  const Item* organization = unit.Organization();
  if (organization != nullptr && organization != unit.item) text += ", " + std::string(organization->Name().str());
  return text;
}

std::vector<std::string> SelectionRowTexts(const Count& game, HexCoor hex) {
  std::vector<std::string> texts;
  for (const MapUnit& unit : game.unitStacks.At(hex.x, hex.y)) texts.push_back(SelectionRowText(game, hex, unit));
  return texts;
}

std::vector<int> RowsWithin(std::span<const int> rows, int unitCount) {
  std::vector<int> kept;
  for (const int row : rows) {
    if (row >= 0 && row < unitCount) kept.push_back(row);
  }
  std::sort(kept.begin(), kept.end());
  // unique drops only neighbouring duplicates, so the sort has to come first: rows 3, 0, 3, 7 with
  // a unitCount of 4 become 0, 3, 3 and then 0, 3.
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}
