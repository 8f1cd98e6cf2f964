/*
 * Drives a document window through open, save, new, close and exit, with the file dialogs and the
 * save question answered from scripts and the files kept in a temporary folder. A test fills the
 * scripts first, then sends a menu command or calls Close, and checks the frame, the questions
 * asked and the files on disk. The scripted choosers install themselves for the life of the
 * fixture, so the window's code reaches them without being handed them. An empty script means
 * cancel in both.
 */
#include "common/xmfc/XCWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/stattext.h>

#include "common/addons/AutoScrollPause.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "common/xmfc/FileChooser.h"
#include "common/xmfc/QuestionChooser.h"
#include "common/xmfc/XCData.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Close schedules a frame for deletion instead of deleting it at once, so the tests can still read
// a closed frame through its pointer.
bool Closing(wxWindow* frame) {
  return wxTheApp->IsScheduledForDestruction(frame);
}

// Answers the file dialogs from a script and records what they were asked.
class ScriptedFileChooser : public FileChooser {
public:
  // The chooser replaced here is put back by the destructor, so nested installs must end in
  // reverse order.
  ScriptedFileChooser() : previous_(InstallFileChooser(this)) {}
  ~ScriptedFileChooser() override { InstallFileChooser(previous_); }

  std::optional<CharString> Choose(wxWindow*, FileDialogMode mode, const XCData& data) override {
    modes.push_back(mode);
    folders.push_back(data.Folder().str());
    // An entry may itself be nullopt, which cancels that one dialog; running out of entries
    // cancels as well.
    if (answers.empty()) return std::nullopt;
    std::optional<CharString> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::optional<CharString>> answers;
  std::vector<FileDialogMode> modes;
  std::vector<std::string> folders;

private:
  FileChooser* previous_;
};

// Answers the save question from a script and records each time it was asked.
class ScriptedQuestions : public QuestionChooser {
public:
  ScriptedQuestions() : previous_(InstallQuestionChooser(this)) {}
  ~ScriptedQuestions() override { InstallQuestionChooser(previous_); }

  QuestionAnswer Ask(wxWindow*, const std::string& text, const std::string& caption) override {
    asked.push_back(caption + ": " + text);
    // An unscripted question gets Cancel, so a test that did not expect one sees its action
    // stopped, not its changes dropped.
    QuestionAnswer answer = answers.empty() ? QuestionAnswer::Cancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }

  std::deque<QuestionAnswer> answers;
  std::vector<std::string> asked;

private:
  QuestionChooser* previous_;
};

// A frame whose document is a list of one-word lines. The word "bad" is bad data: the
// reader marks it and reads on to the end, then fails; the document changes only after
// a good read.
class NotesFrame : public XCWindow {
public:
  NotesFrame() : XCWindow("Notes") { text_ = new wxStaticText(this, wxID_ANY, ""); }

  void Edit(const std::string& line) {
    lines.push_back(line);
    SetModified(true);
    ShowLines();
  }
  std::vector<std::string> lines;
  int newFiles = 0;

protected:
  void NewFile() override {
    ++newFiles;
    lines.clear();
  }
  DocumentRead ReadData(std::istream& in, const CharString&) override {
    std::vector<std::string> read;
    for (std::string word; in >> word;) {
      if (word == "bad") ReadErrorMark = true;
      read.push_back(word);
    }
    // Leaving before the assignment below keeps the old lines. The mark is shared state and is not
    // reset here, so while it stays set even a good file is refused.
    if (ReadErrorMark) return DocumentRead::BadData;
    lines = read;
    ShowLines();
    return DocumentRead::Read;
  }
  bool WriteData(std::ostream& out) override {
    for (const std::string& line : lines) out << line << '\n';
    // A stream that failed during the writes turns into false, which reports the save as failed.
    return static_cast<bool>(out);
  }
  void GetOpenData(XCData& data) override { data.SetFolder("Saves"); }
  void GetSaveData(XCData& data) override {
    data.SetFolder("Saves");
    data.SetFilter("Note Files (*.txt)|*.txt|");
  }

private:
  void ShowLines() {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    text_->SetLabel(all);
  }
  wxStaticText* text_;
};

class XCWindowTest : public ::testing::Test {
protected:
  XCWindowTest() : frame_(new NotesFrame()) { frame_->Show(); }
  // A frame that Close has already scheduled must not be destroyed again.
  ~XCWindowTest() override {
    if (!Closing(frame_)) frame_->Destroy();
  }

  CharString Path(const char* name) const { return CharString((folder_ / name).string()); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // command reads it.
  void WriteNotes(const char* name, const std::string& text) const { std::ofstream(folder_ / name) << text; }
  // Handlers run before ProcessWindowEvent returns, so results can be checked at once without an
  // event loop.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame_->ProcessWindowEvent(event);
  }

  TempFolder folder_;
  RecordingMessageSink messages_;
  ScriptedFileChooser files_;
  ScriptedQuestions questions_;
  // Declared last so that the choosers above are installed before the frame is built.
  NotesFrame* frame_;
};

TEST_F(XCWindowTest, OpensEditsSavesAndClosesWithTheSaveQuestion) {
  WriteNotes("Notes.txt", "first\n");
  files_.answers.push_back(Path("Notes.txt"));
  // Set beforehand so that the check after the command shows opening a file clears it.
  _pause_auto_scrollX = true;
  Command(kCommandFileOpen);
  EXPECT_FALSE(_pause_auto_scrollX);
  EXPECT_EQ(files_.folders, std::vector<std::string>{"Saves"});
  EXPECT_EQ(frame_->lines, std::vector<std::string>{"first"});
  EXPECT_EQ(frame_->PathName(), Path("Notes.txt"));
  EXPECT_EQ(frame_->FileName(), "Notes.txt");
  EXPECT_FALSE(frame_->IsModified());

  frame_->Edit("second");
  EXPECT_FALSE(SaveScreenshot(*frame_, "document-frame").empty());
  questions_.answers = {QuestionAnswer::Yes};
  EXPECT_TRUE(frame_->Close());
  EXPECT_EQ(questions_.asked, std::vector<std::string>{"File Has Changed: Do you want to save the current file?"});
  EXPECT_TRUE(Closing(frame_));
  EXPECT_EQ(ReadWholeFile(folder_ / "Notes.txt"), "first\nsecond\n");
  EXPECT_EQ(files_.modes.size(), 1u);  // saved to its own path without a dialog
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(XCWindowTest, SaveQuestionAnswers) {
  struct Case {
    const char* name;
    QuestionAnswer answer;
    CharString path;  // where Yes saves
    bool closes;
    bool staysModified;
  };
  // In the last case the folder Gone does not exist, so the save fails and Close must return
  // false.
  const Case cases[] = {
      {"cancel keeps the window and the changes", QuestionAnswer::Cancel, Path("Notes.txt"), false, true},
      {"no closes without saving", QuestionAnswer::No, Path("Notes.txt"), true, false},
      {"yes with a failing save keeps the window", QuestionAnswer::Yes, Path("Gone/Notes.txt"), false, true},
  };
  for (const Case& c : cases) {
    RecordingMessageSink messages;
    NotesFrame* frame = new NotesFrame();
    frame->SetPathName(c.path);
    frame->Edit("unsaved");
    questions_.answers = {c.answer};
    EXPECT_EQ(frame->Close(), c.closes) << c.name;
    EXPECT_EQ(Closing(frame), c.closes) << c.name;
    EXPECT_EQ(frame->IsModified(), c.staysModified) << c.name;
    EXPECT_EQ(frame->lines, std::vector<std::string>{"unsaved"}) << c.name;
    EXPECT_FALSE(fs::exists(folder_ / "Notes.txt")) << c.name;
    if (!Closing(frame)) frame->Destroy();
  }
}

// A path of three spaces counts as no path: Save opens the save dialog and adopts the chosen file.
TEST_F(XCWindowTest, BlankPathSavesAsWithTheChosenPath) {
  frame_->SetPathName("   ");
  frame_->Edit("note");
  files_.answers.push_back(Path("Chosen.txt"));
  Command(kCommandFileSave);
  EXPECT_EQ(files_.modes, std::vector<FileDialogMode>{FileDialogMode::Save});
  EXPECT_EQ(frame_->PathName(), Path("Chosen.txt"));
  EXPECT_FALSE(frame_->IsModified());
  EXPECT_EQ(ReadWholeFile(folder_ / "Chosen.txt"), "note\n");
}

TEST_F(XCWindowTest, CancelledSaveAsChangesNothing) {
  frame_->SetPathName(Path("Notes.txt"));
  frame_->Edit("note");
  Command(kCommandFileSaveAs);  // the script has no answer: cancelled
  EXPECT_EQ(frame_->PathName(), Path("Notes.txt"));
  EXPECT_TRUE(frame_->IsModified());
  EXPECT_FALSE(fs::exists(folder_ / "Notes.txt"));
}

// The first open must raise no question, since the script is still empty and would answer Cancel.
// Bad.txt then fails in ReadData and Missing.txt before any data is read; neither may touch the
// path or the lines.
TEST_F(XCWindowTest, FailedReadLeavesTheDocumentAsItWas) {
  WriteNotes("Good.txt", "kept\n");
  WriteNotes("Bad.txt", "1\n2\nbad\n4\n5\n");
  files_.answers = {Path("Good.txt"), Path("Bad.txt"), Path("Missing.txt")};
  Command(kCommandFileOpen);
  frame_->Edit("changed");
  questions_.answers = {QuestionAnswer::No, QuestionAnswer::No};
  Command(kCommandFileOpen);
  Command(kCommandFileOpen);

  EXPECT_EQ(frame_->PathName(), Path("Good.txt"));
  EXPECT_EQ(frame_->lines, (std::vector<std::string>{"kept", "changed"}));
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_THAT(messages_.Messages()[0].text, HasSubstr("Bad.txt file data error, at or before line 3"));
  EXPECT_THAT(messages_.Messages()[1].text, HasSubstr("Missing.txt not found"));
  // The No answers dropped the changes before each attempt; a later Save writes Good.txt.
  Command(kCommandFileSave);
  EXPECT_EQ(ReadWholeFile(folder_ / "Good.txt"), "kept\nchanged\n");
  // Lowered for the tests that follow in this process.
  ReadErrorMark = false;
}

TEST_F(XCWindowTest, NewAsksFirstThenClearsTheDocument) {
  frame_->SetPathName(Path("Notes.txt"));
  // Given a value so that the check for an empty folder below proves New cleared it.
  frame_->SetFolder("Saves");
  frame_->Edit("note");
  questions_.answers = {QuestionAnswer::Cancel, QuestionAnswer::No};
  Command(kCommandFileNew);
  EXPECT_EQ(frame_->newFiles, 0);
  Command(kCommandFileNew);
  EXPECT_EQ(frame_->newFiles, 1);
  EXPECT_TRUE(frame_->lines.empty());
  EXPECT_EQ(frame_->PathName(), "");
  EXPECT_EQ(frame_->Folder(), "");
  EXPECT_FALSE(frame_->IsModified());
}

// Works in a folder for its lifetime, then goes back.
class CurrentFolder {
public:
  explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~CurrentFolder() { fs::current_path(previous_); }

private:
  fs::path previous_;
};

TEST_F(XCWindowTest, ReadOnlyFolderStillAsksBeforeDroppingChanges) {
  fs::create_directory(folder_ / "locked");
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Goes back before the fixture's members are destroyed, so the temporary folder is not the
  // current one when it is removed.
  const CurrentFolder locked(folder_ / "locked");
  frame_->Edit("note");
  questions_.answers = {QuestionAnswer::Cancel};
  Command(kCommandFileExit);
  EXPECT_EQ(questions_.asked.size(), 1u);
  EXPECT_FALSE(Closing(frame_));
}

}  // namespace
