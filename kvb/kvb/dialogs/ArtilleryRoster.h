#pragma once

#include <optional>
#include <vector>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"

class Target;
struct MapUnit;

// One gun of the artillery dialog: where it stands and whether it can fire at some
// enemy hex the phasing side has spotted close.
struct ArtilleryEntry {
  int position = 0;  // 1-based in its hex's stack
  int x = 0;
  int y = 0;
  bool marked = false;

  bool operator==(const ArtilleryEntry&) const = default;
};

// Every gun of the phasing side, or captured and held in a hex the side holds, that can
// fire now: hexes column by column, each stack from its top.
std::vector<ArtilleryEntry> CollectArtillery(Target& game);

// A gun's row text: its item's name and " at (x, y)".
CharString ArtilleryRowText(const MapUnit& gun, int x, int y);

// The row selected once the list is refilled: the one selected before (the first when
// none was), none (-1) when that row is past the new end or the list is empty.
int RowToReselect(int rememberedRow, int rowCount);

// The row selected after a row is removed: the same row number, the one before it when
// the removed row was the last, none (-1) when no rows remain.
int RowAfterRemoval(int removedRow, int remainingRows);

// The rows of the artillery dialog, one gun each in row order, with the fire marks that
// grey the guns without a target.
//
// Marking tries every gun against every spotted enemy hex, and runs again after each gun
// fires. Two things keep it fast: a gun is only tried at hexes within the reach of its
// load (the range past which its load does no damage cannot change while it waits in
// the list), and a gun is first tried again at the hex that marked it last, which after
// another gun's fire is nearly always still a target.
class ArtilleryRoster {
public:
  explicit ArtilleryRoster(Target& game);

  void AddEntry(int position, int x, int y);
  // Drops the row's entry and marks the rest again; nothing for a row outside the list.
  void RemoveRow(int row);
  void Clear() { rows_.Clear(); }

  // Clears the marks, then marks each gun that can fire at some spotted enemy hex.
  void UpdateFireMarks();
  // Marks each gun not yet marked that can fire at the hex.
  void MarkEntriesThatCanFireAt(int tx, int ty);
  void ClearMarks();

  int Count() const { return rows_.Count(); }
  std::optional<ArtilleryEntry> EntryAt(int row) const;
  // The gun of a row; none for a row without an entry or whose gun has gone.
  const MapUnit* UnitAt(int row) const;
  // A row without an entry, or whose gun cannot fire at any spotted enemy hex.
  bool IsGreyed(int row) const;
  // How many fire checks the marking has run, for measuring it.
  long FireChecks() const { return fireChecks_; }

private:
  struct Row {
    ArtilleryEntry entry;
    int reach = 0;    // the farthest distance at which the gun's load does damage
    HexCoor witness;  // the hex that marked the gun last
  };

  const Row* RowAt(int row) const;
  // The game's test of the gun firing alone at the hex, when the hex is within its reach.
  bool CanFireAt(Row& row, HexCoor target);
  bool IsSpottedEnemyHex(HexCoor hex) const;
  int ReachOf(const ArtilleryEntry& entry) const;

  Target& game_;
  LinkedList<Row> rows_;
  long fireChecks_ = 0;
};
