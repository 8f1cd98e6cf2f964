/*
 * Carries the current selection from hex to hex, as a plain move or as a column. A plain step
 * (MoveToHex) or column step (MoveColumnStep) asks Control to make the move, then brings
 * selection, fog, the other computer and the capture box up to date before it tests for trip fire.
 * The path methods take the dragged path or search for one and feed its hexes to these step
 * methods one by one. A step starts from the frame's current hex, so it must leave its target
 * current or the next step would set out from the wrong place.
 */
#include "kvb/kvb/commands/UnitMoves.h"

#include <algorithm>

#include "kvb/kvb/commands/Selection.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"

namespace {

constexpr const char* kMoveUnitsRemote = "Cannot move units while under Remote Control";
constexpr const char* kNoDirectPath = "There is no direct path to specified hex";

}  // namespace

UnitMoves::UnitMoves(Control& game, CommandFrame& frame, int pathTimeLimitMs)
    : game_(game), frame_(frame), pathTimeLimitMs_(pathTimeLimitMs) {}

bool UnitMoves::MoveToHex(int targetX, int targetY) {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError(kMoveUnitsRemote);
    return false;
  }
  // Alt is tested before Shift, so with both held the stack moves as an automatic column.
  if (frame_.IsAltDown()) return MoveColumnStep(targetX, targetY, true, false);
  if (frame_.IsShiftDown()) return MoveColumnStep(targetX, targetY, false, false);
  const HexCoor from = frame_.CurrentHex();
  std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, from.x, from.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return false;
  }
  // The men are counted before the rules run, because afterwards the units have already left the
  // hex.
  const int menBefore = MenIn(from);
  bool moved = false;
  int count = static_cast<int>(positions.size());
  CharString captures;
  CharString sideEffects;
  const CharString refusal =
      game_.TryMove(moved, from.x, from.y, targetX, targetY, positions.data(), count, captures, sideEffects);
  // count goes in as the number selected and comes back as the number the rules kept, so the list
  // is cut to match. A negative count would turn into a huge size in the cast and is raised to 0
  // first.
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
  frame_.SetModified(true);
  if (!moved) {
    // The units that stayed are selected again in their hex.
    frame_.SetCurrentHexSelect(from.x, from.y, RowsOfPositions(positions));
    frame_.RedrawFogAround(from.x, from.y, false);
    if (refusal.Length() != 0) frame_.StatusError(refusal);
    return false;
  }
  frame_.PlaySelectionMoveSound(targetX, targetY, positions);
  // Makes the target the current hex. MoveAlongPath relies on this, since its next call reads the
  // starting hex from the frame.
  frame_.SetCurrentHexSelect(targetX, targetY, RowsOfPositions(positions));
  frame_.RedrawFogAround(from.x, from.y, false);
  frame_.RedrawFogAround(targetX, targetY, true);
  frame_.PostMove(from.x, from.y, targetX, targetY);
  ShowCaptures(captures, sideEffects, targetX, targetY);
  SelectFirstRowAtOpenGate(targetX, targetY);
  // Trip fire is tested when the men in the starting hex have changed. A move that leaves the
  // count as it was, say 400 before and 400 after, draws no test.
  if (MenIn(from) != menBefore) {
    frame_.CheckTripFire(kNoHex, HexCoor(targetX, targetY), true);
  }
  return true;
}

void UnitMoves::MoveByClick() {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError(kMoveUnitsRemote);
    return;
  }
  if (frame_.IsAltDown()) {
    MoveColumnAlongPath(true);
  } else if (frame_.IsShiftDown()) {
    MoveColumnAlongPath(false);
  } else {
    MoveAlongPath();
  }
}

void UnitMoves::MoveAlongPath() {
  frame_.ClearSightMark();
  frame_.RedrawChanges();
  const HexCoor from = frame_.CurrentHex();
  const HexCoor to = frame_.TargetHex();
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!AcceptsSelection(positions, from)) return;
  // An adjacent target needs no path. The single step is taken directly, even when a path was
  // dragged.
  if (HexDistance(from.x, from.y, to.x, to.y) == 1) {
    MoveToHex(to.x, to.y);
    return;
  }
  const int count = static_cast<int>(positions.size());
  const bool charging = game_.AllSelectedCharging(from.x, from.y, positions);
  LinkedList<HexCoor> path = frame_.DragPath();
  if (path.IsEmpty()) {
    // Charging units and ships share the charge path search, which gets no time limit here. Other
    // units use the ordinary search, which is handed pathTimeLimitMs_.
    const int steps = charging || game_.AnySelectedShip(from.x, from.y, positions)
                          ? game_.FindChargePath(from.x, from.y, to.x, to.y, positions.data(), count, path)
                          : game_.FindMovePath(from.x, from.y, to.x, to.y, positions.data(), count, path, true,
                                               pathTimeLimitMs_);
    if (steps <= 0) {
      frame_.StatusError(charging ? "There is no valid charge path to specified hex" : kNoDirectPath);
      return;
    }
  }
  for (const HexCoor& hex : path) {
    // A path may contain the starting hex, which is not a step and is passed over.
    if (hex == from) continue;
    // The first refused step ends the move. The units stay where the last successful step left
    // them, and MoveToHex has already dealt with any refusal text.
    if (!MoveToHex(hex.x, hex.y)) break;
  }
}

void UnitMoves::MoveColumnAlongPath(bool automatic) {
  frame_.ClearSightMark();
  frame_.RedrawChanges();
  const HexCoor from = frame_.CurrentHex();
  const HexCoor to = frame_.TargetHex();
  if (!game_.HasUnits(from.x, from.y)) {
    frame_.StatusError("Hex is empty or contains unknown units");
    return;
  }
  // A manual column going to the next hex skips the selection test and the path search, because
  // MoveColumnStep tests the owner itself. The step is passed as continuing.
  if (!automatic && HexDistance(from.x, from.y, to.x, to.y) == 1) {
    MoveColumnStep(to.x, to.y, false, true);
    ResetColumnMove();
    return;
  }
  std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  // With nothing selected, an automatic column lets the rules pick units of the hex. The buffer is
  // first made as large as the whole stack, then cut to the number picked. The list serves the
  // owner test and the path search below, while MoveColumnStep reads the panel's selection anew.
  if (automatic && positions.empty()) {
    positions.resize(static_cast<std::size_t>(game_.unitStacks.At(from.x, from.y).Count()));
    int count = 0;
    game_.SelectHexUnits(from.x, from.y, positions.data(), count, false);
    positions.resize(static_cast<std::size_t>(count));
  }
  if (!AcceptsSelection(positions, from)) return;
  LinkedList<HexCoor> path = frame_.DragPath();
  // The search runs only when no path was dragged, and a result of 0 or less means that no path
  // was found.
  if (path.IsEmpty() && game_.FindMovePath(from.x, from.y, to.x, to.y, positions.data(),
                                           static_cast<int>(positions.size()), path, automatic,
                                           pathTimeLimitMs_) <= 0) {
    frame_.StatusError(kNoDirectPath);
    ResetColumnMove();
    return;
  }
  // The first step starts the column and passes false; the later steps of the same path pass true.
  bool continuing = false;
  for (const HexCoor& hex : path) {
    if (hex == from) continue;
    if (!MoveColumnStep(hex.x, hex.y, automatic, continuing)) break;
    continuing = true;
  }
  ResetColumnMove();
}

// A move along a path needs units, and units of this computer's player.
bool UnitMoves::AcceptsSelection(const std::vector<int>& positions, HexCoor from) {
  if (positions.empty()) {
    frame_.StatusError("No units have been selected to move");
    return false;
  }
  if (!frame_.IsCommandingUnits(positions, from.x, from.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return false;
  }
  return true;
}

// Moves the leading units first and then asks the rules for one follower step after another. A
// refusal of the leading step returns false with nothing displayed as moved; once it is made the
// result is true, even if a follower is refused later.
bool UnitMoves::MoveColumnStep(int targetX, int targetY, bool automatic, bool continuing) {
  const HexCoor from = frame_.CurrentHex();
  const HexCoor target(targetX, targetY);
  std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, from.x, from.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return false;
  }
  const int menBefore = MenIn(from);
  CharString captures;
  CharString sideEffects;
  const CharString refusal =
      game_.TryMoveColumn(from.x, from.y, targetX, targetY, positions, automatic, continuing, captures, sideEffects);
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    return false;
  }
  // The list can be empty here, and then the sound is chosen by the hex instead of by the selected
  // units.
  if (positions.empty()) {
    frame_.PlayHexMovementSound(targetX, targetY);
  } else {
    frame_.PlaySelectionMoveSound(targetX, targetY, positions);
  }
  frame_.SetModified(true);
  std::vector<int> rows = RowsOfPositions(positions);
  // An automatic column selects its new hex before the followers come. A manual one waits until
  // the loop is over, because the followers can still change which rows its units stand in.
  if (automatic) frame_.SetCurrentHexSelect(targetX, targetY, rows);
  frame_.RedrawFogAround(from.x, from.y, false);
  frame_.RedrawFogAround(targetX, targetY, true);
  frame_.PostMove(from.x, from.y, targetX, targetY);
  ShowCaptures(captures, sideEffects, targetX, targetY);
  CheckTripFireAfterStep(target, menBefore, MenIn(from), automatic);

  // The units behind follow, one step at a time, until the rules say the column is done.
  int shift = 0;
  // lastFrom is the hex vacated by the previous step and lastTo the hex entered last. They start
  // with the leading step, so that the first follower is measured against the hex the leaders
  // left.
  HexCoor lastFrom = from;
  HexCoor lastTo = target;
  for (;;) {
    // The hex the last step left, counted before and after this step: a follower moving men
    // into it draws trip fire.
    const int menInFrom = MenIn(lastFrom);
    CharString stepCaptures;
    CharString stepSideEffects;
    const Column::ColumnStep step = game_.TryNextColumnStep(shift, stepCaptures, stepSideEffects);
    // A text from the rules ends the column at this point; the steps already made stand.
    if (step.text.Length() != 0) {
      frame_.StatusError(step.text);
      break;
    }
    if (step.moved) {
      // An automatic column sends the whole content of the entered hex, while a manual one sends
      // the single move and redraws both of its hexes and their fog.
      if (automatic) {
        frame_.RedrawHex(step.to.x, step.to.y);
        frame_.PostHexUnits(step.to.x, step.to.y);
      } else {
        frame_.RedrawHex(step.from.x, step.from.y);
        frame_.RedrawHex(step.to.x, step.to.y);
        frame_.RedrawFogAround(step.from.x, step.from.y, false);
        frame_.RedrawFogAround(step.to.x, step.to.y, true);
        frame_.PostMove(step.from.x, step.from.y, step.to.x, step.to.y);
      }
      ShowCaptures(stepCaptures, stepSideEffects, step.to.x, step.to.y);
      // The player's selection holds for the leading step; the units that follow into an
      // open gate leave only the first of the hex selected.
      SelectFirstRowAtOpenGate(step.to.x, step.to.y);
      CheckTripFireAfterStep(step.to, menInFrom, MenIn(lastFrom), automatic);
      lastTo = step.to;
    }
    // This advances even when the step moved nothing, so the next round counts the men in the hex
    // this step named.
    lastFrom = step.from;
    if (step.stop) break;
  }
  if (automatic) {
    frame_.RedrawHex(lastTo.x, lastTo.y);
    frame_.PostHexUnits(lastTo.x, lastTo.y);
  } else {
    // The units that followed out of the target hex moved the selection up the stack.
    for (int& row : rows) row -= shift;
    // With shift 1, selected rows 0, 2 and 3 become -1, 1 and 2. The -1 belongs to a unit that is
    // no longer in the hex and is dropped.
    std::erase_if(rows, [](int row) { return row < 0; });
    frame_.SetCurrentHexSelect(targetX, targetY, rows);
  }
  return true;
}

int UnitMoves::MenIn(HexCoor hex) const { return hex.x == -1 ? 0 : game_.HexStrengthInMen(hex.x, hex.y); }

// Equal counts mean that no men came or went, so the test is left out.
void UnitMoves::CheckTripFireAfterStep(HexCoor to, int menBefore, int menAfter, bool automatic) {
  if (menAfter != menBefore) frame_.CheckTripFire(kNoHex, to, automatic);
}

// In an open gate only the first unit stays selected.
void UnitMoves::SelectFirstRowAtOpenGate(int x, int y) {
  if (!IsOpenGate(x, y)) return;
  frame_.PanelDeselectAll();
  frame_.PanelSelectUnit(0);
}

bool UnitMoves::IsOpenGate(int x, int y) const { return game_.IsFortGate(x, y) && game_.IsGateDestroyed(x, y); }

// Clears the column state held in Control. MoveColumnAlongPath calls this after its last step or a
// failed search, not between the steps of a path.
void UnitMoves::ResetColumnMove() {
  game_.columnMoveFlag = false;
  game_.movingMarchItem = nullptr;
  game_.partnerFound = false;
}

void UnitMoves::ShowCaptures(const CharString& captures, const CharString& sideEffects, int x, int y) {
  // Callers need not check for captures themselves, since two empty texts show and send nothing.
  if (captures.Length() == 0 && sideEffects.Length() == 0) return;
  frame_.RedrawChanges();
  frame_.ShowHexText(CaptureText(captures, sideEffects), x, y);
  frame_.PostRemovedUnitsAndTotals();
}

CharString UnitMoves::CaptureText(const CharString& captures, const CharString& sideEffects) {
  // Side effects alone appear without the prefix. Captures "A" with side effects "B" give
  // "Captured: A; B".
  if (captures.Length() == 0) return sideEffects;
  CharString text = "Captured: " + captures;
  if (sideEffects.Length() != 0) text += "; " + sideEffects;
  return text;
}
