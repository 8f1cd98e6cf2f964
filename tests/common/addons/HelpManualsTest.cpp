/*
 * Checks which command is built to open a PDF manual and which message appears when the file is
 * missing. Each test runs with an in-memory settings store and a temporary game home, and reads
 * the messages back from a recording sink. Settings and home are process-wide, so SetUp installs
 * the test's own and TearDown takes them out again.
 */
#include "common/addons/HelpManuals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/platform/SettingsStore.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;

class HelpManualsTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseGameSettings(MakeMemorySettingsStore());
    // Read before SetGameHome overwrites it; the other way round, TearDown would restore the
    // temporary folder.
    previousHome_ = GameHome();
    SetGameHome(home_.Path().string());
  }
  void TearDown() override {
    UseGameSettings(nullptr);
    SetGameHome(previousHome_);
  }

  TempFolder home_;
  std::string previousHome_;
  RecordingMessageSink sink_;
};

TEST_F(HelpManualsTest, AMissingManualIsNamedAsTheCallerGaveIt) {
  OpenHelpPdf("user.pdf", "KV_D_Order");
  OpenPdf("Notes.pdf");
  ASSERT_EQ(sink_.Messages().size(), 2u);
  EXPECT_EQ(sink_.Messages()[0].text, "The pdf file could not be found: user.pdf");
  EXPECT_EQ(sink_.Messages()[0].caption, "Missing PDF");
  EXPECT_EQ(sink_.Messages()[1].text, "The pdf file could not be found: Notes.pdf");
}

TEST_F(HelpManualsTest, AnExistingManualOpensWithoutAMessage) {
  std::filesystem::create_directories(home_ / "Manuals");
  std::ofstream(home_ / "Manuals" / "user.pdf") << "%PDF-1.4";
  GameSettings().Write("Install", "pdf_viewer", std::string("true"));  // a viewer that shows nothing
  OpenHelpPdf("user.pdf", "KV_D_Order");
  EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(HelpManualsTest, TheSystemOpenerServesWithoutADestinationForm) {
  // The fresh store names no viewer, so xdg-open is used and the destination is dropped, whether
  // one is given or not.
  EXPECT_THAT(HelpViewerCommand("Manuals/user.pdf", "KV_D_Order"), ElementsAre("xdg-open", "Manuals/user.pdf"));
  EXPECT_THAT(HelpViewerCommand("Manuals/user.pdf", ""), ElementsAre("xdg-open", "Manuals/user.pdf"));
}

TEST_F(HelpManualsTest, AViewerFromTheSettingsGetsTheDestinationAsOneArgument) {
  GameSettings().Write("Install", "pdf_viewer", std::string("/usr/bin/some viewer"));
  GameSettings().Write("Install", "pdf_viewer_destination", std::string("-named-dest %s"));
  // The form is split at its space before %s is filled in, so it yields two arguments, and the
  // destination keeps its own spaces and semicolon inside one of them.
  EXPECT_THAT(HelpViewerCommand("Manuals/user.pdf", "KV_D_Order; rm x"),
              ElementsAre("/usr/bin/some viewer", "-named-dest", "KV_D_Order; rm x", "Manuals/user.pdf"));
  GameSettings().Write("Install", "pdf_viewer_destination", std::string("--named-dest=%s"));
  EXPECT_THAT(HelpViewerCommand("Manuals/user.pdf", "KV_M_AI"),
              ElementsAre("/usr/bin/some viewer", "--named-dest=KV_M_AI", "Manuals/user.pdf"));
  // Without a destination the whole form is left out, rather than passed with nothing after the
  // equals sign.
  EXPECT_THAT(HelpViewerCommand("Manuals/user.pdf", ""), ElementsAre("/usr/bin/some viewer", "Manuals/user.pdf"));
}

}  // namespace
