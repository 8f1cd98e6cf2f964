#include "kvb/kvb/FileMenu.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "common/xmfc/FileChooser.h"
#include "common/xmfc/XCData.h"
#include "common/xmfc/XCFileDialog.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/ai/LeaderDialog.h"
#include "kvb/kvb/ai/LeaderList.h"
#include "kvb/kvb/files/FileSelDialog.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/view/art/GameSeason.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/ScriptedQuestionScope.h"

namespace {

namespace fs = std::filesystem;

// Counts the openings of one file from now on, as the system reports them. Closings are
// watched too: the system merges an event into an unread one just like it, so only an
// opening, closing, opening... sequence shows each opening.
class FileOpenings {
public:
  explicit FileOpenings(const fs::path& file) : watch_(inotify_init1(IN_NONBLOCK)) {
    if (watch_ >= 0) inotify_add_watch(watch_, file.c_str(), IN_OPEN | IN_CLOSE);
  }
  ~FileOpenings() {
    if (watch_ >= 0) close(watch_);
  }
  FileOpenings(const FileOpenings&) = delete;
  FileOpenings& operator=(const FileOpenings&) = delete;

  // The openings reported since the last call; -1 when the system watches no files.
  int Count() const {
    if (watch_ < 0) return -1;
    int openings = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t size; (size = read(watch_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & IN_OPEN) ++openings;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return openings;
  }

private:
  int watch_;
};

// Answers the file dialogs from a script and records what they were offered.
class ScriptedFiles : public FileChooser {
public:
  ScriptedFiles() : previous_(InstallFileChooser(this)) {}
  ~ScriptedFiles() override { InstallFileChooser(previous_); }

  std::optional<CharString> Choose(wxWindow*, FileDialogMode, const XCData& data) override {
    offered.push_back(data.FileName().str() + " " + data.Filter().str());
    if (answers.empty()) return std::nullopt;
    std::optional<CharString> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::optional<CharString>> answers;
  std::vector<std::string> offered;

private:
  FileChooser* previous_;
};

// A file that exists but does not open for reading, whoever runs the test: a socket.
class UnopenableFile {
public:
  explicit UnopenableFile(const fs::path& path) : socket_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    bound_ = bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~UnopenableFile() { close(socket_); }
  UnopenableFile(const UnopenableFile&) = delete;
  UnopenableFile& operator=(const UnopenableFile&) = delete;

  bool Made() const { return bound_; }

private:
  int socket_;
  bool bound_ = false;
};

// Shows each message as a box would: while one is up the map goes on drawing itself. It
// notes the organisation the map highlights each time.
class MessagesOverTheMap : public MessageSink {
public:
  explicit MessagesOverTheMap(MapView& view) : view_(view), previous_(InstallMessageSink(this)) {}
  ~MessagesOverTheMap() override { InstallMessageSink(previous_); }

  void Show(const std::string& text, const std::string& caption) override {
    highlighted.push_back(view_.overlay.HighlightedItem());
    view_.RedrawView();
    view_.Update();
    if (onShow) onShow();
    previous_->Show(text, caption);
  }

  std::vector<const Item*> highlighted;
  // Runs once the map has drawn itself under each message.
  std::function<void()> onShow;

private:
  MapView& view_;
  MessageSink* previous_;
};

// Looks at each of the program's own file dialogs once it has had time to paint and then
// cancels it. The toolkit does not list these dialogs among its windows: the watcher
// learns of each as it goes modal.
class FileDialogWatcher : public wxModalDialogHook {
public:
  using Look = std::function<void(XCFileDialog& dialog)>;

  explicit FileDialogWatcher(Look look) : look_(std::move(look)) {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
  }
  ~FileDialogWatcher() override { timer_.Stop(); }

  int Seen() const { return seen_; }

protected:
  int Enter(wxDialog* dialog) override {
    shown_ = dynamic_cast<XCFileDialog*>(dialog);
    ticks_ = 0;
    if (shown_) timer_.Start(10);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog != shown_) return;
    shown_ = nullptr;
    timer_.Stop();
  }

private:
  void Tick() {
    if (!shown_ || !shown_->IsModal() || ++ticks_ < 20) return;
    ++seen_;
    look_(*shown_);
    shown_->EndModal(wxID_CANCEL);
  }

  Look look_;
  wxTimer timer_;
  XCFileDialog* shown_ = nullptr;
  int ticks_ = 0;
  int seen_ = 0;
};

class FileMenuWindowTest : public MainWindowFixture {
protected:
  FileMenuWindowTest() { fs::create_directories(home_ / "Saves"); }

  // Starts the frame with the file, the mode and the flags, without waiting for anything.
  void Start(const char* name, bool openAsBattle = false, bool campaign = false) {
    frame_ = new MainWindow(name, LaunchMode::None, openAsBattle, campaign, 0);
    ASSERT_TRUE(frame_->OnCreate());
    frame_->SetClientSize(wxSize(1200, 800));
    frame_->Show();
  }

  bool GameShown() {
    return PumpUntil([this] { return frame_->GetTitle() != "Ferrowen Book I"; });
  }

  std::string StatusText() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }

  // The first unit of a hex with units is selected and its organisation highlighted with Q.
  void HighlightAnOrganisation() {
    const Control& game = frame_->Game();
    HexCoor units{-1, -1};
    for (int x = 0; x < game.grid.Width() && units.x < 0; ++x) {
      for (int y = 0; y < game.grid.Height() && units.x < 0; ++y) {
        if (game.HasUnits(x, y)) units = {x, y};
      }
    }
    ASSERT_GE(units.x, 0);
    frame_->GoToHex(units.x, units.y, kCentreScroll);
    frame_->Panel().SelectUnit(0);
    PressKey('q');
    ASSERT_TRUE(PumpUntil([this] { return frame_->View().overlay.HighlightedItem() != nullptr; }));
  }

  // The game's own "Scenarios" folder in place of the link to the assembled one, so a
  // test may add files to it.
  void OwnScenariosFolder() {
    const fs::path shared = fs::read_symlink(home_ / "Scenarios");
    fs::remove(home_ / "Scenarios");
    fs::create_directories(home_ / "Scenarios");
    for (const auto& entry : fs::directory_iterator(shared)) {
      fs::create_symlink(entry.path(), home_ / "Scenarios" / entry.path().filename());
    }
  }
};

std::vector<wxString> Entries(const wxListBox& list) {
  std::vector<wxString> entries;
  for (unsigned i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetString(i));
  return entries;
}

wxString FieldText(wxWindow& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue(); }

// With "Prompt for Scenario" on and no file named, the file selection comes first; the
// chosen scenario opens after the side choice.
TEST_F(FileMenuWindowTest, StartingWithoutAFileShowsTheFileSelectionWithItsPreview) {
  SetOption("prompt", 1);
  std::vector<std::string> listed;
  wxString title, turns, designer, description;
  bool deleteEnabled = true;
  DialogWatcher<FileSelDialog> watcher([&](FileSelDialog& dialog, int tick) {
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(FileSelDialog::kFiles));
    if (tick == 0) {
      for (const wxString& entry : Entries(*list)) listed.push_back(entry.ToStdString());
      list->SetSelection(list->FindString("Veldmark.scn"));
      wxCommandEvent selected(wxEVT_LISTBOX, FileSelDialog::kFiles);
      selected.SetEventObject(list);
      list->ProcessWindowEvent(selected);
      return false;
    }
    if (tick < 20) return false;  // lets the dialog be painted
    title = FieldText(dialog, FileSelDialog::kTitle);
    turns = FieldText(dialog, FileSelDialog::kTurns);
    designer = FieldText(dialog, FileSelDialog::kDesigner);
    description = FieldText(dialog, FileSelDialog::kDescription);
    deleteEnabled = dialog.FindWindow(FileSelDialog::kDelete)->IsEnabled();
    SaveScreenPicture(dialog, "file-selection-dialog-veldmark");
    dialog.EndModal(wxID_OK);
    return true;
  });
  Start("");
  ASSERT_TRUE(GameShown());
  EXPECT_TRUE(watcher.Saw());
  EXPECT_EQ(listed, (std::vector<std::string>{"Callowmere.scn", "Greyfold.scn", "TarrowFord.scn", "Veldmark.scn"}));
  EXPECT_EQ(title, "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(turns, "16");
  EXPECT_EQ(designer, "The Ferrowen project");
  EXPECT_TRUE(description.StartsWith("An autumn morning, 2 September 1451")) << description;
  EXPECT_FALSE(deleteEnabled) << "scenarios are never deleted from the list";
  EXPECT_EQ(frame_->Game().title.str(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(sideChoice_->Count(), 1) << "the side choice came after the selection";
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "New Scenario Message") << "the opening's own report";
  EXPECT_NE(messages_.Messages()[0].text.find("Withdrawal"), std::string::npos);
  SaveScreenPicture(*frame_, "file-selection-opened-veldmark");
}

TEST_F(FileMenuWindowTest, CancellingTheFileSelectionOpensNothing) {
  SetOption("prompt", 1);
  DialogWatcher<FileSelDialog> watcher([](FileSelDialog& dialog, int) {
    dialog.EndModal(wxID_CANCEL);
    return true;
  });
  Start("");
  ASSERT_TRUE(PumpUntil([&] { return watcher.Saw() && !ShownDialog<FileSelDialog>(); }));
  PumpMessages();
  EXPECT_EQ(frame_->GetTitle(), "Ferrowen Book I");
  EXPECT_EQ(sideChoice_->Count(), 0);
}

// Saved battles are listed by the play mode's extension; one written by another program
// shows within about a second.
TEST_F(FileMenuWindowTest, TheListOfSavedBattlesFollowsTheFolder) {
  std::ofstream(home_ / "Saves/first.btl") << "16\nFirst|Game\n1451 9 2 7 0 0 0 4 16\n";
  std::ofstream(home_ / "Saves/hot.btt") << "----- PEMX Header -----\nkeys\n16\nHot\n1451 9 2 7 0 0 0 4 16\n";
  Open("Veldmark.scn");
  std::vector<wxString> byName, afterWrite, hotSeat;
  wxString hotTitle;
  bool callerStatusEnabled = true;
  DialogWatcher<FileSelDialog> watcher([&](FileSelDialog& dialog, int tick) {
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(FileSelDialog::kFiles));
    const auto click = [&](int id) {
      auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id));
      radio->SetValue(true);
      wxCommandEvent event(wxEVT_RADIOBUTTON, id);
      event.SetEventObject(radio);
      radio->ProcessWindowEvent(event);
    };
    if (tick == 0) {
      click(FileSelDialog::kOldByName);
      byName = Entries(*list);
      std::ofstream(home_ / "Saves/second.btl") << "16\nSecond\n1451 9 2 7 0 0 0 1 16\n";
      return false;
    }
    if (list->GetCount() < 2 && tick < 300) return false;
    afterWrite = Entries(*list);
    click(FileSelDialog::kHotSeat);
    hotSeat = Entries(*list);
    hotTitle = FieldText(dialog, FileSelDialog::kTitle);
    SaveScreenPicture(dialog, "file-selection-dialog-hot-seat");
    click(FileSelDialog::kDirectPlayCaller);
    callerStatusEnabled = dialog.FindWindow(FileSelDialog::kNew)->IsEnabled();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_TRUE(dialog.FileName().empty());
    dialog.EndModal(wxID_CANCEL);
    return true;
  });
  SendCommand(kCmdSelection);
  EXPECT_EQ(byName, (std::vector<wxString>{"first.btl"}));
  EXPECT_EQ(afterWrite, (std::vector<wxString>{"first.btl", "second.btl"}));
  EXPECT_EQ(hotSeat, (std::vector<wxString>{"hot.btt"}));
  EXPECT_EQ(hotTitle, "*** Encrypted ***");
  EXPECT_FALSE(callerStatusEnabled);
}

// The side choice shows the sides' names; its slider and rules become the game's.
TEST_F(FileMenuWindowTest, OpeningTheDemoAsksWhoPlaysEachSide) {
  sideChoice_.reset();
  std::vector<wxString> labels;
  DialogWatcher<ChooseDialog> watcher([&](ChooseDialog& dialog, int tick) {
    if (tick < 20) return false;
    for (int id : {101, 106}) labels.push_back(dynamic_cast<wxStaticBox*>(dialog.FindWindow(id))->GetLabel());
    for (int id : {113, 114}) labels.push_back(dynamic_cast<wxStaticText*>(dialog.FindWindow(id))->GetLabel());
    for (int id : {102, 107}) EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(id))->GetValue());
    dynamic_cast<wxSlider*>(dialog.FindWindow(111))->SetValue(200);
    SaveScreenPicture(dialog, "choose-dialog-veldmark");
    dialog.Close();  // the close box still yields the choices
    return true;
  });
  Open("Veldmark.scn");
  ASSERT_TRUE(watcher.Saw());
  EXPECT_EQ(labels, (std::vector<wxString>{wxString(sideNames[0].c_str()) + " A/I", wxString(sideNames[1].c_str()) + " A/I",
                                           sideNames[0].c_str(), sideNames[1].c_str()}));
  EXPECT_EQ(frame_->Game().advantage, -100);
  EXPECT_EQ(frame_->Game().ruleFlags, RuleFlagsOption());
}

// A new game is its scenario file as it stands: leaving it untouched asks nothing (the
// phase test sees a passed phase mark the game changed).
TEST_F(FileMenuWindowTest, AnUntouchedNewGameIsLeftWithoutTheSaveQuestion) {
  Open("Veldmark.scn");
  EXPECT_FALSE(frame_->IsModified());
  const ScriptedQuestionScope questions(QuestionAnswer::Cancel);
  EXPECT_TRUE(frame_->CanClose());
  EXPECT_TRUE(questions.Asked().empty()) << questions.Asked().front();
}

// Side B is controlled as chosen once the scenario is open. Under command control the
// player picks the leaders whose organisations stay under orders; a cancelled pick keeps none.
TEST_F(FileMenuWindowTest, SideBIsControlledAsChosen) {
  const struct {
    int radio;  // Side B's button in the choice
    int mode;
    bool fogOfWar;
    int leaderAnswer;  // how the leader selection ends; 0 when it must not show
  } cases[] = {
      {107, kManualControl, false, 0},
      {108, kCommandControl, false, wxID_OK},
      {108, kCommandControl, false, wxID_CANCEL},
      {109, kAutomaticControl, false, 0},
      {110, kAutomaticControl, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radio << " " << c.leaderAnswer);
    sideChoice_.reset();
    DialogWatcher<ChooseDialog> choice([&](ChooseDialog& dialog, int tick) {
      if (tick < 5) return false;
      dynamic_cast<wxRadioButton*>(dialog.FindWindow(c.radio))->SetValue(true);
      dialog.EndModal(wxID_OK);
      return true;
    });
    const Item* picked = nullptr;
    DialogWatcher<LeaderDialog> leaders([&](LeaderDialog& dialog, int tick) {
      if (tick < 5) return false;
      dialog.List().Select(0);
      picked = dialog.List().ItemAt(0);
      dialog.EndModal(c.leaderAnswer);
      return true;
    });
    Open("Veldmark.scn");
    ASSERT_TRUE(choice.Saw());
    EXPECT_EQ(leaders.Saw(), c.leaderAnswer != 0);
    const Control& game = frame_->Game();
    EXPECT_EQ(game.ControlMode(0), kManualControl);
    EXPECT_EQ(game.ControlMode(1), c.mode);
    EXPECT_EQ(game.IsAutomaticWithFow(1), c.fogOfWar);
    const std::vector<const Item*> kept(game.manualLeaders[1].begin(), game.manualLeaders[1].end());
    EXPECT_EQ(kept, c.leaderAnswer == wxID_OK ? std::vector<const Item*>{picked} : std::vector<const Item*>{});
    frame_->SetModified(false);
    frame_->Destroy();
    frame_ = nullptr;
    PumpMessages();
  }
}

// Save As proposes the battle file of the play mode; Open reads the file back as the
// game, after the save question for the changed one.
TEST_F(FileMenuWindowTest, SaveAndOpenRoundTrip) {
  Open("Veldmark.scn");
  ScriptedFiles files;
  const std::string path = (home_ / "Saves/round.btl").string();
  files.answers.push_back(CharString(path.c_str()));
  SendCommand(kCmdSave);  // no name yet: as Save As
  ASSERT_TRUE(fs::exists(path));
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(files.offered.front(), "Saves/battle.btl Battle Files (*.btl)|*.btl|");
  const std::string saved = ReadWholeFile(path);

  frame_->Game().turnState.turn = 5;
  frame_->SetModified(true);
  ScriptedQuestionScope questions(QuestionAnswer::No);
  files.answers.push_back(CharString(path.c_str()));
  SendCommand(kCmdOpen);
  EXPECT_EQ(questions.Asked(), (std::vector<std::string>{"Do you want to save the current file?"}));
  EXPECT_EQ(frame_->Game().turnState.turn, 1) << "the saved game is back";
  EXPECT_EQ(std::string(frame_->PathName().c_str()), path);
  EXPECT_FALSE(frame_->IsModified());

  frame_->SetModified(true);
  SendCommand(kCmdSave);  // saves to its own file without asking
  EXPECT_EQ(files.offered.size(), 2u);
  EXPECT_EQ(ReadWholeFile(path), saved);
  EXPECT_TRUE(messages_.Messages().empty());
  SaveScreenPicture(*frame_, "file-menu-after-open");
}

// A scenario that does not read leaves the open game as it was; it is never shown as opened.
TEST_F(FileMenuWindowTest, AScenarioThatDoesNotReadKeepsTheOpenGame) {
  Open("Veldmark.scn");
  frame_->SetModified(false);
  std::ofstream(home_ / "Broken.scn") << "16\nBroken\n1451 13 2 7 0 0 0 1 16\n";
  EXPECT_FALSE(frame_->OpenScenario("./Broken.scn"));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "File Read Error");
  EXPECT_EQ(messages_.Messages()[0].text,
            "Error reading scenario file: ./Broken.scn, line 3: the turn line: the month 13 is not 1 to 12");
  EXPECT_EQ(frame_->Game().title.str(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(frame_->GetTitle(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_FALSE(frame_->OpenScenario("NoSuchScenario.scn")) << "a missing file opens nothing, silently";
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// A battle that does not read leaves the open game, its file name and its changes as they were.
TEST_F(FileMenuWindowTest, ABattleThatDoesNotReadKeepsTheOpenGame) {
  Open("Veldmark.scn");
  const std::string broken = (home_ / "Saves/broken.btl").string();
  std::ofstream(broken) << "16\nBroken\n1451 9 2 7 0 0 0 1 16\nNoSuchMap.map\n";
  ScriptedFiles files;
  files.answers.push_back(CharString(broken.c_str()));
  ScriptedQuestionScope questions(QuestionAnswer::No);
  SendCommand(kCmdOpen);
  const auto& told = messages_.Messages();
  EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&broken](const auto& message) {
    return message.caption == "File Read Error" &&
           message.text == "Error reading battle file: " + broken + ", line 4: a value is missing or not valid";
  })) << "the failure is reported with the file, the line and why";
  EXPECT_EQ(frame_->Game().title.str(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(frame_->GetTitle(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_TRUE(frame_->PathName().IsBlank()) << "the battle's name is not taken";
}

// A start-up battle named with the scenario folder is read from "Saves" under its name, from
// one opening of the file.
TEST_F(FileMenuWindowTest, AStartUpBattleIsReadFromTheSavesFolder) {
  {
    Open("Veldmark.scn");
    ASSERT_TRUE(frame_->WriteFile((home_ / "Saves/start.btl").string().c_str()));
    frame_->Destroy();
    frame_ = nullptr;
    PumpMessages();
  }
  const FileOpenings openings(home_ / "Saves/start.btl");
  Start("Scenarios\\start.btl", true);
  ASSERT_TRUE(GameShown());
  EXPECT_EQ(openings.Count(), 1) << "the battle is opened once";
  EXPECT_EQ(frame_->StartupName().str(), "Saves/start.btl");
  EXPECT_EQ(fs::path(frame_->PathName().str()).filename(), "start.btl");
  EXPECT_EQ(sideChoice_->Count(), 1) << "only the scenario asked";
}

// A campaign battle is saved as soon as its scenario opens and whenever it is left; New
// and Open are refused; a save that fails keeps the window open.
TEST_F(FileMenuWindowTest, ACampaignBattleIsSavedUnderItsOwnName) {
  OwnScenariosFolder();
  fs::copy_file(home_ / "Scenarios/Veldmark.scn", home_ / "Scenarios/Wend.btc");
  ModalAnswerer<CampaignDialog> campaign(wxID_OK, AnswerAt::FirstTick);
  Start("Wend", false, true);
  ASSERT_TRUE(GameShown());
  EXPECT_EQ(campaign.Count(), 1);
  EXPECT_TRUE(fs::exists(home_ / "Saves/Wend.btc"));
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(frame_->GetTitle(), "Campaign Game");

  SendCommand(kCmdNew);
  EXPECT_EQ(StatusText(), "New battle cannot be started during campaign battle");
  SendCommand(kCmdOpen);
  EXPECT_EQ(StatusText(), "New battle cannot be opened during campaign battle");

  fs::remove(home_ / "Saves/Wend.btc");
  fs::remove(home_ / "Saves");
  EXPECT_FALSE(frame_->CanClose()) << "the battle could not be saved";
  EXPECT_FALSE(messages_.Messages().empty());
  fs::create_directories(home_ / "Saves");
  ScriptedQuestionScope questions(QuestionAnswer::Cancel);
  EXPECT_TRUE(frame_->CanClose());
  EXPECT_TRUE(questions.Asked().empty()) << "a campaign battle is saved without asking";
  EXPECT_TRUE(fs::exists(home_ / "Saves/Wend.btc"));
}

// The organisation highlighted belongs to the game open before: neither a scenario opened
// over it nor one that does not read (the old game is then read back) leaves the map
// any of the old order of battle to draw, while their messages are up or after.
TEST_F(FileMenuWindowTest, AScenarioOpenedOverAHighlightLeavesTheMapNothingOfTheOldGame) {
  Open("Veldmark.scn");
  std::ofstream(home_ / "Broken.scn") << "16\nBroken\n1451 13 2 7 0 0 0 1 16\n";
  for (const char* name : {"Veldmark.scn", "./Broken.scn"}) {
    SCOPED_TRACE(name);
    HighlightAnOrganisation();
    MessagesOverTheMap boxes(frame_->View());
    frame_->OpenScenario(name);
    ASSERT_FALSE(boxes.highlighted.empty()) << "the opening shows a message";
    for (const Item* item : boxes.highlighted) EXPECT_EQ(item, nullptr);
    EXPECT_EQ(frame_->View().overlay.HighlightedItem(), nullptr);
  }
  PumpMessages();  // the bars follow the view
  SaveScreenPicture(*frame_, "file-menu-after-failed-open-over-highlight");
}

// The map paints a scenario in its own season from the first drawing: Veldmark falls in
// September, and the message of its opening shows over the autumn map, not the summer of
// the game open before.
TEST_F(FileMenuWindowTest, TheMapPaintsTheScenariosSeasonFromItsFirstDrawing) {
  Open("TarrowFord.scn");
  ASSERT_NE(frame_->View().Season(), kAutumnSeason);
  MessagesOverTheMap boxes(frame_->View());
  std::vector<int> seasons;
  boxes.onShow = [&] { seasons.push_back(frame_->View().loadedSeason); };
  ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
  ASSERT_FALSE(seasons.empty()) << "the opening shows a message";
  for (const int season : seasons) EXPECT_EQ(season, kAutumnSeason);
  EXPECT_EQ(frame_->View().Season(), kAutumnSeason);
}

// The program's own Open and Save dialogs: open asks for a file that exists, save asks
// before replacing one, and neither changes the current folder.
TEST_F(FileMenuWindowTest, TheFileDialogsAskForAnExistingFileOrBeforeReplacingOne) {
  Open("Veldmark.scn");
  ScriptedQuestionScope questions(QuestionAnswer::No);
  struct Case {
    int command;
    bool saving;
    const char* picture;
  };
  for (const Case& c : {Case{kCmdNew, false, "file-dialog-new"}, Case{kCmdOpen, false, "file-dialog-open"},
                        Case{kCmdSaveAs, true, "file-dialog-save-as"}}) {
    SCOPED_TRACE(c.picture);
    long style = 0;
    FileDialogWatcher watcher([&](XCFileDialog& dialog) {
      style = dialog.GetWindowStyleFlag();
      SaveScreenPicture(*frame_, c.picture);  // the toolkit knows no size of its own dialog
    });
    SendCommand(c.command);
    ASSERT_EQ(watcher.Seen(), 1);
    EXPECT_EQ((style & wxFD_FILE_MUST_EXIST) != 0, !c.saving);
    EXPECT_EQ((style & wxFD_OVERWRITE_PROMPT) != 0, c.saving);
    EXPECT_EQ(style & (wxFD_CHANGE_DIR | wxFD_NO_FOLLOW), 0);
  }
  EXPECT_EQ(frame_->GetTitle(), "Veldmark The Battle at the Wend Crossings") << "every dialog was cancelled";
}

// A file that is there but does not open is reported, naming the file: a battle named at
// start-up, and a scenario.
TEST_F(FileMenuWindowTest, AGameFileThatDoesNotOpenIsReported) {
  const UnopenableFile battle(home_ / "Saves/locked.btl");
  const UnopenableFile scenario(home_ / "locked.scn");
  ASSERT_TRUE(battle.Made() && scenario.Made());
  Start("locked.btl", true);
  ASSERT_TRUE(PumpUntil([this] { return !messages_.Messages().empty(); }));
  PumpMessages();
  ASSERT_EQ(messages_.Messages().size(), 1u) << "one message for one fault";
  EXPECT_EQ(messages_.Messages()[0].caption, "File Open Error");
  EXPECT_TRUE(messages_.Messages()[0].text.starts_with("Unable to open battle file")) << messages_.Messages()[0].text;
  EXPECT_NE(messages_.Messages()[0].text.find("Saves/locked.btl"), std::string::npos) << messages_.Messages()[0].text;
  EXPECT_EQ(frame_->GetTitle(), "Ferrowen Book I") << "nothing opened";

  EXPECT_FALSE(frame_->OpenScenario("./locked.scn"));
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].caption, "File Read Error");
  EXPECT_TRUE(messages_.Messages()[1].text.starts_with("Unable to open scenario file")) << messages_.Messages()[1].text;
  EXPECT_NE(messages_.Messages()[1].text.find("locked.scn"), std::string::npos) << messages_.Messages()[1].text;
}

TEST_F(FileMenuWindowTest, ASnapshotSavesTheMapPicture) {
  Open("Veldmark.scn");
  ScriptedFiles files;
  const std::string path = (home_ / "Saves/map.png").string();
  files.answers.push_back(CharString(path.c_str()));
  SendCommand(kCmdSnapshot);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(files.offered.front().rfind("Saves/snapshot.jpg JPEG Files", 0), 0u) << files.offered.front();
}

}  // namespace
