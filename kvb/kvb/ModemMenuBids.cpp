// The termination bids of e-mail play and campaign battles: a proposal to end the battle at a
// victory level, placed by one player and accepted or declined by the other.
#include <wx/event.h>

#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/files/GameFileNames.h"
#include "kvb/kvb/remote/BidDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/RespondDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/PbemTurnFlow.h"
#include "kvb/src/remote/TerminationBid.h"

SideVictoryLevel ModemMenu::CurrentVictoryLevel() const { return ::CurrentVictoryLevel(Game()); }
PbemBids& ModemMenu::TerminationBids() { return pbem_->Bids(); }

// In e-mail play the bid travels with the next turn file; a campaign battle's computer
// opponent accepts a real bid at once.
void ModemMenu::OnPlaceTerminationBid() {
  const bool pbem = Mode() == ModemMode::PlayByEmail;
  if (!pbem && !IsCampaign()) {
    StatusError(modem_text::kBidOnlyInPbem);
    return;
  }
  const SideVictoryLevel current = CurrentVictoryLevel();
  PbemBids& bids = TerminationBids();
  BidDialog dialog(this, current, bids.own);
  if (dialog.ShowModal() != wxID_OK) return;
  bids.own = dialog.Bid();
  if (!pbem && IsBid(bids.own)) {
    bids.opponent = bids.own;
    EndGameByBid(current.side);
  }
}

// The opponent's bid arrives with its turn file; until one has, there is none to answer. A
// declined bid is not passed back.
void ModemMenu::OnRespondToBid() {
  if (Mode() != ModemMode::PlayByEmail) {
    StatusError(modem_text::kRespondOnlyInPbem);
    return;
  }
  const int bid = TerminationBids().opponent;
  if (!IsBid(bid)) {
    StatusError(modem_text::kNoBidToRespondTo);
    return;
  }
  const SideVictoryLevel current = CurrentVictoryLevel();
  RespondDialog dialog(this, current, bid);
  if (dialog.ShowModal() == wxID_OK) EndGameByBid(current.side);
}

void ModemMenu::EndGameByBid(int side) {
  Control& game = Game();
  FinalVictoryLevel = SideALevelOfBid(side, TerminationBids().opponent);
  game.turnState.Assign(FinalTurnStateForBid(game.turnState, side));
  RefreshRemoteState();
  UpdateStatusText();
  SetFolder(kSavesFolder);
  OnFileSave();
  if (IsCampaign()) Close();
}
