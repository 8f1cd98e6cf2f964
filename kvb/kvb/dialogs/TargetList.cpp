/*
 * Fills the list in the order of the candidate rows, so that a row number of the list is also the
 * index with which UnitAt and IsGreyed ask choices_.
 */
#include "kvb/kvb/dialogs/TargetList.h"

TargetList::TargetList(wxWindow* parent, wxWindowID id, const Count& game, std::span<const int> firingPositions,
                       HexCoor firingHex, HexCoor targetHex)
    : IconList(parent, id), choices_(game, firingPositions, firingHex, targetHex) {}

void TargetList::FillTargets() {
  for (const TargetRow& row : choices_.Rows()) AddRow(row.text.str());
  if (RowCount() > 0) SetSelection(0);
}
