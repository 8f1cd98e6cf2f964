#pragma once

#include "common/xmfc/CSmartDialog.h"

class wxChoice;
struct SideVictoryLevel;

// "Termination Bid Dialog": the current victory level and the level the player proposes to
// end the battle at, or "No Bid".
class BidDialog : public CSmartDialog {
public:
  // The choice starts at the bid (TurnStateLine::kNoBid for "No Bid").
  BidDialog(wxWindow* parent, const SideVictoryLevel& current, int bid);

  // The level chosen, TurnStateLine::kNoBid for "No Bid".
  int Bid() const;

private:
  wxChoice* proposed_ = nullptr;
};
