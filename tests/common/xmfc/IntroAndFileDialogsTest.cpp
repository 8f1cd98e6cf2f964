/*
 * Checks the intro video window and the open and save file dialogs as real toolkit objects. The
 * videos are closed by events handed straight to the window. The file dialogs are only constructed
 * and never shown, and their folder, name, wildcard and style are read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/frame.h>

#include "common/xmfc/XCData.h"
#include "common/xmfc/XCFileDialog.h"
#include "common/xmfc/XCVideoDS.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(XCVideoDSTest, UnplayableIntroIsSkippedAtOnce) {
  TempFolder folder;
  std::ofstream(folder / "intro.avi") << "not a video";
  // The first file does not exist and the second exists but holds plain text, so both a missing
  // and an undecodable video are tried.
  for (const fs::path& file : {folder / "intro.wmv", folder / "intro.avi"}) {
    XCVideoDS video(nullptr, CharString(file.string()));
    if (video.IsPlayable()) continue;  // a media back end that accepts the file plays it instead
    EXPECT_EQ(video.ShowModal(), wxID_CANCEL) << file;
  }
}

TEST(XCVideoDSTest, EscapeAndClickCloseTheVideo) {
  // Each round builds a new window, because the previous one has been closed by its event.
  for (const bool escape : {true, false}) {
    XCVideoDS video(nullptr, CharString("intro.wmv"));
    video.Show();
    ASSERT_TRUE(video.IsShown());
    if (escape) {
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = WXK_ESCAPE;
      key.SetEventObject(&video);
      // ProcessWindowEvent runs the handlers before it returns, so the result can be checked
      // without pumping messages.
      video.ProcessWindowEvent(key);
    } else {
      wxMouseEvent click(wxEVT_LEFT_DOWN);
      click.SetEventObject(&video);
      video.ProcessWindowEvent(click);
    }
    EXPECT_FALSE(video.IsShown()) << (escape ? "escape" : "click");
  }
}

TEST(XCFileDialogTest, OpensInTheDocumentFolderWithTheFiltersTypes) {
  auto* parent = new wxFrame(nullptr, wxID_ANY, "Files");
  const fs::path current = fs::current_path();
  const CharString filter("Battle Files (*.btl)|*.btl|PBEM Battle Files (*.bte)|*.bte|");
  {
    XCFileOpenDialog open("Saves", "btl", "", kFileMustExist | kFileNoChangeDir | kFileHideReadOnly, filter, parent);
    EXPECT_EQ(fs::path(open.GetDirectory().ToStdString()), current / "Saves");  // no name: still the folder
    EXPECT_EQ(open.GetFilename(), "");
    EXPECT_EQ(open.GetWildcard(), "Battle Files (*.btl)|*.btl|PBEM Battle Files (*.bte)|*.bte");
    // The exact comparison also shows that the no-change-directory and hide-read-only flags add no
    // style bits of their own.
    EXPECT_EQ(open.GetWindowStyleFlag(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  }
  {
    XCFileSaveDialog save("Saves", "btl", "Campaign/Battle.btl",
                          kFileOverwritePrompt | kFileNoChangeDir | kFileHideReadOnly, filter, parent);
    // The folder argument beats the Campaign part of the file name, which is reduced to
    // Battle.btl.
    EXPECT_EQ(fs::path(save.GetDirectory().ToStdString()), current / "Saves");
    EXPECT_EQ(save.GetFilename(), "Battle.btl");
    EXPECT_EQ(save.GetWindowStyleFlag(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  }
  {
    // Each kind asks only its own question, whatever the flags say.
    XCFileOpenDialog open("Saves", "btl", "", kFileOverwritePrompt | kFileMustExist, filter, parent);
    EXPECT_EQ(open.GetWindowStyleFlag(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    XCFileSaveDialog save("Saves", "btl", "", kFileOverwritePrompt | kFileMustExist, filter, parent);
    EXPECT_EQ(save.GetWindowStyleFlag(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  }
  // The dialogs live in inner blocks so that they are gone before their parent is destroyed.
  parent->Destroy();
}

}  // namespace
