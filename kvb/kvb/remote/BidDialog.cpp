/*
 * Lets the player choose a termination bid from a drop-down list. Entry 0 stands for no bid and
 * level n sits at entry n + 1; the constructor and Bid must agree on this shift.
 */
#include "kvb/kvb/remote/BidDialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/remote/BidLayout.h"
#include "kvb/src/remote/TerminationBid.h"
#include "kvb/src/remote/VictoryLevelText.h"

namespace {

constexpr float kBidPlacement = 0.5f;
constexpr const char* kNoBidText = "No Bid";

}  // namespace

BidDialog::BidDialog(wxWindow* parent, const SideVictoryLevel& current, int bid)
    : CSmartDialog("BidDialog", parent, kBidPlacement, kBidPlacement, kRememberPosition, "Termination Bid Dialog") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  bid_layout::AddRow(
      *this, *column, "Current Victory Level",
      bid_layout::LevelField(*this, bid_layout::kCurrentLevel, VictoryLevelText(current.side, current.level)));
  proposed_ = new wxChoice(this, bid_layout::kProposedLevel);
  proposed_->Append(kNoBidText);
  // The highest bid is itself a choice. The texts are made for the same side as the current level,
  // so the two fields can be compared.
  for (int level = 0; level <= TurnStateLine::kHighestBid; ++level) {
    proposed_->Append(FromAnsi(VictoryLevelText(current.side, level)));
  }
  // A bid of 3 selects entry 4; a value that is no bid selects entry 0, "No Bid".
  proposed_->SetSelection(IsBid(bid) ? bid + 1 : 0);
  bid_layout::AddRow(*this, *column, "Proposed Level", proposed_);
  bid_layout::AddButtons(*this, *column, "OK", "Cancel", "KV_D_Term");
  SetSizerAndFit(column);
}

int BidDialog::Bid() const {
  const int choice = proposed_->GetSelection();
  // Entry 4 gives level 3 back. Entry 0 and wxWidgets' -1 for no selection both give kNoBid.
  return choice >= 1 ? choice - 1 : TurnStateLine::kNoBid;
}
