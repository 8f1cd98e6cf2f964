// The combat effects as a player sees them on the demo battle: the frames drawn over the
// view's back buffer one tick at a time, and the picture under them put back afterwards,
// also when the view redraws or scrolls while they play. The test drives the ticks itself.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/image.h>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/view/window/animation/CombatAnimator.h"
#include "tests/kvb/src/view/units/VeldmarkWindow.h"
#include "tests/support/Screenshot.h"

namespace {

// Ticks when the test says so.
class ManualTicker : public FrameTicker {
public:
  void Start(std::chrono::milliseconds, std::function<void()>) override { running = true; }
  void Stop() override { running = false; }
  bool IsRunning() const override { return running; }
  bool running = false;
};

// Pixels of the picture that differ from the other, inside the box and outside it.
struct Difference {
  int inside = 0;
  int outside = 0;
};

Difference Compare(const wxImage& a, const wxImage& b, const wxRect& box) {
  Difference difference;
  for (int x = 0; x < a.GetWidth(); ++x) {
    for (int y = 0; y < a.GetHeight(); ++y) {
      if (a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) && a.GetBlue(x, y) == b.GetBlue(x, y)) {
        continue;
      }
      ++(box.Contains(x, y) ? difference.inside : difference.outside);
    }
  }
  return difference;
}

class CombatAnimationTest : public VeldmarkWindowTest {
protected:
  CombatAnimationTest() : VeldmarkWindowTest(900, 600) {}

  void SetUp() override {
    VeldmarkWindowTest::SetUp();
    auto ticker = std::make_unique<ManualTicker>();
    ticker_ = ticker.get();
    animator_ = std::make_unique<CombatAnimator>(*view_, std::move(ticker), RandomSC(17));
  }
  void TearDown() override {
    animator_.reset();
    VeldmarkWindowTest::TearDown();
  }

  void Show(int zoom, HexCoor centre) {
    view_->ApplyZoom(zoom, centre.x, centre.y);
    view_->currentHexLit = false;
    view_->RedrawView();
  }

  // The first unit of the stack fires at the hex.
  FireScene Fire(HexCoor from, HexCoor target) const {
    return {game_->unitStacks[from.x][from.y].Head()->value, from, target, {}};
  }

  // The square of the effect in window pixels.
  wxRect WindowBox(const EffectPlan& plan) const {
    const MapRect box = plan.Destination();
    return {box.left - view_->ScrollOffsetX(), box.top - view_->ScrollOffsetY(), box.Width(), box.Height()};
  }

  ManualTicker* ticker_ = nullptr;
  std::unique_ptr<CombatAnimator> animator_;
};

const HexCoor kFiringHex{15, 14};
const HexCoor kTargetHex{17, 16};

// Twelve frames, each drawn over the one before inside the flash's square only; the
// thirteenth tick puts back exactly the picture the view showed before.
TEST_F(CombatAnimationTest, FiringFramesCoverOnlyTheirSquareAndThePictureComesBack) {
  Show(kZoom3DNormal, kFiringHex);
  const wxImage before = view_->BackBufferPicture();
  const FireScene scene = Fire(kFiringHex, kTargetHex);
  const wxRect box = WindowBox(PlanFiring(*view_, scene));
  ASSERT_TRUE(wxRect(wxPoint(0, 0), before.GetSize()).Contains(box));

  int cues = 0;
  animator_->AnimateFiring(scene, [&cues] { ++cues; });
  EXPECT_EQ(cues, 1);
  EXPECT_TRUE(ticker_->running);
  std::vector<int> covered;
  for (int frame = 0; frame < 12; ++frame) {
    if (frame > 0) animator_->Tick();
    const wxImage shown = view_->BackBufferPicture();
    const Difference difference = Compare(before, shown, box);
    EXPECT_EQ(difference.outside, 0) << "frame " << frame;
    covered.push_back(difference.inside);
    if (frame == 8) {
      ASSERT_TRUE(shown.SaveFile(PictureFile("combat_firing_frame8").string(), wxBITMAP_TYPE_PNG));
      EXPECT_FALSE(SaveScreenshot(*frame_, "combat_firing_frame8_window").empty());
    }
  }
  // The flash grows over its frames.
  EXPECT_GT(covered.front(), 0);
  EXPECT_GT(covered.back(), covered.front());
  animator_->Tick();
  const Difference after = Compare(before, view_->BackBufferPicture(), box);
  EXPECT_EQ(after.inside + after.outside, 0);
  EXPECT_FALSE(animator_->IsBusy());
  EXPECT_TRUE(ticker_->running) << "the last frame time is still the effect's";
  animator_->Tick();
  EXPECT_FALSE(ticker_->running);
}

// The picture under the frames may change while they play: the frames go on over the new
// picture and the end leaves what the view now draws, not what it drew before.
TEST_F(CombatAnimationTest, RedrawAndScrollWhilePlayingLeaveTheCurrentPicture) {
  Show(kZoom3DNormal, kFiringHex);
  animator_->AnimateMelee(kTargetHex);
  for (int frame = 0; frame < 4; ++frame) animator_->Tick();
  game_->unitStacks[kTargetHex.x][kTargetHex.y].Clear();  // the melee took the hex
  view_->RedrawView();
  const wxImage redrawn = view_->BackBufferPicture();
  animator_->Tick();
  const wxRect box = WindowBox(PlanMelee(*view_, kTargetHex));
  const Difference playing = Compare(redrawn, view_->BackBufferPicture(), box);
  EXPECT_GT(playing.inside, 0);
  EXPECT_EQ(playing.outside, 0);

  view_->LineRight();  // the frames were put away before the picture moved
  for (int frame = 0; frame < 3; ++frame) animator_->Tick();
  const wxImage scrolledWithFrames = view_->BackBufferPicture();
  for (int frame = 0; frame < 6; ++frame) animator_->Tick();
  EXPECT_FALSE(animator_->IsBusy());
  const wxImage afterAnimation = view_->BackBufferPicture();
  view_->RedrawView();
  const wxImage fresh = view_->BackBufferPicture();
  const wxRect movedBox = WindowBox(PlanMelee(*view_, kTargetHex));
  const Difference during = Compare(fresh, scrolledWithFrames, movedBox);
  EXPECT_GT(during.inside, 0);
  EXPECT_EQ(during.outside, 0);
  const Difference left = Compare(fresh, afterAnimation, movedBox);
  EXPECT_EQ(left.inside + left.outside, 0);
}

// In a flat zoom a firing draws nothing and holds what follows for twenty frame times;
// an impact there shows nothing, and its cue comes at once in its turn.
TEST_F(CombatAnimationTest, FlatZoomFiringIsAPauseWithoutDrawing) {
  Show(kZoom2DNormal, kFiringHex);
  const wxImage before = view_->BackBufferPicture();
  std::vector<std::string> cues;
  const FireScene scene = Fire(kFiringHex, kTargetHex);
  animator_->AnimateFiring(scene, [&cues] { cues.push_back("weapon"); });
  animator_->AnimateImpact(scene, [&cues] { cues.push_back("explosion"); });
  int ticks = 1;
  while (cues.size() < 2 && ticks < 100) {
    animator_->Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 21);
  EXPECT_EQ(cues, (std::vector<std::string>{"weapon", "explosion"}));
  const Difference difference = Compare(before, view_->BackBufferPicture(), {});
  EXPECT_EQ(difference.inside + difference.outside, 0);
  EXPECT_FALSE(animator_->IsBusy());
  EXPECT_FALSE(ticker_->running);
}

// A firing, its impact and a melee play one after another, each cue as its effect begins.
TEST_F(CombatAnimationTest, EffectsPlayInTurnWithTheirCues) {
  Show(kZoom3DOut, kFiringHex);
  const wxImage before = view_->BackBufferPicture();
  std::vector<std::string> cues;
  const FireScene scene = Fire(kFiringHex, kTargetHex);
  animator_->AnimateFiring(scene, [&cues] { cues.push_back("weapon"); });
  animator_->AnimateImpact(scene, [&cues] { cues.push_back("explosion"); });
  animator_->AnimateMelee({16, 15});
  animator_->Then([&cues] { cues.push_back("done"); });
  std::vector<std::size_t> cueCounts;
  for (int tick = 1; tick < 13 * 3 + 1; ++tick) {
    if (tick == 13 + 6) {
      ASSERT_TRUE(view_->BackBufferPicture().SaveFile(PictureFile("combat_impact_zoom3").string(), wxBITMAP_TYPE_PNG));
    }
    animator_->Tick();
    cueCounts.push_back(cues.size());
  }
  EXPECT_EQ(cueCounts[11], 1u);  // the firing plays for thirteen frame times
  EXPECT_EQ(cueCounts[12], 2u);
  EXPECT_EQ(cues, (std::vector<std::string>{"weapon", "explosion", "done"}));
  EXPECT_FALSE(animator_->IsBusy());
  const Difference difference = Compare(before, view_->BackBufferPicture(), {});
  EXPECT_EQ(difference.inside + difference.outside, 0);
}

// Opening another battle cancels the effects: the picture comes back at once, and the
// waiting effects and their cues, which name units of the old battle, are dropped.
TEST_F(CombatAnimationTest, CancelPutsThePictureBackAndDropsWhatWaits) {
  Show(kZoom3DNormal, kFiringHex);
  const wxImage before = view_->BackBufferPicture();
  std::vector<std::string> cues;
  const FireScene scene = Fire(kFiringHex, kTargetHex);
  animator_->AnimateFiring(scene, [&cues] { cues.push_back("weapon"); });
  animator_->AnimateImpact(scene, [&cues] { cues.push_back("explosion"); });
  animator_->Then([&cues] { cues.push_back("done"); });
  for (int frame = 0; frame < 4; ++frame) animator_->Tick();
  ASSERT_GT(Compare(before, view_->BackBufferPicture(), {}).outside, 0);

  animator_->Cancel();
  EXPECT_FALSE(animator_->IsBusy());
  EXPECT_FALSE(ticker_->running);
  const Difference difference = Compare(before, view_->BackBufferPicture(), {});
  EXPECT_EQ(difference.inside + difference.outside, 0);
  for (int frame = 0; frame < 30; ++frame) animator_->Tick();
  EXPECT_EQ(cues, (std::vector<std::string>{"weapon"}));
}

}  // namespace
