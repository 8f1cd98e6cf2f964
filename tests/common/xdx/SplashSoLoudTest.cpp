#include "common/xdx/SplashSoLoud.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <thread>
#include <vector>

#include "common/xdx/SoundSoLoud.h"
#include "common/xdx/WindowSoundNotices.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using std::chrono::milliseconds;

const wxColour kPictureColour(200, 40, 40);

// Runs the interface thread's events until the condition holds.
template <typename Condition>
bool PumpUntil(Condition condition, milliseconds limit = std::chrono::seconds(10)) {
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  return WaitUntil(
      [&] {
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        return condition();
      },
      limit);
}

void PumpFor(milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

// Ends a modal dialog that has not closed by itself, so that a broken splash fails the test
// instead of hanging it.
class ModalGuard : public wxTimer {
public:
  static constexpr int kGuardCode = 4242;
  explicit ModalGuard(wxDialog& dialog) : dialog_(dialog) { StartOnce(20000); }
  void Notify() override {
    if (dialog_.IsModal()) dialog_.EndModal(kGuardCode);
  }

private:
  wxDialog& dialog_;
};

class SplashSoLoudTest : public ::testing::Test {
protected:
  SplashSoLoudTest() {
    UseSilentAudioDriver();
    wxImage picture(64, 48);
    picture.SetRGB(wxRect(0, 0, 64, 48), kPictureColour.Red(), kPictureColour.Green(), kPictureColour.Blue());
    picture.SaveFile((folder_ / "cover.png").string(), wxBITMAP_TYPE_PNG);
    owner_.Bind(EVT_SOUND_ENDED, [this](wxThreadEvent& notice) {
      notices_.push_back(notice.GetInt());
      noticeThreads_.push_back(std::this_thread::get_id());
    });
  }

  void StartSound() { sound_.Run(&ownerNotices_); }
  std::string Picture() const { return (folder_ / "cover.bmp").string(); }  // only the PNG exists
  std::string Tone(double seconds) { return WriteToneFile(folder_ / "cover.wav", seconds).string(); }

  TempFolder folder_;
  wxEvtHandler owner_;
  WindowSoundNotices ownerNotices_{owner_};
  std::vector<int> notices_;
  std::vector<std::thread::id> noticeThreads_;
  SoundSoLoud sound_{44100, 3, 16};
};

wxColour PixelAt(const wxImage& image, wxPoint at) {
  return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

TEST_F(SplashSoLoudTest, ShowsTheCoverInTheMiddleOfBlackAndClosesByItselfWithoutSound) {
  const std::string cover = std::string(FWN_GAME_HOME) + "/Screens/cover";
  const wxImage picture(cover + ".png");
  ASSERT_TRUE(picture.IsOk());
  // The sound manager does not run: the close time ends the splash.
  SplashSoLoud splash(nullptr, "Media/cover.wav", cover + ".bmp", &sound_, milliseconds(1500));
  ASSERT_TRUE(splash.HasPicture());
  splash.Show();
  const std::string shot = SaveScreenshot(splash, "splash-cover");
  ASSERT_FALSE(shot.empty());
  const wxImage seen(shot);
  ASSERT_TRUE(seen.IsOk());
  EXPECT_EQ(PixelAt(seen, wxPoint(seen.GetWidth() / 2, seen.GetHeight() / 2)),
            PixelAt(picture, wxPoint(picture.GetWidth() / 2, picture.GetHeight() / 2)));
  EXPECT_EQ(PixelAt(seen, wxPoint(5, 5)), *wxBLACK);

  EXPECT_TRUE(PumpUntil([&] { return !splash.IsShown(); }));
  EXPECT_EQ(splash.GetReturnCode(), wxID_CANCEL);
}

// Shown over a window that does not fill the screen, as the victory screen is over a frame
// that is not maximized, the splash still covers the whole screen.
TEST_F(SplashSoLoudTest, OverASmallWindowItStillCoversTheWholeScreen) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(500, 400));
  owner->Show();
  PumpFor(milliseconds(100));
  auto* splash = new SplashSoLoud(owner, std::nullopt, std::string(FWN_GAME_HOME) + "/Screens/cover.bmp", &sound_,
                                  milliseconds(10000));
  splash->Show();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_TRUE(PumpUntil([&] { return splash->GetScreenRect() == screen; }))
      << splash->GetScreenRect().x << ", " << splash->GetScreenRect().y << " " << splash->GetScreenRect().width << " x "
      << splash->GetScreenRect().height;
  owner->Destroy();
  PumpFor(milliseconds(100));
}

TEST_F(SplashSoLoudTest, AModalSplashClosesWhenItsSoundEnds) {
  StartSound();
  // No close time: only the end of the sound can close it.
  SplashSoLoud splash(nullptr, Tone(0.4), Picture(), &sound_, milliseconds(0));
  const ModalGuard guard(splash);
  EXPECT_EQ(splash.ShowModal(), wxID_CANCEL);
}

TEST_F(SplashSoLoudTest, WithoutAPictureItClosesAtOnce) {
  SplashSoLoud splash(nullptr, std::nullopt, (folder_ / "nothing.bmp").string(), &sound_, milliseconds(0));
  EXPECT_FALSE(splash.HasPicture());
  const ModalGuard guard(splash);
  EXPECT_EQ(splash.ShowModal(), wxID_CANCEL);
}

TEST_F(SplashSoLoudTest, AClickClosesItAndSilencesItsSoundWithoutANotice) {
  StartSound();
  // A close time far shorter than the sound: while the sound plays, it must not count.
  SplashSoLoud splash(nullptr, Tone(5.0), Picture(), &sound_, milliseconds(100));
  splash.Show();
  PumpFor(milliseconds(600));
  ASSERT_TRUE(splash.IsShown());

  wxMouseEvent click(wxEVT_LEFT_DOWN);
  splash.GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(splash.IsShown());
  EXPECT_EQ(splash.GetReturnCode(), wxID_OK);
  PumpFor(milliseconds(300));
  EXPECT_TRUE(notices_.empty());
}

// The end notice reaches the owner window's handler on the interface thread.
TEST_F(SplashSoLoudTest, EndNoticesArriveOnTheOwnersThread) {
  StartSound();
  sound_.Play(WriteToneFile(folder_ / "shot.wav", 0.1).string(), 0, SourceMode::Whole, 32771);
  ASSERT_TRUE(PumpUntil([&] { return !notices_.empty(); }));
  EXPECT_EQ(notices_, std::vector<int>{32771});
  EXPECT_EQ(noticeThreads_.front(), std::this_thread::get_id());
}

}  // namespace
