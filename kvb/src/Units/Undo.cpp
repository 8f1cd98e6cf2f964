/*
 * Keeps copies of hexes as they stood before the phase's moves, along with a direction mark for
 * hexes that units left. SaveHex copies the stack at the moment of the call, so RecordMove has to
 * run before the units change places. RestoreAll swaps copies and live state, and ClearUndo drops
 * what was collected.
 */
#include "kvb/src/Units/Undo.h"

#include <utility>

Undo::Undo() { AllocateMarks(); }

Undo::~Undo() {
  FreeMarks();
  savedHexes_.Clear();
}

bool Undo::Read(CharString& errorText) {
  // The table is freed and rebuilt around the base read, since the grid may change size; this
  // happens even when the read fails.
  FreeMarks();
  const bool read = Changes::Read(errorText);
  AllocateMarks();
  return read;
}

void Undo::AllocateMarks() {
  moveMarks_.Allocate(grid.Width(), grid.Height());
  ResetAll();
}

void Undo::FreeMarks() { moveMarks_.Free(); }

void Undo::ResetAll() {
  moveMarks_.Clear();
  marksOutsideList_ = false;
  savedHexes_.Clear();
  exitedAtSave_.Clear();
}

void Undo::ClearUndo() {
  for (const UndoSnapshot& saved : savedHexes_) ClearMark(saved.x, saved.y);
  savedHexes_.Clear();
  exitedAtSave_.Clear();
  // Marks made by MarkMove need not belong to a saved hex, so just a full reset is sure to reach
  // them.
  if (marksOutsideList_) ResetAll();
}

void Undo::ClearMark(int x, int y) {
  if (moveMarks_.Contains(x, y)) moveMarks_[x][y] = 0;
}

int Undo::MoveMark(int x, int y) const { return moveMarks_.Contains(x, y) ? moveMarks_[x][y] : 0; }

bool Undo::IsSaved(int x, int y) const {
  for (const UndoSnapshot& saved : savedHexes_) {
    if (saved.x == x && saved.y == y) return true;
  }
  return false;
}

void Undo::SaveHex(int x, int y) {
  if (!unitStacks.Contains(x, y) || IsSaved(x, y)) return;
  if (savedHexes_.IsEmpty()) exitedAtSave_ = exitedUnits;
  savedHexes_.Append(UndoSnapshot{x, y, unitStacks[x][y], objectives.At(x, y)});
}

void Undo::SetMark(int fromX, int fromY, int toX, int toY) {
  if (!moveMarks_.Contains(fromX, fromY)) return;
  moveMarks_[fromX][fromY] = static_cast<std::uint8_t>(DirectionIndex(HexDirection(fromX, fromY, toX, toY)) + 1);
}

void Undo::RecordMove(int fromX, int fromY, int toX, int toY) {
  SaveHex(fromX, fromY);
  SaveHex(toX, toY);
  SetMark(fromX, fromY, toX, toY);
}

void Undo::MarkMove(int fromX, int fromY, int toX, int toY) {
  SetMark(fromX, fromY, toX, toY);
  marksOutsideList_ = true;
}

void Undo::RestoreAll() {
  // Without a snapshot the kept list of exited units is empty, and the swap would wipe the live
  // one.
  if (savedHexes_.IsEmpty()) return;
  for (UndoSnapshot& saved : savedHexes_) RestoreHex(saved);
  // Because everything is swapped, a second call brings the undone state back.
  std::swap(exitedUnits, exitedAtSave_);
}

void Undo::RestoreHex(UndoSnapshot& saved) {
  std::swap(unitStacks[saved.x][saved.y], saved.units);
  std::swap(objectives[saved.x][saved.y], saved.objective);
}

void Undo::CollectMarkedHexes(LinkedList<HexCoor>& hexes) const {
  hexes.Clear();
  for (const UndoSnapshot& saved : savedHexes_) {
    hexes.Append(HexCoor(saved.x, saved.y));
  }
  if (!marksOutsideList_) return;
  for (int x = 0; x < moveMarks_.Width(); ++x) {
    for (int y = 0; y < moveMarks_.Height(); ++y) {
      if (moveMarks_[x][y] != 0) hexes.Append(HexCoor(x, y));
    }
  }
}
