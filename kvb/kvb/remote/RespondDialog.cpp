/*
 * Lays out the current level, the proposed level and the two answer buttons with the shared bid
 * layout helpers. The dialog stores nothing itself; the answer is the button that closes it.
 */
#include "kvb/kvb/remote/RespondDialog.h"

#include <wx/sizer.h>

#include "kvb/kvb/remote/BidLayout.h"
#include "kvb/src/remote/TerminationBid.h"
#include "kvb/src/remote/VictoryLevelText.h"

namespace {

constexpr float kRespondPlacement = 0.5f;

}  // namespace

RespondDialog::RespondDialog(wxWindow* parent, const SideVictoryLevel& current, int bid)
    : CSmartDialog("RespondDialog", parent, kRespondPlacement, kRespondPlacement, kRememberPosition,
                   "Bid Response Dialog") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  bid_layout::AddRow(
      *this, *column, "Current Victory Level",
      bid_layout::LevelField(*this, bid_layout::kCurrentLevel, VictoryLevelText(current.side, current.level)));
  // The bid is worded for the same side as the current level, so the two rows can be compared
  // directly.
  bid_layout::AddRow(*this, *column, "Proposed Level",
                     bid_layout::LevelField(*this, bid_layout::kProposedLevel, VictoryLevelText(current.side, bid)));
  bid_layout::AddButtons(*this, *column, "Accept", "Decline", "KV_D_Bid_Resp");
  SetSizerAndFit(column);
}
