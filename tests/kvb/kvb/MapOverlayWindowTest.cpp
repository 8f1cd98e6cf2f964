// The hex highlights, the night, dawn and dusk shading and the order arrows on the Veldmark
// demo as the player sees them, pictured with the test results.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include <wx/image.h>

#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/overlay/HexHighlightState.h"
#include "tests/kvb/kvb/MainWindowFixture.h"

namespace {

// Hexes of the demo: the crown's first brigade stands around (16, 16), the enemy's nearest
// around (30, 18); open ground lies between.
constexpr HexCoor kBrigadeHex{17, 16};
constexpr HexCoor kNearHex{19, 17};
constexpr HexCoor kFarHex{30, 12};

class MapOverlayWindowTest : public MainWindowFixture {
protected:
  MapView& View() { return frame_->View(); }
  Control& Game() { return frame_->Game(); }

  void OpenDemo() {
    Open("Veldmark.scn");
    View().ApplyZoom(kZoom2DOut, 27, 18);
    View().SetCurrentHex(kBrigadeHex.x, kBrigadeHex.y);
    View().currentHexLit = false;
    daylight_ = Picture();
  }

  wxImage Picture() {
    View().RedrawView();
    return View().BackBufferPicture();
  }

  // What the view's window shows, saved as "<build>/screenshots/<name>.png".
  bool SavePicture(const wxImage& picture, const std::string& name) {
    const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return picture.SaveFile((folder / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
  }

  // The mean colour of a small box at the hex centre.
  struct Colour {
    double red = 0, green = 0, blue = 0;
    double Brightness() const { return (red + green + blue) / 3; }
    bool operator==(const Colour&) const = default;
  };
  Colour MeanColour(const wxImage& image, HexCoor hex) {
    const int cx = View().HexX(hex.x, hex.y) - View().ScrollOffsetX();
    const int cy = View().HexY(hex.x, hex.y) - View().ScrollOffsetY();
    Colour sum;
    int count = 0;
    for (int x = cx - 3; x <= cx + 3; ++x) {
      for (int y = cy - 2; y <= cy + 2; ++y) {
        sum.red += image.GetRed(x, y);
        sum.green += image.GetGreen(x, y);
        sum.blue += image.GetBlue(x, y);
        ++count;
      }
    }
    return {sum.red / count, sum.green / count, sum.blue / count};
  }
  double Brightness(const wxImage& image, HexCoor hex) { return MeanColour(image, hex).Brightness(); }

  bool Darkened(const wxImage& image, HexCoor hex) { return Brightness(image, hex) < Brightness(daylight_, hex) - 20; }
  // Tinted: some channel moved by more than 15 from the daylight picture.
  bool Tinted(const wxImage& image, HexCoor hex) {
    const Colour now = MeanColour(image, hex);
    const Colour day = MeanColour(daylight_, hex);
    return std::abs(now.red - day.red) > 15 || std::abs(now.green - day.green) > 15 || std::abs(now.blue - day.blue) > 15;
  }
  bool Unchanged(const wxImage& image, HexCoor hex) { return MeanColour(image, hex) == MeanColour(daylight_, hex); }

  // An hour of the day whose time of day the test wants.
  bool SetHourWhere(const std::function<bool()>& wanted) {
    for (int hour = 0; hour < 24; ++hour) {
      Game().turnState.date.hour = hour;
      Game().turnState.date.minute = 30;
      if (wanted()) return true;
    }
    return false;
  }

  wxImage daylight_;
};

// Drawing "Visible Hexes" tests lines of sight, and a test leaves no block mark: the mark a
// refused fire left goes from the map as well as from the game.
TEST_F(MapOverlayWindowTest, TheSightTestsOfADrawingTakeTheBlockMarkAway) {
  OpenDemo();
  constexpr HexCoor kMarked{21, 19};
  View().ToggleHexHighlight(kHighlightVisibleHexes);
  const wxImage unmarked = Picture();
  View().ToggleHexHighlight(kHighlightVisibleHexes);
  Game().blockingHex = kMarked;
  const wxImage marked = Picture();
  ASSERT_NE(MeanColour(marked, kMarked), MeanColour(daylight_, kMarked)) << "no mark to take away";

  View().ToggleHexHighlight(kHighlightVisibleHexes);
  Game().blockingHex = kMarked;
  View().RedrawHex(kMarked.x, kMarked.y);
  EXPECT_EQ(Game().blockingHex, HexCoor());
  PumpMessages();
  const wxImage shown = View().BackBufferPicture();
  EXPECT_TRUE(SavePicture(shown, "overlay-visible-hexes-after-sight-block"));
  EXPECT_EQ(MeanColour(shown, kMarked), MeanColour(unmarked, kMarked)) << "the mark stayed on the map";
}

TEST_F(MapOverlayWindowTest, HighlightsShadeEveryHexOutsideTheirSet) {
  OpenDemo();
  const MapUnit& unit = Game().unitStacks[kBrigadeHex.x][kBrigadeHex.y].Head()->value;

  // Reachable hexes: the area the brigade's first unit may reach.
  EXPECT_TRUE(View().ToggleHexHighlight(kHighlightReachableHexes));
  LinkedList<AreaRecord> area;
  Game().ReachableArea(kBrigadeHex.x, kBrigadeHex.y, unit, area);
  ASSERT_GT(area.Count(), 1);
  View().ShowReachableHexes(area);
  const wxImage reachable = Picture();
  EXPECT_TRUE(SavePicture(reachable, "overlay-reachable-hexes"));
  EXPECT_TRUE(Unchanged(reachable, kNearHex));
  EXPECT_TRUE(Darkened(reachable, kFarHex));

  // Fire range: every hex within three of the current hex but the current hex itself.
  EXPECT_TRUE(View().ToggleHexHighlight(kHighlightFireRange));
  LinkedList<HexCoor> targets;
  for (int x = 0; x < Game().grid.Width(); ++x) {
    for (int y = 0; y < Game().grid.Height(); ++y) {
      if (HexDistance(x, y, kBrigadeHex.x, kBrigadeHex.y) <= 3) targets.Append({x, y});
    }
  }
  View().ShowFireRange(targets);
  const wxImage fireRange = Picture();
  EXPECT_TRUE(SavePicture(fireRange, "overlay-fire-range"));
  EXPECT_TRUE(Unchanged(fireRange, kNearHex));
  EXPECT_TRUE(Darkened(fireRange, kBrigadeHex)) << "the firing hex is no target";
  EXPECT_TRUE(Darkened(fireRange, kFarHex));

  // Visible hexes from the current hex, which follow it.
  EXPECT_FALSE(View().ToggleHexHighlight(kHighlightVisibleHexes));
  const wxImage visible = Picture();
  EXPECT_TRUE(SavePicture(visible, "overlay-visible-hexes"));
  EXPECT_TRUE(Unchanged(visible, kNearHex)) << "next door is always seen";

  // Toggling the kind on again turns the highlight off.
  View().ToggleHexHighlight(kHighlightVisibleHexes);
  EXPECT_EQ(View().HexHighlights().Kind(), kHighlightNone);
  EXPECT_TRUE(Unchanged(Picture(), kFarHex));
}

TEST_F(MapOverlayWindowTest, CommandRangeOfTheHexsCommander) {
  OpenDemo();
  // The first commander of the brigade's hexes.
  const MapUnit* leader = nullptr;
  HexCoor leaderHex;
  for (int x = 10; x < 20 && leader == nullptr; ++x) {
    for (int y = 12; y < 22 && leader == nullptr; ++y) {
      for (const MapUnit& unit : Game().unitStacks[x][y]) {
        if (unit.IsCommander() && Game().CommandRange(unit, false) > 0) {
          leader = &unit;
          leaderHex = {x, y};
          break;
        }
      }
    }
  }
  ASSERT_NE(leader, nullptr);
  const int range = Game().CommandRange(*leader, false);
  View().SetCurrentHex(leaderHex.x, leaderHex.y);
  View().currentHexLit = false;
  daylight_ = Picture();
  View().ToggleHexHighlight(kHighlightCommandRange);
  View().ShowCommandRange(*leader, leaderHex.x, leaderHex.y);
  const wxImage picture = Picture();
  EXPECT_TRUE(SavePicture(picture, "overlay-command-range"));
  const HexCoor outside{leaderHex.x + range + 2, leaderHex.y};
  EXPECT_TRUE(Darkened(picture, outside)) << "range " << range;
  EXPECT_TRUE(Unchanged(picture, {leaderHex.x + 1, leaderHex.y + 1}));
}

TEST_F(MapOverlayWindowTest, NightDawnAndDuskShadeTheMapUnderTheUnits) {
  OpenDemo();
  View().SetNightShading(true);
  struct Time {
    const char* name;
    std::function<bool(Control&)> is;
  };
  const Time times[] = {
      {"overlay-night", [](Control& g) { return g.IsNight(); }},
      {"overlay-dawn", [](Control& g) { return g.IsDawn(); }},
      {"overlay-dusk", [](Control& g) { return g.IsDusk(); }},
  };
  wxImage previous;
  for (const Time& time : times) {
    ASSERT_TRUE(SetHourWhere([&] { return time.is(Game()); })) << time.name;
    const wxImage shaded = Picture();
    EXPECT_TRUE(SavePicture(shaded, time.name));
    EXPECT_TRUE(Tinted(shaded, kFarHex)) << time.name;
    if (previous.IsOk()) {
      EXPECT_FALSE(MeanColour(shaded, kFarHex) == MeanColour(previous, kFarHex)) << time.name;
    }
    previous = shaded;
  }

  // A highlight keeps its lit hexes clear of the night shade.
  ASSERT_TRUE(SetHourWhere([&] { return Game().IsNight(); }));
  View().ToggleHexHighlight(kHighlightFireRange);
  LinkedList<HexCoor> targets;
  targets.Append(kNearHex);
  View().ShowFireRange(targets);
  const wxImage highlighted = Picture();
  EXPECT_TRUE(SavePicture(highlighted, "overlay-night-fire-range"));
  EXPECT_TRUE(Unchanged(highlighted, kNearHex));
  EXPECT_TRUE(Darkened(highlighted, kFarHex));

  // In full daylight the option shades nothing.
  View().ToggleHexHighlight(kHighlightFireRange);
  ASSERT_TRUE(SetHourWhere([&] { return Game().IsFullDaylight(); }));
  EXPECT_TRUE(Unchanged(Picture(), kFarHex));
}

TEST_F(MapOverlayWindowTest, OrderArrowsAndTheMarksOfTheLastFire) {
  OpenDemo();
  const auto order = [&](const char* path, HexCoor leaderHex, HexCoor destination, int type) {
    Item* organization = Game().orderOfBattle->FindByPath(path);
    EXPECT_NE(organization, nullptr) << path;
    return AiOrder(organization, type, destination, HexArea(), MapUnit(), leaderHex, 0, 0);
  };
  Game().orderLists.orders[0].Append(order("1.2", {15, 14}, {26, 14}, kAiAttack));
  Game().orderLists.orders[0].Append(order("1.3", {16, 25}, {24, 22}, kAiAttackExtreme));
  Game().orderLists.orders[0].Append(order("1.4", {9, 21}, {12, 21}, kAiNoOrder));
  Game().orderLists.orders[1].Append(order("3.2", {40, 15}, {32, 17}, kAiDefend));
  View().unitDisplay.aiOrderShown = true;
  // The last fire from the brigade at an enemy hex, and a hill that blocked a line of sight.
  Game().currentFiringHex = kBrigadeHex;
  Game().currentTargetHex = {24, 17};
  Game().blockingHex = {21, 19};
  View().RedrawFireLine();
  const wxImage arrows = Picture();
  EXPECT_TRUE(SavePicture(arrows, "overlay-order-arrows"));

  // The arrows' pens: blue for the crown's side, red for the enemy's and for the fire line.
  const auto hasColour = [&](const wxImage& image, HexCoor hex, int r, int g, int b) {
    const int cx = View().HexX(hex.x, hex.y) - View().ScrollOffsetX();
    const int cy = View().HexY(hex.x, hex.y) - View().ScrollOffsetY();
    for (int x = cx - 40; x <= cx + 40; ++x) {
      for (int y = cy - 40; y <= cy + 40; ++y) {
        if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == r &&
            image.GetGreen(x, y) == g && image.GetBlue(x, y) == b) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(hasColour(arrows, {20, 14}, 0, 0, 255));
  EXPECT_TRUE(hasColour(arrows, {35, 16}, 255, 0, 0));
  EXPECT_TRUE(hasColour(arrows, {21, 17}, 255, 0, 0)) << "the fire line";

  // One order shown alone.
  View().ShowAIOrder(order("3.2", {40, 15}, {32, 17}, kAiDefend));
  const wxImage alone = Picture();
  EXPECT_TRUE(SavePicture(alone, "overlay-order-shown-alone"));
  EXPECT_FALSE(hasColour(alone, {20, 14}, 0, 0, 255));
  EXPECT_TRUE(hasColour(alone, {35, 16}, 255, 0, 0));
}

}  // namespace

namespace {

// The View menu's highlight commands: each switches its kind on and off; reachable hexes
// only in the Movement phase, fire ranges in any phase but Melee; a refusal shows in the
// status line and changes nothing.
TEST_F(MapOverlayWindowTest, ViewMenuCommandsSwitchTheHighlights) {
  OpenDemo();
  const auto kind = [&] { return View().HexHighlights().Kind(); };
  const auto status = [&] { return frame_->GetStatusBar()->GetStatusText(0); };
  SendCommand(kCmdVisibleHexes);
  EXPECT_EQ(kind(), kHighlightVisibleHexes);
  SendCommand(kCmdCommandRange);
  EXPECT_EQ(kind(), kHighlightCommandRange);

  Game().turnState.phase = 3;
  SendCommand(kCmdFireRange);
  EXPECT_EQ(kind(), kHighlightCommandRange);
  EXPECT_EQ(status(), "Cannot highlight fire range unless in Movement/Fire Phase");
  Game().turnState.phase = 1;
  SendCommand(kCmdReachableHexes);
  EXPECT_EQ(kind(), kHighlightCommandRange);
  EXPECT_EQ(status(), "Cannot highlight reachable hexes unless in Movement Phase");
  SendCommand(kCmdFireRange);
  EXPECT_EQ(kind(), kHighlightFireRange);
  SendCommand(kCmdFireRange);
  EXPECT_EQ(kind(), kHighlightNone);
}

// The combat effects wait in line while the game goes on; a game opened meanwhile drops
// them with their sound cues, which name units of the battle it replaces.
TEST_F(MapOverlayWindowTest, OpeningAGameDropsTheWaitingCombatEffects) {
  OpenDemo();
  View().ApplyZoom(kZoom3DNormal, kBrigadeHex.x, kBrigadeHex.y);
  const MapUnit firer = Game().unitStacks[kBrigadeHex.x][kBrigadeHex.y].Head()->value;
  int cues = 0;
  View().Animations().AnimateMelee(kNearHex, [&cues] { ++cues; });
  View().Animations().AnimateImpact({firer, kBrigadeHex, kNearHex, {}}, [&cues] { ++cues; });
  View().Animations().Then([&cues] { ++cues; });
  ASSERT_TRUE(View().Animations().IsBusy());
  ASSERT_EQ(cues, 1);

  ASSERT_TRUE(frame_->OpenScenario("Veldmark.scn"));
  EXPECT_FALSE(View().Animations().IsBusy());
  PumpMessages();
  EXPECT_EQ(cues, 1);
}

}  // namespace
