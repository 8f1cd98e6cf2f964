/*
 * Checks the path rules around a file dialog as plain string functions, without opening a window.
 * One splits a suggested folder and name into the start folder and bare file name, one completes
 * the path the user chose, and one turns a filter string into a toolkit wildcard.
 */
#include "common/xmfc/FileDialogPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogPathsTest, InitialPathFromFolderAndFileName) {
  struct Case {
    const char* folder;
    const char* fileName;
    const char* expectedFolder;
    const char* expectedName;
  };
  // An explicit folder wins over the one inside the file name: "Saves" with "Campaign/Battle.btl"
  // gives /game/Saves, and Campaign is dropped.
  const Case cases[] = {
      {"", "", "/game", ""},
      {"", "Battle.btl", "/game", "Battle.btl"},
      {"", "Saves/Battle.btl", "/game/Saves", "Battle.btl"},
      {"Saves", "", "/game/Saves", ""},  // no name: the dialog still opens in the folder
      {"Saves", "Campaign/Battle.btl", "/game/Saves", "Battle.btl"},
  };
  for (const Case& c : cases) {
    const FileDialogStart start = InitialDialogPath("/game", c.folder, c.fileName);
    EXPECT_EQ(start.folder, c.expectedFolder) << c.folder << " + " << c.fileName;
    EXPECT_EQ(start.fileName, c.expectedName) << c.folder << " + " << c.fileName;
  }
}

TEST(FileDialogPathsTest, TheDefaultExtensionIsAddedOnlyWhenSaving) {
  struct Case {
    const char* chosen;
    bool saving;
    const char* path;
  };
  // An extension already present is kept even when it differs from the default, so Battle.bte does
  // not become Battle.btl.
  const Case cases[] = {
      {"/game/Saves/Battle", true, "/game/Saves/Battle.btl"},
      {"/game/Saves/Battle.bte", true, "/game/Saves/Battle.bte"},
      {"/game/Saves/Battle", false, "/game/Saves/Battle"},  // opened as it is named
      {"/game/Saves/Battle.bte", false, "/game/Saves/Battle.bte"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenDialogPath(c.chosen, "btl", c.saving), c.path) << c.chosen << (c.saving ? " saved" : " opened");
  }
  // With no default extension, not even a bare dot is appended.
  EXPECT_EQ(ChosenDialogPath("/game/Battle", "", true), "/game/Battle");
}

TEST(FileDialogPathsTest, WildcardDropsTheClosingBars) {
  EXPECT_EQ(WildcardFromFilter("Battle Files (*.btl)|*.btl|"), "Battle Files (*.btl)|*.btl");
  EXPECT_EQ(WildcardFromFilter("Battle Files (*.btl)|*.btl|Replay Files (*.btr)|*.btr||"),
            "Battle Files (*.btl)|*.btl|Replay Files (*.btr)|*.btr");
  EXPECT_EQ(WildcardFromFilter(""), "");
}

}  // namespace
