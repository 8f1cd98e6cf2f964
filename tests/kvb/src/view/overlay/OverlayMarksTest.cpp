// The marks, arrows and shade cells the overlay layer lays over the map, chosen without a
// display.
#include <gtest/gtest.h>

#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/overlay/OverlayMarks.h"
#include "kvb/src/view/overlay/OrderArrows.h"
#include "kvb/src/view/overlay/ShadeSprites.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr bool kFlat = false;
constexpr bool kRaised = true;

TEST(CombatMarksTest, MarksOfTheLastFireAndMeleeByZoom) {
  CombatMarks marks;
  marks.meleeHex = {2, 2};
  marks.sightBlockHex = {3, 3};
  marks.firingHex = {1, 1};
  marks.targetHex = {4, 4};
  EXPECT_EQ(CombatSymbols(marks, kFlat), (std::vector<HexSymbol>{{{2, 2}, 1}, {{3, 3}, 10}, {{4, 4}, 1}}));
  EXPECT_EQ(CombatSymbols(marks, kRaised), (std::vector<HexSymbol>{{{2, 2}, 1}, {{3, 3}, 2}}))
      << "no target mark in 3D; the block mark has its own cell";
  marks.meleeMarkShown = false;
  EXPECT_EQ(CombatSymbols(marks, kFlat), (std::vector<HexSymbol>{{{3, 3}, 10}, {{4, 4}, 1}}));
  EXPECT_TRUE(CombatSymbols(CombatMarks{}, kFlat).empty());
}

// A fire record with a missing hex, identical hexes or a firing hex off the map draws no line.
TEST(CombatMarksTest, FireLineNeedsTwoDifferentHexesAndAFiringHexOnTheMap) {
  GameBuilder builder;
  auto game = builder.Build();
  struct Case {
    HexCoor from, to;
    bool raised;
    bool drawn;
  };
  const Case cases[] = {
      {{1, 1}, {4, 4}, kFlat, true},     {{1, 1}, {4, 4}, kRaised, false}, {{-1, -1}, {4, 4}, kFlat, false},
      {{1, 1}, {-1, 4}, kFlat, false},   {{3, 3}, {3, 3}, kFlat, false},   {{30, 1}, {4, 4}, kFlat, false},
      {{1, 1}, {30, 30}, kFlat, true},  // only the firing hex must lie on the map
  };
  for (const Case& c : cases) {
    CombatMarks marks;
    marks.firingHex = c.from;
    marks.targetHex = c.to;
    EXPECT_EQ(FireLine(marks, game->grid, c.raised).has_value(), c.drawn) << c.from.x << "," << c.from.y;
  }
}

// In 3D the line runs between the anchors of the units' places in their hexes; the
// redrawn rectangle spans them, grown by half a hex.
TEST(CombatMarksTest, LineEndsAndTheirRedrawRectangle) {
  GameBuilder builder;
  auto game = builder.Build();
  MapState state(&game->grid);
  MapUnit firer;
  firer.place = DirectionSet(HexDirection::DownRight.Value());
  MapUnit noTarget;
  state.SetZoom(kZoom2DOut);
  EXPECT_EQ(FireLineStart(state, {2, 2}, firer), (MapPoint{state.HexX(2, 2), state.HexY(2, 2)}));
  state.SetZoom(kZoom3DNormal);
  EXPECT_EQ(FireLineStart(state, {2, 2}, firer), state.SideAnchors3D(2, 2)[2]);
  EXPECT_EQ(FireLineEnd(state, {5, 5}, noTarget), (MapPoint{state.HexX(5, 5), state.HexY(5, 5)}))
      << "without a target unit the centre";
  MapUnit target;
  target.item = game->orderOfBattle->FindByPath(oob::kMilitia);
  target.place = DirectionSet(HexDirection::Up.Value() | HexDirection::Down.Value());
  EXPECT_EQ(FireLineEnd(state, {5, 5}, target), (MapPoint{state.HexX(5, 5), state.HexY(5, 5)}))
      << "a place of two sides is no place";

  const MapRect rect = LineRedrawRect(state, {100, 300}, {40, 200});
  EXPECT_EQ(rect, (MapRect{40 - state.ColumnPitch() / 2, 200 - state.HexHeight() / 2, 100 + state.ColumnPitch() / 2,
                          300 + state.HexHeight() / 2}));
}

TEST(MoveMarksTest, EachMarkedHexShowsTheWayItsUnitsLeft) {
  GameBuilder builder;
  auto game = builder.Build();
  game->MarkMove(3, 3, 3, 4);  // down: direction index 3
  game->MarkMove(5, 5, 8, 8);  // not adjacent
  const std::vector<HexSymbol> symbols = MoveSymbols(*game);
  EXPECT_EQ(symbols, (std::vector<HexSymbol>{{{3, 3}, 3 + 1 + 2}, {{5, 5}, 7 + 2}}));
}

TEST(ShadeSpritesTest, ShadeCellsByZoom) {
  GameBuilder builder;
  auto game = builder.Build();
  MapState state(&game->grid);
  struct Case {
    int zoom;
    HexCoor hex;
    SpriteCell highlight;  // centre relative to the hex centre
    SpriteCell dusk;
  };
  const Case cases[] = {
      {kZoom2DExtremeOut, {2, 3}, {kArt2DFeatures, {-1, 0}, 36, 30, 72, 480}, {kArt2DFeatures, {-1, 0}, 36, 30, 180, 480}},
      {kZoom2DExtremeOut, {3, 2}, {kArt2DFeatures, {0, 0}, 36, 30, 72, 480}, {kArt2DFeatures, {0, 0}, 36, 30, 180, 480}},
      {kZoom2DOut, {3, 2}, {kArt2DFeatures, {0, -1}, 36, 30, 36, 480}, {kArt2DFeatures, {0, -1}, 36, 30, 180, 480}},
      {kZoom2DNormal, {3, 3}, {kArt2DFeatures, {0, 0}, 36, 30, 72, 480}, {kArt2DFeatures, {0, 0}, 36, 30, 180, 480}},
  };
  for (const Case& c : cases) {
    state.SetZoom(c.zoom);
    const MapPoint centre{state.HexX(c.hex.x, c.hex.y), state.HexY(c.hex.x, c.hex.y)};
    const auto relative = [&](SpriteCell cell) {
      cell.centre = {cell.centre.x - centre.x, cell.centre.y - centre.y};
      return cell;
    };
    EXPECT_EQ(relative(HighlightShadeSprite(state, c.hex.x, c.hex.y)), c.highlight) << c.zoom;
    EXPECT_EQ(relative(NightShadeSprite(state, c.hex.x, c.hex.y, 5)), c.dusk) << c.zoom;
  }
  // The raised shades: the top face only for the highlight; the night shade reaches down
  // over the skirt, its centre the ground offset lower; both centres rounded up to even.
  for (const int zoom : {kZoom3DOut, kZoom3DNormal}) {
    state.SetZoom(zoom);
    const int cx = state.HexX(3, 2) + (state.HexX(3, 2) & 1);
    const int cy = state.HexY(3, 2) + (state.HexY(3, 2) & 1);
    EXPECT_EQ(HighlightShadeSprite(state, 3, 2),
              (SpriteCell{kArt3DGround, {cx, cy}, 150, 64, zoom == kZoom3DOut ? 300 : 150, 1504}));
    EXPECT_EQ(NightShadeSprite(state, 3, 2, 4),
              (SpriteCell{kArt3DGround, {cx, cy + (zoom == kZoom3DOut ? 8 : 15)}, 150, 94, 600, 1504}));
  }
}

// The game with orders of both sides for the arrow tests: the first company's order from
// its leader's hex, the second's from the middle of its area.
class OrderArrowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    game = builder.Build();
    state = std::make_unique<MapState>(&game->grid);
    state->SetZoom(kZoom2DNormal);
    HexArea area;
    area.Extend(6, 6);
    area.Extend(8, 8);
    first = AiOrder(Find(oob::kFirstCompany), kAiAttack, {5, 1}, area, MapUnit(), {2, 2}, 0, 0);
    second = AiOrder(Find(oob::kSecondCompany), kAiDefend, {1, 5}, area, MapUnit(), {-1, -1}, 0, 0);
    game->orderLists.orders[0].Append(first);
    game->orderLists.orders[1].Append(second);
  }

  Item* Find(const char* path) const { return game->orderOfBattle->FindByPath(path); }
  MapPoint Centre(HexCoor hex) const { return {state->HexX(hex.x, hex.y), state->HexY(hex.x, hex.y)}; }
  std::vector<OrderArrowPlan> Arrows(const Item* overlayItem = nullptr, const AiOrder& shown = AiOrder()) const {
    return OrderArrows(*game, *state, overlayItem).Arrows(shown);
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  std::unique_ptr<MapState> state;
  AiOrder first;
  AiOrder second;
};

TEST_F(OrderArrowsTest, BothSidesOrdersFromTheLeaderOrTheAreaCentre) {
  const int width = state->HexHeight() * 2;  // the companies stand at brigade level
  ASSERT_EQ(Find(oob::kFirstCompany)->Kind(), ItemKind::Level4);
  EXPECT_EQ(Arrows(), (std::vector<OrderArrowPlan>{{Centre({2, 2}), Centre({5, 1}), 0, width},
                                                   {Centre({7, 7}), Centre({1, 5}), 1, width}}));
  state->SetZoom(kZoom3DOut);
  EXPECT_EQ(Arrows().front().width, state->HexHeight() * 4) << "twice as wide in 3D";
}

TEST_F(OrderArrowsTest, HiddenAndEmptyOrdersDrawNothing) {
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(Arrows().size(), 1u) << "the side the computer plays with fog of war";
  game->SetAutomaticWithFow(1, false);
  game->orderLists.orders[0].Head()->value.type = kAiNoOrder;
  game->orderLists.orders[1].Head()->value.destination = {-1, 3};
  EXPECT_TRUE(Arrows().empty());
  // Orders are read from battle files: hexes off the map draw nothing.
  game->orderLists.orders[0].Head()->value.type = kAiAttack;
  game->orderLists.orders[0].Head()->value.leaderHex = {90, 2};
  EXPECT_TRUE(Arrows().empty());
}

TEST_F(OrderArrowsTest, AShownOrderAloneAndTheOverlaysOrganisation) {
  const std::vector<OrderArrowPlan> shown = Arrows(nullptr, second);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().side, 1);
  // With an organisation picked out, the orders of its direct subordinates show, and its
  // own when it is a brigade.
  const AiOrder byLeader(Find(oob::kVane), kAiAttack, {5, 1}, HexArea(), MapUnit(), {3, 3}, 0, 0);
  game->orderLists.orders[0].Append(byLeader);
  const std::vector<OrderArrowPlan> company = Arrows(Find(oob::kFirstCompany));
  ASSERT_EQ(company.size(), 2u);
  EXPECT_EQ(company[0].from, Centre({2, 2}));
  EXPECT_EQ(company[1].from, Centre({3, 3}));
  EXPECT_EQ(company[1].width, state->HexHeight()) << "a leader's own order is one hex wide";
  EXPECT_TRUE(Arrows(Find(oob::kVane)).empty()) << "a leader is no brigade and has no subordinates";
}

}  // namespace
