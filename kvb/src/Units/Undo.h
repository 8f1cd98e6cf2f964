#pragma once

#include <cstdint>

#include "kvb/src/Units/Changes.h"
#include "kvb/src/Units/UndoSnapshot.h"

// A layer of the game object: saved hex stacks for taking back the moves of the current
// phase, and the move marks that show where units left a hex.
class Undo : public Changes {
public:
  Undo();
  ~Undo() override;

  // Frees the mark table, reads through the base layers and sizes the table for the
  // map read; the result is the base's.
  bool Read(CharString& errorText) override;

  // The mark table for the grid's size, cleared.
  void AllocateMarks();
  void FreeMarks();
  // Every mark zeroed, the outside flag cleared and every snapshot freed.
  void ResetAll();
  // Forgets what could be taken back: the saved hexes' marks, the snapshots and, when
  // marks were made outside them, every mark.
  void ClearUndo();
  void ClearMark(int x, int y);

  // Saves the hex's stack and objective once; a second save of a hex keeps the first,
  // so taking back restores the state before the first change.
  void SaveHex(int x, int y);
  // Saves both hexes of a one-hex move and marks the direction the units left in.
  void RecordMove(int fromX, int fromY, int toX, int toY);
  // Marks the direction without saving anything.
  void MarkMove(int fromX, int fromY, int toX, int toY);
  // Exchanges every saved hex, and the exited units, with their saved state.
  void RestoreAll();
  // The saved hexes in the order saved, then, when marks were made outside them, every
  // marked hex column by column. A hex may appear twice.
  void CollectMarkedHexes(LinkedList<HexCoor>& hexes) const;

  // 0 no mark; 1 to 6 the direction index the units left in, plus 1; 7 not adjacent.
  // Hexes outside the map have no mark and take none.
  int MoveMark(int x, int y) const;
  const LinkedList<UndoSnapshot>& SavedHexes() const { return savedHexes_; }

private:
  void SetMark(int fromX, int fromY, int toX, int toY);
  bool IsSaved(int x, int y) const;
  // Exchanges the hex's stack and objective with the snapshot's, which then holds the undone state.
  void RestoreHex(UndoSnapshot& saved);

  LinkedList<UndoSnapshot> savedHexes_;
  HexTable<std::uint8_t> moveMarks_;
  bool marksOutsideList_ = false;
  // The exited units as they stood at the first save: units that leave the map through
  // a saved hex come back to it on undo and must not stay counted as exited too.
  LinkedList<MapUnit> exitedAtSave_;
};
