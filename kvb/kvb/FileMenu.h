#pragma once

#include "common/addons/CharString.h"
#include "kvb/kvb/DisplayMenu.h"
#include "kvb/kvb/LaunchOptions.h"

// The layer of the File menu: the one open game as the frame's document, and the file
// the program was started with.
class FileMenu : public DisplayMenu {
public:
  FileMenu(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign, int campaignSide);

  bool RunStartup() override;
  // Opens a scenario as a new game; false, with the reason shown, when it does not open.
  bool OpenScenario(const CharString& name);

  const CharString& StartupName() const { return startupName_; }
  LaunchMode StartupMode() const { return launchMode_; }

protected:
  void NewFile() override;
  bool ReadData(std::istream& in, const CharString& pathName) override;
  bool WriteData(std::ostream& out) override;
  void GetOpenData(XCData& data) override;
  void GetSaveData(XCData& data) override;

private:
  void OpenStartupFile();
  // The combat effects still to play belong to the game about to be replaced.
  void StopCombatEffects();

  CharString startupName_;
  LaunchMode launchMode_;
  bool openAsBattle_;
};
