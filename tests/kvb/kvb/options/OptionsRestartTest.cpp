#include <gtest/gtest.h>

#include "kvb/kvb/FrameOptions.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Two runs of the main window over one settings file, read afresh for each run as the
// next start of the program reads it.
class OptionsRestartTest : public MainWindowFixture {
protected:
  void OpenSettingsFile() { UseGameSettings(OpenJsonSettingsFile(file_, [](const std::string&) {})); }

  void Restart() {
    frame_->Destroy();
    frame_ = nullptr;
    PumpMessages();
    // A new process starts from the defaults.
    for (const auto& [name, value] : {std::pair{"info", 0}, std::pair{"outlines", 1}, std::pair{"volume_mx", 40}}) {
      SetOption(name, value);
    }
    OpenSettingsFile();
    Open("Veldmark.scn");
  }

  std::filesystem::path file_ = home_ / "fwn1.json";
};

TEST_F(OptionsRestartTest, OptionsChangedInOneRunAreInForceInTheNext) {
  OpenSettingsFile();
  WriteRegistryDword("Options", "intro", 0);
  Open("Veldmark.scn");
  EXPECT_EQ(frame_->Panel().GetRect().x, 0);
  EXPECT_TRUE(frame_->View().showOutlines);

  // As the Settings and View menus change them.
  EXPECT_TRUE(SetOption("info", 1));
  EXPECT_TRUE(SetOption("outlines", 0));
  EXPECT_TRUE(SetOption("volume_mx", 70));
  const int right = frame_->GetClientSize().x - 196;
  EXPECT_EQ(frame_->Panel().GetRect().x, right) << "the panel moves at once";
  EXPECT_FALSE(frame_->View().showOutlines);

  Restart();
  EXPECT_EQ(OptionValue("info"), 1);
  EXPECT_EQ(OptionValue("volume_mx"), 70);
  EXPECT_EQ(frame_->Panel().Position(), 1);
  EXPECT_EQ(frame_->Panel().GetRect().x, right);
  EXPECT_EQ(frame_->View().GetRect().x, 0);
  EXPECT_FALSE(frame_->View().showOutlines);
  PumpMessages();
  SaveScreenPicture(*frame_, "options-after-restart");
}

}  // namespace
