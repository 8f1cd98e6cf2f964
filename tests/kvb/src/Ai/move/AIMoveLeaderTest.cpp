#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/kvb/src/Ai/move/SiegeGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace corps;

// The answer as the rule states it: a look at every hex of the side for a combat unit of
// the organisation or below it that is neither skirmishing nor a gun nor, in a siege, a
// siege troop.
bool PlainLacksFormedUnits(const Control& game, const Item* organization) {
  const bool siege = game.GetPdtTable()->IsSiegeScenario();
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (game.HexSide(x, y, 0) != ItemSide(organization)) continue;
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        if (!IsCombatUnit(unit) || !organization->IsAncestorOf(unit.item)) continue;
        const bool siegeTroop =
            game.IsSiegeTower(unit) || Count::IsWeaponTypeN(unit) || unit.Has(kHasLadder) || unit.item->IsEngineer();
        if (!unit.Has(kSkirmish) && !IsGun(unit) && !(siege && siegeTroop)) return false;
      }
    }
  }
  return true;
}

struct LeaderLacksCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  const char* organization;
  bool lacks;
};

// The organisation's answer comes from its own items first; the map is looked at only
// when one of them could be formed. Either way it is the answer of a look at every hex.
TEST_F(LeaderTest, AnOrganizationLacksFormedUnitsExactlyAsAScanOfTheMapSays) {
  const auto siege = [](GameBuilder& b) { b.Parameters([](PdtTable& t) { t.siege.active = 1; }); };
  const LeaderLacksCase cases[] = {
      {"formed spearmen", [](GameBuilder& b) { b.Unit(kSpearmen, kBody); }, kFirstBrigade, false},
      {"skirmishers only",
       [](GameBuilder& b) {
         b.Unit(kSpearmen, kBody, {.state = kSkirmish}).Unit(kArchers, {3, 3}, {.state = kSkirmish});
       },
       kFirstBrigade, true},
      {"its formed units off the map", [](GameBuilder& b) { b.Unit(kArchers, kBody, {.state = kSkirmish}); },
       kFirstBrigade, true},
      {"nothing on the map", [](GameBuilder&) {}, kFirstBrigade, true},
      {"guns only", [](GameBuilder& b) { b.Unit(kMangonel, kBody); }, kGunBrigade, true},
      {"sappers outside a siege",
       [](GameBuilder& b) {
         b.Unit(kMangonel, kBody).Unit(kSappers, {3, 3});
       },
       kGunBrigade, false},
      {"siege troops in a siege",
       [&](GameBuilder& b) {
         siege(b);
         b.Unit(kMangonel, kBody).Unit(kSappers, {3, 3}).Unit(kSiegeTower, {3, 4});
       },
       kGunBrigade, true},
      {"ladder carriers in a siege",
       [&](GameBuilder& b) {
         siege(b);
         b.Unit(kSpearmen, kBody, {.state2 = kHasLadder});
       },
       kFirstBrigade, true},
      {"ladder carriers outside a siege", [](GameBuilder& b) { b.Unit(kSpearmen, kBody, {.state2 = kHasLadder}); },
       kFirstBrigade, false},
      {"one formed unit among skirmishers",
       [](GameBuilder& b) {
         b.Unit(kArchers, kBody, {.state = kSkirmish}).Unit(kJavelinmen, {20, 10});
       },
       kFirstBrigade, false},
      {"a formed unit two levels down",
       [](GameBuilder& b) {
         b.Unit(kLeySpearmen, {20, 2});
       },
       kCorps, false},
      {"a formed unit of another brigade", [](GameBuilder& b) { b.Unit(kLeySpearmen, kBody); }, kFirstBrigade, true},
  };
  for (const LeaderLacksCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    c.arrange(each);
    each.Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    const Item* organization = g->orderOfBattle->FindByPath(c.organization);
    EXPECT_EQ(g->OrganizationLacksFormedUnits(organization), c.lacks);
    EXPECT_EQ(PlainLacksFormedUnits(*g, organization), c.lacks);
  }
}

// A formed unit destroyed in play leaves only the support troops.
TEST_F(LeaderTest, AnOrganizationWhoseLastFormedUnitIsGoneLacksFormedUnits) {
  builder.Unit(kSpearmen, kBody).Unit(kArchers, {3, 3}, {.state = kSkirmish}).Unit(kMilitia, kEnemyFar);
  Build();
  EXPECT_FALSE(game->OrganizationLacksFormedUnits(ItemAt(kFirstBrigade)));
  EXPECT_FALSE(game->HexHoldsOrganization(ItemAt(kFirstBrigade), 3, 3));
  game->unitStacks[kBody.x][kBody.y].Clear();
  EXPECT_TRUE(game->OrganizationLacksFormedUnits(ItemAt(kFirstBrigade)));
  EXPECT_TRUE(game->HexHoldsOrganization(ItemAt(kFirstBrigade), 3, 3)) << "the skirmishers are all it has";
}

// A brigade is held by its formed units, even charging ones; a corps by any formed unit below it that is
// not charging. Support troops hold it only when it has nothing else.
TEST_F(LeaderTest, AHexHoldsAnOrganizationWithAFormedUnitOfIt) {
  constexpr HexCoor kHere{14, 3};
  const OrganizationUnitCase cases[] = {
      {"its spearmen", kSpearmen, {}, kFirstBrigade, true},
      {"its skirmishers while it has formed units", kArchers, {.state = kSkirmish}, kFirstBrigade, false},
      {"the tail of a column of march", kJavelinmen, {.state2 = kMarchChild}, kFirstBrigade, false},
      {"its guns, all it has", kMangonel, {}, kGunBrigade, true},
      {"another brigade's unit", kLeySpearmen, {}, kFirstBrigade, false},
      {"a brigade's unit, for the corps", kJavelinmen, {}, kCorps, true},
      {"a charging unit, for the corps", kJavelinmen, {.state = kCharging}, kCorps, false},
      {"a charging unit, for its brigade", kJavelinmen, {.state = kCharging}, kFirstBrigade, true},
      {"its leader alone", kHolt, {}, kFirstBrigade, false},
  };
  for (const OrganizationUnitCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(kSpearmen, kBody).Unit(c.path, kHere, c.setup).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    EXPECT_EQ(g->HexHoldsOrganization(g->orderOfBattle->FindByPath(c.organization), kHere.x, kHere.y), c.answer);
  }
}

// A division is held by the formed units of its brigades, not only by units of its own.
TEST_F(LeaderTest, ADivisionIsHeldByTheUnitsOfItsBrigades) {
  constexpr HexCoor kHere{14, 3};
  const std::string division =
      "3\n"
      "Ferrowen D Tarrow Division\n"
      "\tBegin\n"
      "\tL 20 3 12 8 Lord Edric Tarrow\n"
      "\tB First Brigade\n\t\tBegin\n"
      "\t\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
      "\t\tEnd\n"
      "\tEnd\n" +
      std::string(kFenwickMilitiaCompanyText);
  GameBuilder each;
  CorpsGame(each).OrderOfBattle(division).Unit("1.2.1", kHere).Unit(kMilitia, kEnemyFar);
  std::unique_ptr<Control> g = each.Build();
  const Item* tarrowDivision = g->orderOfBattle->FindByPath("1");
  ASSERT_EQ(tarrowDivision->Kind(), ItemKind::Level3);
  EXPECT_TRUE(g->HexHoldsOrganization(tarrowDivision, kHere.x, kHere.y));
}

TEST_F(LeaderTest, AHexOfTheEnemyNeverHoldsTheOrganization) {
  builder.Unit(kMilitia, kBody).Unit(kSpearmen, kBody);
  Build();
  ASSERT_EQ(game->HexSide(kBody.x, kBody.y, 0), 1);
  EXPECT_FALSE(game->HexHoldsOrganization(ItemAt(kFirstBrigade), kBody.x, kBody.y));
}

struct LeaderRejoinCase {
  const char* what;
  HexCoor leader;
  HexCoor enemy;
  bool withCorpsUnit;  // a unit of the corps stands with the leader
  bool rejoin;
  bool isolated;
};

// Sir Brand commands 6 hexes: he should rejoin when his brigade's centre is more than 3
// hexes off or the enemy is nearer than his stand-off of 6. He is isolated when no hex
// within the base range of 2 holds the brigade. A hex of the corps keeps him from both.
TEST_F(LeaderTest, ALeaderAwayFromItsBrigadeShouldRejoinIt) {
  const LeaderRejoinCase cases[] = {
      {"with the brigade, the enemy adjacent", kBody, {9, 6}, false, false, false},
      {"2 hexes off", {8, 4}, kEnemyFar, false, false, false},
      {"3 hexes off, half the command range", {8, 3}, kEnemyFar, false, false, true},
      {"4 hexes off", {8, 2}, kEnemyFar, false, true, true},
      {"3 hexes off with the enemy 3 hexes away", {8, 3}, {8, 0}, false, true, true},
      {"beyond the command range", {16, 6}, kEnemyFar, false, true, true},
      {"4 hexes off with a unit of the corps", {8, 2}, kEnemyFar, true, false, false},
  };
  for (const LeaderRejoinCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(kSpearmen, kBody).Unit(kArchers, kBody).Unit(kHolt, c.leader).Unit(kMilitia, c.enemy);
    if (c.withCorpsUnit) each.Unit(kLeySpearmen, c.leader);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    const UnitNode* leader = g->unitStacks[c.leader.x][c.leader.y].Head();
    for (const UnitNode* node = leader; node != nullptr; node = node->next) {
      if (node->value.item == g->orderOfBattle->FindByPath(kHolt)) leader = node;
    }
    EXPECT_EQ(g->LeaderStandoff(leader->value), 6);
    EXPECT_EQ(g->LeaderShouldRejoin(leader, c.leader.x, c.leader.y), c.rejoin);
    EXPECT_EQ(g->LeaderIsolated(leader, c.leader.x, c.leader.y), c.isolated);
  }
}

// The per-hex pass sends a leader with movement left back toward his brigade; with it he stays.
TEST_F(LeaderTest, TheLeaderPassSendsAStrayLeaderBackToHisBrigade) {
  for (const HexCoor at : {HexCoor(8, 2), kBody}) {
    const bool stray = at != kBody;
    SCOPED_TRACE(stray ? "4 hexes off" : "with the brigade");
    GameBuilder each;
    CorpsGame(each).Unit(kSpearmen, kBody).Unit(kArchers, kBody).Unit(kHolt, at).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    g->scanHex = at;
    LinkedList<HexCoor> moved;
    EXPECT_EQ(g->LeaderPass(at.x, at.y, moved), stray);
    if (!stray) continue;
    ASSERT_FALSE(moved.IsEmpty());
    const HexCoor to = moved.Head()->prev->value;
    EXPECT_LT(HexDistance(to.x, to.y, kBody.x, kBody.y), HexDistance(at.x, at.y, kBody.x, kBody.y));
    EXPECT_TRUE(g->unitStacks.At(at.x, at.y).IsEmpty());
  }
}

// Twice the base range, or the command range cut to the proximity range and to three
// times the base range.
TEST_F(LeaderTest, ALeaderStandsOffByItsCommandRangeWithinBounds) {
  builder.Unit(kHolt, kBody);
  Build();
  const struct {
    int command;
    int base;
    int proximity;
    int standoff;
  } cases[] = {{4, 3, 20, 6}, {6, 3, 20, 6}, {8, 3, 20, 8}, {12, 3, 20, 9}, {12, 3, 7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    game->GetPdtTable()->command.brigade = PerNationFilled(c.command);
    game->parameters.Set(kAiBaseRange, c.base);
    game->parameters.Set(kAiProximityRange, c.proximity);
    EXPECT_EQ(game->LeaderStandoff(UnitAt(kBody)), c.standoff);
  }
}

// Sir Brand commands the first brigade, Captain Marsh serves in it, Lord Tarrow commands
// the corps above it and Sir Wat the light brigade beside it.
TEST_F(LeaderTest, TheColumnMovesTakeTheAidesAndSuperiorsAndTheCommanderApart) {
  builder.Unit(kHolt, kBody).Unit(kMarsh, kBody).Unit(kLordTarrow, kBody).Unit(kLey, kBody).Unit(kSpearmen, kBody);
  Build();
  const auto collect = [&](const char* organization) {
    Selection leaders;
    game->CollectOrganizationLeaders(ItemAt(organization), leaders, kBody.x, kBody.y);
    return leaders.ToVector();
  };
  const auto commander = [&](const char* organization, std::vector<int> selection) {
    Selection leaders(selection);
    const bool found = game->SelectOrganizationCommander(ItemAt(organization), leaders, kBody.x, kBody.y);
    return std::make_pair(found, leaders.ToVector());
  };
  EXPECT_EQ(collect(kFirstBrigade), (std::vector<int>{2, 3}));
  EXPECT_EQ(collect(kLightBrigade), (std::vector<int>{3}));
  EXPECT_EQ(collect(kCorps), (std::vector<int>{}));
  EXPECT_EQ(commander(kFirstBrigade, {2, 3}), std::make_pair(true, std::vector<int>{2, 3, 1}));
  EXPECT_EQ(commander(kLightBrigade, {}), std::make_pair(true, std::vector<int>{4}));
  EXPECT_EQ(commander(kGunBrigade, {}), std::make_pair(false, std::vector<int>{}));
  // Leaders that have moved stay behind.
  UnitAt(kBody, 1).movementUsed = 1;
  UnitAt(kBody, 2).movementUsed = 1;
  EXPECT_EQ(collect(kFirstBrigade), (std::vector<int>{3}));
  EXPECT_EQ(commander(kFirstBrigade, {}), std::make_pair(false, std::vector<int>{}));
}

// Where the unit of the item stands, and its node; (-1, -1) and null when nowhere.
std::pair<HexCoor, UnitNode*> FindLeaderTestUnit(Control& game, const char* path) {
  const Item* item = game.orderOfBattle->FindByPath(path);
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (UnitNode* node = game.unitStacks[x][y].Head(); node != nullptr; node = node->next) {
        if (node->value.item == item) return {HexCoor(x, y), node};
      }
    }
  }
  return {HexCoor(), nullptr};
}

// Sir Brand, 5 hexes up the column from his spearmen, walks down to them; his archers
// stand farther off.
TEST_F(LeaderTest, ALeaderRejoinsTheNearestHexOfItsBrigade) {
  constexpr HexCoor kStart{8, 1};
  builder.Unit(kSpearmen, kBody).Unit(kArchers, {13, 6}).Unit(kHolt, kStart).Unit(kMilitia, kEnemyFar);
  Build();
  LinkedList<HexCoor> moved;
  ASSERT_TRUE(game->LeaderRejoin(FindLeaderTestUnit(*game, kHolt).second, kStart.x, kStart.y, moved));
  EXPECT_EQ(Hexes(moved), (std::vector<HexCoor>{{8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}}));
  EXPECT_EQ(FindLeaderTestUnit(*game, kHolt).first, kBody);
  EXPECT_EQ(std::string(game->moveState.stepText.c_str()),
            "Moving leader at (8, 1)\n    Sir Brand Holt\nto hex at (8, 6)");
}

// Under fog of war the player watching learns only what the enemy has spotted: never the
// leader's name, and the start hex only when it was spotted. The enemy sees the brigade.
TEST_F(LeaderTest, ALeaderMovingInTheFogIsDescribedAsFarAsTheEnemySeesIt) {
  constexpr HexCoor kStart{8, 1};
  const struct {
    bool startSpotted;
    const char* text;
  } cases[] = {
      {true, "Moving leader at (8, 1)\nto hex at (8, 6)"},
      {false, "Moving units at unknown location\nto hex at (8, 6)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GameBuilder each;
    CorpsGame(each).Unit(kSpearmen, kBody).Unit(kHolt, kStart).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    g->SetAutomaticWithFow(0, true);
    g->spotted[1][kStart.x][kStart.y] = c.startSpotted ? 1 : 0;
    LinkedList<HexCoor> moved;
    ASSERT_TRUE(g->LeaderRejoin(FindLeaderTestUnit(*g, kHolt).second, kStart.x, kStart.y, moved));
    EXPECT_EQ(std::string(g->moveState.stepText.c_str()), c.text);
  }
}

// Without a hex of his own brigade on the map he makes for the corps.
TEST_F(LeaderTest, ALeaderWithoutHisBrigadeMakesForItsParent) {
  constexpr HexCoor kStart{8, 3};
  builder.Unit(kLeySpearmen, kBody).Unit(kHolt, kStart).Unit(kMilitia, kEnemyFar);
  Build();
  LinkedList<HexCoor> moved;
  ASSERT_TRUE(game->LeaderRejoin(FindLeaderTestUnit(*game, kHolt).second, kStart.x, kStart.y, moved));
  EXPECT_EQ(Hexes(moved), (std::vector<HexCoor>{{8, 3}, {8, 4}, {8, 5}, {8, 6}}));
  game->unitStacks[kBody.x][kBody.y].Clear();
  moved.Clear();
  EXPECT_FALSE(game->LeaderRejoin(FindLeaderTestUnit(*game, kHolt).second, kBody.x, kBody.y, moved))
      << "nothing to rejoin";
  EXPECT_TRUE(moved.IsEmpty());
}

struct LeaderMoveCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  HexCoor target;
};

// The leader stays put when no path leads to the target, and does not walk into a hex
// his side does not hold: there he would only pull back from the enemy, who is far.
TEST_F(LeaderTest, ALeaderThatCannotGetThereStaysWhereHeIs) {
  constexpr HexCoor kStart{8, 1};
  const auto nothing = [](GameBuilder&) {};
  const LeaderMoveCase cases[] = {
      {"a blocked hex next to him",
       [](GameBuilder& b) {
         b.Terrain({8, 2}, TerrainType::Blocked);
       },
       {8, 2}},
      {"an empty hex, the enemy far", nothing, {8, 3}},
      {"his own hex", nothing, kStart},
  };
  for (const LeaderMoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    c.arrange(each);
    each.Unit(kSpearmen, kBody).Unit(kHolt, kStart).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(
        g->MoveLeaderTo(FindLeaderTestUnit(*g, kHolt).second, kStart.x, kStart.y, c.target.x, c.target.y, moved));
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_EQ(FindLeaderTestUnit(*g, kHolt).first, kStart);
  }
}

}  // namespace

namespace siege {
namespace {

// A wall that has fallen holds nobody's organisation; one that is only damaged still does.
TEST_F(SiegeTest, OnlyAFallenWallHoldsNoOrganization) {
  const struct {
    const char* what;
    HexCoor hex;
    int value;  // the wall's value once the fort stands
    bool holds;
  } cases[] = {
      {"a standing wall", kLowerWall, kFullWall, true},
      {"a damaged wall", kLowerWall, kFullWall / 2, true},
      {"the fallen wall", kBreach, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    builder->Unit(oob::kSpearmen, c.hex, {.state2 = kOnWall});
    Build();
    FortStructure& wall =
        game->wallsA[c.hex.x][c.hex.y].Exists() ? game->wallsA[c.hex.x][c.hex.y] : game->wallsB[c.hex.x][c.hex.y];
    wall.value = c.value;
    EXPECT_EQ(game->HexHoldsOrganization(game->orderOfBattle->FindByPath(oob::kFirstCompany), c.hex.x, c.hex.y),
              c.holds);
  }
}

}  // namespace
}  // namespace siege
