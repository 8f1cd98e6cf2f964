#pragma once

#include <optional>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/kvb/DisplayMenu.h"
#include "kvb/kvb/LaunchOptions.h"
#include "kvb/kvb/files/FileRefusals.h"
#include "kvb/kvb/files/SideChoices.h"

// The layer of the File menu: the one open game as the frame's document (New, Open, Save,
// Save As), the scenario opened with the choice of who plays each side, the file the
// program was started with or the player chose in the file selection dialog, and map
// snapshots.
class FileMenu : public DisplayMenu {
public:
  FileMenu(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign, int campaignSide);

  bool RunStartup() override;
  bool CanClose() override;
  void OnFileSave() override;
  void OnFileSaveAs() override;
  // The phase ends, then the turn is handed over when it has passed to the other player.
  bool EndPhase(bool decidedHere) override;
  // In e-mail play a game opened after the turn has passed hands it over.
  bool GameOpened() override;

  // Opens a scenario as a new game. False when it did not open: a missing file silently,
  // one that cannot be opened or read with its message; the game open before stays.
  bool OpenScenario(const CharString& name);
  // Reads a saved battle named at start-up or handed over; a missing file is skipped.
  void ReadBattle(const CharString& name);
  // Saves the battle to its own file (asking for a name when it has none); true only
  // when it was written. A refusal goes to the status line, a failed write to a box.
  bool SaveBattleNow();
  // Shows the file selection dialog; on OK its choice becomes the start-up file and mode.
  bool SelectFile();

  const CharString& StartupName() const { return startupName_; }
  LaunchMode StartupMode() const { return launchMode_; }
  bool OpensAsBattle() const { return openAsBattle_; }

protected:
  void NewFile() override;
  DocumentRead ReadData(std::istream& in, const CharString& pathName) override;
  bool WriteData(std::ostream& out) override;
  void GetOpenData(XCData& data) override;
  void GetSaveData(XCData& data) override;
  bool SaveTurnFile() override;

private:
  void BindFileCommands();
  // The command's refusal on the status line; true when refused.
  bool Refused(FileCommand command);
  FileCommandState CommandState() const;
  void OnNew();
  void OnOpen();
  void OnSelection();
  void OnSnapshot();
  void OnReplay();
  // File Save; in hot seat, when a hand-over's save did not happen, it hands the turn over.
  void OnSaveCommand();
  bool HotSeatHandOverDue();
  void HandOverHotSeat();
  void StartLaunchMode();
  void OpenStartupFile();
  void OpenStartupName();
  SideChoices ChooseSides();
  void ReportReadError(const std::string& text, const std::string& reason);
  void ReportBattleReadError(const CharString& pathName, const std::string& reason);
  // Reports the battle file's refusal: the read's answer once the player has been told.
  DocumentRead RefuseBattle(const CharString& pathName, const std::string& reason);
  // The battle read into the game, or why it was refused with the game unchanged.
  std::optional<std::string> ReadPlainBattle(std::istream& in);
  std::optional<std::string> ReadNetworkBattle(std::istream& in);
  bool WriteNetworkBattle(std::ostream& out);
  bool StartupKeyPending() const override { return keyPending_; }
  void GetStatusText(CharString& text) override;
  void EncryptionKeyReceived() override;

  CharString startupName_;
  LaunchMode launchMode_;
  bool openAsBattle_;
  // A network host opens its start-up file only once the caller's key has come.
  bool keyPending_ = false;
};
