/*
 * Checks that saving a file replaces it as a whole or leaves it as it was. ReplaceFile takes
 * either a finished text or a function that writes to a stream, and returns a result that converts
 * to true on success and otherwise carries a kind of failure and a reason. New contents first go
 * to a temporary file beside the target, so many tests also count the files in the folder to see
 * that none is left over.
 */
#include "common/platform/FileReplacement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

auto Writing(const std::string& text) {
  // The text is captured by value because the function may run after the argument is gone; its
  // result reports whether the stream took the text.
  return [text](std::ostream& out) { return static_cast<bool>(out << text); };
}

class FileReplacementTest : public ::testing::Test {
protected:
  int FilesInFolder() const {
    // Hidden files are counted too, which matters because the temporary names begin with a dot.
    return static_cast<int>(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
  }

  TempFolder folder_;
  // Built from folder_, so it has to be declared after it.
  fs::path target_ = folder_ / "Battle.btl";
};

TEST_F(FileReplacementTest, ReplacesTheFileWholeAndLeavesNothingBeside) {
  // The old text is longer than the new one, so a file overwritten in place without being cut
  // would show a remainder.
  WriteText(target_, "old battle, longer than the new one\n");
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const FileReplacement saved = ReplaceFile(target_, Writing("new battle\n"));
  EXPECT_TRUE(saved) << saved.reason;
  EXPECT_EQ(ReadWholeFile(target_), "new battle\n");
  // A newly created file would get default permissions, so those of the old file have to be
  // carried over.
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(ReplaceFile(folder_ / "New.btl", std::string("first save")));
  EXPECT_EQ(ReadWholeFile(folder_ / "New.btl"), "first save");
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(FileReplacementTest, AReadOnlyFileIsRefusedAndLeftAsItWas) {
  WriteText(target_, "kept battle");
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read);
  const FileReplacement saved = ReplaceFile(target_, Writing("new battle"));
  // Renaming over a file needs rights on the folder only, so the refusal has to come from a look
  // at the file itself.
  EXPECT_EQ(saved.failure, ReplaceFailure::ReadOnly);
  EXPECT_THAT(saved.reason, AllOf(HasSubstr(target_.string()), HasSubstr("read-only")));
  EXPECT_EQ(ReadWholeFile(target_), "kept battle");
  EXPECT_EQ(fs::status(target_).permissions(), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(FileReplacementTest, AFailingWriterLeavesTheOldFileIntact) {
  // Either sign of trouble is enough: the first writer returns false on a good stream, the second
  // returns true on a failed one. Both have already written half a text, which must not reach the
  // target.
  const std::function<bool(std::ostream&)> writers[] = {
      [](std::ostream& out) { return static_cast<bool>(out << "half") && false; },
      [](std::ostream& out) {
        out << "half";
        out.setstate(std::ios_base::badbit);
        return true;  // says yes over a failed stream
      },
  };
  WriteText(target_, "old battle");
  for (const auto& writer : writers) {
    const FileReplacement saved = ReplaceFile(target_, writer);
    EXPECT_EQ(saved.failure, ReplaceFailure::Write);
    EXPECT_EQ(ReadWholeFile(target_), "old battle");
    EXPECT_EQ(FilesInFolder(), 1);
  }
}

TEST_F(FileReplacementTest, AFolderThatIsMissingFailsToOpen) {
  const FileReplacement saved = ReplaceFile(folder_ / "Missing" / "Battle.btl", std::string("battle"));
  EXPECT_EQ(saved.failure, ReplaceFailure::Open);
  EXPECT_THAT(saved.reason, HasSubstr("Missing/Battle.btl: "));
}

TEST_F(FileReplacementTest, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
  const long gone = std::numeric_limits<int>::max();  // no process has this id
  const fs::path killed = SavingFileName(target_, gone);
  // A file under the process's own id counts as a leftover as well, since ids are reused.
  const fs::path ownEarlier = SavingFileName(target_, ::getpid());
  // Process 1 exists as long as the system runs, so its file has to be taken for a save in
  // progress.
  const fs::path running = SavingFileName(target_, 1);  // a save still under way elsewhere
  const fs::path otherFile = SavingFileName(folder_ / "Other.btl", gone);
  EXPECT_EQ(killed.filename(), ".Battle.btl.saving-" + std::to_string(gone));
  for (const fs::path& left : {killed, ownEarlier, running, otherFile}) WriteText(left, "half");
  ASSERT_TRUE(ReplaceFile(target_, std::string("battle")));
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_FALSE(fs::exists(ownEarlier));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(otherFile)) << "another file's save is left to that file";
  EXPECT_EQ(ReadWholeFile(target_), "battle");
}

TEST_F(FileReplacementTest, SavesOfOneFileFromSeveralThreadsEachReplaceItWhole) {
  constexpr int kThreads = 4;
  constexpr int kSaves = 20;
  std::vector<std::string> contents;
  // Each thread writes 4000 copies of one letter, so a mixture of two saves could not equal any of
  // the expected texts.
  for (int i = 0; i < kThreads; ++i) contents.push_back(std::string(4000, static_cast<char>('a' + i)));
  // One slot per thread, created before the threads start, so no lock is needed.
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      // All threads share one process id, so a save must not take the temporary file of another
      // thread for a leftover and remove it.
      for (int save = 0; save < kSaves; ++save) failures[i] += ReplaceFile(target_, contents[i]) ? 0 : 1;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(failures, ::testing::Each(0));
  // Which thread saves last is open; only a complete text from one of them is required.
  EXPECT_THAT(contents, ::testing::Contains(ReadWholeFile(target_)));
  EXPECT_EQ(FilesInFolder(), 1);
}

}  // namespace
