// The Modes menu and replays as the player meets them: the refusals of the commands, hot
// seat with its action log, and a recorded battle played back at each speed with pause,
// Escape and "Restart Replay".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/platform/MessageSink.h"
#include "common/xmfc/FileChooser.h"
#include "common/xmfc/QuestionChooser.h"
#include "common/xmfc/XCWindow.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/organisation/OrgDialog.h"
#include "kvb/kvb/organisation/OrgTree.h"
#include "kvb/kvb/reinf/ArrivedDialog.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/kvb/settings/RuleDialog.h"
#include "kvb/kvb/remote/RemoteStatusSuffix.h"
#include "kvb/kvb/remote/ReplaySpeeds.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/ControlIcon.h"
#include "kvb/src/remote/PbemFixedKey.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/TurnFile.h"
#include "kvb/src/remote/TurnFileReader.h"
#include "kvb/src/remote/TurnFileWriter.h"
#include "tests/kvb/kvb/ListRowChoice.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/ScriptedQuestionScope.h"
#include "tests/kvb/kvb/TreeClicks.h"
#include "tests/kvb/kvb/UnitFinder.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPbemLog = "Saves/pbemail.yyy";

// Answers the file dialogs with the files given, in turn; none left is Cancel.
class AnsweredFiles : public FileChooser {
public:
  AnsweredFiles() : previous_(InstallFileChooser(this)) {}
  ~AnsweredFiles() override { InstallFileChooser(previous_); }

  std::optional<CharString> Choose(wxWindow*, FileDialogMode, const XCData&) override {
    if (answers.empty()) return std::nullopt;
    std::optional<CharString> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::optional<CharString>> answers;

private:
  FileChooser* previous_;
};

// The game as its battle file holds it.
std::string Battle(const Control& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

// The records of an action log, in order.
std::vector<std::string> LogRecords(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> records;
  std::string record;
  while (ReadLogRecord(in, record) == LogRecordRead::Record) records.push_back(record);
  return records;
}

// What the key dialogs showed: their labels in turn, and whether every field hid its key.
struct KeysAsked {
  std::vector<std::string> labels;
  bool masked = true;
};

// Types each key into the key dialog that comes next, through the display, as the player
// does, and presses Return; the first dialog is pictured once its key is typed.
std::unique_ptr<DialogWatcher<KeyDialog>> TypeKeysIntoDialogs(std::vector<std::string> keys, KeysAsked& asked,
                                                              const std::string& picture) {
  struct Typing {
    std::size_t index = 0;
    int tick = 0;
    bool returned = false;  // Return was pressed in the dialog that may still show
  };
  auto typing = std::make_shared<Typing>();
  return std::make_unique<DialogWatcher<KeyDialog>>([keys, &asked, picture, typing](KeyDialog& dialog, int) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(KeyDialog::kKeyField));
    Typing& now = *typing;
    if (now.returned) {
      // The next dialog's field starts empty.
      if (!field->GetValue().empty()) return false;
      now = Typing{now.index};
    }
    const std::string& key = keys[now.index];
    if (now.tick++ == 0) {
      asked.labels.push_back(dialog.FindWindow(KeyDialog::kLabel)->GetLabel().ToStdString());
      asked.masked = asked.masked && field->HasFlag(wxTE_PASSWORD);
      dialog.Raise();
      field->SetFocus();
      return false;
    }
    // The field may take the keyboard a little after the dialog shows.
    if (now.tick % 100 == 6 && field->GetValue().empty()) wxUIActionSimulator().Text(key.c_str());
    if (field->GetValue() != key) return false;
    if (now.index == 0 && !picture.empty()) SaveScreenPicture(dialog, picture);
    TypeKey(WXK_RETURN);
    now.returned = true;
    return ++now.index == keys.size();
  });
}

// A new side key is typed twice.
std::vector<std::string> NewKeyLabels(int side) { return {KeyDialog::LabelFor(side), KeyDialog::LabelFor(side, true)}; }

class ModemMenuWindowTest : public MainWindowFixture {
protected:
  // The scenario in a game home with its own "Saves" folder, for the action logs; started in
  // the mode given as the command line gives it.
  void Open(const char* scenario, LaunchMode launchMode = LaunchMode::None) {
    fs::create_directory("Saves");
    MainWindowFixture::Open(scenario, wxSize(1200, 800), launchMode);
    ASSERT_TRUE(SetOption("save", 0));
  }

  Control& Game() const { return frame_->Game(); }
  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }
  bool Shown(std::string_view text) const { return TimesShown(text) > 0; }
  int TimesShown(std::string_view text) const {
    return static_cast<int>(std::count_if(messages_.Messages().begin(), messages_.Messages().end(),
                                          [text](const RecordingMessageSink::Message& m) { return m.text == text; }));
  }

  // Every message shown, for a failure's report.
  std::string AllMessages() const {
    std::string all;
    for (const RecordingMessageSink::Message& message : messages_.Messages()) {
      all += message.caption + ": " + message.text + "\n";
    }
    return all;
  }

  bool ShownStarting(std::string_view text) const {
    for (const RecordingMessageSink::Message& message : messages_.Messages()) {
      if (message.text.starts_with(text)) return true;
    }
    return false;
  }

  // Makes the hex current with its top unit selected, as a click on the map and on the
  // panel do; the unit.
  const Item* SelectTopUnit(HexCoor hex) {
    frame_->GoToHex(hex.x, hex.y, 1);
    SendMouse(wxEVT_LEFT_DOWN, hex.x, hex.y);
    SendMouse(wxEVT_LEFT_UP, hex.x, hex.y);
    frame_->Panel().SelectUnit(0);
    PumpMessages();
    return Game().unitStacks.At(hex.x, hex.y).Head()->value.item;
  }

  // Moves a unit of the phasing side one hex up; the hex it went to.
  HexCoor MoveAUnitUp() {
    HexCoor start;
    EXPECT_TRUE(FindUnitWithRoomAbove(Game(), start));
    SelectTopUnit(start);
    const HexCoor up1(start.x, start.y - 1);
    PressKey(WXK_NUMPAD8);
    EXPECT_TRUE(PumpUntil([&] { return !Game().unitStacks.At(up1.x, up1.y).IsEmpty(); }));
    return up1;
  }

  // Starts recording the battle to "Saves/battle.btr"; the record's path.
  fs::path StartRecording() {
    const fs::path record = fs::current_path() / "Saves" / "battle.btr";
    files_.answers.push_back(CharString(record.string()));
    SendCommand(kCmdRecordBattle);
    EXPECT_EQ(frame_->Mode(), ModemMode::Record);
    return record;
  }

  // Lets the window's events run for a while: a step that should not come would come meanwhile.
  static void LetRun() {
    WaitUntil(
        [] {
          PumpMessages();
          return false;
        },
        std::chrono::milliseconds(900));
  }

  bool Picture(const std::string& name) {
    frame_->Raise();
    PumpMessages();
    return SaveScreenPicture(*frame_, name).IsOk();
  }

  AnsweredFiles files_;
  // The command and result reports of the phases are closed as the player's OK would.
  ModalAnswerer<ReportDialog> reports_;
};

// Each command refuses with its own text where the mode or the game does not allow it, and
// changes nothing.
TEST_F(ModemMenuWindowTest, TheModesCommandsRefuseWithTheirTexts) {
  Open("Veldmark.scn");
  const struct {
    int command;
    const char* refusal;
  } alone[] = {
      {kCmdRestartReplay, modem_text::kNoReplayOpen},
      {kCmdResync, modem_text::kResyncNeedsModem},
      {kCmdNewEncryptionKey, modem_text::kKeysOnlyForCallers},
      {kCmdCommunicationDialog, modem_text::kCommDialogNeedsModem},
      {kCmdMultiPlayerTimer, modem_text::kTimerNeedsNetwork},
      {kCmdMultiPlayerDialog, modem_text::kMultiDialogNeedsNetwork},
      {kCmdPlaceTerminationBid, modem_text::kBidOnlyInPbem},
      {kCmdRespondToTerminationBid, modem_text::kRespondOnlyInPbem},
  };
  for (const auto& each : alone) {
    SendCommand(each.command);
    EXPECT_EQ(StatusLine(), each.refusal) << each.command;
    EXPECT_EQ(frame_->Mode(), ModemMode::None);
  }

  SendCommand(kCmdHotSeat);
  ASSERT_EQ(frame_->Mode(), ModemMode::HotSeat);
  SendCommand(kCmdRestartReplay);
  EXPECT_EQ(StatusLine(), modem_text::kNoRestartInMode);
  SendCommand(kCmdRecordBattle);
  EXPECT_TRUE(Shown(modem_text::kToggleOffBeforeRecord));
  SendCommand(kCmdReplay);
  EXPECT_TRUE(Shown(modem_text::kNoReplayInSpecialMode));
  EXPECT_EQ(frame_->Mode(), ModemMode::HotSeat) << "no refusal leaves the mode";
  EXPECT_FALSE(frame_->IsReplaying());
}

// Hot seat: the first side plays at once, the open game and its actions go to the action log
// in "Saves", the control icon says who has control; choosing the item again leaves the mode
// after the save question.
TEST_F(ModemMenuWindowTest, HotSeatLogsTheActionsAndLeavesAfterTheSaveQuestion) {
  Open("Veldmark.scn");
  SendCommand(kCmdHotSeat);
  ASSERT_EQ(frame_->Mode(), ModemMode::HotSeat);
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_TRUE(fs::exists(kPbemLog));
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(Game(), start));
  const Item* unit = SelectTopUnit(start);
  const bool firstSidesTurn = Game().turnState.side == 0;
  EXPECT_EQ(frame_->HasLocalControl(), firstSidesTurn);
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(),
            firstSidesTurn ? control_icon::kLocalControl : control_icon::kRemoteControl);
  ASSERT_TRUE(firstSidesTurn) << "the demo opens on the first side's turn";
  PressKey(WXK_NUMPAD8);
  ASSERT_TRUE(PumpUntil([&] { return UnitHex(Game(), unit) == HexCoor(start.x, start.y - 1); }));
  EXPECT_TRUE(Picture("modes-hot-seat-local-control"));

  const ScriptedQuestionScope dontSave(QuestionAnswer::No);
  SendCommand(kCmdHotSeat);
  EXPECT_EQ(dontSave.Asked().size(), 1U) << "the changed battle is offered for saving";
  EXPECT_EQ(frame_->Mode(), ModemMode::None);
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(), control_icon::kNoRemotePlay);
  const std::vector<std::string> records = LogRecords(kPbemLog);
  ASSERT_GE(records.size(), 2U);
  EXPECT_EQ(records[0].front(), 's') << "the log starts with the game open when the mode began";
  EXPECT_EQ(records[1].front(), 'x') << "then the move";
}

// Passes every message on to the sink it replaces; when a hot-seat player is called it notes
// whether any of the game shows, and pictures the window behind the box.
class HotSeatCallWatch : public MessageSink {
public:
  HotSeatCallWatch(MainWindow& frame, std::string picture)
      : frame_(frame), picture_(std::move(picture)), previous_(InstallMessageSink(this)) {}
  ~HotSeatCallWatch() override { InstallMessageSink(previous_); }

  void Show(const std::string& text, const std::string& caption) override {
    if (caption == remote_text::kHotSeatCaption) {
      ++calls;
      gameShown = gameShown || frame_.View().IsShown() || frame_.Panel().IsShown();
      frame_.Refresh();
      frame_.Update();
      SaveScreenPicture(frame_, picture_);
    }
    previous_->Show(text, caption);
  }

  int calls = 0;
  bool gameShown = false;

private:
  MainWindow& frame_;
  std::string picture_;
  MessageSink* previous_;
};

// Two players at one computer through one whole turn: the scenario opened in hot seat calls
// the first side's player; ending its turn saves the turn file, which is read back at once:
// the second side's player is called, offered the replay of the first side's turn, watches
// it and takes the turn over with the map and the control its own.
TEST_F(ModemMenuWindowTest, HotSeatHandsTheTurnOverWithTheReplayOfTheTurnBefore) {
  Open("Veldmark.scn");
  ASSERT_TRUE(SetOption("rules", 0));  // one phase a side
  Game().onMapResults = false;
  SendCommand(kCmdHotSeat);
  ASSERT_EQ(frame_->Mode(), ModemMode::HotSeat);
  {
    const ModalAnswerer<RuleDialog> rules(wxID_OK, AnswerAt::FirstTick);
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
  }
  const std::string firstSide = SideName(0);
  const std::string secondSide = SideName(1);
  EXPECT_TRUE(Shown(TextWithName(remote_text::kReadyForPlayer, firstSide).c_str()));
  ASSERT_EQ(Game().turnState.side, 0);
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_FALSE(Game().IsAutomaticWithFow(0)) << "the side at the computer sees its units";
  EXPECT_TRUE(Game().IsAutomaticWithFow(1)) << "the waiting side's are hidden";
  ASSERT_FALSE(LogRecords(kPbemLog).empty());
  EXPECT_EQ(LogRecords(kPbemLog).front().front(), 's') << "the turn's log starts with the whole game";

  const HexCoor up1 = MoveAUnitUp();
  const HexCoor lastPlayersHex = frame_->View().CurrentHex();

  const fs::path turnFile = fs::current_path() / "Saves" / "hotseat.btt";
  files_.answers.push_back(CharString(turnFile.string()));
  const ScriptedQuestionScope yes(QuestionAnswer::Yes);
  {
    // The next player is called to a window that shows nothing of the other side.
    const HotSeatCallWatch call(*frame_, "modes-hot-seat-call");
    PressKey('n', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfReplay); }))
        << "the replay never ended: " << AllMessages() << StatusLine();
    ASSERT_TRUE(PumpUntil([&] { return frame_->HasLocalControl(); }));
    EXPECT_EQ(call.calls, 1);
    EXPECT_FALSE(call.gameShown) << "the map or the hex panel showed behind the call";
  }
  EXPECT_TRUE(frame_->View().IsShown());
  EXPECT_TRUE(frame_->Panel().IsShown());
  EXPECT_NE(frame_->View().CurrentHex(), lastPlayersHex) << "the current hex stayed on the last player's";
  EXPECT_NE(PanelHex(), lastPlayersHex) << "the hex panel stayed on the last player's hex";
  EXPECT_TRUE(fs::exists(turnFile));
  EXPECT_TRUE(Shown(TextWithName(remote_text::kReadyForPlayer, secondSide).c_str()));
  const std::string question = TextWithName(remote_text::kReplayQuestion, firstSide);
  EXPECT_NE(std::find(yes.Asked().begin(), yes.Asked().end(), question), yes.Asked().end()) << question;
  EXPECT_EQ(Game().turnState.side, 1);
  EXPECT_EQ(frame_->LocalSide(), 1);
  EXPECT_FALSE(Game().IsAutomaticWithFow(1)) << "the side at the computer sees its units";
  EXPECT_TRUE(Game().IsAutomaticWithFow(0)) << "the waiting side's are hidden";
  EXPECT_FALSE(Game().unitStacks.At(up1.x, up1.y).IsEmpty()) << "the first side's move stands";
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(), control_icon::kLocalControl);
  const std::vector<std::string> records = LogRecords(kPbemLog);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().front(), 's') << "the new turn's log starts with the whole game";
  EXPECT_TRUE(Picture("modes-hot-seat-second-side"));
}

// The call of a hot-seat player hides the map and the panel only while it shows: a map the
// player made full screen stays so.
TEST_F(ModemMenuWindowTest, AHotSeatCallKeepsAFullScreenMap) {
  Open("Veldmark.scn");
  frame_->ToggleFullScreenMap();
  SendCommand(kCmdHotSeat);
  {
    const HotSeatCallWatch call(*frame_, "modes-hot-seat-call-full-screen");
    const ModalAnswerer<RuleDialog> rules(wxID_OK, AnswerAt::FirstTick);
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
    EXPECT_EQ(call.calls, 1);
    EXPECT_FALSE(call.gameShown);
  }
  EXPECT_TRUE(frame_->View().IsShown());
  EXPECT_FALSE(frame_->Panel().IsShown());
  frame_->ToggleFullScreenMap();
}

// The turn file read at the hand-over replaces the order of battle: the Organization window,
// open through it, lists the new game's items for the next player (the League, on Veldmark),
// with the replay watched or declined, and a click on a node finds its organisation in the
// game now open.
struct HandOverCase {
  const char* label;
  QuestionAnswer replay;
};

void PrintTo(const HandOverCase& each, std::ostream* out) { *out << each.label; }

class HotSeatOrgWindowTest : public ModemMenuWindowTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HotSeatOrgWindowTest, TheHandOverRefillsTheOpenOrganizationWindow) {
  constexpr const char* kLeagueHost = "3";
  Open("Veldmark.scn");
  ASSERT_TRUE(SetOption("rules", 0));  // one phase a side
  Game().onMapResults = false;
  SendCommand(kCmdHotSeat);
  {
    const ModalAnswerer<RuleDialog> rules(wxID_OK, AnswerAt::FirstTick);
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
  }
  OrgDialog& dialog = frame_->Organisations();
  PressKey('q', wxMOD_ALT);
  ASSERT_TRUE(PumpUntil([&] { return dialog.IsShown(); }));
  OrgTree& tree = dialog.Tree();

  files_.answers.push_back(CharString((fs::current_path() / "Saves" / "hotseat.btt").string()));
  const ScriptedQuestionScope answer(GetParam().replay);
  PressKey('n', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return Game().turnState.side == 1 && frame_->HasLocalControl(); })) << AllMessages();
  EXPECT_EQ(Shown(modem_text::kEndOfReplay), GetParam().replay == QuestionAnswer::Yes);

  ASSERT_TRUE(dialog.IsShown());
  dialog.Raise();
  PumpMessages();
  const Item* host = Game().orderOfBattle->FindByPath(kLeagueHost);
  const wxTreeItemId node = tree.FindItem(host);
  ASSERT_TRUE(node.IsOk()) << "the window does not list the game now open";
  ClickTreeNode(tree, node);
  ASSERT_TRUE(PumpUntil([&] { return dialog.SelectedItem() != nullptr; })) << "the click selected nothing";
  EXPECT_EQ(dialog.SelectedItem(), host);
  EXPECT_TRUE(Picture(std::string("modes-hot-seat-org-") + GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Replay, HotSeatOrgWindowTest,
                         ::testing::Values(HandOverCase{"declined", QuestionAnswer::No},
                                           HandOverCase{"watched", QuestionAnswer::Yes}),
                         CaseLabelName());

// A turn file that is refused is a battle that does not read: the player is told so, with
// the file and the reason, and the game and the mode stay.
TEST_F(ModemMenuWindowTest, ARefusedTurnFileIsReportedAsABattleReadError) {
  Open("Veldmark.scn");
  SendCommand(kCmdHotSeat);
  ASSERT_EQ(frame_->Mode(), ModemMode::HotSeat);
  const fs::path broken = fs::current_path() / "Saves" / "broken.btt";
  std::ofstream(broken) << "----- PEM Header -----\nnot a state line\n";
  const std::string before = Battle(Game());
  const ScriptedQuestionScope dontSave(QuestionAnswer::No);
  files_.answers.push_back(CharString(broken.string()));
  SendCommand(kCommandFileOpen);
  const std::string reported = "Error reading battle file: " + broken.string() + ", ";
  const std::vector<RecordingMessageSink::Message>& shown = messages_.Messages();
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [&](const RecordingMessageSink::Message& each) {
                           return each.caption == "File Read Error" && each.text.starts_with(reported);
                         }),
            shown.end())
      << AllMessages();
  EXPECT_EQ(frame_->Mode(), ModemMode::HotSeat);
  EXPECT_EQ(Battle(Game()), before);
}

// The mode the command line names ("-t", "-e") is on before the scenario opens in it: the
// scenario asks what that mode asks instead of the plain game's choice of sides, and the
// mode's log starts with the whole new game.
struct LaunchCase {
  const char* label;
  LaunchMode launchMode;
  ModemMode mode;
};

void PrintTo(const LaunchCase& each, std::ostream* out) { *out << each.label; }

class ModemMenuLaunchTest : public ModemMenuWindowTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ModemMenuLaunchTest, TheLaunchOptionsModeIsOnWhenTheScenarioOpens) {
  const ModalAnswerer<RuleDialog> hotSeatRules(wxID_OK, AnswerAt::FirstTick);
  const ModalAnswerer<NewModemDialog> mailSides(wxID_OK, AnswerAt::FirstTick);
  Open("Veldmark.scn", GetParam().launchMode);
  EXPECT_EQ(frame_->Mode(), GetParam().mode);
  EXPECT_EQ(sideChoice_->Count(), 0) << "the plain game's choice of sides is not asked";
  EXPECT_EQ(hotSeatRules.Count() + mailSides.Count(), 1);
  EXPECT_EQ(GetParam().mode == ModemMode::HotSeat,
            Shown(TextWithName(remote_text::kReadyForPlayer, SideName(0)).c_str()))
      << AllMessages();
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_EQ(frame_->StatusBar().ControlIconValue(), control_icon::kLocalControl);
  const std::vector<std::string> records = LogRecords(kPbemLog);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().front(), 's') << "the log starts with the whole game";
  EXPECT_TRUE(Picture(std::string("modes-launched-") + GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ModemMenuLaunchTest,
                         ::testing::Values(LaunchCase{"hot-seat", LaunchMode::HotSeat, ModemMode::HotSeat},
                                           LaunchCase{"e-mail", LaunchMode::PlayByEmail, ModemMode::PlayByEmail}),
                         CaseLabelName());

// A battle recorded across two phase ends, with a reinforcement placed on the way, plays
// back to the very game that was recorded: the phase ends, the phase starts' results and
// the placement are all in the record.
TEST_F(ModemMenuWindowTest, ABattleRecordedAcrossPhaseEndsPlaysBackToTheRecordedGame) {
  Open("Veldmark.scn");
  Control& game = Game();
  ASSERT_EQ(game.turnState.phase, kMovementPhase);
  // A group of the schedule has arrived and waits to be placed.
  ASSERT_FALSE(game.reinforcements.IsEmpty());
  game.ArrivedList(-1).Append(game.reinforcements.Head()->value.group);
  game.reinforcements.Remove(game.reinforcements.Head());
  const HexCoor arrivalHex = game.ArrivedList(-1).Head()->value.hex;
  const int unitsAtArrival = game.unitStacks.At(arrivalHex.x, arrivalHex.y).Count();

  const fs::path record = fs::current_path() / "Saves" / "phases.btr";
  files_.answers.push_back(CharString(record.string()));
  SendCommand(kCmdRecordBattle);
  ASSERT_EQ(frame_->Mode(), ModemMode::Record);
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(game, start));
  SelectTopUnit(start);
  const HexCoor up1(start.x, start.y - 1);
  PressKey(WXK_NUMPAD8);
  ASSERT_TRUE(PumpUntil([&] { return !game.unitStacks.At(up1.x, up1.y).IsEmpty(); }));

  // The Turn command offers the arrived group first; the player places it and stays.
  {
    const ModalAnswerer<ArrivedDialog> place(wxID_OK, AnswerAt::AfterPainting,
                                             [](ArrivedDialog& dialog, int) { ChooseRow(dialog.List(), 0); });
    const TurnState before = game.turnState;
    PressKey('n', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return place.Count() == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return game.ArrivedList(-1).IsEmpty(); }));
    EXPECT_GT(game.unitStacks.At(arrivalHex.x, arrivalHex.y).Count(), unitsAtArrival);
    EXPECT_EQ(game.turnState.phase, before.phase);
    EXPECT_EQ(game.turnState.side, before.side);
  }
  for (int end = 0; end < 2; ++end) {
    const TurnState before = game.turnState;
    PressKey('n', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] {
      return game.turnState.phase != before.phase || game.turnState.side != before.side ||
             game.turnState.turn != before.turn;
    })) << "phase end "
        << end + 1;
  }
  ASSERT_TRUE(PumpUntil([&] { return frame_->HasLocalControl(); }));
  const TurnState recordedTurn = game.turnState;
  SendCommand(kCmdRecordBattle);
  ASSERT_EQ(frame_->Mode(), ModemMode::None);
  const std::string recorded = Battle(game);
  const std::vector<std::string> records = LogRecords(record);
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const std::string& each) { return each == "p"; }), 2)
      << "each phase end is in the record";
  EXPECT_NE(std::find_if(records.begin(), records.end(), [](const std::string& each) { return each[0] == 'r'; }),
            records.end())
      << "the placement is in the record";

  const ScriptedQuestionScope dontSave(QuestionAnswer::No);
  files_.answers.push_back(CharString(record.string()));
  SendCommand(kCmdReplay);
  ASSERT_TRUE(frame_->IsReplaying());
  SendCommand(kReplaySpeeds.back().command);
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfReplay); })) << AllMessages();
  EXPECT_FALSE(ShownStarting(remote_text::kReplayReadError)) << AllMessages();
  EXPECT_EQ(game.turnState.phase, recordedTurn.phase);
  EXPECT_EQ(game.turnState.side, recordedTurn.side);
  EXPECT_EQ(game.turnState.turn, recordedTurn.turn);
  EXPECT_EQ(Battle(game), recorded);
  EXPECT_TRUE(Picture("modes-replay-across-phases"));
}

// A battle recorded move by move plays back from its first state: paused from the start,
// resumed by a speed key, paused by F9 between two records, stopped by Escape and continued
// by "Restart Replay" to its end; every speed key names its speed on the status line.
TEST_F(ModemMenuWindowTest, ARecordedBattlePlaysBackAtEachSpeedWithPauseAndEscape) {
  Open("Veldmark.scn");
  const fs::path record = StartRecording();
  HexCoor start;
  ASSERT_TRUE(FindUnitWithRoomAbove(Game(), start));
  SelectTopUnit(start);
  // The hex above is empty until the unit moves there; a replay reads the units anew, so
  // the unit is known by its hex.
  const HexCoor up1(start.x, start.y - 1);
  const auto movedUp = [&] { return !Game().unitStacks.At(up1.x, up1.y).IsEmpty(); };
  const auto facing = [&] {
    return movedUp() ? Game().unitStacks.At(up1.x, up1.y).Head()->value.facing : DirectionSet(0);
  };
  PressKey(WXK_NUMPAD8);
  ASSERT_TRUE(PumpUntil(movedUp));
  const DirectionSet facingAtStart = facing();
  SendCommand(kCmdTurnClockwise);
  const DirectionSet turned = facing();
  ASSERT_NE(turned, facingAtStart);
  SendCommand(kCmdTurnCounterclockwise);
  EXPECT_FALSE(fs::exists(record)) << "the chosen file is written when the recording stops";
  SendCommand(kCmdRecordBattle);
  ASSERT_EQ(frame_->Mode(), ModemMode::None);
  const std::vector<std::string> records = LogRecords(record);
  ASSERT_GE(records.size(), 4U);
  EXPECT_EQ(records.front().front(), 's') << "the record starts with the whole game";
  SendCommand(kCmdUndoMovement);
  ASSERT_FALSE(movedUp()) << StatusLine();

  const ScriptedQuestionScope dontSave(QuestionAnswer::No);
  files_.answers.push_back(CharString(record.string()));
  SendCommand(kCmdReplay);
  SendCommand(kCmdSpeedPause);  // before the first step
  ASSERT_TRUE(frame_->IsReplaying());
  EXPECT_FALSE(frame_->HasLocalControl()) << "nobody gives orders during a replay";
  EXPECT_NE(StatusLine().find(kReplayPausedSuffix), std::string::npos) << StatusLine();
  LetRun();
  EXPECT_FALSE(movedUp()) << "paused, not even the first move is played";

  PressKey(WXK_F5);
  EXPECT_TRUE(PumpUntil([&] { return StatusLine().find(" (Replay: Slow Speed)") != std::string::npos; }))
      << StatusLine();
  ASSERT_TRUE(PumpUntil([&] { return movedUp() && facing() == facingAtStart; }))
      << "the first state and the move are played again";
  PressKey(WXK_F9);
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsReplayPaused(); }));
  LetRun();
  EXPECT_EQ(facing(), facingAtStart) << "paused after the move, before the turn";
  EXPECT_TRUE(Picture("modes-replay-paused"));

  PressKey(WXK_F6);
  ASSERT_TRUE(PumpUntil([&] { return facing() == turned; })) << "a speed key resumes the replay";
  PressKey(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return StatusLine().find(" (Replay: Medium Speed)") != std::string::npos; }));
  LetRun();
  EXPECT_TRUE(frame_->IsReplaying()) << "Escape stops the replay and keeps it open";
  EXPECT_EQ(facing(), turned) << "stopped between the two turns";

  for (const ReplaySpeed& speed : kReplaySpeeds) {
    SendCommand(speed.command);
    EXPECT_NE(StatusLine().find(speed.suffix), std::string::npos) << StatusLine();
  }
  LetRun();
  EXPECT_EQ(facing(), turned) << "a speed chosen while stopped starts nothing";

  SendCommand(kCmdRestartReplay);
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfReplay); }));
  EXPECT_FALSE(frame_->IsReplaying());
  EXPECT_TRUE(movedUp());
  EXPECT_EQ(facing(), facingAtStart);
  EXPECT_TRUE(frame_->HasLocalControl());
  EXPECT_TRUE(Picture("modes-replay-ended"));
}

// A record that does not read ends the replay with the read error; one that will not open
// is refused before anything runs.
TEST_F(ModemMenuWindowTest, AReplayOfABrokenRecordEndsWithTheReadError) {
  Open("Veldmark.scn");
  const ScriptedQuestionScope dontSave(QuestionAnswer::No);
  const fs::path broken = fs::current_path() / "Saves" / "broken.btr";
  std::ofstream(broken) << "x 1 2 3|\n";
  files_.answers.push_back(CharString(broken.string()));
  files_.answers.push_back(CharString((fs::current_path() / "Saves" / "missing.btr").string()));
  SendCommand(kCmdReplay);
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfReplay); }));
  EXPECT_TRUE(ShownStarting(remote_text::kReplayReadError));
  EXPECT_FALSE(frame_->IsReplaying());
  SendCommand(kCmdReplay);
  EXPECT_TRUE(Shown(modem_text::kErrorOpeningReplay));
  EXPECT_FALSE(frame_->IsReplaying());
}

// ---- Play by e-mail and the hand-overs ----

class MailGameTest : public ModemMenuWindowTest {
protected:
  // A window of the game home in e-mail play with the player's options; with a scenario when
  // asked, opened in it with one phase a side.
  void OpenMailWindow(bool newScenario, std::initializer_list<std::pair<const char*, int>> options) {
    if (frame_) {
      frame_->Destroy();
      frame_ = nullptr;
      PumpMessages();
    }
    Open("Veldmark.scn");
    ASSERT_TRUE(SetOption("rules", 0));
    for (const auto& [name, value] : options) ASSERT_TRUE(SetOption(name, value));
    Game().onMapResults = false;
    SendCommand(kCmdPlayByEmail);
    ASSERT_EQ(frame_->Mode(), ModemMode::PlayByEmail);
    if (!newScenario) return;
    const ModalAnswerer<NewModemDialog> sides(wxID_OK, AnswerAt::FirstTick);
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
    ASSERT_EQ(Game().turnState.side, 0);
    ASSERT_TRUE(frame_->HasLocalControl());
  }

  // Ends the phases of the turn with Ctrl+N until it passes to the other side.
  void EndTurn() {
    for (int phases = 0; phases < 4 && frame_->HasLocalControl(); ++phases) {
      const int phase = Game().turnState.phase;
      const int side = Game().turnState.side;
      PressKey('n', wxMOD_CONTROL);
      ASSERT_TRUE(PumpUntil([&] { return Game().turnState.phase != phase || Game().turnState.side != side; }))
          << AllMessages() << StatusLine();
    }
  }

  // Opens the turn file with File Open.
  void OpenTurnFile(const fs::path& file) {
    files_.answers.push_back(CharString(file.string()));
    SendCommand(kCommandFileOpen);
  }

  fs::path MailFile(const char* name) {
    fs::create_directories("Mail");
    return fs::current_path() / "Mail" / name;
  }
};

// Two players by e-mail through one whole turn, their windows in turn at one game home. The
// first side moves and ends its phase: the turn passes, the player is told, and the turn
// file is saved, its key typed into the key dialog. The second side opens the file, watches
// the replay of that turn, takes the game over as it was sent, moves and hands the turn
// back; the first side opens that file with its key and has the turn again. No File Save is
// allowed in this game, yet neither the hand-overs nor the phase ends' saves are refused.
TEST_F(MailGameTest, TheTurnGoesByFileToTheOpponentWhoWatchesItAndPlaysOn) {
  OpenMailWindow(true, {{"encrypt", 1}, {"nosave", 1}, {"save", 1}});
  const HexCoor movedByA = MoveAUnitUp();
  const fs::path fileOfA = MailFile("veldmark-a.bte");
  files_.answers.push_back(CharString(fileOfA.string()));
  KeysAsked asked;
  {
    const auto keyA = TypeKeysIntoDialogs({"amber gate", "amber gate"}, asked, "modes-pbem-key-dialog");
    EndTurn();
    ASSERT_TRUE(PumpUntil([&] { return Shown(remote_text::kPbemReadyToSend); })) << AllMessages();
  }
  EXPECT_EQ(asked.labels, NewKeyLabels(0));
  EXPECT_TRUE(asked.masked);
  EXPECT_TRUE(Shown(modem_text::kEndOfPbemLocalControl));
  EXPECT_FALSE(frame_->HasLocalControl());
  EXPECT_EQ(StatusLine().find("File Save has been disabled"), std::string::npos) << StatusLine();
  EXPECT_TRUE(ReadWholeFile(fileOfA).starts_with("----- PEMY Header -----\n"));
  const std::string sent = Battle(Game());
  EXPECT_TRUE(Picture("modes-pbem-handed-over"));

  // The second side's player has options of its own; the file's header keeps the game's.
  OpenMailWindow(false, {{"encrypt", 0}, {"nosave", 0}, {"save", 1}});
  {
    const ScriptedQuestionScope watch(QuestionAnswer::Yes);
    OpenTurnFile(fileOfA);
    ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfReplay); })) << AllMessages() << StatusLine();
    ASSERT_TRUE(PumpUntil([&] { return frame_->HasLocalControl(); }));
    EXPECT_EQ(watch.Asked().front(), TextWithName(remote_text::kReplayQuestion, SideName(0)));
  }
  EXPECT_EQ(ReadWholeFile("Saves/pbemail.xxx"), sent) << "the game taken over is the one sent";
  EXPECT_EQ(frame_->LocalSide(), 1);
  EXPECT_EQ(Game().turnState.side, 1);
  EXPECT_FALSE(Game().unitStacks.At(movedByA.x, movedByA.y).IsEmpty()) << "the first side's move stands";
  EXPECT_EQ(LogRecords(kPbemLog).front().front(), 's') << "the new turn's log starts with the whole game";

  const HexCoor movedByB = MoveAUnitUp();
  asked = {};
  {
    const auto keyB = TypeKeysIntoDialogs({"birch lane", "birch lane"}, asked, "");
    EndTurn();
    ASSERT_TRUE(PumpUntil([&] { return TimesShown(remote_text::kPbemReadyToSend) == 2; })) << AllMessages();
  }
  EXPECT_EQ(asked.labels, NewKeyLabels(1));
  EXPECT_EQ(StatusLine().find("File Save has been disabled"), std::string::npos) << StatusLine();
  EXPECT_EQ(frame_->PathName().str(), fileOfA.string()) << "the turn goes back in the battle's own file";
  EXPECT_TRUE(ReadWholeFile(fileOfA).starts_with("----- PEMY Header -----\n"));

  OpenMailWindow(false, {});
  asked = {};
  {
    const ScriptedQuestionScope noReplay(QuestionAnswer::No);
    const auto keyA = TypeKeysIntoDialogs({"amber gate"}, asked, "");
    OpenTurnFile(fileOfA);
    ASSERT_TRUE(PumpUntil([&] { return frame_->PathName().str() == fileOfA.string(); })) << AllMessages();
  }
  EXPECT_TRUE(frame_->HasLocalControl());
  EXPECT_THAT(asked.labels, ::testing::ElementsAre(KeyDialog::LabelFor(0))) << "the opener's key is asked once";
  EXPECT_EQ(Game().turnState.side, 0);
  EXPECT_FALSE(Game().unitStacks.At(movedByA.x, movedByA.y).IsEmpty());
  EXPECT_FALSE(Game().unitStacks.At(movedByB.x, movedByB.y).IsEmpty()) << "the second side's move stands";
}

// A new side key is hidden as it is typed and typed twice; two keys that differ are told and
// asked again, and the file holds the key typed alike.
TEST_F(MailGameTest, ANewSideKeyIsHiddenAndTypedTwiceAlike) {
  OpenMailWindow(true, {{"encrypt", 1}, {"nosave", 0}});
  const fs::path file = MailFile("saved.bte");
  files_.answers.push_back(CharString(file.string()));
  KeysAsked asked;
  {
    const auto keys =
        TypeKeysIntoDialogs({"amber gate", "amber gale", "amber gate", "amber gate"}, asked, "modes-pbem-key-hidden");
    SendCommand(kCommandFileSave);
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(file); })) << AllMessages();
  }
  const std::vector<std::string> once = NewKeyLabels(0);
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(asked.labels, twice);
  EXPECT_TRUE(asked.masked) << "the key is not shown";
  EXPECT_EQ(TimesShown(remote_text::kSideKeysDiffer), 1) << AllMessages();
  std::ifstream in(file, std::ios::binary);
  const TurnFileReadResult read = TurnFileReader(ReadPbemFixedKey()).Read(in);
  ASSERT_TRUE(read.reading) << read.problem.Text();
  ASSERT_TRUE(read.reading->file.sideKeys[0]);
  EXPECT_TRUE(read.reading->file.sideKeys[0]->Matches("amber gate"));
  EXPECT_TRUE(frame_->HasLocalControl()) << "a save during the turn keeps it";
}

// A hand-over file that cannot be written is reported and tells nobody it is ready; the log
// stays open, and the File Save that follows writes the file with the whole turn.
TEST_F(MailGameTest, AHandOverFileThatFailsToWriteCanBeSavedAgain) {
  OpenMailWindow(true, {});
  MoveAUnitUp();
  files_.answers.push_back(CharString((MailFile("none") / "missing" / "turn.bte").string()));
  EndTurn();
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kEndOfPbemLocalControl); })) << AllMessages();
  PumpMessages();
  EXPECT_FALSE(Shown(remote_text::kPbemReadyToSend)) << AllMessages();
  EXPECT_NE(AllMessages().find("missing"), std::string::npos) << "the failed write is reported: " << AllMessages();
  EXPECT_FALSE(frame_->HasLocalControl());

  const fs::path file = MailFile("turn.bte");
  files_.answers.push_back(CharString(file.string()));
  SendCommand(kCommandFileSave);
  EXPECT_EQ(TimesShown(remote_text::kPbemReadyToSend), 1);
  const std::string text = ReadWholeFile(file);
  EXPECT_NE(text.find("\nx"), std::string::npos) << "the turn's move is in the file's log";
  EXPECT_NE(text.find("----- PEM Trailer -----"), std::string::npos);
}

// A turn file the player opens and cannot take: one with the second side's key, opened with a
// wrong key, or one whose replay question he cancels.
struct AbandonedFile {
  const char* label;
  bool withSideKey;
  QuestionAnswer replayAnswer;
  const char* told;  // what the one message says
  const char* picture;
};

void PrintTo(const AbandonedFile& each, std::ostream* out) { *out << each.label; }

class AbandonedTurnFileTest : public MailGameTest, public ::testing::WithParamInterface<AbandonedFile> {
protected:
  // A hand-over to the second side holding this game; with that side's key when asked.
  fs::path HandOverFile(bool withSideKey) {
    TurnFile file;
    if (withSideKey) {
      file.header = TurnFileHeader::Encrypted;
      file.sideKeys[1] = SideKeyHash::Make("birch lane");
    }
    file.state = TurnStateLine::ForWriter(true, 0, TurnStateLine::kNoBid, TurnStateLine::kNoBid);
    file.gameState = Battle(Game());
    file.actionLog = "p|\n";
    TurnFileProblem problem;
    const std::optional<std::string> text = TurnFileWriter(ReadPbemFixedKey()).Compose(file, problem);
    EXPECT_TRUE(text) << problem.Text();
    const fs::path path = MailFile("turn.bte");
    std::ofstream(path, std::ios::binary) << text.value_or("");
    return path;
  }
};

// The player is told once why the file was not taken and how to try again, and goes on with
// his game as it was: its map, its status, his turn and its file.
TEST_P(AbandonedTurnFileTest, LeavesTheGameAsItWasWithOneMessage) {
  OpenMailWindow(true, {});
  const fs::path file = HandOverFile(GetParam().withSideKey);
  const std::string battle = Battle(Game());
  const std::string status = StatusLine();
  const std::string path = frame_->PathName().str();
  const std::size_t shownBefore = messages_.Messages().size();
  KeysAsked asked;
  {
    const ScriptedQuestionScope replay(GetParam().replayAnswer);
    const auto key = TypeKeysIntoDialogs({"amber gate"}, asked, "");
    OpenTurnFile(file);
    ASSERT_TRUE(PumpUntil([&] { return messages_.Messages().size() > shownBefore; })) << AllMessages();
    LetRun();
  }
  ASSERT_EQ(messages_.Messages().size(), shownBefore + 1) << AllMessages();
  EXPECT_THAT(messages_.Messages().back().text, ::testing::HasSubstr(GetParam().told));
  EXPECT_EQ(Battle(Game()), battle);
  EXPECT_EQ(StatusLine(), status);
  EXPECT_TRUE(frame_->HasLocalControl());
  EXPECT_EQ(frame_->LocalSide(), 0);
  EXPECT_EQ(frame_->PathName().str(), path);
  EXPECT_TRUE(Picture(GetParam().picture));
}

INSTANTIATE_TEST_SUITE_P(
    Mail, AbandonedTurnFileTest,
    ::testing::Values(AbandonedFile{"a wrong side key", true, QuestionAnswer::Yes,
                                    "key typed is not the one the file was written with; your game is as it was: "
                                    "open the file again and type the",
                                    "modes-pbem-wrong-key"},
                      AbandonedFile{"a cancelled replay question", false, QuestionAnswer::Cancel,
                                    remote_text::kTurnNotTakenOver.data(), "modes-pbem-replay-cancelled"}),
    CaseLabelName());

// Hot seat: when the hand-over's save is cancelled the turn has not passed; the player is
// told, and the next File Save hands the turn over.
TEST_F(ModemMenuWindowTest, ACancelledHotSeatHandOverIsDoneByTheNextSave) {
  Open("Veldmark.scn");
  ASSERT_TRUE(SetOption("rules", 0));
  Game().onMapResults = false;
  SendCommand(kCmdHotSeat);
  {
    const ModalAnswerer<RuleDialog> rules(wxID_OK, AnswerAt::FirstTick);
    ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
  }
  PressKey('n', wxMOD_CONTROL);  // no file is chosen: the save is cancelled
  ASSERT_TRUE(PumpUntil([&] { return Shown(modem_text::kHotSeatNotHandedOver); })) << AllMessages();
  EXPECT_FALSE(frame_->HasLocalControl());
  EXPECT_FALSE(Shown(TextWithName(remote_text::kReadyForPlayer, SideName(1))));

  const fs::path turnFile = fs::current_path() / "Saves" / "hotseat.btt";
  files_.answers.push_back(CharString(turnFile.string()));
  const ScriptedQuestionScope noReplay(QuestionAnswer::No);
  SendCommand(kCommandFileSave);
  ASSERT_TRUE(PumpUntil([&] { return frame_->HasLocalControl(); })) << AllMessages();
  EXPECT_TRUE(fs::exists(turnFile));
  EXPECT_TRUE(Shown(TextWithName(remote_text::kReadyForPlayer, SideName(1))));
  EXPECT_EQ(frame_->LocalSide(), 1);
}

// A recording reaches its file whenever the battle is saved, and goes on; once it stops, its
// working file in the game home's "Saves" is gone.
TEST_F(ModemMenuWindowTest, TheRecordIsSavedWithTheBattle) {
  Open("Veldmark.scn");
  const fs::path record = StartRecording();
  EXPECT_TRUE(fs::exists(fs::path("Saves") / RecordingFile::kWorkingName));
  MoveAUnitUp();

  files_.answers.push_back(CharString((fs::current_path() / "Saves" / "battle.btl").string()));
  SendCommand(kCommandFileSave);
  const std::vector<std::string> saved = LogRecords(record);
  ASSERT_GE(saved.size(), 2U);
  EXPECT_EQ(saved.front().front(), 's');
  EXPECT_EQ(saved.back().front(), 'x');
  EXPECT_EQ(frame_->Mode(), ModemMode::Record) << "the recording goes on";

  SendCommand(kCmdTurnClockwise);
  SendCommand(kCmdRecordBattle);
  EXPECT_EQ(LogRecords(record).size(), saved.size() + 1);
  EXPECT_FALSE(fs::exists(fs::path("Saves") / RecordingFile::kWorkingName));
}

}  // namespace
