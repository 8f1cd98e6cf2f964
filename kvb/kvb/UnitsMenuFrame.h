/*
 * Declares the link between the unit commands and the main frame. The commands hold it as a
 * CommandFrame and so depend on neither UnitsMenu nor its dialogs, while UnitsMenu owns the object
 * and creates it ahead of them. AskYesNoCancel is the one request that is not part of that
 * interface: UnitsMenu calls it directly from the question callback it gives the game. The
 * overrides fall into groups for queries, control, panel, map, messages, network posts and
 * dialogs.
 */
#pragma once

#include "common/addons/QuestionAnswer.h"
#include "kvb/kvb/commands/CommandFrame.h"

// A forward declaration is enough because the class holds just a reference; the full type is
// needed in the source files.
class UnitsMenu;

// The command frame of the running program: every request goes to the main frame's
// windows, layers and dialogs. The dialogs the commands open are in UnitsMenuDialogs.cpp.
class UnitsMenuFrame : public CommandFrame {
public:
  // Keeps the reference without taking ownership, and is explicit so that a UnitsMenu never turns
  // into a command frame unasked.
  explicit UnitsMenuFrame(UnitsMenu& frame);

  // The player's answer to a Yes, No or Cancel question the rules put.
  QuestionAnswer AskYesNoCancel(const CharString& title, const CharString& text);

  // The const queries below read the live state of the view, panel or keyboard, so two calls
  // within one command can differ if the command changed something in between.
  HexCoor CurrentHex() const override;
  HexCoor TargetHex() const override;
  LinkedList<HexCoor> DragPath() const override;
  // Rows count from 0, whereas the view's selected units count from 1; SelectUnitsAtHex makes the
  // conversion.
  std::vector<int> SelectedRows() const override;
  Highlight HighlightShown() const override;
  bool IsAltDown() const override;
  bool IsShiftDown() const override;
  bool VerboseReports() const override;

  // Not const, unlike IsSpecialMode, so it cannot be called through a const command frame.
  bool HasLocalControl() override;
  bool IsCommandingUnits(std::span<const int> positions, int x, int y) override;
  bool IsSpecialMode() const override;
  void SetModified(bool modified) override;

  void PanelRedraw() override;
  void PanelSetHex(int x, int y) override;
  void PanelSetHexSelect(int x, int y, const std::vector<int>& rows) override;
  void PanelDeselectAll() override;
  void PanelSelectUnit(int row) override;
  // Paints before it returns, whereas PanelRedraw leaves the work to the panel's own Redraw.
  void PanelRepaintNow() override;

  void SetCurrentHex(int x, int y) override;
  void SetCurrentHexSelect(int x, int y, const std::vector<int>& rows) override;
  // Changes the selection held by the view and leaves the panel alone; the coordinates play no
  // part in the result.
  void SelectUnitsAtHex(int x, int y, const std::vector<int>& rows) override;
  void SyncSelection() override;
  void ClearSightMark() override;
  void RedrawChanges() override;
  void RedrawHex(int x, int y) override;
  void RedrawHexes(const LinkedList<HexCoor>& hexes) override;
  void RedrawFogAround(int x, int y, bool withArea) override;
  void RedrawCurrentHex() override;
  void RedrawView() override;
  void RepaintNow() override;
  void ClearFireMarks(int x, int y, int targetX, int targetY) override;
  void ShowHexText(const CharString& text, int x, int y) override;
  void SetMouseMode(bool moveMode) override;
  void CancelMelee() override;
  void RedrawHexAndNeighbours(int x, int y) override;
  void RefreshCurrentHex() override;
  void RedrawAfterMove(int x, int y) override;
  void ShowMeleeMark(bool shown) override;
  void ShowMeleeEffect(int x, int y) override;
  // Handled by the frame's UnitMoves object and not by the frame itself.
  bool MoveToHex(int x, int y) override;

  void StatusError(const CharString& text) override;
  void ShowMessage(const CharString& text, const CharString& caption) override;
  bool AskYesNo(const CharString& text, const CharString& caption) override;
  bool AskOkCancel(const CharString& text, const CharString& caption) override;
  void PlaySelectionMoveSound(int x, int y, std::span<const int> positions) override;
  void PlayHexMovementSound(int x, int y) override;
  void ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) override;

  void PostUnitOrder(int x, int y) override;
  void PostHexUnits(int x, int y) override;
  void PostHexUnitsWithSpotting(int x, int y) override;
  void PostMove(int fromX, int fromY, int toX, int toY) override;
  void PostFire(int position, int x, int y, int targetX, int targetY) override;
  void PostReport(const CharString& report, int x, int y) override;
  void PostRemovedUnitsAndTotals() override;
  void PostHexControl(int x, int y) override;
  void PostMelee(int x, int y) override;

  bool CheckTripFire(HexCoor firer, HexCoor target, bool reselect) override;

  // The four choosers below block until their dialog closes, and nullopt means the player made no
  // choice. Callers must test for it before they use the value.
  std::optional<HexDirection> ChooseFlankDirection(HexDirection facing) override;
  std::optional<HexDirection> ChooseDirection(const DirectionSet& allowed, const CharString& title) override;
  std::optional<std::vector<int>> ChooseUnits(int x, int y, const std::vector<int>& preselected) override;
  std::optional<int> ChooseFireTarget(std::span<const int> positions, int x, int y, int targetX,
                                      int targetY) override;
  void ShowReportDialog(const CharString& text, const CharString& title) override;
  // The three artillery requests are harmless without the modeless dialog: this one then gives
  // false and the other two do nothing.
  bool RefreshArtillery() override;
  void RemoveSelectedArtillery() override;
  void HideArtillery() override;

private:
  // Refers to the owner of this object, which therefore outlives it.
  UnitsMenu& frame_;
};
