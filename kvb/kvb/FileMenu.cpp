#include "kvb/kvb/FileMenu.h"

#include <fstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "common/xmfc/XCData.h"
#include "kvb/src/Ai/Control.h"

namespace {

constexpr const char* kBattleFilter = "Battle Files (*.btl)|*.btl|";

bool IsNetworkMode(LaunchMode mode) { return mode == LaunchMode::NetworkHost || mode == LaunchMode::NetworkCaller; }

// A name from the command line: as given when that file exists, else in the folder.
std::string StartupPath(const CharString& folder, const CharString& name) {
  if (std::optional<std::string> found = LocateFile(name.c_str())) return *found;
  const GameFilePath inFolder = GameFile(folder.c_str(), name.c_str());
  return inFolder.ok() ? inFolder.path : std::string(name.c_str());
}

}  // namespace

FileMenu::FileMenu(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign,
                   int campaignSide)
    : DisplayMenu(campaign, campaignSide), startupName_(scenario), launchMode_(launchMode),
      openAsBattle_(openAsBattle) {}

bool FileMenu::RunStartup() {
  if (!DisplayMenu::RunStartup()) return false;
  Update();
  HideInfoDialogs();
  if (IsCampaign() && startupName_.Length() > 0) SetPathName(startupName_);
  OpenStartupFile();
  return true;
}

void FileMenu::OpenStartupFile() {
  if (startupName_.Length() == 0 || IsNetworkMode(launchMode_)) return;
  if (openAsBattle_) {
    ReadFile(StartupPath(savesFolder, startupName_).c_str());
  } else {
    OpenScenario(startupName_);
  }
}

bool FileMenu::OpenScenario(const CharString& name) {
  const std::string path = StartupPath(scenariosFolder, name);
  std::ifstream in(path);
  if (!in) {
    ShowMessage("Cannot open the scenario file " + path, "Scenario Error");
    return false;
  }
  CharString report;
  PhaseReportLists lists;
  StopCombatEffects();
  if (!Game().OpenScenario(in, report, lists)) {
    const std::string reason = Game().readErrorText.str();
    ShowMessage(reason.empty() ? "Error reading scenario file" : "Error reading scenario file: " + reason,
                "File Read Error");
    return false;
  }
  SetPathName(CharString());
  SetModified(false);
  return GameOpened();
}

void FileMenu::StopCombatEffects() {
  if (HasView()) View().Animations().Cancel();
}

void FileMenu::NewFile() {}

bool FileMenu::ReadData(std::istream& in, const CharString& /*pathName*/) {
  CharString errorText;
  StopCombatEffects();
  if (!Game().ReadBattle(in, errorText, true)) {
    if (errorText.Length() > 0) ShowMessage(errorText.c_str(), "Battle File Error");
    return false;
  }
  GameOpened();
  return true;
}

bool FileMenu::WriteData(std::ostream& out) { return Game().WriteBattle(out); }

void FileMenu::GetOpenData(XCData& data) {
  data.SetFilter(kBattleFilter);
  data.SetDefaultExtension("btl");
  data.SetFolder(savesFolder);
}

void FileMenu::GetSaveData(XCData& data) { GetOpenData(data); }
