// The dialogs the unit commands open.
#include "kvb/kvb/UnitsMenu.h"
#include "kvb/kvb/UnitsMenuFrame.h"
#include "kvb/kvb/dialogs/ArtDialog.h"
#include "kvb/kvb/dialogs/FlankDialog.h"
#include "kvb/kvb/dialogs/MiningDialog.h"
#include "kvb/kvb/dialogs/SelectionDialog.h"
#include "kvb/kvb/dialogs/TargetDialog.h"
#include "kvb/src/Ai/control/Control.h"

// Any result other than Cancel counts as an answer, whereas the other choosers in these dialogs
// insist on OK.
std::optional<HexDirection> UnitsMenuFrame::ChooseFlankDirection(HexDirection facing) {
  FlankDialog dialog("FlankDialog", &frame_, facing);
  if (dialog.ShowModal() == wxID_CANCEL) return std::nullopt;
  return dialog.Direction();
}

std::optional<HexDirection> UnitsMenuFrame::ChooseDirection(const DirectionSet& allowed, const CharString& title) {
  MiningDialog dialog("MiningDialog", &frame_, allowed, title);
  // OK with no valid direction picked is treated like a cancel, so a caller that gets a value can
  // rely on its direction being valid.
  if (dialog.ShowModal() != wxID_OK || !dialog.Direction().IsValid()) return std::nullopt;
  return dialog.Direction();
}

std::optional<std::vector<int>> UnitsMenuFrame::ChooseUnits(int x, int y, const std::vector<int>& preselected) {
  SelectionDialog dialog("SelectionDialog", &frame_, frame_.Game());
  // The hex and the preselected units must be set before the dialog is shown, since ShowModal
  // returns only when the player has finished.
  dialog.SetHex(preselected, HexCoor(x, y));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // After OK the selection is returned as it stands, so an empty list is a different answer from
  // the nullopt of a cancelled dialog.
  return dialog.Selection();
}

// The answer is the target's number among the hex's non-leaders, as the fire resolution
// counts them. Closed without OK, or OK without a row, calls the fire off.
std::optional<int> UnitsMenuFrame::ChooseFireTarget(std::span<const int> positions, int x, int y, int targetX,
                                                    int targetY) {
  TargetDialog dialog("TargetDialog", &frame_, frame_.Game(), positions, HexCoor(x, y), HexCoor(targetX, targetY));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.ChosenTargetNumber();
}

// Gives false when the dialog does not exist; the null test comes first and keeps Refresh from
// being called on it.
bool UnitsMenuFrame::RefreshArtillery() { return frame_.Artillery() && frame_.Artillery()->Refresh(); }

void UnitsMenuFrame::RemoveSelectedArtillery() {
  if (frame_.Artillery()) frame_.Artillery()->RemoveSelectedEntry();
}

// Does nothing without a dialog, so HideCommandWindows may call it before the child dialogs are
// made or after they are gone.
void UnitsMenuFrame::HideArtillery() {
  if (frame_.Artillery()) frame_.Artillery()->HideDialog();
}
