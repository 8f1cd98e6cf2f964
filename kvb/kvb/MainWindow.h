#pragma once

#include <string>

#include "kvb/kvb/FileMenu.h"

class ParameterDialog;
class VolumeDialog;

// The main window: the top of the chain of menu layers. It adds the Help menu, the About
// box, the keys that set the log level, and the map's click routing to the layers.
class MainWindow : public FileMenu {
public:
  MainWindow(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign, int campaignSide);

  bool OnCreate() override;
  void HideInfoDialogs() override;

  // The volume sliders, made hidden with the window and shown by Settings, Sound, "Volume".
  VolumeDialog& Volume() const { return *volume_; }

  // The About box's text for the running title's engine variant.
  static std::string AboutText(int engineVariant);

  // The "Parameter Data Dialog", hidden until the first request; owned by the window.
  ParameterDialog* ParameterData() const { return parameterDialog_; }

private:
  void BindHelpCommands();
  void InstallMapClicks();
  void OnCurrentHexChanged();
  void OnDoubleClick();
  void OnOrderClick();
  // A melee when the click means one, else a move.
  void MeleeOrMoveByClick();
  void OnShortOrderClick();
  void OnDrop();
  // The refusal when this computer does not control the game, or the computer opponent
  // plays its steps; true when refused.
  bool RefusesMapOrder();
  void ShowVolume();

  ParameterDialog* parameterDialog_ = nullptr;
  VolumeDialog* volume_ = nullptr;
};
