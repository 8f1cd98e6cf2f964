/*
 * Binds the Melee menu's command ids to the melee operations, which meleeCommands_ carries out.
 */
#include "kvb/kvb/MeleeMenu.h"
#include "kvb/kvb/menus/CommandIds.h"

// The click handler is given meleeCommands_, which must therefore stay declared before it in the
// class.
MeleeMenu::MeleeMenu(bool campaign, int campaignSide)
    : UnitsMenu(campaign, campaignSide),
      meleeCommands_(Game(), Commands()),
      meleeClick_(Game(), Commands(), meleeCommands_) {
  BindMeleeCommands();
}

void MeleeMenu::BindMeleeCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    // The current hex is read when the command runs, not when it is bound.
    const HexCoor current = View().CurrentHex();
    BeginMeleeAt(current.x, current.y);
  }, kCmdBeginMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.ClearMelee(); }, kCmdClearMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.AddToMelee(); }, kCmdAddToMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { meleeCommands_.ResolveMelee(); }, kCmdResolveMelee);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowMeleeOdds(); }, kCmdShowMeleeOdds);
}
