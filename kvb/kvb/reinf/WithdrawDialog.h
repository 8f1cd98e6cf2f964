/*
 * Ties the general item schedule dialog to the withdrawal rows and a layout of its own.
 */
#pragma once

#include "kvb/kvb/reinf/ItemScheduleDialog.h"
#include "kvb/src/Units/Forces.h"

// The scheduled withdrawals.
class WithdrawDialog : public ItemScheduleDialog {
public:
  // Only a reference to game is captured, and each fill reads it again, so game has to live as
  // long as the dialog.
  WithdrawDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
      : ItemScheduleDialog(parent, {"WithdrawDialog", "Withdrawal Dialog", "", "KV_D_WithDrawl", 0.75f, true},
                           [&game] { return WithdrawalRows(game); }, std::move(onSelect)) {}
};
