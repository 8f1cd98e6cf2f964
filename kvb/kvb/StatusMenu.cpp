/*
 * Connects the commands of the Info menu to their reports and lets some of those reports move the
 * map. The constructor binds the commands, while the dialogs that offer places are made later in
 * CreateChildDialogs, which must run before their commands are used. Choosing a place calls back
 * into this class, which reads the selection from the dialog and goes to that hex. The other
 * reports are built afresh from the game each time they are opened.
 */
#include "kvb/kvb/StatusMenu.h"

#include "common/platform/MessageSink.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/info/CasualtyDialog.h"
#include "kvb/kvb/info/LocationDialog.h"
#include "kvb/kvb/info/ObjectiveDialog.h"
#include "kvb/kvb/info/SourceDialog.h"
#include "kvb/kvb/info/StrengthDialog.h"
#include "kvb/kvb/info/StrengthLines.h"
#include "kvb/kvb/info/VictoryDialog.h"
#include "kvb/kvb/info/WeatherForecast.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/reinf/UnitListDialog.h"
#include "kvb/src/Ai/control/Control.h"

StatusMenu::StatusMenu(bool campaign, int campaignSide) : ReinfMenu(campaign, campaignSide) { BindInfoCommands(); }

// The Info commands work in every mode and phase.
void StatusMenu::BindInfoCommands() {
  const auto bind = [this](int id, void (StatusMenu::*command)()) {
    // The member pointer is captured by value because the handler runs long after this function
    // has returned.
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { (this->*command)(); }, id);
  };
  bind(kCmdStrength, &StatusMenu::OnStrength);
  bind(kCmdRemovedUnits, &StatusMenu::OnRemovedUnits);
  bind(kCmdVictory, &StatusMenu::OnVictory);
  bind(kCmdLocations, &StatusMenu::OnLocations);
  bind(kCmdMusicName, &StatusMenu::OnMusicName);
  bind(kCmdWeatherForecast, &StatusMenu::OnWeatherForecast);
  // The dialog pointer is still null when this is bound; the handler reads it through this object
  // only when the command arrives.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { objectiveDialog_->ShowModal(); }, kCmdObjectivesList);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { sourceDialog_->ShowModal(); }, kCmdSupplySourcesList);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { casualtyDialog_->ShowModal(); }, kCmdLeaderCasualties);
}

void StatusMenu::CreateChildDialogs() {
  // The base layer's dialogs are made first and, in DestroyChildDialogs, destroyed last.
  ReinfMenu::CreateChildDialogs();
  Control& game = Game();
  objectiveDialog_ = new ObjectiveDialog(this, game, MakeCallback(this, &StatusMenu::ShowObjectiveHex));
  casualtyDialog_ = new CasualtyDialog(this, game, MakeCallback(this, &StatusMenu::ShowCasualty));
  locationDialog_ = new LocationDialog(this, game, MakeCallback(this, &StatusMenu::ShowLocationHex));
  sourceDialog_ = new SourceDialog(this, game, MakeCallback(this, &StatusMenu::ShowSourceHex));
}

void StatusMenu::DestroyChildDialogs() {
  DestroyDialog(objectiveDialog_);
  DestroyDialog(casualtyDialog_);
  DestroyDialog(locationDialog_);
  DestroyDialog(sourceDialog_);
  ReinfMenu::DestroyChildDialogs();
}

void StatusMenu::OnStrength() {
  // The lines are computed at each opening, so they show the strength at that moment.
  StrengthDialog dialog(this, StrengthLines(Game()));
  dialog.ShowModal();
}

void StatusMenu::OnRemovedUnits() {
  UnitListDialog dialog("UnitListDialog", this, Game().exitedUnits);
  dialog.ShowModal();
}

void StatusMenu::OnVictory() {
  VictoryDialog dialog(this, MakeVictoryReport(Game()));
  dialog.ShowModal();
}

// The labels show while the list is open; afterwards the "Map Labels" setting rules again.
void StatusMenu::OnLocations() {
  View().SetLabels(true);
  locationDialog_->ShowModal();
  // ShowModal returns only once the list is closed, so the option is read afterwards and a change
  // made meanwhile counts.
  View().SetLabels(OptionValue("labels") != 0);
}

// Shows the track that was last chosen at random; the name is empty before the first choice and
// after StopMusic.
void StatusMenu::OnMusicName() { ShowMessage(MusicNameText(Sounds().LastMusicTrack()), "Background Music"); }

void StatusMenu::OnWeatherForecast() { ShowMessage(WeatherForecastText(Game()), "Weather Forecast"); }

void StatusMenu::ShowObjectiveHex() { GoToPlace(objectiveDialog_->SelectedHex()); }
void StatusMenu::ShowSourceHex() { GoToPlace(sourceDialog_->SelectedHex()); }
void StatusMenu::ShowLocationHex() { GoToPlace(locationDialog_->SelectedHex()); }

// The kind of casualty is named in the map's text box at the hex.
void StatusMenu::ShowCasualty() {
  // Read once, so that the map's move and the text box use the same hex.
  const HexCoor hex = casualtyDialog_->SelectedHex();
  GoToPlace(hex);
  View().ShowHexText(CasualtyKindText(casualtyDialog_->SelectedKind()), hex.x, hex.y, false);
}
