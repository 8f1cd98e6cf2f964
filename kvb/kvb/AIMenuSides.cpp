/*
 * Carries out the menu commands that set how each side is played, the game's advantage value and
 * the automatic defensive fire levels. A handler works on the shared game object, puts the reason
 * for a refusal in the status line, and marks the game modified only after a change has gone
 * through. The tick marks of the side modes are read back from the game, so no copy of the mode is
 * kept here.
 */
#include "kvb/kvb/AIMenu.h"

#include <optional>

#include <wx/event.h>

#include "kvb/kvb/ai/ADFDialog.h"
#include "kvb/kvb/ai/AdvantageDialog.h"
#include "kvb/kvb/ai/LeaderDialog.h"
#include "kvb/kvb/ai/SideModes.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"

void AIMenu::BindSideCommands() {
  // One handler serves the whole id range from kCmdSideAManual to kCmdSideBAutomaticWithFow, and
  // SideModeOfCommand splits the id into side, mode and fog of war. The update handler below
  // covers the same range.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { OnSideMode(event.GetId()); }, kCmdSideAManual,
      kCmdSideBAutomaticWithFow);
  Bind(wxEVT_UPDATE_UI, &AIMenu::OnUpdateSideMode, this, kCmdSideAManual, kCmdSideBAutomaticWithFow);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSetAdvantage(); }, kCmdSetAdvantage);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnAdjustAutoDefensiveFire(); }, kCmdAutoDefensiveFire);
}

void AIMenu::OnSideMode(int id) {
  const std::optional<SideModeCommand> command = SideModeOfCommand(id);
  if (!command) return;
  const SideModeChooser chooser{NoSpecialMode(), IsLocalSide(command->side), IsNetworkMode(),
                                IsCommanderOf(command->side)};
  if (const std::optional<const char*> refusal = SideModeRefusal(*command, chooser)) {
    StatusError(*refusal);
    return;
  }
  // A false result leaves before the game is marked modified or a computer side is started.
  if (!ApplySideMode(*command)) return;
  SetModified(true);
  View().RedrawView();
  RefreshCurrentHex();
  if (command->mode != kManualControl) StartAIIfComputerSide();
}

bool AIMenu::ApplySideMode(const SideModeCommand& command) {
  Control& game = Game();
  switch (command.mode) {
    case kManualControl: game.SetManual(command.side); return true;
    case kCommandControl: return PutUnderCommandControl(this, game, command.side);
    case kAutomaticControl: game.SetAutomatic(command.side, command.fogOfWar); return true;
  }
  return false;
}

void AIMenu::OnUpdateSideMode(wxUpdateUIEvent& event) {
  const std::optional<SideModeCommand> command = SideModeOfCommand(event.GetId());
  if (!command) return;
  const Control& game = Game();
  event.Check(IsSideModeChecked(*command, game.ControlMode(command->side), game.IsAutomaticWithFow(command->side)));
}

void AIMenu::OnSetAdvantage() {
  AdvantageDialog dialog(this, Game().advantage);
  if (dialog.ShowModal() != wxID_OK) return;
  // Checked only after OK, so in a special mode the dialog still opens but its value is not
  // stored.
  if (!NoSpecialMode()) {
    StatusError(kAdvantageRefusal);
    return;
  }
  Game().advantage = dialog.Value();
  SetModified(true);
}

void AIMenu::OnAdjustAutoDefensiveFire() {
  Control& game = Game();
  if (const std::optional<const char*> refusal = AutoDefensiveFireRefusal(game.ruleFlags, HasLocalControl())) {
    StatusError(*refusal);
    return;
  }
  const int side = game.turnState.side;
  // The flag picks the level: false is infantry, true is artillery. Both belong to the side whose
  // turn it is.
  ADFDialog dialog(this, game.AutoDefensiveFireLevel(side, false), game.AutoDefensiveFireLevel(side, true));
  if (dialog.ShowModal() != wxID_OK) return;
  game.SetAutoDefensiveFireLevel(side, false, dialog.Infantry());
  game.SetAutoDefensiveFireLevel(side, true, dialog.Artillery());
  SetModified(true);
}
