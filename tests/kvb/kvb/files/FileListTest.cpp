/*
 * Checks where a file list looks, in which order it gives the files and which of them can be
 * deleted. The tests work on real files in a temporary folder, which the fixture makes the current
 * folder while the game home is empty, so that "Saves" and "Scenarios" are found below it. Current
 * folder and game home belong to the whole process, so the fixture puts both back after each test.
 */
#include "kvb/kvb/files/FileList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A game home with a few scenarios and saved battles, the current folder while it lives.
class FileListTest : public ::testing::Test {
protected:
  FileListTest() : previous_(fs::current_path()), previousHome_(GameHome()) {
    fs::create_directories(home_ / "Scenarios");
    fs::create_directories(home_ / "Saves");
    fs::current_path(home_.Path());
    SetGameHome("");
  }
  // Runs before home_ is destroyed, so the process has left the temporary folder by the time it is
  // removed; some systems refuse to delete a current folder.
  ~FileListTest() override {
    fs::current_path(previous_);
    SetGameHome(previousHome_);
  }

  // A file written the given number of minutes ago.
  void Write(const std::string& path, int minutesAgo) {
    // The unnamed stream closes at the end of this statement. Were it still open on the next line,
    // a later flush could replace the time set there with the present one.
    std::ofstream(home_ / path) << "16\n";
    fs::last_write_time(home_ / path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  }

  static std::vector<std::string> Names(const std::vector<ListedFile>& files) {
    std::vector<std::string> names;
    for (const ListedFile& file : files) names.push_back(file.name);
    return names;
  }

  TempFolder home_;

private:
  fs::path previous_;
  std::string previousHome_;
};

TEST_F(FileListTest, TheSourceFollowsStatusAndMode) {
  EXPECT_EQ(ListSource(FileStatus::New, ModemMode::HotSeat)->folder, "Scenarios");
  EXPECT_EQ(ListSource(FileStatus::New, ModemMode::HotSeat)->extension, "scn");
  const std::pair<ModemMode, const char*> battles[] = {{ModemMode::None, "btl"},
                                                        {ModemMode::NetworkHost, "btx"},
                                                        {ModemMode::PlayByEmail, "bte"},
                                                        {ModemMode::HotSeat, "btt"}};
  for (const auto& [mode, extension] : battles) {
    EXPECT_EQ(ListSource(FileStatus::OldByDate, mode)->folder, "Saves");
    EXPECT_EQ(ListSource(FileStatus::OldByName, mode)->extension, extension);
  }
  // The caller has no list of either kind, so the optional has to be tested before its folder or
  // extension is used.
  EXPECT_FALSE(ListSource(FileStatus::New, ModemMode::NetworkCaller).has_value());
  EXPECT_FALSE(ListSource(FileStatus::OldByName, ModemMode::NetworkCaller).has_value());
}

TEST_F(FileListTest, FilesComeByNameWithoutRegardToCaseOrNewestFirst) {
  // The ages of 30, 10 and 20 minutes make the order by date (Alpha, gamma, beta) differ from the
  // order by name (Alpha, beta, gamma). The other entries must drop out: two by their extension,
  // and folder.btl because it is a folder.
  Write("Saves/beta.btl", 30);
  Write("Saves/Alpha.btl", 10);
  Write("Saves/gamma.BTL", 20);
  Write("Saves/other.btt", 5);
  Write("Saves/notes.txt", 1);
  fs::create_directories(home_ / "Saves/folder.btl");
  const FileListSource battles{"Saves", "btl"};
  EXPECT_EQ(Names(ListFiles(battles, FileStatus::OldByName)), (std::vector<std::string>{"Alpha.btl", "beta.btl", "gamma.BTL"}));
  EXPECT_EQ(Names(ListFiles(battles, FileStatus::OldByDate)), (std::vector<std::string>{"Alpha.btl", "gamma.BTL", "beta.btl"}));
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(ListFiles({"Missing", "btl"}, FileStatus::OldByName).empty());
}

TEST_F(FileListTest, DeletingTakesOnlyAFileOfTheSavesFolder) {
  Write("Saves/old.btl", 1);
  Write("Scenarios/keep.scn", 1);
  std::string why;
  EXPECT_TRUE(DeleteSavedFile("old.btl", why)) << why;
  EXPECT_FALSE(fs::exists(home_ / "Saves/old.btl"));
  // A path into another folder, the parent folder, no name, a name with a backslash and a file
  // that is not there. The reason is cleared each time, so that one left from the previous name
  // cannot pass for a new one.
  for (const char* name : {"../Scenarios/keep.scn", "..", "", "sub\\x.btl", "missing.btl"}) {
    why.clear();
    EXPECT_FALSE(DeleteSavedFile(name, why)) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  EXPECT_TRUE(fs::exists(home_ / "Scenarios/keep.scn"));
}

}  // namespace
