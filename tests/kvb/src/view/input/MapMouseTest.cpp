#include "kvb/src/view/input/MapMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/view/geometry/Geometry.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "tests/support/GameBuilder.h"

namespace {

// The view and the game as the mouse sees them, recording what the mouse asks of them.
class RecordingHost : public MapMouseHost {
public:
  HexCoor CurrentHex() const override { return current; }
  void MakeCurrent(HexCoor hex) override { current = hex; }
  void SetTargetHex(HexCoor hex) override { target = hex; }
  int SelectedCount() const override { return selected; }
  bool IsMeleePhase() const override { return melee; }
  bool DragPathOn() const override { return dragPath; }
  void ShowHexText(const char* text, HexCoor hex) override { texts.emplace_back(text, hex); }
  void RedrawHex(HexCoor hex) override { redrawn.push_back(hex); }
  void CallHook(MapHook hook) override { hooks.push_back(hook); }

  HexCoor current{5, 5};
  HexCoor target{-1, -1};
  int selected = 0;
  bool melee = false;
  bool dragPath = false;
  std::vector<std::pair<std::string, HexCoor>> texts;
  std::vector<HexCoor> redrawn;
  std::vector<MapHook> hooks;
};

std::vector<HexCoor> PathOf(const MapMouse& mouse) {
  return {mouse.DragPath().begin(), mouse.DragPath().end()};
}

// A 12 x 10 map in the 2D normal zoom; the current hex is (5, 5).
class MapMouseTest : public ::testing::Test {
protected:
  MapMouseTest() : game_(builder_.Build()), geometry_(&game_->grid), mouse_(geometry_, *game_, host_) {
    geometry_.SetZoom(kZoom2DNormal);
  }

  MapPoint Centre(HexCoor hex) const { return {geometry_.HexX(hex.x, hex.y), geometry_.HexY(hex.x, hex.y)}; }
  void Press(HexCoor hex, bool shift = false) { mouse_.LeftDown(Centre(hex), shift); }
  void MoveTo(HexCoor hex) { mouse_.Move(Centre(hex)); }
  void Release(HexCoor hex) { mouse_.LeftUp(Centre(hex)); }
  // Units selected and "drag_path" on: a press on the current hex starts a path.
  void StartDrag() {
    host_.selected = 2;
    host_.dragPath = true;
    Press(host_.current);
  }
  int Mark(HexCoor hex) const { return game_->MoveMark(hex.x, hex.y); }
  static int MarkToward(HexCoor from, HexCoor to) {
    return DirectionIndex(HexDirection(from.x, from.y, to.x, to.y)) + 1;
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  Geometry geometry_;
  RecordingHost host_;
  MapMouse mouse_;
};

// What a left press does with Shift, the option "drag_path", selected units and the phase.
TEST_F(MapMouseTest, ALeftPressReadsARangeSelectsAHexOrStartsAPath) {
  struct Case {
    const char* what;
    HexCoor pressed;
    bool shift;
    bool dragPath;
    int selected;
    bool melee;
    const char* text;  // the range readout, or null
    HexCoor current;
    std::vector<MapHook> hooks;
    std::vector<HexCoor> path;
  };
  const std::vector<Case> cases = {
      {"a click on another hex", {7, 4}, false, false, 0, false, nullptr, {7, 4}, {MapHook::HexClick}, {}},
      {"Shift on the current hex", {5, 5}, true, false, 0, false, "Range: 0", {5, 5}, {}, {}},
      {"Shift on another hex", {8, 5}, true, false, 0, false, "Range: 3", {5, 5}, {}, {}},
      {"Shift, drag path, nothing selected", {8, 5}, true, true, 0, false, "Range: 3", {5, 5}, {}, {}},
      {"Shift, drag path, units selected", {8, 5}, true, true, 2, false, nullptr, {8, 5}, {MapHook::HexClick}, {}},
      {"the current hex with units selected", {5, 5}, false, true, 2, false, nullptr, {5, 5}, {}, {{5, 5}}},
      {"the same in the melee phase", {5, 5}, false, true, 2, true, nullptr, {5, 5}, {}, {}},
      {"the current hex, drag path off", {5, 5}, false, false, 2, false, nullptr, {5, 5}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingHost host;
    host.dragPath = c.dragPath;
    host.selected = c.selected;
    host.melee = c.melee;
    MapMouse mouse(geometry_, *game_, host);
    mouse.LeftDown(Centre(c.pressed), c.shift);
    if (c.text) {
      ASSERT_EQ(host.texts.size(), 1u);
      EXPECT_EQ(host.texts[0].first, c.text);
      EXPECT_EQ(host.texts[0].second, c.pressed);
      EXPECT_EQ(mouse.RangeTextHex(), c.pressed);
      EXPECT_FALSE(mouse.IsButtonDown());
    } else {
      EXPECT_TRUE(host.texts.empty());
      EXPECT_TRUE(mouse.IsButtonDown());
    }
    EXPECT_EQ(host.current, c.current);
    EXPECT_EQ(host.hooks, c.hooks);
    EXPECT_EQ(PathOf(mouse), c.path);
  }
}

// The readout follows the pointer and goes with the release, which clears the move marks
// but keeps what can be taken back.
TEST_F(MapMouseTest, TheRangeReadoutFollowsThePointerAndItsEndKeepsTheUndoHistory) {
  game_->RecordMove(1, 1, 2, 1);
  Press({5, 5}, true);
  MoveTo({5, 8});
  MoveTo({9, 5});
  ASSERT_EQ(host_.texts.size(), 3u);
  EXPECT_EQ(host_.texts[1], std::make_pair(std::string("Range: 3"), HexCoor(5, 8)));
  EXPECT_EQ(host_.texts[2], std::make_pair(std::string("Range: 4"), HexCoor(9, 5)));
  Release({9, 5});
  ASSERT_EQ(host_.texts.size(), 4u);
  EXPECT_EQ(host_.texts[3], std::make_pair(std::string(""), HexCoor(9, 5)));
  EXPECT_EQ(mouse_.RangeTextHex(), HexCoor(-1, -1));
  EXPECT_TRUE(host_.hooks.empty()) << "the release after a readout calls no hook";
  EXPECT_EQ(game_->SavedHexes().Count(), 2) << "reading a range threw away what can be taken back";
  EXPECT_EQ(Mark({1, 1}), 0) << "the move marks stay after the readout";
  EXPECT_EQ(host_.redrawn, (std::vector<HexCoor>{{1, 1}, {2, 1}}));
}

// Steady moves over neighbours lay marks from each hex toward the next.
TEST_F(MapMouseTest, ADragLaysMoveMarksAlongItsPathAndCutsItWhereItTurnsBack) {
  StartDrag();
  for (HexCoor hex : {HexCoor(6, 5), HexCoor(7, 5), HexCoor(8, 5)}) MoveTo(hex);
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}, {6, 5}, {7, 5}, {8, 5}}));
  EXPECT_EQ(Mark({5, 5}), MarkToward({5, 5}, {6, 5}));
  EXPECT_EQ(Mark({7, 5}), MarkToward({7, 5}, {8, 5}));
  EXPECT_EQ(Mark({8, 5}), 0) << "the end of the path leaves toward nothing";

  MoveTo({7, 5});  // back onto the path: cut at (7, 5), which joins again as the old end's neighbour
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}, {6, 5}, {7, 5}}));
  EXPECT_EQ(Mark({7, 5}), 0);
  EXPECT_EQ(mouse_.PathEnd(), HexCoor(7, 5));

  MoveTo({9, 7});  // not a neighbour of the end: nothing changes
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}, {6, 5}, {7, 5}}));

  MoveTo({5, 5});  // back on the current hex: the path starts again
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}}));
  for (HexCoor hex : {HexCoor(5, 5), HexCoor(6, 5), HexCoor(7, 5)}) EXPECT_EQ(Mark(hex), 0);
}

// A drag that comes back to the current hex clears the move marks, its own and those of
// the moves made before it, which can still be taken back.
TEST_F(MapMouseTest, CancellingADragKeepsTheUndoHistory) {
  game_->RecordMove(1, 1, 2, 1);
  StartDrag();
  MoveTo({5, 4});
  MoveTo({5, 3});
  EXPECT_NE(Mark({5, 4}), 0);
  MoveTo({5, 4});
  MoveTo({5, 5});
  Release({5, 5});
  EXPECT_TRUE(mouse_.DragPath().IsEmpty());
  EXPECT_EQ(Mark({5, 5}), 0);
  EXPECT_TRUE(host_.hooks.empty()) << "a release over the current hex ends no drag";
  EXPECT_EQ(game_->SavedHexes().Count(), 2) << "the drag threw away what can be taken back";
  EXPECT_EQ(Mark({1, 1}), 0);
}

TEST_F(MapMouseTest, ReleasingADragOnAnotherHexClearsItsMarksAndCallsTheDragEnd) {
  game_->RecordMove(1, 1, 2, 1);
  StartDrag();
  MoveTo({6, 5});
  MoveTo({7, 5});
  Release({7, 5});
  EXPECT_EQ(host_.hooks, std::vector<MapHook>{MapHook::DragEnd});
  EXPECT_EQ(host_.target, HexCoor(7, 5));
  EXPECT_TRUE(mouse_.DragPath().IsEmpty());
  EXPECT_EQ(Mark({5, 5}), 0);
  EXPECT_EQ(Mark({6, 5}), 0);
  EXPECT_EQ(game_->SavedHexes().Count(), 2);
  game_->RestoreAll();  // what was taken back before the drag still can be
  EXPECT_FALSE(mouse_.IsButtonDown());
}

// In the melee phase no path starts, but a drag to another hex still ends there; a press
// and release on one hex is no drag.
TEST_F(MapMouseTest, WithoutAPathADragStillEndsOnTheReleaseHex) {
  host_.melee = true;
  StartDrag();
  MoveTo({6, 5});
  EXPECT_EQ(Mark({5, 5}), 0);
  Release({6, 5});
  EXPECT_EQ(host_.hooks, std::vector<MapHook>{MapHook::DragEnd});

  host_.hooks.clear();
  Press({3, 3});
  Release({3, 3});
  EXPECT_EQ(host_.hooks, std::vector<MapHook>{MapHook::HexClick});
  EXPECT_EQ(host_.target, HexCoor(3, 3));
}

TEST_F(MapMouseTest, ARightPressNamesTheTargetAndShiftOrAltChooseTheOtherHook) {
  for (const auto& [modified, hook] : {std::pair{false, MapHook::RightClick}, std::pair{true, MapHook::AltRightClick}}) {
    host_.hooks.clear();
    mouse_.RightDown(Centre({2, 7}), modified);
    EXPECT_EQ(host_.target, HexCoor(2, 7));
    EXPECT_EQ(host_.hooks, std::vector<MapHook>{hook});
    EXPECT_EQ(host_.current, HexCoor(5, 5));
  }
}

TEST_F(MapMouseTest, ADoubleClickOnTheCurrentHexCallsItsHookAndStartsAPath) {
  host_.selected = 1;
  host_.dragPath = true;
  mouse_.LeftDoubleClick(Centre({5, 5}));
  EXPECT_EQ(host_.hooks, std::vector<MapHook>{MapHook::HexDoubleClick});
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}}));
  MoveTo({5, 6});
  EXPECT_EQ(Mark({5, 5}), MarkToward({5, 5}, {5, 6}));
}

// Near a hex border the pointer is not steady: the path does not follow it there.
TEST_F(MapMouseTest, ThePathFollowsOnlyAPointerSteadyOverAHex) {
  const MapPoint centre = Centre({6, 5});
  EXPECT_TRUE(mouse_.IsSteadyOverHex({6, 5}, centre));
  const MapPoint border{centre.x, centre.y - geometry_.HexHeight() / 2 + 1};
  EXPECT_FALSE(mouse_.IsSteadyOverHex({6, 5}, border));
  StartDrag();
  mouse_.Move(border);
  EXPECT_EQ(PathOf(mouse_), (std::vector<HexCoor>{{5, 5}}));
}

}  // namespace
