#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/PathQuery.h"
#include "tests/kvb/src/Ai/move/ColumnGame.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TitleScope.h"

namespace {

using columngame::ColumnTest;
using sharedops::kPost;

// The march's destination, and the hexes of two candidates up the column toward it.
constexpr HexCoor kDestination{4, 1};
constexpr HexCoor kNear{4, 4};
constexpr HexCoor kFar{4, 7};

// A column of march: the first company's foot in a hex goes in together. The spearmen,
// over the threshold, split: the head stays where the unit stood with half the men, the
// tail stands above it with the other half. The archers go in whole; the skirmishers and
// the horse already in column of march stay as they are.
TEST_F(ColumnTest, TheOrganisationGoesIntoColumnOfMarchWithAHeadAndATail) {
  builder.Unit(oob::kVane, kPost)
      .Unit(oob::kSpearmen, kPost)
      .Unit(oob::kArchers, kPost)
      .Unit(oob::kArchers, kPost, {.strength = 40, .state = kSkirmish})
      .Unit(oob::kBorderHorse, kPost, {.state2 = kColumnOfMarch});
  Build();
  Selection selection{2};
  ASSERT_TRUE(game->OrganizationIntoColumnOfMarch(kPost.x, kPost.y, selection));

  EXPECT_EQ(StackPaths(*game, kPost), (std::vector<std::string>{oob::kVane, oob::kSpearmen, oob::kSpearmen,
                                                                oob::kArchers, oob::kArchers, oob::kBorderHorse}));
  const MapUnit& tail = UnitAt(kPost, 2);
  const MapUnit& head = UnitAt(kPost, 3);
  EXPECT_TRUE(tail.Has(kColumnOfMarch) && tail.Has(kMarchChild) && !tail.Has(kMarchLeader));
  EXPECT_TRUE(head.Has(kColumnOfMarch) && head.Has(kMarchLeader) && !head.Has(kMarchChild));
  EXPECT_EQ(head.strength, 270);
  EXPECT_EQ(tail.strength, 270);
  const MapUnit& archers = UnitAt(kPost, 4);
  EXPECT_TRUE(archers.Has(kColumnOfMarch) && !archers.Has(kMarchLeader) && !archers.Has(kMarchChild));
  EXPECT_FALSE(UnitAt(kPost, 5).Has(kColumnOfMarch)) << "skirmishers";
  EXPECT_EQ(selection.ToVector(), std::vector<int>{3}) << "the selection follows the spearmen's head";
  EXPECT_EQ(Text(), "Changing column of march at (4, 6)\n    Tarrow Spearmen, \n    Holt Archers, \n ");
}

// Nothing to do: the selected unit alone (the selection's own change), everybody already in
// column of march, and a change the rules refuse, which leaves units and selection alone.
TEST_F(ColumnTest, TheOrganisationsChangeLeavesEverythingAloneWhenItHasNothingToDo) {
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
  } cases[] = {
      {"the selected unit alone", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kPost).Unit(oob::kVane, kPost); }},
      {"all in column of march",
       [](GameBuilder& b) {
         b.Unit(oob::kSpearmen, kPost, {.state2 = kColumnOfMarch})
             .Unit(oob::kArchers, kPost, {.state2 = kColumnOfMarch});
       }},
      {"disordered archers refuse",
       [](GameBuilder& b) { b.Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, kPost, {.state = kDisordered}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase(c.arrange);
    const std::vector<std::string> before = StackPaths(*game, kPost);
    const std::uint32_t spearmenState = UnitAt(kPost, 1).state2;
    Selection selection{1};
    EXPECT_FALSE(game->OrganizationIntoColumnOfMarch(kPost.x, kPost.y, selection));
    EXPECT_EQ(StackPaths(*game, kPost), before);
    EXPECT_EQ(UnitAt(kPost, 1).state2, spearmenState);
    EXPECT_EQ(selection.ToVector(), std::vector<int>{1});
  }
}

// The selection's change takes the selected units only and marks the selected leaders.
TEST_F(ColumnTest, TheSelectionGoesIntoColumnOfMarchWithItsLeadersMarked) {
  builder.Unit(oob::kVane, kPost).Unit(oob::kArchers, kPost).Unit(oob::kSpearmen, kPost);
  Build();
  Selection selection{1, 2};
  ASSERT_TRUE(game->SelectionIntoColumnOfMarch(kPost.x, kPost.y, selection, true));
  EXPECT_TRUE(UnitAt(kPost, 1).Has(kAiMark));
  EXPECT_TRUE(UnitAt(kPost, 2).Has(kColumnOfMarch));
  EXPECT_FALSE(UnitAt(kPost, 3).Has(kColumnOfMarch)) << "the spearmen were not selected";
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Text(), "Changing column of march at (4, 6)\n    Holt Archers, \n ");
}

// A selection with nothing to change, or whose change the rules refuse, leaves its leaders
// unmarked.
TEST_F(ColumnTest, TheSelectionsLeadersStayUnmarkedWhenItsChangeIsNotMade) {
  const struct {
    const char* what;
    UnitSetup archers;
  } cases[] = {
      {"archers already in column of march", {.state2 = kColumnOfMarch}},
      {"disordered archers refuse", {.state = kDisordered}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase([&](GameBuilder& b) { b.Unit(oob::kVane, kPost).Unit(oob::kArchers, kPost, c.archers); });
    Selection selection{1, 2};
    EXPECT_FALSE(game->SelectionIntoColumnOfMarch(kPost.x, kPost.y, selection, true));
    EXPECT_FALSE(UnitAt(kPost, 1).Has(kAiMark));
    EXPECT_EQ(selection.Count(), 2);
  }
}

// The first unit of the hex free to move joins the selection: not a leader, not a unit that
// has moved, not one already selected.
TEST_F(ColumnTest, TheFirstUnitOfTheHexFreeToMoveJoinsTheSelection) {
  builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, kPost);
  Build();
  UnitAt(kPost, 2).movementUsed = 1;
  Selection selection;
  const Item* company = ItemAt(oob::kFirstCompany);
  ASSERT_TRUE(game->SelectFirstOrderUnit(company, selection, kPost.x, kPost.y));
  EXPECT_EQ(selection.ToVector(), std::vector<int>{3});
  EXPECT_FALSE(game->SelectFirstOrderUnit(company, selection, kPost.x, kPost.y));
  EXPECT_EQ(selection.Count(), 1);
}

// The unit with the cheapest way to the destination marches. The destination lies up the
// column of the candidates, so every step there costs 1.
TEST_F(ColumnTest, TheUnitToMarchIsTheOneWithTheCheapestWay) {
  const auto none = [](Control&, MapUnit&) {};
  const auto halfSpent = [](Control& g, MapUnit& u) {
    u.movementUsed = g.GetPdtTable()->MovementAllowance(u, false) / 2;
  };
  const auto overHalfSpent = [&](Control& g, MapUnit& u) {
    halfSpent(g, u);
    ++u.movementUsed;
  };
  const auto set = [](auto bit) { return [bit](Control&, MapUnit& u) { u.Set(bit); }; };
  // Water all round: no way out, priced at 100 a hex of the distance (300) against 6.
  const auto island = [](Control& g, MapUnit&) {
    for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
      HexCoor water;
      if (g.grid.Neighbor(side, kNear.x, kNear.y, water)) g.grid.Cell(water.x, water.y).terrain = TerrainType::Water;
    }
  };
  const struct {
    const char* what;
    const char* nearUnit;
    std::function<void(Control&, MapUnit&)> change;  // the near hex's unit and its surroundings
    bool excludeHeld;
    bool restricted;
    HexCoor picked;
  } cases[] = {
      {"the nearer", oob::kSpearmen, none, false, false, kNear},
      {"half its allowance spent", oob::kSpearmen, halfSpent, false, false, kNear},
      {"more than half spent", oob::kSpearmen, overHalfSpent, false, false, kFar},
      {"moved", oob::kSpearmen, set(kMoved), false, false, kFar},
      {"routed", oob::kSpearmen, set(kRouted), false, false, kFar},
      {"no way there", oob::kSpearmen, island, false, false, kFar},
      {"a leader never marches alone", oob::kVane, none, false, false, kFar},
      {"skirmishers", oob::kSpearmen, set(kSkirmish), false, false, kNear},
      {"skirmishers, restricted", oob::kSpearmen, set(kSkirmish), false, true, kFar},
      {"a gun", oob::kMangonel, none, false, false, kNear},
      {"a gun where the company mixes guns, restricted", oob::kMangonel, none, false, true, kFar},
      {"a gun holding its order's destination, held left out", oob::kMangonel, none, true, false, kFar},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase([&](GameBuilder& b) { b.Unit(c.nearUnit, kNear).Unit(oob::kArchers, kFar); });
    game->PrepareComputerTurn();
    game->supplyPoints[oob::kFerrowen] = 10;
    c.change(*game, UnitAt(kNear, 1));
    AiOrder order = CompanyOrder();
    order.destination = kNear;  // a gun holds it
    game->orderLists.AddOrder(order, 0);
    HexCoor hex(0, 0);
    const UnitNode* unit = game->PickUnitToMarch(order, kDestination, hex, c.excludeHeld, c.restricted, false);
    EXPECT_EQ(hex, c.picked);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit, game->unitStacks.At(c.picked.x, c.picked.y).Head());
  }
}

TEST_F(ColumnTest, NoUnitMarchesTowardADestinationOffTheMap) {
  builder.Unit(oob::kSpearmen, kPost);
  Build();
  HexCoor hex(0, 0);
  EXPECT_EQ(game->PickUnitToMarch(CompanyOrder(), HexCoor(), hex, false, false, false), nullptr);
  EXPECT_EQ(hex, HexCoor());
}

// Between ways of equal cost the unit with more movement left marches; with equal movement
// left too, the unit met later (columns are scanned from the left) only when its hex has a road.
TEST_F(ColumnTest, EqualWaysGoToMoreMovementLeftThenToARoad) {
  constexpr HexCoor kWest{3, 4};
  constexpr HexCoor kEast{5, 4};
  const struct {
    const char* what;
    const char* west;
    const char* east;
    bool equalLeft;
    HexCoor road;
    HexCoor picked;
  } cases[] = {
      {"more left, met first", oob::kArchers, oob::kSpearmen, false, HexCoor(), kWest},
      {"more left, met later", oob::kSpearmen, oob::kArchers, false, HexCoor(), kEast},
      {"equal left, no road", oob::kArchers, oob::kSpearmen, true, HexCoor(), kWest},
      {"equal left, a road at the later", oob::kArchers, oob::kSpearmen, true, kEast, kEast},
      {"equal left, a road at the first", oob::kArchers, oob::kSpearmen, true, kWest, kWest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase([&](GameBuilder& b) { b.Unit(c.west, kWest).Unit(c.east, kEast); });
    MapUnit& archers = UnitAt(c.west == oob::kArchers ? kWest : kEast, 1);
    const PdtTable& table = *game->GetPdtTable();
    const int spearmenAllowance = table.MovementAllowance(UnitAt(c.west == oob::kArchers ? kEast : kWest, 1), false);
    ASSERT_GT(table.MovementAllowance(archers, false), spearmenAllowance) << "the archers are the quicker";
    if (c.equalLeft) archers.movementUsed = table.MovementAllowance(archers, false) - spearmenAllowance;
    if (c.road.IsSet()) game->grid.Cell(c.road.x, c.road.y).SetFeature(HexDirection::Down, HexsideFeature::Road);
    const int foot = static_cast<int>(PathMoverClass::ColumnFoot);
    ASSERT_EQ(game->PathCost(kWest, kDestination, foot), game->PathCost(kEast, kDestination, foot));
    HexCoor hex;
    game->PickUnitToMarch(CompanyOrder(), kDestination, hex, false, false, false);
    EXPECT_EQ(hex, c.picked);
  }
}

// With the class-0 flag foot, horse and wagons are priced as a column of march: here the
// forest that slows horse does not count against the nearer horse.
TEST_F(ColumnTest, TheClassZeroFlagPricesHorseAsAColumnOfMarch) {
  for (int x = 0; x < 12; ++x) {
    for (int y = 0; y < 10; ++y) builder.Terrain(HexCoor(x, y), TerrainType::Forest);
  }
  builder
      .Parameters([](PdtTable& table) {
        table.movementCosts[static_cast<int>(MoverClass::Cavalry)].terrain[static_cast<int>(TerrainType::Forest)] = 9;
      })
      .Unit(oob::kBorderHorse, kNear)
      .Unit(oob::kSpearmen, kFar);
  Build();
  ASSERT_TRUE(IsMountedCavalry(UnitAt(kNear, 1)));
  HexCoor hex;
  game->PickUnitToMarch(CompanyOrder(), kDestination, hex, false, false, false);
  EXPECT_EQ(hex, kFar) << "27 for the horse against 6";
  game->PickUnitToMarch(CompanyOrder(), kDestination, hex, false, false, true);
  EXPECT_EQ(hex, kNear);
}

// The siege titles and the title of game id 20 keep the road target of a column, whatever
// place the title has in the title list (a later edition stands 15 places on).
TEST(ColumnTitleTest, TheSiegeTitlesAndTheTitleOfGameId20KeepTheRoadTarget) {
  const struct {
    int gameId;
    int titleIndex;
    bool keeps;
  } cases[] = {
      {kFerrowenGameId, kFerrowenGameId, true},
      {22, 22, true},
      {kKeepsRoadTargetGameId, kKeepsRoadTargetGameId, true},
      {kKeepsRoadTargetGameId, kKeepsRoadTargetGameId + 15, true},
      {19, 19, false},
      {10, 25, false},
  };
  const int savedIndex = titleIndex;
  for (const auto& c : cases) {
    const TitleScope title(c.gameId);
    titleIndex = c.titleIndex;
    EXPECT_EQ(AIMove::TitleKeepsRoadTarget(), c.keeps) << "game id " << c.gameId << " at " << c.titleIndex;
  }
  titleIndex = savedIndex;
}

// A column move without a road target takes the order's destination; a target it has stays.
// With no tier able to act it does nothing and writes no line.
TEST_F(ColumnTest, AColumnMoveMarchesOnTheDestinationWhenItHasNoTarget) {
  Build();
  const AiOrder company = CompanyOrder();
  game->moveState.destinationHex = HexCoor(8, 2);
  const struct {
    const char* what;
    std::function<bool(AiOrder&, LinkedList<HexCoor>&)> move;
    HexCoor target;
    HexCoor after;
  } cases[] = {
      {"column, no target", [this](AiOrder& o, LinkedList<HexCoor>& m) { return game->ColumnMove(o, m); }, HexCoor(),
       HexCoor(8, 2)},
      {"column, half a target", [this](AiOrder& o, LinkedList<HexCoor>& m) { return game->ColumnMove(o, m); },
       HexCoor(3, -1), HexCoor(8, 2)},
      {"column of march, a target",
       [this](AiOrder& o, LinkedList<HexCoor>& m) { return game->ColumnOfMarchMove(o, m); }, HexCoor(3, 3),
       HexCoor(3, 3)},
  };
  for (const auto& c : cases) {
    game->moveState.targetHex = c.target;
    AiOrder order = company;
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(c.move(order, moved)) << c.what;
    EXPECT_EQ(game->moveState.targetHex, c.after) << c.what;
    EXPECT_TRUE(moved.IsEmpty()) << c.what;
  }
}

}  // namespace
