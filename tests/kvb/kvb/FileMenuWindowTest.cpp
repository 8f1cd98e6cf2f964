#include "kvb/kvb/FileMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/StartupValues.h"
#include "common/xmfc/FileChooser.h"
#include "common/xmfc/XCData.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/files/FileSelDialog.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/src/Ai/Control.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/ScriptedQuestionScope.h"

namespace {

namespace fs = std::filesystem;

enum : int { kNew = 101, kOpen = 102, kSave = 103, kSaveAs = 104, kSelection = 105, kSnapshot = 106 };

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
  EXPECT_TRUE(description.StartsWith("A summer morning in 1451")) << description;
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
  SendCommand(kSelection);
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

// A side given to the computer is still played by hand, since there is no computer
// opponent yet; the player who chose so is told, and one who chose Manual is not.
TEST_F(FileMenuWindowTest, ASideGivenToTheComputerIsPlayedByHandAndThePlayerIsTold) {
  for (const int radio : {102, 103, 104, 105}) {
    SCOPED_TRACE(radio);
    sideChoice_.reset();
    DialogWatcher<ChooseDialog> watcher([&](ChooseDialog& dialog, int tick) {
      if (tick < 5) return false;
      dynamic_cast<wxRadioButton*>(dialog.FindWindow(radio + 5))->SetValue(true);  // Side B
      dialog.EndModal(wxID_OK);
      return true;
    });
    Open("Veldmark.scn");
    ASSERT_TRUE(watcher.Saw());
    std::vector<std::string> told;
    for (const auto& message : messages_.Messages()) {
      if (message.caption == "Computer Opponent") told.push_back(message.text);
    }
    EXPECT_EQ(told.size(), radio == 102 ? 0u : 1u);
    if (!told.empty()) {
      EXPECT_EQ(told[0], kNoComputerOpponentText);
    }
    EXPECT_EQ(frame_->Game().ControlMode(1), 0);
    messages_.Drop("Computer Opponent");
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
  SendCommand(kSave);  // no name yet: as Save As
  ASSERT_TRUE(fs::exists(path));
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(files.offered.front(), "Saves/battle.btl Battle Files (*.btl)|*.btl|");
  const std::string saved = ReadWholeFile(path);

  frame_->Game().turnState.turn = 5;
  frame_->SetModified(true);
  ScriptedQuestionScope questions(QuestionAnswer::No);
  files.answers.push_back(CharString(path.c_str()));
  SendCommand(kOpen);
  EXPECT_EQ(questions.Asked(), (std::vector<std::string>{"Do you want to save the current file?"}));
  EXPECT_EQ(frame_->Game().turnState.turn, 1) << "the saved game is back";
  EXPECT_EQ(std::string(frame_->PathName().c_str()), path);
  EXPECT_FALSE(frame_->IsModified());

  frame_->SetModified(true);
  SendCommand(kSave);  // saves to its own file without asking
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
  SendCommand(kOpen);
  const auto& told = messages_.Messages();
  EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const auto& message) {
    return message.caption == "File Read Error" && message.text.starts_with("Error reading battle file");
  })) << "the failure is reported";
  EXPECT_EQ(frame_->Game().title.str(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(frame_->GetTitle(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_TRUE(frame_->PathName().IsBlank()) << "the battle's name is not taken";
}

// A start-up battle named with the scenario folder is read from "Saves" under its name.
TEST_F(FileMenuWindowTest, AStartUpBattleIsReadFromTheSavesFolder) {
  {
    Open("Veldmark.scn");
    ASSERT_TRUE(frame_->WriteFile((home_ / "Saves/start.btl").string().c_str()));
    frame_->Destroy();
    frame_ = nullptr;
    PumpMessages();
  }
  Start("Scenarios\\start.btl", true);
  ASSERT_TRUE(GameShown());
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

  SendCommand(kNew);
  EXPECT_EQ(StatusText(), "New battle cannot be started during campaign battle");
  SendCommand(kOpen);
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

TEST_F(FileMenuWindowTest, ASnapshotSavesTheMapPicture) {
  Open("Veldmark.scn");
  ScriptedFiles files;
  const std::string path = (home_ / "Saves/map.png").string();
  files.answers.push_back(CharString(path.c_str()));
  SendCommand(kSnapshot);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(files.offered.front().rfind("Saves/snapshot.jpg JPEG Files", 0), 0u) << files.offered.front();
}

}  // namespace
