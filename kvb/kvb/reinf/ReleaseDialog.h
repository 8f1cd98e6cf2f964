/*
 * Ties the general item schedule dialog to the release rows and a layout of its own.
 */
#pragma once

#include "kvb/kvb/reinf/ItemScheduleDialog.h"
#include "kvb/src/Units/Forces.h"

// The scheduled releases of fixed organisations.
class ReleaseDialog : public ItemScheduleDialog {
public:
  // The row function keeps a reference to game and runs at each fill, so game must outlive the
  // dialog.
  ReleaseDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
      : ItemScheduleDialog(parent, {"ReleaseDialog", "Release Dialog", "", "KV_D_Release", 0.75f, true},
                           [&game] { return ReleaseRows(game); }, std::move(onSelect)) {}
};
