#include "kvb/src/rules/Sight.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

namespace {

// Heights of the small maps: a man 2 high, forest 5, one elevation level 10.
void SightHeights(PdtTable& table) {
  table.heights.man = 2;
  table.heights.terrain[static_cast<int>(TerrainType::Forest)] = 5;
  table.heights.fortWall = 4;
  table.heights.fortGate = 3;
  table.heights.fortTower = 6;
  table.time.twilightVisibility = 8;
}

struct SightCase {
  const char* what;
  std::function<void(GameBuilder&)> build;    // units and terrain of the 12 x 10 map
  std::function<void(Control&)> change;       // elevation, structures, time, after the build
  HexCoor from;
  HexCoor to;
  bool visible;
  std::string message;  // the refusal text; the message means nothing after a visible line
  HexCoor blocking;
};

void NoChange(Control&) {}
void NoUnits(GameBuilder&) {}

void Elevate(Control& game, HexCoor hex, int level) { game.grid.Cell(hex.x, hex.y).level = level; }

void Wall(Control& game, HexCoor hex, int value) {
  game.wallsA[hex.x][hex.y].sides = DirectionSet(HexDirection::Up.Value());
  game.wallsA[hex.x][hex.y].value = value;
}

// The table of lines the map view and fire legality meet: each row names its map, its
// line and what the check answers, with the text a report shows.
TEST(LineOfSightTable, EachCaseAnswersWithItsRefusalText) {
  const SightCase cases[] = {
      {"flat ground, along a row", NoUnits, NoChange, {2, 4}, {8, 4}, true, "", {}},
      {"flat ground, a general line", NoUnits, NoChange, {1, 1}, {9, 6}, true, "", {}},
      {"a ridge across a column", NoUnits, [](Control& g) { Elevate(g, {4, 5}, 1); }, {4, 2}, {4, 8}, false,
       "Line-Of-Sight is blocked by terrain at (4, 5)", {4, 5}},
      {"looking down from the ridge", NoUnits,
       [](Control& g) {
         Elevate(g, {4, 2}, 3);
         Elevate(g, {4, 5}, 1);
       },
       {4, 2}, {4, 8}, true, "", {}},
      {"a forest row across a row line", [](GameBuilder& b) {
         for (int y = 0; y < 10; ++y) b.Terrain({4, y}, TerrainType::Forest);
       },
       NoChange, {2, 4}, {8, 4}, false, "Line-Of-Sight is blocked by terrain at (4, 4)", {4, 4}},
      {"along a hex edge, forest on one side only", [](GameBuilder& b) { b.Terrain({3, 4}, TerrainType::Forest); },
       NoChange, {2, 4}, {8, 4}, true, "", {}},
      {"along a hex edge, forest on both sides", [](GameBuilder& b) {
         b.Terrain({3, 4}, TerrainType::Forest).Terrain({3, 5}, TerrainType::Forest);
       },
       NoChange, {2, 4}, {8, 4}, false, "Line-Of-Sight is blocked by terrain at (3, 5)", {3, 5}},
      {"along the top edge, the partner off the map", [](GameBuilder& b) { b.Terrain({2, 0}, TerrainType::Forest); },
       NoChange, {1, 0}, {7, 0}, true, "", {}},
      {"a steep line along hex edges, one side", [](GameBuilder& b) { b.Terrain({3, 3}, TerrainType::Forest); },
       NoChange, {2, 5}, {4, 2}, true, "", {}},
      {"a steep line along hex edges, both sides", [](GameBuilder& b) {
         b.Terrain({2, 4}, TerrainType::Forest).Terrain({3, 5}, TerrainType::Forest);
       },
       NoChange, {2, 5}, {4, 2}, false, "Line-Of-Sight is blocked by terrain at (3, 5)", {3, 5}},
      {"a steep line through a hex centre", [](GameBuilder& b) { b.Terrain({3, 4}, TerrainType::Forest); },
       NoChange, {2, 5}, {4, 2}, false, "Line-Of-Sight is blocked by terrain at (3, 4)", {3, 4}},
      {"a man's eye over a near wood", [](GameBuilder& b) { b.Terrain({4, 3}, TerrainType::Forest); }, NoChange,
       {4, 2}, {4, 6}, false, "Line-Of-Sight is blocked by terrain at (4, 3)", {4, 3}},
      {"a ship's eye over the same wood", [](GameBuilder& b) {
         b.Terrain({4, 3}, TerrainType::Forest).Unit(oob::kHeron, {4, 2});
       },
       NoChange, {4, 2}, {4, 6}, true, "", {}},
      {"a formed unit in between", [](GameBuilder& b) { b.Unit(oob::kSpearmen, {4, 4}); }, NoChange, {4, 2}, {4, 6},
       false, "Line-Of-Sight is blocked by units at (4, 4)", {4, 4}},
      {"a skirmisher screen in between", [](GameBuilder& b) { b.Unit(oob::kArchers, {4, 4}, {.state = kSkirmish}); },
       NoChange, {4, 2}, {4, 6}, true, "", {}},
      {"a leader alone in between", [](GameBuilder& b) { b.Unit(oob::kVane, {4, 4}); }, NoChange, {4, 2}, {4, 6},
       true, "", {}},
      {"units only on a wall in between", [](GameBuilder& b) { b.Unit(oob::kSpearmen, {4, 4}, {.state2 = kOnWall}); },
       NoChange, {4, 2}, {4, 6}, true, "", {}},
      {"equal heights: a top exactly on the line", [](GameBuilder& b) { b.Terrain({4, 4}, TerrainType::Forest); },
       [](Control& g) { g.GetPdtTable()->heights.terrain[static_cast<int>(TerrainType::Forest)] = 1; }, {4, 2},
       {4, 6}, true, "", {}},
      {"equal heights: a top one unit higher", [](GameBuilder& b) { b.Terrain({4, 4}, TerrainType::Forest); },
       [](Control& g) { g.GetPdtTable()->heights.terrain[static_cast<int>(TerrainType::Forest)] = 2; }, {4, 2},
       {4, 6}, false, "Line-Of-Sight is blocked by terrain at (4, 4)", {4, 4}},
      {"a standing wall", NoUnits, [](Control& g) { Wall(g, {4, 4}, 50); }, {4, 2}, {4, 6}, false,
       "Line-Of-Sight is blocked by terrain at (4, 4)", {4, 4}},
      {"a broken wall", NoUnits, [](Control& g) { Wall(g, {4, 4}, 0); }, {4, 2}, {4, 6}, true, "", {}},
      {"at night, two hexes", NoUnits, [](Control& g) { AtHour(g, 23); }, {4, 2}, {4, 4}, false,
       "Range exceeds maximum visibility", {}},
      {"at night, next door behind forest", [](GameBuilder& b) { b.Terrain({4, 3}, TerrainType::Forest); },
       [](Control& g) { AtHour(g, 23); }, {4, 2}, {4, 3}, true, "", {}},
  };
  for (const SightCase& c : cases) {
    GameBuilder builder;
    builder.Parameters(SightHeights);
    c.build(builder);
    const std::unique_ptr<Control> game = builder.Build();
    AtHour(*game, 12);
    c.change(*game);
    game->losMessage = "";
    // The trace answers alike through a game it may not change, and leaves it as it was.
    const Control& shown = *game;
    const Sight::SightLineResult found = shown.TraceLineOfSight(c.from.x, c.from.y, c.to.x, c.to.y, true);
    EXPECT_EQ(found.visible, c.visible) << c.what;
    EXPECT_EQ(found.blockingHex, c.blocking) << c.what;
    EXPECT_EQ(shown.HasLineOfSight(c.from.x, c.from.y, c.to.x, c.to.y), c.visible) << c.what;
    EXPECT_EQ(shown.losMessage.str(), "") << c.what;

    EXPECT_EQ(game->LineOfSight(c.from.x, c.from.y, c.to.x, c.to.y, true), c.visible) << c.what;
    if (!c.visible) {
      EXPECT_EQ(game->losMessage.str(), c.message) << c.what;
      EXPECT_EQ(found.refusal.str(), c.message) << c.what;
    }
    EXPECT_EQ(game->blockingHex, c.blocking) << c.what;
  }
}

class SightTest : public ::testing::Test {
protected:
  SightTest() { builder.Parameters(SightHeights); }

  std::unique_ptr<Control> Build() {
    auto game = builder.Build();
    AtHour(*game, 12);
    return game;
  }

  GameBuilder builder;
};

TEST_F(SightTest, VisibilityFollowsTheClockAndTheWeather) {
  builder.Parameters([](PdtTable& table) {
    WeatherPeriod haze;
    haze.visibility = 3;
    WeatherPeriod clear;
    clear.visibility = 0;
    table.weather.push_back(haze);
    table.weather.push_back(clear);
  });
  const auto game = Build();
  EXPECT_EQ(game->MaximumVisibility(), 80);
  AtHour(*game, 6);
  EXPECT_EQ(game->MaximumVisibility(), 8) << "dawn";
  AtHour(*game, 17);
  EXPECT_EQ(game->MaximumVisibility(), 8) << "dusk";
  AtHour(*game, 2);
  EXPECT_EQ(game->MaximumVisibility(), 1) << "night";

  AtHour(*game, 12);
  game->weatherPeriod = 1;
  EXPECT_EQ(game->MaximumVisibility(), 3) << "haze by day";
  AtHour(*game, 2);
  EXPECT_EQ(game->MaximumVisibility(), 1) << "the weather never raises the limit";
  AtHour(*game, 12);
  game->weatherPeriod = 2;
  EXPECT_EQ(game->MaximumVisibility(), 80) << "a weather without a limit";
}

// The hook leaves no blocking hex whatever it answers, so no mark of an earlier check stays
// on the map; it keeps the screen of its line for a fire's value.
TEST_F(SightTest, TheHookLeavesNoBlockingHexAndKeepsTheScreenOfItsLine) {
  builder.Unit(oob::kSpearmen, {4, 4}).Unit(oob::kArchers, {6, 4}, {.state = kSkirmish});
  const auto game = Build();
  EXPECT_FALSE(game->LineOfSight(4, 2, 4, 6, false));
  EXPECT_EQ(game->blockingHex, HexCoor(4, 4));
  EXPECT_FALSE(game->HasLineOfSight(4, 2, 4, 6));
  EXPECT_EQ(game->blockingHex, HexCoor()) << "a refusal of the hook";
  EXPECT_FALSE(game->LineOfSight(4, 2, 4, 6, false));
  EXPECT_TRUE(game->HasLineOfSight(6, 2, 6, 6));
  EXPECT_EQ(game->blockingHex, HexCoor()) << "a clear line of the hook";
  EXPECT_TRUE(game->skirmisherScreen);
  EXPECT_FALSE(game->HasLineOfSight(4, 2, 4, 6));
  EXPECT_FALSE(game->skirmisherScreen);
  EXPECT_FALSE(game->LineOfSight(-1, 2, 0, 2, false)) << "off the map nothing is seen, next door or not";
  EXPECT_FALSE(game->LineOfSight(4, 2, 4, 12, false));

  EXPECT_TRUE(game->LineOfSight(6, 2, 6, 6, false));
  EXPECT_TRUE(game->skirmisherScreen);
  EXPECT_TRUE(game->LineOfSight(8, 2, 8, 6, false));
  EXPECT_FALSE(game->skirmisherScreen) << "the next check starts afresh";
}

// A row line runs along the sides of the hexes it straddles; skirmishers in one of them
// screen it, also where the other hex of the side lies off the map.
TEST_F(SightTest, SkirmishersBesideARowLineScreenIt) {
  builder.Unit(oob::kArchers, {2, 0}, {.state = kSkirmish}).Unit(oob::kArchers, {2, 5}, {.state = kSkirmish});
  const auto game = Build();
  EXPECT_TRUE(game->LineOfSight(1, 5, 7, 5, false));
  EXPECT_TRUE(game->skirmisherScreen) << "both hexes of the side on the map";
  EXPECT_TRUE(game->LineOfSight(1, 0, 7, 0, false));
  EXPECT_TRUE(game->skirmisherScreen) << "the side's other hex off the map";
}

TEST_F(SightTest, HiddenUnitsBlockOnlyDuringASpottingSweep) {
  // A computer side under fog of war hides its unspotted hexes from the HasUnits hook.
  class HiddenUnits : public Control {
  public:
    bool HasUnits(int /*x*/, int /*y*/) const override { return false; }
  };
  builder.Unit(oob::kSpearmen, {4, 4});
  const auto game = builder.Build<HiddenUnits>();
  AtHour(*game, 12);
  EXPECT_TRUE(game->LineOfSight(4, 2, 4, 6, false));
  game->spottingSweep = true;
  EXPECT_FALSE(game->LineOfSight(4, 2, 4, 6, false));
}

TEST_F(SightTest, AGeneralLineIsBlockedByTheFirstHexItEnters) {
  for (int x = 0; x < 12; ++x) {
    for (int y = 0; y < 10; ++y) builder.Terrain({x, y}, TerrainType::Forest);
  }
  const auto game = Build();
  EXPECT_FALSE(game->LineOfSight(1, 1, 9, 6, true));
  // The line leaves (1, 1) through its Down-Right side, into (2, 1).
  EXPECT_EQ(game->blockingHex, HexCoor(2, 1));
  EXPECT_EQ(game->losMessage.str(), "Line-Of-Sight is blocked by terrain at (2, 1)");
  EXPECT_TRUE(game->LineOfSight(1, 1, 2, 1, true)) << "neighbours see each other through anything";
}

TEST_F(SightTest, AWallCountsItsHeightTwiceForTheLinePassingOverIt) {
  // From a hill of level 1 (eye 12) over a wall 2 hexes away to the ground 4 hexes away:
  // the line passes the wall at 6. Counted once, a wall of 4 stays below it; counted
  // twice, as the rule has it, it rises above.
  const auto game = Build();
  Elevate(*game, {4, 2}, 1);
  Wall(*game, {4, 4}, 50);
  EXPECT_EQ(game->RelativeHeight(4, 2, 4, 4), -8);
  EXPECT_FALSE(game->LineOfSight(4, 2, 4, 6, false));
  EXPECT_EQ(game->blockingHex, HexCoor(4, 4));
  game->GetPdtTable()->heights.fortWall = 3;
  EXPECT_TRUE(game->LineOfSight(4, 2, 4, 6, false)) << "twice 3 lies on the line";

  // A man on a standing wall looks from the wall's top.
  Wall(*game, {6, 2}, 50);
  EXPECT_EQ(game->RelativeHeight(6, 2, 6, 6), -3);
}

}  // namespace
