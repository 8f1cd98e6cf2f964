/*
 * Checks saving and loading of documents through callbacks that get a stream. A failed save must
 * leave the old file and no extra file behind, and a failure must give the player one message at
 * most. Each test works in its own temporary folder, while a recording sink collects the messages.
 * Data errors take their line from the reader's own words or from the global ReadErrorMark.
 */
#include "common/xmfc/DocumentFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "common/xmfc/CountingStreamBuffer.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void WriteText(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file when the
  // function returns.
  std::ofstream(path) << text;
}

// The text is copied into the returned writer, which may therefore outlive the argument. The
// stream's state after writing becomes the writer's answer.
auto Writing(const std::string& text) {
  return [text](std::ostream& out) { return static_cast<bool>(out << text); };
}

class DocumentFileTest : public ::testing::Test {
protected:
  CharString Path(const char* name) const { return CharString((folder_ / name).string()); }
  // Counts the folder's entries, so a temporary file left behind by a save shows up as one too
  // many.
  int FilesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
  }
  std::string OnlyMessage() const {
    EXPECT_EQ(sink_.Messages().size(), 1u);
    // A failed expectation does not stop the test, so an empty list must not reach front().
    return sink_.Messages().empty() ? std::string() : sink_.Messages().front().text;
  }

  TempFolder folder_;
  RecordingMessageSink sink_;
};

TEST_F(DocumentFileTest, WrittenDocumentReadsBackAndLeavesNoTemporaryFile) {
  WriteText(folder_ / "Battle.btl", "old battle\n");
  ASSERT_TRUE(WriteDocumentFile(Path("Battle.btl"), false, Writing("new battle\n")));
  EXPECT_EQ(ReadWholeFile(folder_ / "Battle.btl"), "new battle\n");
  EXPECT_EQ(FilesInFolder(), 1);

  std::string line;
  ASSERT_TRUE(ReadDocumentFile(Path("Battle.btl"), false,
                               [&line](std::istream& in) { return static_cast<bool>(std::getline(in, line)); }));
  EXPECT_EQ(line, "new battle");
  EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFile) {
  struct Case {
    const char* name;
    std::function<bool(std::ostream&)> writer;
  };
  const Case cases[] = {
      {"writer refuses", [](std::ostream& out) { return static_cast<bool>(out << "half") && false; }},
      {"stream failed under a writer that says yes",
       [](std::ostream& out) {
         out << "half";
         // The writer still answers true, so its answer alone is not enough: the stream's state
         // must be looked at as well.
         out.setstate(std::ios_base::badbit);
         return true;
       }},
  };
  for (const Case& c : cases) {
    // A sink for each case keeps the count at one message every time round.
    RecordingMessageSink sink;
    WriteText(folder_ / "Battle.btl", "old battle\n");
    EXPECT_FALSE(WriteDocumentFile(Path("Battle.btl"), false, c.writer)) << c.name;
    EXPECT_EQ(ReadWholeFile(folder_ / "Battle.btl"), "old battle\n") << c.name;
    EXPECT_EQ(FilesInFolder(), 1) << c.name;
    ASSERT_EQ(sink.Messages().size(), 1u) << c.name;
    EXPECT_THAT(sink.Messages()[0].text, HasSubstr("Battle.btl file write error")) << c.name;
  }
}

TEST_F(DocumentFileTest, SaveIntoAMissingFolderIsAnOpenError) {
  EXPECT_FALSE(WriteDocumentFile(Path("NoSuchFolder/Battle.btl"), false, Writing("battle")));
  EXPECT_THAT(OnlyMessage(), HasSubstr("NoSuchFolder/Battle.btl file open error"));
}

TEST_F(DocumentFileTest, ReplacedFileKeepsItsPermissions) {
  WriteText(folder_ / "Battle.btl", "old");
  // This is mode 640. A new file under the common umask 022 would get 644, so the check below
  // would notice permissions that were not carried over.
  fs::permissions(folder_ / "Battle.btl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteDocumentFile(Path("Battle.btl"), true, Writing("new")));
  EXPECT_EQ(fs::status(folder_ / "Battle.btl").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DocumentFileTest, AReadOnlyFileIsNotReplaced) {
  WriteText(folder_ / "Battle.btl", "kept");
  // On POSIX systems a rename over a file depends on the folder's permissions, not on the file's.
  // The refusal must therefore come from a look at the old file itself.
  fs::permissions(folder_ / "Battle.btl", fs::perms::owner_read);
  EXPECT_FALSE(WriteDocumentFile(Path("Battle.btl"), false, Writing("new")));
  EXPECT_THAT(OnlyMessage(), HasSubstr("Battle.btl file open error"));
  EXPECT_EQ(ReadWholeFile(folder_ / "Battle.btl"), "kept");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(DocumentFileTest, AReaderThatSaysWhyNamesItsOwnLine) {
  WriteText(folder_ / "Battle.btl", "1\n2\n3\n");
  const DocumentReader reader = [](std::istream& in, std::string& why) {
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    why = "line 2: the value 2 is not allowed";
    return DocumentRead::BadData;
  };
  EXPECT_FALSE(ReadDocumentFile(Path("Battle.btl"), false, reader));
  EXPECT_THAT(OnlyMessage(), HasSubstr("Battle.btl file data error, line 2: the value 2 is not allowed"));
}

// A reader that has told the player why it refused the file gets no second message.
TEST_F(DocumentFileTest, AReaderThatToldThePlayerIsNotReportedAgain) {
  WriteText(folder_ / "Battle.btl", "1\n");
  // This answer still makes the read fail, but without a further message.
  const DocumentReader reader = [](std::istream&, std::string&) { return DocumentRead::RefusedAndTold; };
  EXPECT_FALSE(ReadDocumentFile(Path("Battle.btl"), false, reader));
  EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(DocumentFileTest, MissingFileIsReportedAndTheReaderNeverRuns) {
  bool readerRan = false;
  // The single equals sign is meant: it records the call and returns true.
  EXPECT_FALSE(ReadDocumentFile(Path("Missing.btl"), false, [&](std::istream&) { return readerRan = true; }));
  EXPECT_FALSE(readerRan);
  EXPECT_THAT(OnlyMessage(), HasSubstr("Missing.btl not found"));
}

TEST_F(DocumentFileTest, DataErrorNamesTheMarkedLine) {
  std::string text;
  for (int line = 1; line <= 40; ++line) text += std::to_string(line) + "\n";
  WriteText(folder_ / "Battle.btl", text);
  ReadErrorMark = true;  // left over from an earlier read: cleared before this one
  const auto reader = [](std::istream& in) {
    int value = 0;
    while (in >> value && value < 30) {
      if (value == 12) ReadErrorMark = true;
    }
    // Reading went on to 30 before giving up, so the message has to use the line marked at 12, not
    // the line reached.
    return false;
  };
  EXPECT_FALSE(ReadDocumentFile(Path("Battle.btl"), false, reader));
  EXPECT_THAT(OnlyMessage(), HasSubstr("Battle.btl file data error, at or before line 12"));
  // The mark is global and would otherwise stay set for later tests.
  ReadErrorMark = false;
}

}  // namespace
