// The dialogs the unit commands open. Until the fire target and artillery dialogs are
// built they close without a choice, and the artillery dialog lists no guns.
#include "kvb/kvb/UnitsMenu.h"
#include "kvb/kvb/UnitsMenuFrame.h"
#include "kvb/kvb/dialogs/FlankDialog.h"
#include "kvb/kvb/dialogs/MiningDialog.h"
#include "kvb/kvb/dialogs/SelectionDialog.h"
#include "kvb/src/Ai/Control.h"

std::optional<HexDirection> UnitsMenuFrame::ChooseFlankDirection(HexDirection facing) {
  FlankDialog dialog("FlankDialog", &frame_, facing);
  if (dialog.ShowModal() == wxID_CANCEL) return std::nullopt;
  return dialog.Direction();
}

std::optional<HexDirection> UnitsMenuFrame::ChooseDirection(const DirectionSet& allowed, const CharString& title) {
  MiningDialog dialog("MiningDialog", &frame_, allowed, title);
  if (dialog.ShowModal() != wxID_OK || !dialog.Direction().IsValid()) return std::nullopt;
  return dialog.Direction();
}

std::optional<std::vector<int>> UnitsMenuFrame::ChooseUnits(int x, int y, const std::vector<int>& preselected) {
  SelectionDialog dialog("SelectionDialog", &frame_, frame_.Game());
  dialog.SetHex(preselected, HexCoor(x, y));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Selection();
}

std::optional<int> UnitsMenuFrame::ChooseFireTarget(std::span<const int> /*positions*/, int /*x*/, int /*y*/,
                                                    int /*targetX*/, int /*targetY*/) {
  return std::nullopt;
}

bool UnitsMenuFrame::RefreshArtillery() { return false; }

void UnitsMenuFrame::RemoveSelectedArtillery() {}

void UnitsMenuFrame::HideArtillery() {}
