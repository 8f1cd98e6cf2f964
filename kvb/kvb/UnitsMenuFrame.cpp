/*
 * Carries out the requests of the unit commands by passing them on to the main frame, its map
 * view, its panel and its move commands. It keeps no state but the reference to that frame, so
 * answers such as the current hex or the selected rows are fetched anew at the time of the call.
 * Most methods forward their arguments unchanged; the exceptions convert highlight kinds, turn
 * rows into positions, reorder question texts or force an immediate repaint. Questions go through
 * the current question chooser, with the main frame as the parent window.
 */
#include "kvb/kvb/UnitsMenuFrame.h"

#include <wx/utils.h>

#include "common/platform/MessageSink.h"
#include "common/xmfc/QuestionChooser.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/UnitsMenu.h"
#include "kvb/kvb/commands/UnitMoves.h"

// Runs while UnitsMenu is still initialising its members, before the moves, fire and orders exist.
// It may therefore store the reference but must not call through it to them.
UnitsMenuFrame::UnitsMenuFrame(UnitsMenu& frame) : frame_(frame) {}

// ---- What the commands act on ----

HexCoor UnitsMenuFrame::CurrentHex() const { return frame_.View().CurrentHex(); }
HexCoor UnitsMenuFrame::TargetHex() const { return frame_.View().TargetHex(); }
// The path comes from the state of the view's mouse handling, not from the view's own hexes.
LinkedList<HexCoor> UnitsMenuFrame::DragPath() const { return frame_.View().Mouse().State().DragPath(); }
std::vector<int> UnitsMenuFrame::SelectedRows() const { return frame_.Panel().SelectedRows(); }

// Translates the view's highlight kinds into the ones the commands know. A kind without a case
// here becomes Other, so a new kind that a command must tell apart needs its own case.
CommandFrame::Highlight UnitsMenuFrame::HighlightShown() const {
  switch (frame_.View().HexHighlights().Kind()) {
    case kHighlightNone: return Highlight::None;
    case kHighlightCommandRange: return Highlight::CommandRange;
    case kHighlightReachableHexes: return Highlight::ReachableHexes;
    case kHighlightFireRange: return Highlight::FireRange;
    default: return Highlight::Other;
  }
}

// Asks for the key's state at the moment of the call, not at the time of the click or key press
// that started the command. A command that needs a steady answer should ask once and keep it.
bool UnitsMenuFrame::IsAltDown() const { return wxGetKeyState(WXK_ALT); }
bool UnitsMenuFrame::IsShiftDown() const { return wxGetKeyState(WXK_SHIFT); }
// The leading colons pick the global flag; without them the name would mean this method itself.
bool UnitsMenuFrame::VerboseReports() const { return ::VerboseReports; }

// ---- Control of the game ----

bool UnitsMenuFrame::HasLocalControl() { return frame_.HasLocalControl(); }
bool UnitsMenuFrame::IsCommandingUnits(std::span<const int> positions, int x, int y) {
  return frame_.IsCommandingUnits(positions, x, y);
}
// True for every modem mode other than None.
bool UnitsMenuFrame::IsSpecialMode() const { return frame_.Mode() != ModemMode::None; }
void UnitsMenuFrame::SetModified(bool modified) { frame_.SetModified(modified); }

// ---- Panel ----

void UnitsMenuFrame::PanelRedraw() { frame_.Panel().Redraw(); }
void UnitsMenuFrame::PanelSetHex(int x, int y) { frame_.Panel().SetHex(x, y); }
void UnitsMenuFrame::PanelSetHexSelect(int x, int y, const std::vector<int>& rows) {
  frame_.Panel().SetHexSelect(x, y, rows);
}
void UnitsMenuFrame::PanelDeselectAll() { frame_.Panel().DeselectAll(); }
void UnitsMenuFrame::PanelSelectUnit(int row) { frame_.Panel().SelectUnit(row); }
// Refresh(false) marks the panel dirty without erasing its background, and Update paints it at
// once instead of waiting for the event loop. That makes the change visible even while a command
// is still running.
void UnitsMenuFrame::PanelRepaintNow() {
  frame_.Panel().Refresh(false);
  frame_.Panel().Update();
}

// ---- Current hex, selection and map view ----

void UnitsMenuFrame::SetCurrentHex(int x, int y) { frame_.SetCurrentHex(x, y); }
void UnitsMenuFrame::SetCurrentHexSelect(int x, int y, const std::vector<int>& rows) {
  frame_.SetCurrentHexSelect(x, y, rows);
}

// The view takes positions counted from 1, while the rows count from 0: rows 0 and 2 become
// positions 1 and 3. The work is done on a copy, so the caller's rows stay as they were. The hex
// coordinates are not used; the selection goes to the view as it is.
void UnitsMenuFrame::SelectUnitsAtHex(int /*x*/, int /*y*/, const std::vector<int>& rows) {
  std::vector<int> positions = rows;
  for (int& position : positions) ++position;
  frame_.View().SetSelectedUnits(positions);
}

void UnitsMenuFrame::SyncSelection() { frame_.SyncSelection(); }
void UnitsMenuFrame::ClearSightMark() { frame_.ClearSightMark(); }
void UnitsMenuFrame::RedrawChanges() { frame_.RedrawChanges(); }
// The hex alone: the panel keeps its selection.
void UnitsMenuFrame::RedrawHex(int x, int y) { frame_.View().RedrawHex(x, y); }
void UnitsMenuFrame::RedrawHexes(const LinkedList<HexCoor>& hexes) { frame_.View().RedrawHexes(hexes); }
void UnitsMenuFrame::RedrawFogAround(int x, int y, bool withArea) { frame_.RedrawFogAround(x, y, withArea); }
void UnitsMenuFrame::RedrawCurrentHex() { frame_.RedrawCurrentHex(); }
void UnitsMenuFrame::RedrawView() { frame_.View().RedrawView(); }
// The same immediate repaint as PanelRepaintNow, but for the main frame's window.
void UnitsMenuFrame::RepaintNow() {
  frame_.Refresh(false);
  frame_.Update();
}
void UnitsMenuFrame::ClearFireMarks(int x, int y, int targetX, int targetY) {
  frame_.ClearFireMarks(x, y, targetX, targetY);
}
void UnitsMenuFrame::ShowHexText(const CharString& text, int x, int y) {
  frame_.View().ShowHexText(text.c_str(), x, y, false);
}
void UnitsMenuFrame::SetMouseMode(bool moveMode) { frame_.SetMouseMode(moveMode); }
void UnitsMenuFrame::CancelMelee() { frame_.CancelMelee(); }
void UnitsMenuFrame::RedrawHexAndNeighbours(int x, int y) { frame_.View().RedrawHexAndNeighbours(x, y); }
void UnitsMenuFrame::RefreshCurrentHex() { frame_.RefreshCurrentHex(); }
void UnitsMenuFrame::RedrawAfterMove(int x, int y) { frame_.RedrawAfterMove(x, y); }
void UnitsMenuFrame::ShowMeleeMark(bool shown) { frame_.View().ShowMeleeMark(shown); }
void UnitsMenuFrame::ShowMeleeEffect(int x, int y) { frame_.ShowMeleeEffect(x, y); }
// Goes to the UnitMoves object, which was itself built with this command frame, so a command can
// reach the move logic without knowing that class. The call depends on the frame's construction
// having finished.
bool UnitsMenuFrame::MoveToHex(int x, int y) { return frame_.Moves().MoveToHex(x, y); }

// ---- Status line, messages and sounds ----

void UnitsMenuFrame::StatusError(const CharString& text) { frame_.StatusError(text); }
// The qualified call inside reaches the free function; an unqualified one would find this method
// again and recurse.
void UnitsMenuFrame::ShowMessage(const CharString& text, const CharString& caption) {
  ::ShowMessage(text.c_str(), caption.c_str());
}
bool UnitsMenuFrame::AskYesNo(const CharString& text, const CharString& caption) {
  // Every answer other than Yes comes back as false, so a caller cannot tell No from a closed
  // question. AskYesNoCancel keeps the full answer.
  return CurrentQuestionChooser().AskYesNo(&frame_, text.c_str(), caption.c_str()) == QuestionAnswer::Yes;
}
// The title comes first here, as the game's askQuestion callback passes it, but the chooser wants
// the text first. Both are CharStrings, so the compiler would not notice a swap.
QuestionAnswer UnitsMenuFrame::AskYesNoCancel(const CharString& title, const CharString& text) {
  return CurrentQuestionChooser().Ask(&frame_, text.c_str(), title.c_str());
}

bool UnitsMenuFrame::AskOkCancel(const CharString& text, const CharString& caption) {
  return CurrentQuestionChooser().AskOkCancel(&frame_, text.c_str(), caption.c_str());
}
// The positions are a view into the caller's storage, which must last until the call returns.
void UnitsMenuFrame::PlaySelectionMoveSound(int x, int y, std::span<const int> positions) {
  frame_.PlaySelectionMoveSound(x, y, positions);
}
void UnitsMenuFrame::PlayHexMovementSound(int x, int y) { frame_.PlayHexMovementSound(x, y); }
void UnitsMenuFrame::ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) {
  frame_.ShowFireEffectAt(firerX, firerY, position, targetX, targetY);
}

// ---- The other computer ----

void UnitsMenuFrame::PostUnitOrder(int x, int y) { frame_.PostUnitOrder(x, y); }
void UnitsMenuFrame::PostHexUnits(int x, int y) { frame_.PostHexUnits(x, y); }
void UnitsMenuFrame::PostHexUnitsWithSpotting(int x, int y) { frame_.PostHexUnitsWithSpotting(x, y); }
void UnitsMenuFrame::PostMove(int fromX, int fromY, int toX, int toY) { frame_.PostMove(fromX, fromY, toX, toY); }
void UnitsMenuFrame::PostFire(int position, int x, int y, int targetX, int targetY) {
  frame_.PostFire(position, x, y, targetX, targetY);
}
void UnitsMenuFrame::PostReport(const CharString& report, int x, int y) { frame_.PostReport(report, x, y); }
void UnitsMenuFrame::PostRemovedUnitsAndTotals() { frame_.PostRemovedUnitsAndTotals(); }
void UnitsMenuFrame::PostHexControl(int x, int y) { frame_.PostHexControl(x, y); }
void UnitsMenuFrame::PostMelee(int x, int y) { frame_.PostMelee(x, y); }

// The result is the frame's own verdict, passed back unchanged for the command to act on.
bool UnitsMenuFrame::CheckTripFire(HexCoor firer, HexCoor target, bool reselect) {
  return frame_.CheckTripFire(firer, target, reselect);
}

// The report window under the frame's report settings.
void UnitsMenuFrame::ShowReportDialog(const CharString& text, const CharString& title) {
  frame_.ShowReport(text, title, -1, -1);
}
