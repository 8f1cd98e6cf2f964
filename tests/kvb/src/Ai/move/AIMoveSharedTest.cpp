/*
 * Checks the helpers that the computer's moves share: how far a unit can fire, which way and how
 * far it turns, which facing it picks, and how a selection of stack positions is filtered or
 * extended. Tests place units through the builder, call Build, and then work on the finished game.
 * Units take stack positions from 1 in the order they were placed, and selections and expected
 * results are lists of those positions. Where the enemy's position matters, PrepareComputerTurn
 * runs after the units are in place and before the helper is asked. Many helpers change the units
 * or the selection they are given, so later checks in a test often build on earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/kvb/src/Ai/move/SharedOpsGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using sharedops::kPost;
using sharedops::SharedOpsTest;

// The usual reach of fire is the effective range, at least half the maximum plus 1; the
// maximum is the load's. Without a load the unit reaches 1 hex and has no maximum.
TEST_F(SharedOpsTest, FireReachFollowsTheCurrentLoad) {
  // The order of these calls gives the positions 1 to 4 that the cases name.
  builder.Unit(oob::kArchers, kPost).Unit(oob::kMangonel, kPost).Unit(oob::kSpearmen, kPost).Unit(oob::kWagons, kPost);
  Build();
  // Halving drops the fraction: the longbow's 3 hexes give 3 / 2 + 1 = 2, the mangonel's 4 give 4
  // / 2 + 1 = 3. Without a ranged load the usual reach is still 1, while the half and the maximum
  // are both 0.
  const struct {
    const char* what;
    int position;
    int usual;
    int longest;
    int half;
  } cases[] = {
      {"longbow, 3 hexes", 1, 2, 3, 2},
      {"mangonel, 4 hexes", 2, 3, 4, 3},
      {"spear, no ranged load", 3, 1, 0, 0},
      {"wagons", 4, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MapUnit& unit = UnitAt(kPost, c.position);
    EXPECT_EQ(game->FireReach(unit, false), c.usual);
    EXPECT_EQ(game->FireReach(unit, true), c.longest);
    // Starting at -1, which no case expects, shows that FireReaches writes both results even when
    // it returns false: the spearmen and wagons must come back with 0 and 0.
    int half = -1;
    int longest = -1;
    EXPECT_EQ(game->FireReaches(unit, half, longest), c.longest != 0);
    EXPECT_EQ(half, c.half);
    EXPECT_EQ(longest, c.longest);
  }
}

// The turn takes the fewest steps either way round; a double turn the allowance refuses
// becomes a single one.
TEST_F(SharedOpsTest, TurnToFacingTurnsTheShortWayRound) {
  const HexDirection up = HexDirection::Up;
  const struct {
    // The facing asked for; each case starts from up. Asking for the present facing or for None
    // turns nothing and answers false.
    HexDirection to;
    bool turns;
    HexDirection faces;
  } cases[] = {
      {HexDirection::UpRight, true, HexDirection::UpRight},
      {HexDirection::DownRight, true, HexDirection::DownRight},
      {HexDirection::Down, true, HexDirection::Down},
      {HexDirection::DownLeft, true, HexDirection::DownLeft},
      {HexDirection::UpLeft, true, HexDirection::UpLeft},
      {up, false, up},
      {HexDirection::None, false, up},
  };
  builder.Unit(oob::kSpearmen, kPost);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.Name().str());
    // Builds anew for each case, so that neither the facing nor the movement spent in the case
    // before carries over.
    Build();
    const std::vector<int> spearmen = {1};
    EXPECT_EQ(game->TurnToFacing(kPost.x, kPost.y, spearmen, up, c.to), c.turns);
    EXPECT_EQ(UnitAt(kPost, 1).FacingDirection(), c.faces);
  }
}

TEST_F(SharedOpsTest, ADoubleTurnTheAllowanceRefusesBecomesOneTurn) {
  // With a facing change priced at 1 for infantry, movement left equals the number of single steps
  // the spearmen can still turn.
  builder.Parameters([](PdtTable& table) { table.changeFacing.infantry = 1; }).Unit(oob::kSpearmen, kPost);
  Build();
  MapUnit& spearmen = UnitAt(kPost, 1);
  // One point below the allowance leaves room for exactly one step, so a turn of two steps cannot
  // be paid for in full.
  const int oneTurnLeft = game->GetPdtTable()->MovementAllowance(spearmen, false) - 1;
  const std::vector<int> selection = {1};
  spearmen.movementUsed = oneTurnLeft;
  EXPECT_TRUE(game->TurnToFacing(kPost.x, kPost.y, selection, HexDirection::Up, HexDirection::DownRight));
  EXPECT_EQ(spearmen.FacingDirection(), HexDirection::UpRight) << "two steps clockwise: one is all it can";
  // Gives back the single point that the first turn used up; the spearmen now start from up and to
  // the right.
  spearmen.movementUsed = oneTurnLeft;
  // Up-right to up-left is four steps clockwise but two counter-clockwise. The short way is taken
  // and cut to one step, which ends at up.
  EXPECT_TRUE(game->TurnToFacing(kPost.x, kPost.y, selection, HexDirection::UpRight, HexDirection::UpLeft));
  EXPECT_EQ(spearmen.FacingDirection(), HexDirection::Up) << "four steps clockwise: one counter-clockwise";
  spearmen.movementUsed = 0;
  EXPECT_TRUE(game->TurnToFacing(kPost.x, kPost.y, selection, HexDirection::Up, HexDirection::DownLeft));
  EXPECT_EQ(spearmen.FacingDirection(), HexDirection::DownLeft) << "with the allowance, both steps";
}

// Two facings that are both good: the one whose sector holds the enemy's centroid, else the
// game's general generator chooses, the same way for the same seed.
TEST_F(SharedOpsTest, ATieBetweenGoodFacingsLooksAtTheEnemyThenDrawsFromTheSeededGenerator) {
  // No units are needed here: the post, the centroid and the two candidate facings are all handed
  // to the tie-break directly.
  Build();
  const HexDirection a = HexDirection::UpRight;
  const HexDirection b = HexDirection::UpLeft;
  // Three hexes out along a hex line: within a's sector (from its line to the next one
  // clockwise) or within b's only.
  const auto along = [this](HexDirection line) {
    HexCoor hex = kPost;
    // Each step starts from the hex the last one reached, so three rounds end three hexes from the
    // post on the same line.
    for (int step = 0; step < 3; ++step) game->grid.Neighbor(line, hex.x, hex.y, hex);
    return hex;
  };
  const struct {
    const char* what;
    HexCoor centroid;
    HexDirection chosen;
  } looks[] = {
      {"enemy down and to the right", along(HexDirection::DownRight), a},
      {"enemy up and to the left", along(HexDirection::UpLeft), b},
  };
  for (const auto& c : looks) EXPECT_EQ(game->FacingTieBreak(kPost, c.centroid, a, b), c.chosen) << c.what;

  // Gathers the facings drawn over all seeds. Both must turn up by the end, which a tie-break that
  // favoured one side would fail.
  std::set<int> chosen;
  for (int seed = 1; seed <= 16; ++seed) {
    // Neither centroid settles the tie: the default hex means there is none, and the other lies in
    // neither facing's sector. Both therefore reach the random draw.
    for (const HexCoor centroid : {HexCoor(), HexCoor(4, 9)}) {  // none, and one behind both
      // The generator is seeded again before the second call as well, because the first draw moves
      // it on and the two answers could then differ for the same seed.
      ReseedRandom(seed, Draw::General);
      const HexDirection first = game->FacingTieBreak(kPost, centroid, a, b);
      ReseedRandom(seed, Draw::General);
      EXPECT_EQ(game->FacingTieBreak(kPost, centroid, a, b), first) << "seed " << seed;
      chosen.insert(first.Value());
    }
  }
  EXPECT_EQ(chosen, (std::set<int>{a.Value(), b.Value()}));
}

// Where no facing passes the facing test, nothing is chosen and nothing turns: with the
// enemy above and below, every front has one of them on a flank or behind.
TEST_F(SharedOpsTest, WhereEveryFacingIsBadTheFacingStaysAsItIs) {
  builder.Unit(oob::kSpearmen, kPost, {.facing = HexDirection::DownLeft})
      .Unit(oob::kMilitia, HexCoor(4, 5))
      .Unit(oob::kMilitia, HexCoor(4, 7));
  Build();
  game->PrepareComputerTurn();
  // Up and down are the two candidates offered; None is the answer when neither passes, not a
  // fallback to one of them.
  EXPECT_EQ(game->PickFacing(kPost.x, kPost.y, HexDirection::Up, HexDirection::Down), HexDirection::None);
  const HexDirection toward = game->FacingToward(kPost.x, kPost.y, HexDirection::DownLeft);
  EXPECT_EQ(toward, HexDirection::None);
  const std::vector<int> spearmen = {1};
  // The None from FacingToward goes straight into TurnToFacing, which must take it as no turn at
  // all, so a caller can chain the two without a check between them.
  EXPECT_FALSE(game->TurnToFacing(kPost.x, kPost.y, spearmen, HexDirection::DownLeft, toward));
  EXPECT_EQ(UnitAt(kPost, 1).FacingDirection(), HexDirection::DownLeft);
}

// Two units are the same kind when organisation, ranged load, formation, facing and movement used
// agree. Each case changes one thing on a copy of the spearmen and compares it with the original.
TEST_F(SharedOpsTest, UnitsAreOfTheSameKindOnlyWhenEveryMarkOfTheirMoveAgrees) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, HexCoor(8, 2)).Unit(oob::kArchers, kPost);
  Build();
  const MapUnit& spearmen = UnitAt(kPost, 1);
  const struct {
    const char* what;
    std::function<void(MapUnit&)> change;
    bool same;
  } cases[] = {
      {"a twin", [](MapUnit&) {}, true},
      {"travel formation", [](MapUnit& u) { u.ToggleTravel(); }, false},
      {"open order", [](MapUnit& u) { u.Set(kOpenOrder); }, false},
      {"column of march", [](MapUnit& u) { u.Set(kColumnOfMarch); }, false},
      {"facing", [](MapUnit& u) { u.TurnClockwise(); }, false},
      {"movement used", [](MapUnit& u) { u.movementUsed = 1; }, false},
      {"disordered: not a mark of the move", [](MapUnit& u) { u.Set(kDisordered); }, true},
  };
  for (const auto& c : cases) {
    // A copy by value, so the change leaves the spearmen in the stack as they were for the next
    // case.
    MapUnit other = spearmen;
    c.change(other);
    EXPECT_EQ(game->IsSameKind(spearmen, other), c.same) << c.what;
  }
  EXPECT_FALSE(game->IsSameKind(spearmen, UnitAt(HexCoor(8, 2), 1))) << "another organisation";
  EXPECT_FALSE(game->IsSameKind(spearmen, UnitAt(kPost, 2))) << "a ranged load";

  // Gathering them: the first selected unit's kind, never a unit twice.
  game->unitStacks[kPost.x][kPost.y].Append(spearmen);
  // The stack now holds spearmen, archers and a second spearmen at position 3. Starting from
  // position 1, the twin at 3 is added, the archers at 2 are passed over, and 1 is not repeated.
  Selection selection{1};
  game->AddSimilarUnits(kPost.x, kPost.y, selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{1, 3}));
}

// The guns of the selection limber; the infantry beside them is left alone.
TEST_F(SharedOpsTest, LimberingTheSelectionChangesTheGunsOnly) {
  // The catapult line added to the first company is placed below by its path, 1.9, so the
  // selection holds two guns and one infantry unit.
  builder.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Catapult\n"))
      .Unit(oob::kMangonel, kPost)
      .Unit("1.9", kPost)
      .Unit(oob::kSpearmen, kPost);
  Build();
  const std::vector<int> all = {1, 2, 3};
  EXPECT_TRUE(game->LimberSelectedGuns(kPost.x, kPost.y, all));
  EXPECT_TRUE(UnitAt(kPost, 1).Has(kTravel));
  EXPECT_TRUE(UnitAt(kPost, 2).Has(kTravel));
  EXPECT_FALSE(UnitAt(kPost, 3).Has(kTravel));
  // The answer tells whether any gun changed, so a second call on the same selection returns
  // false.
  EXPECT_FALSE(game->LimberSelectedGuns(kPost.x, kPost.y, all)) << "already limbered";
}

// Runs three helpers on one stack: StopConstruction ends building and mining, DropShaken removes
// disordered and routed units but spares leaders, and EndMovement marks movement as used up.
TEST_F(SharedOpsTest, SelectionFiltersDropAndStopWhatTheyName) {
  builder.Unit(oob::kSpearmen, kPost, {.state = kDisordered | kBreastworks})
      .Unit(oob::kArchers, kPost, {.state = kRouted})
      .Unit(oob::kVane, kPost, {.state = kDisordered})
      .Unit(oob::kSappers, kPost);
  Build();
  // Gives the spearmen a mine besides their breastworks, so one call has to end both kinds of
  // work.
  UnitAt(kPost, 1).miningDirection = HexDirection::Up;
  Selection selection{1, 2, 3, 4};
  const std::vector<int> spearmenAndSappers = {1, 4};
  // True although the sappers have no work under way: one builder in the selection is enough.
  EXPECT_TRUE(game->StopConstruction(kPost.x, kPost.y, spearmenAndSappers));
  EXPECT_FALSE(UnitAt(kPost, 1).Has(kBreastworks));
  EXPECT_EQ(UnitAt(kPost, 1).miningDirection, HexDirection::None);
  EXPECT_FALSE(game->StopConstruction(kPost.x, kPost.y, spearmenAndSappers)) << "nobody builds now";
  // Of positions 1 to 4, the disordered spearmen and the routed archers go. The leader at 3 is
  // disordered too and stays, as do the steady sappers at 4.
  game->DropShaken(kPost.x, kPost.y, selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{3, 4})) << "the leader stays";
  game->EndMovement(kPost.x, kPost.y, std::vector<int>{3});
  EXPECT_EQ(UnitAt(kPost, 3).movementUsed, 1000);
}

TEST_F(SharedOpsTest, SelectionBuildersAppendOrPrependWhatTheyLookFor) {
  builder.Unit(oob::kSpearmen, kPost)
      .Unit(oob::kArchers, kPost, {.state = kSkirmish})
      .Unit(oob::kBorderHorse, kPost)
      .Unit(oob::kVane, kPost)
      .Unit(oob::kSiegeTower, kPost)
      .Unit(oob::kBorderHorse, kPost)
      .Unit(oob::kMilitia, HexCoor(8, 2))
      .Unit(oob::kMangonel, HexCoor(8, 2), {.state = kUncrewed});
  Build();
  // The two border horse units now differ only in movement used, which is what keeps position 6
  // out of the mounted group below.
  UnitAt(kPost, 6).movementUsed = 1;
  Selection selection{1};
  game->PrependSkirmishers(kPost.x, kPost.y, ItemAt(oob::kFirstCompany), selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{2, 1}));
  game->PrependSkirmishers(kPost.x, kPost.y, ItemAt(oob::kFirstCompany), selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{2, 1})) << "never twice";

  // SelectMountedGroup takes no hex and works on the scanned one, so this must be set before it is
  // called.
  game->scanHex = kPost;
  selection.Clear();
  game->SelectMountedGroup(ItemAt(oob::kFirstCompany), selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{3, 4})) << "the unmoved horse and the leader";
  selection.Clear();
  // Nobody of the second company stands in the scanned hex, so nothing is selected.
  game->SelectMountedGroup(ItemAt(oob::kSecondCompany), selection);
  EXPECT_TRUE(selection.IsEmpty());

  selection.Clear();
  game->SelectSiegeEngines(kPost.x, kPost.y, selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{5}));

  // Must come before SelectCapturedUnits, whose answer depends on this global setting.
  engineVariant = kFirstEngineVariant;  // siege titles capture no guns; the builder puts the title back
  selection.Clear();
  game->SelectCapturedUnits(HexCoor(8, 2).x, HexCoor(8, 2).y, selection);
  EXPECT_EQ(selection.ToVector(), (std::vector<int>{2})) << "the gun the militia holds";
  selection.Clear();
  game->SelectCapturedUnits(kPost.x, kPost.y, selection);
  EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(SharedOpsTest, LeadersBelowOtherUnitsGoToTheTop) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kVane, kPost).Unit(oob::kArchers, kPost);
  Build();
  game->LeadersToTop(kPost.x, kPost.y);
  // Only the leader moves; the spearmen and archers keep their order beneath him.
  EXPECT_EQ(StackPaths(*game, kPost), (std::vector<std::string>{oob::kVane, oob::kSpearmen, oob::kArchers}));
}

// A selection takes along its organisation's leaders; superiors come when asked, of
// division or brigade level, and of any level with the mark kept or for a lone unit near
// the enemy. A leader that moved joins only when asked for and fast enough.
class LeadersJoinTest : public SharedOpsTest {
protected:
  // The near and far hexes lie on either side of the computer's base range from the post, which
  // the lone unit test asserts before relying on it.
  static constexpr HexCoor kEnemyNear{4, 3};
  static constexpr HexCoor kEnemyFar{4, 0};
  LeadersJoinTest() {
    builder.OrderOfBattle(
        "3\n"
        "Ferrowen A Host of the Crown\n"
        "\tBegin\n"
        "\tL 40 4 1 10 Duke Osric Ferrow\n"
        "\tD Hurle's Retinue\n"
        "\t\tBegin\n"
        "\t\tL 20 2 4 8 Baron Anselm Roe\n"
        "\t\tB Roe's Company\n"
        "\t\t\tBegin\n"
        "\t\t\tL 15 2 5 8 Sir Piers Wenlock\n"
        "\t\t\tU 520 3 I 11 0 1 0 3 6 2 1 Ferrow Men-at-Arms\n"
        "\t\t\tU 500 3 N 9 0 1 0 3 6 2 1 Ferrow Spearmen\n"
        "\t\t\tEnd\n"
        "\t\tB Crown Guard\n"
        "\t\t\tBegin\n"
        "\t\t\tL 15 3 6 8 Sir Mirren Stave\n"
        "\t\t\tEnd\n"
        "\t\tEnd\n"
        "\tEnd\n" +
        SecondCompany());
  }
  // The builder's own second company, its militia 2.2.
  static std::string SecondCompany() {
    const std::string text = GameBuilder::DefaultOrderOfBattle();
    // Takes the text from the second side's name to the end. The name must occur in the default
    // text, since substr throws when find comes back with npos.
    return text.substr(text.find("Marcher_League"));
  }
  // Men-at-arms, then the duke (army), the baron (division), Sir Piers (the company) and Sir
  // Mirren (another company), marked for the computer; the militia near or far.
  void Place(HexCoor enemy, bool spearmenToo) {
    // The men-at-arms go first to hold position 1, which Join selects. The leaders follow at 2 to
    // 5, and the spearmen, when wanted, at 6, so that the men-at-arms are no longer a lone unit.
    builder.Unit("1.2.2.2", kPost);
    for (const char* leader : {"1.1", "1.2.1", "1.2.2.1", "1.2.3.1"}) builder.Unit(leader, kPost, {.state = kAiMark});
    if (spearmenToo) builder.Unit("1.2.2.3", kPost);
    builder.Unit("2.2", enemy);
    Build();
    game->PrepareComputerTurn();
  }
  std::vector<int> Join(bool superiors, bool keepMark, bool movedOnes) {
    // Every call starts from the men-at-arms alone, but marks taken off leaders by an earlier call
    // stay off, so the order of calls within a test matters.
    Selection selection{1};
    game->AddLeadersToSelection(kPost.x, kPost.y, ItemAt("1.2.2"), selection, superiors, keepMark, movedOnes);
    return selection.ToVector();
  }
};

TEST_F(LeadersJoinTest, SuperiorsOfDivisionOrBrigadeLevelJoinUnlessTheMarkIsKept) {
  Place(kEnemyFar, true);
  EXPECT_EQ(Join(false, false, false), (std::vector<int>{1, 4}));
  EXPECT_FALSE(UnitAt(kPost, 4).Has(kAiMark)) << "a joining leader loses the computer's mark";
  EXPECT_TRUE(UnitAt(kPost, 2).Has(kAiMark));
  // The baron at 3 is of division level and joins; the duke at 2 is of army level and stays out.
  // Sir Mirren at 5 leads another company and joins in none of these calls.
  EXPECT_EQ(Join(true, false, false), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Join(true, true, false), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(UnitAt(kPost, 2).Has(kAiMark)) << "kept";
}

TEST_F(LeadersJoinTest, ALoneUnitNearTheEnemyTakesSuperiorsOfAnyLevel) {
  Place(kEnemyNear, false);
  ASSERT_LE(game->EnemyDistance(kPost.x, kPost.y), game->AiBaseRange());
  EXPECT_EQ(Join(true, false, false), (std::vector<int>{1, 2, 3, 4}));
  // The enemy withdraws beyond the base range.
  const MapUnit militia = UnitAt(kEnemyNear, 1);
  // The militia was copied by value above, because clearing the stack would leave a reference to
  // it dangling.
  game->unitStacks[kEnemyNear.x][kEnemyNear.y].Clear();
  game->unitStacks[kEnemyFar.x][kEnemyFar.y].Append(militia);
  // Repeated after the militia moved, so that the enemy distance asked for next reflects the new
  // position.
  game->PrepareComputerTurn();
  ASSERT_GT(game->EnemyDistance(kPost.x, kPost.y), game->AiBaseRange());
  // The duke lost his mark when he joined above. Putting it back leaves the enemy's distance as
  // the reason he now stays out.
  UnitAt(kPost, 2).Set(kAiMark);
  EXPECT_EQ(Join(true, false, false), (std::vector<int>{1, 3, 4}));
}

TEST_F(LeadersJoinTest, AMovedLeaderJoinsOnlyWhenAskedAndFastEnough) {
  Place(kEnemyFar, true);
  // One point used is enough to count Sir Piers as moved; the two calls below differ only in
  // whether moved leaders are asked for.
  UnitAt(kPost, 4).movementUsed = 1;
  EXPECT_EQ(Join(false, false, false), (std::vector<int>{1}));
  EXPECT_EQ(Join(false, false, true), (std::vector<int>{1, 4})) << "a leader is as fast as the men-at-arms";
}

}  // namespace
