/*
 * Finds the guns that can fire and works out which of them have a target. CollectArtillery walks
 * the map and its stacks; the roster stores one row per gun with the reach computed when it was
 * added. UpdateFireMarks first retries each row's witness hex, then scans the map for the rows
 * still unmarked, and both passes test through CanFireAt. Entries hold a stack position instead of
 * a pointer, so the unit is looked up again at each use.
 */
#include "kvb/kvb/dialogs/ArtilleryRoster.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/rules/Target.h"

namespace {

bool IsListedGun(Target& game, const UnitNode& node, int x, int y) {
  const MapUnit& unit = node.value;
  if (!unit.item || !unit.item->IsGun()) return false;
  const bool ownOrCaptured = UnitSide(unit) == game.turnState.side || game.CaptorNation(x, y, &node) != -1;
  return ownOrCaptured && game.CanUnitFire(unit, x, y, false);
}

const MapUnit* GunOf(const Target& game, const ArtilleryEntry& entry) {
  // Position 0 would name the stack's tail.
  if (entry.position < 1) return nullptr;
  const UnitNode* node = game.unitStacks.At(entry.x, entry.y).At(entry.position);
  return node ? &node->value : nullptr;
}

}  // namespace

std::vector<ArtilleryEntry> CollectArtillery(Target& game) {
  std::vector<ArtilleryEntry> guns;
  const int side = game.turnState.side;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (!game.HasSideUnits(x, y, side)) continue;
      int position = 0;
      for (const UnitNode* node = game.unitStacks.At(x, y).Head(); node; node = node->next) {
        // Counts every unit, gun or not, because the position must match the place in the stack: a
        // gun behind two others gets 3.
        ++position;
        if (IsListedGun(game, *node, x, y)) guns.push_back({position, x, y, false});
      }
    }
  }
  return guns;
}

CharString ArtilleryRowText(const MapUnit& gun, int x, int y) {
  CharString text(gun.item ? gun.item->Name() : CharString());
  text += HexLocationText(x, y);
  return text;
}

int RowToReselect(int rememberedRow, int rowCount) {
  // A negative row means nothing was selected: -1 with four rows gives 0, but with no rows gives
  // -1.
  const int row = rememberedRow < 0 ? 0 : rememberedRow;
  return row < rowCount ? row : -1;
}

int RowAfterRemoval(int removedRow, int remainingRows) {
  if (remainingRows <= 0) return -1;
  // Row 3 removed with three left gives 2; row 1 removed gives 1, now the following gun.
  return std::min(removedRow, remainingRows - 1);
}

ArtilleryRoster::ArtilleryRoster(Target& game) : game_(game) {}

void ArtilleryRoster::AddEntry(int position, int x, int y) {
  const ArtilleryEntry entry{position, x, y, false};
  rows_.Append({entry, ReachOf(entry), HexCoor()});
}

void ArtilleryRoster::RemoveRow(int row) {
  // List nodes count from 1 and rows from 0. A negative row is stopped first, since -1 would turn
  // into position 0.
  auto* node = row >= 0 ? rows_.At(row + 1) : nullptr;
  if (!node) return;
  rows_.Remove(node);
  UpdateFireMarks();
}

void ArtilleryRoster::UpdateFireMarks() {
  ClearMarks();
  for (Row& row : rows_) {
    // A default HexCoor means that no hex has marked the row yet. The witness is tested anew, as
    // its enemy may have gone or be out of sight.
    row.entry.marked = row.witness != HexCoor() && IsSpottedEnemyHex(row.witness) && CanFireAt(row, row.witness);
  }
  for (int x = 0; x < game_.grid.Width(); ++x) {
    for (int y = 0; y < game_.grid.Height(); ++y) {
      if (IsSpottedEnemyHex({x, y})) MarkEntriesThatCanFireAt(x, y);
    }
  }
  game_.blockingHex = HexCoor();
}

void ArtilleryRoster::MarkEntriesThatCanFireAt(int tx, int ty) {
  for (Row& row : rows_) {
    if (row.entry.marked || !CanFireAt(row, {tx, ty})) continue;
    row.entry.marked = true;
    row.witness = {tx, ty};
  }
  // The tests leave no line-of-sight mark on the map.
  game_.blockingHex = HexCoor();
}

void ArtilleryRoster::ClearMarks() {
  for (Row& row : rows_) row.entry.marked = false;
}

std::optional<ArtilleryEntry> ArtilleryRoster::EntryAt(int row) const {
  const Row* found = RowAt(row);
  return found ? std::optional(found->entry) : std::nullopt;
}

const MapUnit* ArtilleryRoster::UnitAt(int row) const {
  const Row* found = RowAt(row);
  return found ? GunOf(game_, found->entry) : nullptr;
}

bool ArtilleryRoster::IsGreyed(int row) const {
  const Row* found = RowAt(row);
  return !found || !found->entry.marked;
}

const ArtilleryRoster::Row* ArtilleryRoster::RowAt(int row) const {
  const auto* node = row >= 0 ? rows_.At(row + 1) : nullptr;
  return node ? &node->value : nullptr;
}

bool ArtilleryRoster::CanFireAt(Row& row, HexCoor target) {
  const ArtilleryEntry& entry = row.entry;
  const int distance = HexDistance(entry.x, entry.y, target.x, target.y);
  // The cheap distance tests come before the game's full check. With reach 8 and visibility 5, a
  // hex at distance 6 is refused here.
  if (distance > row.reach || distance > game_.MaximumVisibility()) return false;
  ++fireChecks_;
  const int position = entry.position;
  return game_.CanFire(entry.x, entry.y, target.x, target.y, &position, 1, false);
}

bool ArtilleryRoster::IsSpottedEnemyHex(HexCoor hex) const {
  return game_.HasEnemyUnits(hex.x, hex.y) && game_.EnemySpottedLevel(hex.x, hex.y) == 1;
}

// The fire check refuses every distance at which the load does no damage; no two hexes of
// the map lie farther apart than its width and height together.
int ArtilleryRoster::ReachOf(const ArtilleryEntry& entry) const {
  const MapUnit* gun = GunOf(game_, entry);
  if (!gun || !gun->item) return 0;
  for (int distance = game_.grid.Width() + game_.grid.Height(); distance > 0; --distance) {
    // Searching inward makes the first hit the longest damaging distance: a 40 by 30 map starts at
    // 70, and if damage first appears at 12, the reach is 12.
    if (game_.RangeDamage(gun->item->WeaponId(), gun->load, distance, false) != 0) return distance;
  }
  return 0;
}
