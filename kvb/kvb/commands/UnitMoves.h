#pragma once

#include <vector>

#include "common/addons/CharString.h"
#include "kvb/kvb/commands/CommandFrame.h"

class Control;

// Moves of the selected units by map click and by keypad: one hex at a time, along the
// dragged or searched path, and as a column. Every step goes through the movement rules;
// after each the display, the sound, the other computer and the opportunity-fire test
// follow in a fixed order.
class UnitMoves {
public:
  // How long a path search from a click may take; 0: no limit.
  static constexpr int kPathTimeLimitMs = 250;

  UnitMoves(Control& game, CommandFrame& frame, int pathTimeLimitMs = kPathTimeLimitMs);

  // Path searches of clicks from now on; tests that drive the window give 0 so that a
  // busy machine cannot cut a search short.
  void SetPathTimeLimit(int milliseconds) { pathTimeLimitMs_ = milliseconds; }

  // Moves the selection of the current hex into the adjacent hex; Alt or Shift move the
  // stack as a column. True when the units moved.
  bool MoveToHex(int targetX, int targetY);
  // The move of a click on the target hex: along a path, as a column with Alt or Shift.
  void MoveByClick();
  void MoveAlongPath();
  // A column along a path; automatic moves the whole march column of the hex.
  void MoveColumnAlongPath(bool automatic);
  // One step of a column into the adjacent hex and the steps of the units that follow it.
  // True when the leading step was made.
  bool MoveColumnStep(int targetX, int targetY, bool automatic, bool continuing);
  // What a move captured and its side effects, in a box on the map at the hex.
  void ShowCaptures(const CharString& captures, const CharString& sideEffects, int x, int y);

  // The text ShowCaptures shows: the captures after "Captured: ", then the side effects.
  static CharString CaptureText(const CharString& captures, const CharString& sideEffects);

private:
  bool AcceptsSelection(const std::vector<int>& positions, HexCoor from);
  // The men in the hex; none off the map, as for (-1, -1).
  int MenIn(HexCoor hex) const;
  // A unit of a column entered the hex: when the men counted changed, enemies may fire.
  void CheckTripFireAfterStep(HexCoor to, int menBefore, int menAfter, bool automatic);
  void SelectFirstRowAtOpenGate(int x, int y);
  void ResetColumnMove();
  bool IsOpenGate(int x, int y) const;

  Control& game_;
  CommandFrame& frame_;
  int pathTimeLimitMs_;
};
