#pragma once

#include "kvb/kvb/ReinfMenu.h"

class CasualtyDialog;
class LocationDialog;
class ObjectiveDialog;
class SourceDialog;

// The layer of the Info menu: reports on the state of the battle, which the player opens
// at any time and which do not change the game.
class StatusMenu : public ReinfMenu {
public:
  StatusMenu(bool campaign, int campaignSide);

  void CreateChildDialogs() override;
  void DestroyChildDialogs() override;

  // The victory report, also shown at the end of the scenario.
  void OnVictory();

  ObjectiveDialog& Objectives() const { return *objectiveDialog_; }
  CasualtyDialog& Casualties() const { return *casualtyDialog_; }
  LocationDialog& Locations() const { return *locationDialog_; }
  SourceDialog& Sources() const { return *sourceDialog_; }

private:
  void BindInfoCommands();
  void OnStrength();
  void OnRemovedUnits();
  void OnLocations();
  void OnMusicName();
  void OnWeatherForecast();
  void ShowObjectiveHex();
  void ShowSourceHex();
  void ShowLocationHex();
  void ShowCasualty();

  ObjectiveDialog* objectiveDialog_ = nullptr;
  CasualtyDialog* casualtyDialog_ = nullptr;
  LocationDialog* locationDialog_ = nullptr;
  SourceDialog* sourceDialog_ = nullptr;
};
