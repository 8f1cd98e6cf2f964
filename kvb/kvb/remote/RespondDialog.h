#pragma once

#include "common/xmfc/CSmartDialog.h"

struct SideVictoryLevel;

// "Bid Response Dialog": the current victory level beside the opponent's bid; "Accept" (OK)
// ends the battle at the bid, "Decline" (Cancel) leaves it.
class RespondDialog : public CSmartDialog {
public:
  RespondDialog(wxWindow* parent, const SideVictoryLevel& current, int bid);
};
