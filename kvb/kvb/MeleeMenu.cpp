#include "kvb/kvb/MeleeMenu.h"

namespace {

enum MeleeCommand : int {
  kCommandBeginMelee = 401,
  kCommandClearMelee = 402,
  kCommandAddToMelee = 403,
  kCommandResolveMelee = 404,
  kCommandShowMeleeOdds = 405,
};

}  // namespace

MeleeMenu::MeleeMenu(bool campaign, int campaignSide)
    : UnitsMenu(campaign, campaignSide),
      meleeCommands_(Game(), Commands()),
      meleeClick_(Game(), Commands(), meleeCommands_) {
  BindMeleeCommands();
}

void MeleeMenu::BindMeleeCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    const HexCoor current = View().CurrentHex();
    BeginMeleeAt(current.x, current.y);
  }, kCommandBeginMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.ClearMelee(); }, kCommandClearMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.AddToMelee(); }, kCommandAddToMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.ResolveMelee(); }, kCommandResolveMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowMeleeOdds(); }, kCommandShowMeleeOdds);
}
