#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"

// The refusal of an order for units that another player of the side commands.
inline constexpr const char* kNotCommandingUnits = "Units are not under your command";

// What the unit and melee commands need of the main frame: the hexes and the selection
// they act on, the panel, the map view, the status line, sounds, the other computer, opportunity
// fire and the dialogs they open. The frame implements it by forwarding to its windows; the
// tests implement it by recording the calls. Rows are 0-based rows of the hex information
// panel's unit list; positions are 1-based stack positions of a hex (row + 1).
class CommandFrame {
public:
  // The hex highlight the map view shows.
  enum class Highlight { None, CommandRange, ReachableHexes, FireRange, Other };

  virtual ~CommandFrame() = default;

  // ---- What the commands act on ----

  // The map view's current hex: where the ordered units stand.
  virtual HexCoor CurrentHex() const = 0;
  // The hex of the last right click, or the hex a left drag ended on.
  virtual HexCoor TargetHex() const = 0;
  // The hexes of the path the player dragged; empty without one.
  virtual LinkedList<HexCoor> DragPath() const = 0;
  // The rows selected in the panel's unit list, at most 128.
  virtual std::vector<int> SelectedRows() const = 0;
  virtual Highlight HighlightShown() const = 0;
  // Either Alt key is held.
  virtual bool IsAltDown() const = 0;
  virtual bool IsShiftDown() const = 0;
  // Fire reports say in full that a fire was indirect.
  virtual bool VerboseReports() const = 0;

  // ---- Control of the game ----

  // This computer's player may give orders now.
  virtual bool HasLocalControl() = 0;
  // The units at these positions of the hex belong to this computer's player.
  virtual bool IsCommandingUnits(std::span<const int> positions, int x, int y) = 0;
  // A special mode of remote play (network, e-mail, recording, hot seat) is on.
  virtual bool IsSpecialMode() const = 0;
  virtual void SetModified(bool modified) = 0;

  // ---- Hex information panel ----

  virtual void PanelRedraw() = 0;
  virtual void PanelSetHex(int x, int y) = 0;
  virtual void PanelSetHexSelect(int x, int y, const std::vector<int>& rows) = 0;
  virtual void PanelDeselectAll() = 0;
  virtual void PanelSelectUnit(int row) = 0;
  // Paints the panel now rather than at the next idle time.
  virtual void PanelRepaintNow() = 0;

  // ---- Current hex, selection and map view ----

  virtual void SetCurrentHex(int x, int y) = 0;
  // Makes the hex current in the view and the panel with these rows selected, and
  // refreshes the hex highlight.
  virtual void SetCurrentHexSelect(int x, int y, const std::vector<int>& rows) = 0;
  // The map view's marks of the selected units in the hex.
  virtual void SelectUnitsAtHex(int x, int y, const std::vector<int>& rows) = 0;
  // What follows the panel's selection (unit marks, highlights) is brought up to date.
  virtual void SyncSelection() = 0;
  virtual void ClearSightMark() = 0;
  // Redraws the hexes the game marked as changed.
  virtual void RedrawChanges() = 0;
  virtual void RedrawHex(int x, int y) = 0;
  virtual void RedrawHexes(const LinkedList<HexCoor>& hexes) = 0;
  // The neighbours of the hex whose look depends on fog of war; with the area, every such
  // hex within six hexes.
  virtual void RedrawFogAround(int x, int y, bool withArea) = 0;
  virtual void RedrawCurrentHex() = 0;
  // The whole map view.
  virtual void RedrawView() = 0;
  // Repaints the frame now.
  virtual void RepaintNow() = 0;
  // Clears the game's fire marks, refreshes the panel, draws the fire line and redraws both hexes.
  virtual void ClearFireMarks(int x, int y, int targetX, int targetY) = 0;
  // A text in the map view's box at the hex.
  virtual void ShowHexText(const CharString& text, int x, int y) = 0;
  // Right clicks fire (false) or move (true) from now on; the previous mode is kept.
  virtual void SetMouseMode(bool moveMode) = 0;
  virtual void CancelMelee() = 0;
  virtual void RedrawHexAndNeighbours(int x, int y) = 0;
  // The panel and the status line follow the current hex again.
  virtual void RefreshCurrentHex() = 0;
  // Marks the battle modified, redraws the hex, its neighbours and the fog of war around it
  // and makes it current.
  virtual void RedrawAfterMove(int x, int y) = 0;
  // The mark of the melee being defined; drawn with the next redraw.
  virtual void ShowMeleeMark(bool shown) = 0;
  // The melee sound of the hex, and the melee in a 3D view.
  virtual void ShowMeleeEffect(int x, int y) = 0;
  // The unit commands' move of the selection into the adjacent hex; true when it moved.
  virtual bool MoveToHex(int x, int y) = 0;

  // ---- Status line, messages and sounds ----

  // A refusal in the status line, with the beep the player chose.
  virtual void StatusError(const CharString& text) = 0;
  // A message box with an OK button.
  virtual void ShowMessage(const CharString& text, const CharString& caption) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(const CharString& text, const CharString& caption) = 0;
  // A message with OK and Cancel; true for OK.
  virtual bool AskOkCancel(const CharString& text, const CharString& caption) = 0;
  virtual void PlaySelectionMoveSound(int x, int y, std::span<const int> positions) = 0;
  virtual void PlayHexMovementSound(int x, int y) = 0;
  // The firing unit's sound and animation.
  virtual void ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) = 0;

  // ---- The other computer ----

  virtual void PostUnitOrder(int x, int y) = 0;
  virtual void PostHexUnits(int x, int y) = 0;
  virtual void PostHexUnitsWithSpotting(int x, int y) = 0;
  virtual void PostMove(int fromX, int fromY, int toX, int toY) = 0;
  virtual void PostFire(int position, int x, int y, int targetX, int targetY) = 0;
  virtual void PostReport(const CharString& report, int x, int y) = 0;
  virtual void PostRemovedUnitsAndTotals() = 0;
  virtual void PostHexControl(int x, int y) = 0;
  // The resolved melee of the hex with its neighbours.
  virtual void PostMelee(int x, int y) = 0;

  // ---- Opportunity fire ----

  // Tests whether units that moved into the target, or fired from it, draw opportunity fire
  // (from the firer hex when one is given, else from any enemy), and shows it; true when a
  // fire took place.
  virtual bool CheckTripFire(HexCoor firer, HexCoor target, bool reselect) = 0;

  // ---- Dialogs; each answers nothing when closed without a choice ----

  // The flank an extended line forms toward, starting from the facing.
  virtual std::optional<HexDirection> ChooseFlankDirection(HexDirection facing) = 0;
  // One direction of the allowed set, in a dialog with the title.
  virtual std::optional<HexDirection> ChooseDirection(const DirectionSet& allowed, const CharString& title) = 0;
  // Units of the hex, starting from the preselected rows; the chosen rows.
  virtual std::optional<std::vector<int>> ChooseUnits(int x, int y, const std::vector<int>& preselected) = 0;
  // The unit of the target hex a direct fire aims at: its number among the hex's
  // non-leaders (1 for the first), as the fire resolution takes it.
  virtual std::optional<int> ChooseFireTarget(std::span<const int> positions, int x, int y, int targetX,
                                              int targetY) = 0;
  // The "Fire Report" and other results in a modal report window.
  virtual void ShowReportDialog(const CharString& text, const CharString& title) = 0;
  // The artillery dialog lists the guns able to fire now; false when it lists none.
  virtual bool RefreshArtillery() = 0;
  // The artillery dialog's selected gun has fired and leaves the list.
  virtual void RemoveSelectedArtillery() = 0;
  virtual void HideArtillery() = 0;
};
