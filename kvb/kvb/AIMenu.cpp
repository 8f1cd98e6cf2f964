#include "kvb/kvb/AIMenu.h"

#include <wx/utils.h>

#include "common/xmfc/MessagePump.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/src/Ai/Control.h"

AIMenu::AIMenu(bool campaign, int campaignSide) : ModemMenu(campaign, campaignSide) {}

bool AIMenu::CheckTripFire(HexCoor firer, HexCoor target, bool reselect) {
  Control& game = Game();
  const bool pending = firer == HexCoor(-1, -1) ? game.CheckTripFire(target.x, target.y)
                                                 : game.SetupTripFire(firer.x, firer.y, target.x, target.y);
  if (!pending) return false;
  ResolveTripFires(reselect, false);
  return true;
}

// The computer opponent does not run yet, so the phasing side plays under manual control
// unless its control mode says otherwise.
void AIMenu::ResolveTripFires(bool reselect, bool scroll) {
  Control& game = Game();
  const bool manual = game.ControlMode(game.turnState.side) == 0;
  bool first = true;
  do {
    if (View().hexText.Length() != 0 && (manual || !first)) WaitReportInterval();
    ResolveOneTripFire(reselect, scroll);
    first = false;
  } while (game.CheckTripFire(game.targetHex.x, game.targetHex.y));
  if (!manual) WaitReportInterval();
}

void AIMenu::ResolveOneTripFire(bool reselect, bool scroll) {
  Control& game = Game();
  View().ShowHexText("", -1, -1, false);
  const HexCoor firer = game.firerHex;
  const HexCoor target = game.targetHex;
  const int position = game.firerPosition;
  if (scroll) {
    ScrollToHex(target.x, target.y, kCentreScroll);
    PostHexUnitsWithSpotting(target.x, target.y);
  }
  RedrawHex(firer.x, firer.y);
  ShowFireEffectAt(firer.x, firer.y, position, target.x, target.y);
  CharString extra;
  const CharString result = game.ResolveTripFire(extra);
  if (reselect) SetCurrentHexSelect(target.x, target.y, Panel().SelectedRows());
  ClearFireMarks(firer.x, firer.y, target.x, target.y);
  PostFire(position, firer.x, firer.y, target.x, target.y);
  ShowReport(result, "Fire Report", target.x, target.y);
  PostReport(game.onMapResults ? result : result + extra, target.x, target.y);
  RedrawChanges();
  PumpMessages();
}

void AIMenu::WaitReportInterval() {
  const WaitCursor wait;
  wxMilliSleep(static_cast<unsigned long>(CurrentReportSettings().Interval()));
}
