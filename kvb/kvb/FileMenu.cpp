#include "kvb/kvb/FileMenu.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/platform/MessageSink.h"
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/XCData.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/ai/LeaderDialog.h"
#include "kvb/kvb/files/FileSelDialog.h"
#include "kvb/kvb/files/GameFileDialog.h"
#include "kvb/kvb/files/GameFileNames.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/kvb/settings/RuleDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/NetworkBattleSection.h"
#include "kvb/src/remote/TurnGameState.h"

namespace {

constexpr const char* kReadErrorCaption = "File Read Error";

bool IsNetworkLaunch(LaunchMode mode) { return mode == LaunchMode::NetworkHost || mode == LaunchMode::NetworkCaller; }

LaunchMode LaunchOfMode(ModemMode mode) { return static_cast<LaunchMode>(static_cast<int>(mode)); }

// Opens a game file that is there for reading; when it does not open the player is told,
// with the file's name and the system's reason.
bool OpenGameFile(std::ifstream& in, const std::string& path, const std::string& text, const char* caption) {
  errno = 0;
  in.open(path);
  if (in.is_open()) return true;
  const std::string reason = errno != 0 ? " (" + std::generic_category().message(errno) + ")" : std::string();
  ShowMessage(text + ": " + path + reason, caption);
  return false;
}

// Names the player gave that lead to no file open nothing; the error log keeps them.
void LogMissingFile(const std::string& path) {
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileNotFound, FWN_HERE, "%s not found, nothing opened",
      path.c_str());
}

}  // namespace

FileMenu::FileMenu(const CharString& scenario, LaunchMode launchMode, bool openAsBattle, bool campaign,
                   int campaignSide)
    : DisplayMenu(campaign, campaignSide), startupName_(scenario), launchMode_(launchMode),
      openAsBattle_(openAsBattle) {
  SetFolder(CharString());
  if (campaign && startupName_.Length() > 0) startupName_ = CampaignBattleName(startupName_.str()).c_str();
  keyPending_ = launchMode == LaunchMode::NetworkHost;
  if (campaign && launchMode == LaunchMode::PlayByEmail) CampaignMailState = 1;
  BindFileCommands();
}

// New and Open come here before the document frame's own handlers, which they call once
// nothing refuses.
void FileMenu::BindFileCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNew(); }, kCommandFileNew);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOpen(); }, kCommandFileOpen);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSaveCommand(); }, kCommandFileSave);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSelection(); }, kCmdSelection);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSnapshot(); }, kCmdSnapshot);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnReplay(); }, kCmdReplay);
}

FileCommandState FileMenu::CommandState() const {
  FileCommandState state;
  state.campaign = IsCampaign();
  state.keyPending = keyPending_;
  state.mode = Mode();
  state.replaying = IsReplaying() || Game().replaying;
  state.localControl = Game().localControl;
  state.saveDisabled = IsPbemSaveDisabled();
  state.pbemAiTurn = IsPbemAITurn();
  state.aiActive = Game().aiRunning;
  return state;
}

bool FileMenu::Refused(FileCommand command) {
  const std::optional<std::string> refusal = FileCommandRefusal(command, CommandState());
  if (refusal) StatusError(refusal->c_str());
  return refusal.has_value();
}

void FileMenu::OnNew() {
  if (Refused(FileCommand::New)) return;
  SetFolder(kScenariosFolder);
  OnFileNew();
}

void FileMenu::OnOpen() {
  if (Refused(FileCommand::Open)) return;
  SetFolder(kSavesFolder);
  OnFileOpen();
}

void FileMenu::OnFileSave() {
  if (Refused(FileCommand::Save)) return;
  SetFolder(kSavesFolder);
  DisplayMenu::OnFileSave();
}

void FileMenu::OnFileSaveAs() {
  if (Refused(FileCommand::Save)) return;
  SetFolder(kSavesFolder);
  DisplayMenu::OnFileSaveAs();
}

bool FileMenu::SaveBattleNow() {
  if (Refused(FileCommand::Save)) return false;
  return SaveTurnFile();
}

// The document frame clears the modified mark only when the file has been written, so a
// save cancelled or failed leaves it set.
bool FileMenu::SaveTurnFile() {
  SetFolder(kSavesFolder);
  SetModified(true);
  if (PathName().IsBlank()) {
    DisplayMenu::OnFileSaveAs();
  } else {
    DisplayMenu::OnFileSave();
  }
  return !IsModified();
}

// A campaign battle is saved, without asking, whenever it is left; when that save does not
// happen the battle stays open, and the player is told why.
bool FileMenu::CanClose() {
  if (!IsCampaign()) return DisplayMenu::CanClose();
  if (SaveBattleNow()) return true;
  if (const std::optional<std::string> refusal = FileCommandRefusal(FileCommand::Save, CommandState())) {
    ShowMessage("The campaign battle was not saved: " + *refusal, "Campaign Battle");
  }
  return false;
}

void FileMenu::NewFile() {
  SetFolder(kScenariosFolder);
  const std::optional<CharString> path = ChooseGameFile(this, FileDialogMode::Open, ScenarioFileType());
  if (!path) return;
  HideInfoDialogs();
  OpenScenario(*path);
}

bool FileMenu::OpenScenario(const CharString& name) {
  const std::string path = ScenarioPath(name.str());
  const std::optional<std::string> found = LocateFile(path);
  if (!found) {
    LogMissingFile(path);
    return false;
  }
  std::ifstream in;
  if (!OpenGameFile(in, *found, "Unable to open scenario file", kReadErrorCaption)) return false;
  const SideChoices choices = ChooseSides();
  // The network host plays the side it chose. It changes sides while the old game is still
  // open: the players window shows that game's organisations until the new one is opened.
  const int previousSide = LocalSide();
  if (IsNetworkMode() && choices.localSide) SetLocalSide(*choices.localSide);
  CharString report;
  PhaseReportLists lists;
  ReleaseShownGame();
  WaitCursor wait;
  if (!Game().OpenScenario(in, report, lists, {choices.control[0], choices.control[1]}, choices.fogOfWar)) {
    wait.Restore();
    SetLocalSide(previousSide);
    GameReadBack();
    ReportReadError("Error reading scenario file", path + ", " + Game().readErrorText.str());
    return false;
  }
  wait.Restore();
  // The dialogs and messages below let the map paint: it paints the new game's season.
  View().TakeGameArt();
  Game().SetRuleFlags(choices.rules);
  Game().advantage = choices.advantage;
  // A side under command control keeps the leaders the player picks; cancelled, it keeps none.
  for (int side = 0; side < 2; ++side) {
    if (choices.control[side] == kCommandControl) PutUnderCommandControl(this, Game(), side);
  }
  if (Mode() == ModemMode::HotSeat) StartHotSeatGame();
  // The action log and the other player start from the new game.
  if (OwnsBattleFile()) {
    ResetPbemLog();
    SendOpenedScenario(lists);
  }
  // A new game is its scenario file as it stands: leaving it untouched loses nothing, so it
  // is not marked changed until something happens in it.
  SetModified(false);
  // The campaign battle's file exists from the start.
  if (IsCampaign()) SaveBattleNow();
  if (report.Length() > 0 && !Game().IsAutomaticWithFow(Game().turnState.side)) {
    ShowMessage(report.str(), "New Scenario Message");
  }
  ResetAISpeed();
  GameOpened();
  StartAIIfComputerSide();
  return true;
}

// Who plays each side of the new scenario; its rules become the rules of the next new game.
SideChoices FileMenu::ChooseSides() {
  const OptionalRules rules = RuleFlagsOption();
  const ModemMode mode = Mode();
  SideChoices choices;
  if (IsCampaign()) {
    CampaignDialog dialog(this, rules);
    dialog.ShowModal();
    choices = ChoicesOfCampaign(dialog.PlayerControl(), CampaignSide(), mode == ModemMode::PlayByEmail, dialog.Rules());
  } else if (mode == ModemMode::None || mode == ModemMode::Record) {
    ChooseDialog dialog(this, rules);
    dialog.ShowModal();
    choices = dialog.Choices();
    Update();
  } else if (mode == ModemMode::HotSeat) {
    RuleDialog dialog("RuleDialog", this, rules, false);
    const bool taken = dialog.ShowModal() == wxID_OK;
    choices = ChoicesOfHotSeat(taken ? dialog.Rules() : rules, Game().turnState.side);
  } else {
    NewModemDialog dialog(this, rules);
    dialog.ShowModal();
    choices = dialog.Choices();
    Update();
  }
  SetOption("rules", static_cast<std::int32_t>(choices.rules.Word()));
  return choices;
}

// The battle is opened here, so that a file that is there but does not open gets its own
// message, and the document frame reads it from that one opening.
void FileMenu::ReadBattle(const CharString& name) {
  const std::string path = StartupBattlePath(name.str());
  const std::optional<std::string> found = LocateFile(path);
  if (!found) {
    LogMissingFile(path);
    return;
  }
  std::ifstream in;
  if (!OpenGameFile(in, *found, "Unable to open battle file", "File Open Error")) return;
  ReadOpenedFile(path.c_str(), *in.rdbuf());
}

// Every refusal is told to the player here, once, and leaves the game as it was.
DocumentRead FileMenu::ReadData(std::istream& in, const CharString& pathName) {
  HideInfoDialogs();
  Update();
  WaitCursor wait;
  Game().readingFileName = pathName.str();
  // A turn file takes itself over (or offers its replay first) and says what it refuses; the
  // view lets go of the game only once the file is taken.
  if (IsPbemOrHotSeat()) {
    wait.Restore();
    std::string refusal;
    const DocumentRead read = ReadPbemSections(in, refusal);
    return read == DocumentRead::BadData ? RefuseBattle(pathName, refusal) : read;
  }
  ReleaseShownGame();
  const std::optional<std::string> refusal = IsNetworkMode() ? ReadNetworkBattle(in) : ReadPlainBattle(in);
  wait.Restore();
  if (refusal) return RefuseBattle(pathName, *refusal);
  // A recording or the other player goes on from the game read.
  if (OwnsBattleFile()) SendGameState();
  GameOpened();
  return DocumentRead::Read;
}

DocumentRead FileMenu::RefuseBattle(const CharString& pathName, const std::string& reason) {
  GameReadBack();
  ReportBattleReadError(pathName, reason);
  return DocumentRead::RefusedAndTold;
}

bool FileMenu::WriteData(std::ostream& out) {
  if (IsPbemOrHotSeat()) return WritePbemSections(out);
  const WaitCursor wait;
  return IsNetworkMode() ? WriteNetworkBattle(out) : Game().WriteBattle(out);
}

std::optional<std::string> FileMenu::ReadPlainBattle(std::istream& in) {
  CharString errorText;
  if (Game().ReadBattle(in, errorText, true)) return std::nullopt;
  return errorText.str();
}

// A network battle reads only with the key its caller sent. The side it was saved with
// becomes this computer's once the game has been read, so a refused file changes nothing.
std::optional<std::string> FileMenu::ReadNetworkBattle(std::istream& in) {
  std::string why;
  const std::optional<NetworkBattle> battle = DecipherNetworkBattle(in, Session().encryptionKey, why);
  if (!battle) return why;
  constexpr std::size_t kGameStateLine = 2;
  if (const std::optional<TurnFileProblem> problem = ReadGameStateAt(Game(), battle->gameState, kGameStateLine)) {
    return problem->Text();
  }
  if (battle->localSide != LocalSide()) SetLocalSide(battle->localSide);
  return std::nullopt;
}

bool FileMenu::WriteNetworkBattle(std::ostream& out) {
  std::ostringstream gameState;
  if (!Game().WriteBattle(gameState)) return false;
  const std::string bytes = EncipherNetworkBattle(LocalSide(), gameState.str(), Session().encryptionKey);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

// In hot seat the turn passes to the other player at this computer once this one has no
// control: the battle is saved as a turn file and read back, which announces the next
// player and offers the replay of the turn just played.
bool FileMenu::EndPhase(bool decidedHere) {
  if (!DisplayMenu::EndPhase(decidedHere)) return false;
  EndPbemLocalControl();
  if (HotSeatHandOverDue()) HandOverHotSeat();
  return true;
}

bool FileMenu::GameOpened() {
  OrderOfBattleReplaced();
  if (!DisplayMenu::GameOpened()) return false;
  EndPbemLocalControl();
  return true;
}

bool FileMenu::HotSeatHandOverDue() { return Mode() == ModemMode::HotSeat && !HasLocalControl() && !IsReplaying(); }

// Nobody has control until the turn file is saved: the player is told that the next File
// Save hands the turn over.
void FileMenu::HandOverHotSeat() {
  if (!SaveTurnFile()) {
    ShowMessage(modem_text::kHotSeatNotHandedOver, std::string(remote_text::kHotSeatCaption));
    return;
  }
  if (!CanClose()) return;
  ReadFile(PathName());
}

void FileMenu::OnSaveCommand() {
  if (HotSeatHandOverDue()) {
    HandOverHotSeat();
  } else {
    OnFileSave();
  }
}

void FileMenu::GetOpenData(XCData& data) { DescribeFileType(data, BattleFileType(Mode()), kOpenDialogFlags); }

void FileMenu::GetSaveData(XCData& data) { DescribeFileType(data, BattleFileType(Mode()), kSaveDialogFlags); }

bool FileMenu::RunStartup() {
  if (!DisplayMenu::RunStartup()) return false;
  Update();
  HideInfoDialogs();
  if (OptionValue("prompt") != 0 && launchMode_ == LaunchMode::None && startupName_.Length() == 0) SelectFile();
  StartLaunchMode();
  if (IsCampaign() && startupName_.Length() > 0) SetPathName(StartupBattlePath(startupName_.str()).c_str());
  OpenStartupFile();
  return true;
}

// The mode chosen on the command line or in the file selection starts as its Modes menu
// item starts it, before the start-up file opens in it.
void FileMenu::StartLaunchMode() {
  switch (launchMode_) {
    case LaunchMode::PlayByEmail: StartPbemLog(); break;
    case LaunchMode::HotSeat: StartHotSeat(); break;
    case LaunchMode::NetworkHost:
      OnDirectPlayHost();
      // The start-up file waits for the caller's key, which only a session brings.
      keyPending_ = Mode() == ModemMode::NetworkHost;
      UpdateStatusText();
      break;
    case LaunchMode::NetworkCaller: OnDirectPlayCaller(); break;
    case LaunchMode::None:
    case LaunchMode::Launcher: break;
  }
}

bool FileMenu::SelectFile() {
  FileSelDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return false;
  launchMode_ = LaunchOfMode(dialog.Mode());
  openAsBattle_ = !dialog.NewScenario();
  startupName_ = dialog.FileName().c_str();
  return true;
}

// The selection replaces the open game and its mode, so a changed game gets the save
// question first.
void FileMenu::OnSelection() {
  if (Refused(FileCommand::Selection)) return;
  if (!SelectFile()) return;
  HideInfoDialogs();
  // A recording stops without a question, but the game it leaves goes all the same.
  if (Mode() == ModemMode::Record && !CanClose()) return;
  if (!EndSpecialMode()) return;
  StartLaunchMode();
  SetPathName(CharString());
  OpenStartupFile();
}

// A network host's start-up file waits for the caller's key; a caller opens none, the
// host's game comes to it.
void FileMenu::OpenStartupFile() {
  if (IsNetworkLaunch(launchMode_)) return;
  OpenStartupName();
}

// The host's start-up file opens once the caller's key has come; without a name the player
// chooses the battle or scenario.
void FileMenu::EncryptionKeyReceived() {
  if (!keyPending_) {
    ModemMenu::EncryptionKeyReceived();
    return;
  }
  keyPending_ = false;
  if (!openAsBattle_ && startupName_.Length() == 0) {
    OnNew();
    return;
  }
  OpenStartupName();
}

// Until the key comes the host has no game to show, and the players must know why.
void FileMenu::GetStatusText(CharString& text) {
  if (keyPending_ && Mode() == ModemMode::NetworkHost) {
    text = modem_text::kWaitingForCallersKey;
    return;
  }
  DisplayMenu::GetStatusText(text);
}

void FileMenu::OpenStartupName() {
  if (openAsBattle_) {
    if (startupName_.Length() == 0) {
      OnOpen();
      return;
    }
    startupName_ = StartupBattlePath(startupName_.str()).c_str();
    ReadBattle(startupName_);
  } else if (startupName_.Length() > 0) {
    OpenScenario(startupName_);
  }
}

// A replay replaces the open game with the record's, so a changed one gets the save
// question first.
void FileMenu::OnReplay() {
  if (Mode() != ModemMode::None) {
    ShowMessage(modem_text::kNoReplayInSpecialMode, std::string(remote_text::kReplayErrorCaption));
    return;
  }
  if (!CanClose()) return;
  SetFolder(kSavesFolder);
  const std::optional<CharString> path = ChooseGameFile(this, FileDialogMode::Open, ReplayFileType());
  if (!path) return;
  HideInfoDialogs();
  StartReplay(path->str(), true);
}

void FileMenu::OnSnapshot() {
  if (Refused(FileCommand::Snapshot)) return;
  SetFolder(kSavesFolder);
  const std::optional<CharString> path = ChooseGameFile(this, FileDialogMode::Save, SnapshotFileType());
  if (!path) return;
  Update();
  try {
    View().SaveSnapshot(path->str());
  } catch (const std::runtime_error& error) {
    ShowMessage(error.what(), "Snapshot Error");
  }
}

// Every file that does not read is reported, with the reader's reason when it gave one.
void FileMenu::ReportReadError(const std::string& text, const std::string& reason) {
  ShowMessage(reason.empty() ? text : text + ": " + reason, kReadErrorCaption);
}

void FileMenu::ReportBattleReadError(const CharString& pathName, const std::string& reason) {
  ReportReadError("Error reading battle file", pathName.str() + ", " + reason);
}
