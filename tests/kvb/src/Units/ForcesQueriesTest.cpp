/*
 * Checks the read-only questions asked about hexes, stacks, losses, ladders and supply, together
 * with the few setters whose marks they read. A test gives units to the builder, calls Build,
 * writes some of the per-hex tables directly and compares the answers. The last three tests go off
 * the map: there every query must give a fixed neutral answer and every setter must change
 * nothing, so that callers can ask about neighbours without checking the edge first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/map/MapCell.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr HexCoor kStrengthHex(3, 3);

// Faces Up, has no access sides and still stands, since its value is above 0.
const FortStructure kStandingGate{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 100};

class ForcesQueriesTest : public ::testing::Test {
protected:
  void Build() { game = builder.Build(); }

  // Positions count from 1. The node itself is needed where a query compares or returns nodes;
  // UnitAt gives the unit inside it.
  UnitNode* NodeAt(HexCoor hex, int position) { return game->unitStacks[hex.x][hex.y].At(position); }
  MapUnit& UnitAt(HexCoor hex, int position) { return NodeAt(hex, position)->value; }
  Item* ItemOf(const std::string& path) { return game->orderOfBattle->FindByPath(path); }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// One unit alone in a hex. HexStrength and NationStrengthsInHex must both give the expected
// number, so the two sums cannot drift apart.
struct StrengthCase {
  const char* name;
  const char* path;
  UnitSetup setup;
  std::uint32_t cleared;  // state bits taken off after placing
  bool guns;
  int expected;
};

TEST_F(ForcesQueriesTest, EachArmAddsItsOwnFightingStrength) {
  // Guns count only if the caller asks for them and they are crewed; leaders, wagons and ships add
  // nothing even then. Cavalry is worth less when formed: 10 horse count as 10 in travel formation
  // and as 7 without it.
  const StrengthCase cases[] = {
      {"infantry", oob::kSpearmen, {}, 0, false, 540},
      {"routed infantry", oob::kSpearmen, {.state = kRouted}, 0, false, 0},
      {"cavalry in travel formation", oob::kBorderHorse, {.strength = 10}, 0, false, 10},
      {"cavalry formed for battle", oob::kBorderHorse, {.strength = 10}, kTravel, false, 7},
      {"guns without the gun flag", oob::kMangonel, {}, 0, false, 0},
      {"guns with the gun flag", oob::kMangonel, {}, 0, true, 50},
      {"uncrewed guns", oob::kMangonel, {.state = kUncrewed}, 0, true, 0},
      {"leader", oob::kVane, {}, 0, true, 0},
      {"wagons", oob::kWagons, {}, 0, true, 0},
      {"ship", oob::kHeron, {}, 0, true, 0},
  };
  for (const StrengthCase& c : cases) {
    // Each case gets a game of its own, so the tested unit is the head of the stack and nothing
    // else adds strength.
    GameBuilder local;
    local.Unit(c.path, kStrengthHex, c.setup);
    auto built = local.Build();
    // Cavalry comes out of the builder in travel formation although its setup does not ask for it,
    // so the flag can be taken off only after the build.
    built->unitStacks[kStrengthHex.x][kStrengthHex.y].Head()->value.state &= ~c.cleared;
    EXPECT_EQ(built->HexStrength(kStrengthHex.x, kStrengthHex.y, c.guns), c.expected) << c.name;
    // Starts at zero and is indexed by nation, so the entry of the unit's own nation holds just
    // this one unit.
    std::array<int, kMaxNations> strengths{};
    built->NationStrengthsInHex(kStrengthHex.x, kStrengthHex.y, strengths, c.guns);
    const int nation = built->unitStacks[kStrengthHex.x][kStrengthHex.y].Head()->value.item->Nation();
    EXPECT_EQ(strengths[nation], c.expected) << c.name;
  }
}

TEST_F(ForcesQueriesTest, CapturedGunsGoToTheFirstNationStrongEnoughForEach) {
  // Position 1 holds 150 men of the League, positions 2 and 3 hold four abandoned guns each.
  builder.Unit(oob::kMilitia, kStrengthHex, {.strength = 150})
      .Unit(oob::kMangonel, kStrengthHex, {.strength = 4, .state = kUncrewed})
      .Unit(oob::kMangonel, kStrengthHex, {.strength = 4, .state = kUncrewed});
  Build();
  ASSERT_EQ(ItemOf(oob::kMilitia)->Nation(), oob::kMarcherLeague);
  EXPECT_EQ(game->CaptorNation(kStrengthHex.x, kStrengthHex.y, NodeAt(kStrengthHex, 2)), -1) << "siege titles capture no guns";
  engineVariant = kFirstEngineVariant;  // a title without siege rules; the builder puts the title back
  EXPECT_EQ(game->CaptorNation(kStrengthHex.x, kStrengthHex.y, NodeAt(kStrengthHex, 1)), -1) << "a crewed unit";
  // Guns are served in stack order and the captors' men are used up on the way. The first four
  // guns bind 100 of the 150 men, 25 for each gun; the next four would need 100 more, but 50 are
  // left.
  EXPECT_EQ(game->CaptorNation(kStrengthHex.x, kStrengthHex.y, NodeAt(kStrengthHex, 2)), oob::kMarcherLeague);
  EXPECT_EQ(game->CaptorNation(kStrengthHex.x, kStrengthHex.y, NodeAt(kStrengthHex, 3)), -1) << "50 men left cannot take 4 guns";

  // The guns at 2 count for their captor, side 1, the same side as the militia at 1, so the
  // selection has one side. In the next selection the guns at 3 have no captor, so there is no
  // common side and the answer is -1.
  const std::vector<int> gunAndCaptors = {2, 1};
  EXPECT_EQ(game->SelectionSide(kStrengthHex.x, kStrengthHex.y, gunAndCaptors.data(), 2), 1);
  const std::vector<int> gunsOfBothHolders = {2, 3};
  EXPECT_EQ(game->SelectionSide(kStrengthHex.x, kStrengthHex.y, gunsOfBothHolders.data(), 2), -1);
}

TEST_F(ForcesQueriesTest, AHexIsHeldByItsFirstCrewedUnitOrOnAStandingGateByLevel) {
  // A hex with nothing but abandoned guns is held by nobody on either level.
  const HexCoor guns(1, 1);
  builder.Unit(oob::kMangonel, guns, {.state = kUncrewed});
  // The militia of side 1 stands on the ground and is first in the stack; the spearmen of side 0
  // are on the wall.
  builder.Unit(oob::kMilitia, kStrengthHex).Unit(oob::kSpearmen, kStrengthHex, {.state2 = kOnWall});
  Build();
  EXPECT_EQ(game->HexSide(guns.x, guns.y, 0), -1);
  EXPECT_EQ(game->HexSide(guns.x, guns.y, 1), -1);
  EXPECT_EQ(game->HexSide(kStrengthHex.x, kStrengthHex.y, 0), 1) << "no gate: the first unit holds both levels";
  EXPECT_EQ(game->HexSide(kStrengthHex.x, kStrengthHex.y, 1), 1);

  // A standing gate splits the hex into two levels, 1 for the wall and 0 for the ground. Level 1
  // changes from side 1 to side 0, while level 0 keeps its answer.
  game->gates[kStrengthHex.x][kStrengthHex.y] = kStandingGate;
  EXPECT_EQ(game->HexSide(kStrengthHex.x, kStrengthHex.y, 1), 0);
  EXPECT_EQ(game->HexSide(kStrengthHex.x, kStrengthHex.y, 0), 1);
  EXPECT_TRUE(game->HasSideUnits(kStrengthHex.x, kStrengthHex.y, 0));
  EXPECT_TRUE(game->HasSideUnits(kStrengthHex.x, kStrengthHex.y, 1));
  // The nation of the whole hex still comes from the first unit, gate or no gate; asking by level
  // finds the spearmen instead.
  EXPECT_EQ(game->HexNation(kStrengthHex.x, kStrengthHex.y), oob::kMarcherLeague);
  EXPECT_EQ(game->NationOnLevel(kStrengthHex.x, kStrengthHex.y, 1), oob::kFerrowen);
}

TEST_F(ForcesQueriesTest, VisibilityFollowsSpottingAndWhoPlaysWithFogOfWar) {
  const HexCoor empty(1, 1);
  builder.Unit(oob::kMilitia, kStrengthHex);
  Build();
  EXPECT_TRUE(game->IsHexVisible(empty.x, empty.y)) << "nobody plays with fog of war";
  game->SetAutomaticWithFow(1, true);
  // As soon as one side plays with fog of war, even an empty hex is hidden until it is spotted.
  EXPECT_FALSE(game->IsHexVisible(empty.x, empty.y));
  EXPECT_FALSE(game->IsHexVisible(kStrengthHex.x, kStrengthHex.y)) << "the computer's own units, unspotted";
  // The first index is the side that does the spotting. The militia is of side 1, so a mark of
  // side 0 reveals it.
  game->spotted[0][kStrengthHex.x][kStrengthHex.y] = 1;
  EXPECT_TRUE(game->IsHexVisible(kStrengthHex.x, kStrengthHex.y)) << "spotted by the enemy of its units";
  EXPECT_EQ(game->EnemySpottedLevel(kStrengthHex.x, kStrengthHex.y), 1);
  // The roles change: side 0 is now played by the computer, and the militia becomes the player's
  // own.
  game->SetAutomaticWithFow(0, true);
  game->SetAutomaticWithFow(1, false);
  EXPECT_TRUE(game->IsHexVisible(kStrengthHex.x, kStrengthHex.y)) << "the player's own units";
}

TEST_F(ForcesQueriesTest, LossesAreCountedByArmAndMarkedOnTheHex) {
  Build();
  // All three mark flags are set, yet an amount of 0 must leave neither counts nor marks.
  game->AddLosses(ItemOf(oob::kSpearmen), kStrengthHex.x, kStrengthHex.y, 0, true, true, true);
  EXPECT_EQ(game->lossCounts.At(LossKind::Infantry, 0), 0) << "no losses for an amount of 0";
  EXPECT_FALSE(game->HasHexLosses(kStrengthHex.x, kStrengthHex.y));

  // The infantry asks for no mark, so the casualties found below come from the cavalry, whose
  // flags are also false. The gun loss sets the middle flag, which leaves the gun wreck.
  game->AddLosses(ItemOf(oob::kSpearmen), kStrengthHex.x, kStrengthHex.y, 10, false, false, false);
  game->AddLosses(ItemOf(oob::kBorderHorse), kStrengthHex.x, kStrengthHex.y, 5, false, false, false);
  game->AddLosses(ItemOf(oob::kMangonel), kStrengthHex.x, kStrengthHex.y, 1, false, true, false);
  // The ship asks for all three marks and gets none: no wagon wreck appears and its nation has no
  // losses in the hex.
  game->AddLosses(ItemOf(oob::kHeron), kStrengthHex.x, kStrengthHex.y, 150, true, true, true);
  EXPECT_EQ(game->lossCounts.At(LossKind::Infantry, 0), 10);
  // Points are the amount times the item's victory points. A ship adds its points once, so an
  // amount of 150 still counts as one ship.
  EXPECT_EQ(game->lossPoints.At(LossKind::Infantry, 0), 10 * ItemOf(oob::kSpearmen)->VictoryPoints());
  EXPECT_EQ(game->lossCounts.At(LossKind::Cavalry, 0), 5);
  EXPECT_EQ(game->lossCounts.At(LossKind::OtherArms, 0), 1);
  EXPECT_EQ(game->lossCounts.At(LossKind::Ships, 1), 1) << "a ship counts once, whatever the amount";
  EXPECT_EQ(game->lossPoints.At(LossKind::Ships, 1), ItemOf(oob::kHeron)->VictoryPoints());
  EXPECT_TRUE(game->HasCasualties(kStrengthHex.x, kStrengthHex.y)) << "cavalry losses always leave casualties";
  EXPECT_TRUE(game->HasGunWreck(kStrengthHex.x, kStrengthHex.y));
  EXPECT_FALSE(game->HasWagonWreck(kStrengthHex.x, kStrengthHex.y));
  // 10 infantry, 5 cavalry and 1 gun make 16. The wreck and casualty marks lie in the same hex and
  // must not be added to the sum.
  EXPECT_EQ(game->HexLosses(kStrengthHex.x, kStrengthHex.y, oob::kFerrowen), 16) << "the markers are not losses";
  EXPECT_EQ(game->HexLosses(kStrengthHex.x, kStrengthHex.y, oob::kMarcherLeague), 0) << "ships leave no losses in the hex";
}

TEST_F(ForcesQueriesTest, LossTotalsCountPointsInTheirUnits) {
  Build();
  game->lossPoints.At(LossKind::Infantry, 0) = 49;
  game->lossPoints.At(LossKind::Cavalry, 0) = 50;
  game->lossPoints.At(LossKind::Supply, 1) = 29;
  game->lossPoints.At(LossKind::OtherArms, 1) = 7;
  game->lossPoints.At(LossKind::Ships, 1) = 3;
  game->lossCounts.At(LossKind::Infantry, 0) = 12;
  // Points are divided by the unit of their kind and cut off: 49 / 25 = 1, 50 / 25 = 2, 29 / 10 =
  // 2. Other arms and ships keep 7 and 3. Side 0 thus has 1 + 2 = 3 and side 1 has 2 + 7 + 3 = 12.
  // Counts, like the 12 infantry, are not divided.
  const SideLossReport report = game->GetLossTotals();
  EXPECT_EQ(report.points.At(LossKind::Infantry, 0), 1) << "infantry points count in 25s, truncated";
  EXPECT_EQ(report.points.At(LossKind::Cavalry, 0), 2);
  EXPECT_EQ(report.points.At(LossKind::Supply, 1), 2) << "supply points count in 10s";
  EXPECT_EQ(report.counts.At(LossKind::Infantry, 0), 12);
  EXPECT_EQ(report.PointSum(0), 3);
  EXPECT_EQ(report.PointSum(1), 12);
}

TEST_F(ForcesQueriesTest, WithdrawnUnitsCountAsLossesOnlyUnderTheirRule) {
  builder.Unit(oob::kSpearmen, kStrengthHex);
  Build();
  WithdrawnUnit withdrawn;
  withdrawn.unit = UnitAt(kStrengthHex, 1);
  withdrawn.hex = kStrengthHex;
  // Recorded directly, without WithdrawItem, because the report reads this list and not the map.
  game->withdrawnUnits.Append(withdrawn);
  game->victoryThresholds = {-60, -20, 20, 60};
  // Without the rule the recorded unit counts for neither side; the flag set next is all that
  // changes before the second report.
  EXPECT_EQ(game->GetLossTotals().withdrawnCount[0] + game->GetLossTotals().withdrawnCount[1], 0);
  game->ruleFlags = {OptionalRule::VictoryPointsForLeaderCasualties};
  const SideLossReport report = game->GetLossTotals();
  const int side = UnitSide(withdrawn.unit);
  EXPECT_EQ(report.withdrawnCount[side], 1);
  EXPECT_EQ(report.withdrawnValue[side], game->WithdrawnUnitValue(withdrawn));
}

TEST_F(ForcesQueriesTest, LaddersPointAtTheWallsTheyStandAgainst) {
  Build();
  HexCoor wall;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::Up, kStrengthHex.x, kStrengthHex.y, wall));
  game->wallsA[wall.x][wall.y] = FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), 300};
  // The ladder stands in the lower hex and stores the side toward the wall, Up. LaddersAgainst
  // answers from the wall's point of view, so the same ladder is reported on side Down.
  game->SetLadder(kStrengthHex.x, kStrengthHex.y, DirectionSet(HexDirection::Up.Value()));
  DirectionSet sides;
  EXPECT_TRUE(game->LaddersAgainst(wall.x, wall.y, sides));
  EXPECT_EQ(sides, DirectionSet(HexDirection::Down.Value()));
  // With false as the last argument the order matters: the ladder hex must come first and the wall
  // second. With true the ladder is found from either end.
  EXPECT_TRUE(game->IsLadderBetween(kStrengthHex.x, kStrengthHex.y, wall.x, wall.y, false));
  EXPECT_FALSE(game->IsLadderBetween(wall.x, wall.y, kStrengthHex.x, kStrengthHex.y, false));
  EXPECT_TRUE(game->IsLadderBetween(wall.x, wall.y, kStrengthHex.x, kStrengthHex.y, true));
  // No unit stands in the ladder's hex, so the ladder is there but not manned.
  EXPECT_FALSE(game->HasMannedLadderAgainst(wall.x, wall.y));
  game->ClearLadder(kStrengthHex.x, kStrengthHex.y);
  EXPECT_FALSE(game->HasLadderAgainst(wall.x, wall.y));
}

// A tower is breached once its structure is gone, and a fort hex once nothing in it stands.
TEST_F(ForcesQueriesTest, ATowerAndItsFortHexAreBreachedWhenTheTowerIsGone) {
  Build();
  const HexCoor open{kStrengthHex.x, kStrengthHex.y + 1};
  game->towersA[kStrengthHex.x][kStrengthHex.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 10};
  EXPECT_FALSE(game->IsBreachedTower(kStrengthHex.x, kStrengthHex.y));
  // The qualified call runs the version of the Forces base class, even if a derived class
  // overrides it.
  EXPECT_FALSE(game->Forces::IsBreachedFortHex(kStrengthHex.x, kStrengthHex.y));
  game->towersA[kStrengthHex.x][kStrengthHex.y].value = 0;
  EXPECT_TRUE(game->IsBreachedTower(kStrengthHex.x, kStrengthHex.y));
  EXPECT_TRUE(game->Forces::IsBreachedFortHex(kStrengthHex.x, kStrengthHex.y));
  // A hex that never had a structure is not breached. A check for the value 0 alone would confuse
  // open ground with a fallen tower.
  EXPECT_FALSE(game->IsBreachedTower(open.x, open.y));
  EXPECT_FALSE(game->Forces::IsBreachedFortHex(open.x, open.y));
  EXPECT_FALSE(game->IsBreachedTower(-1, -1));
}

TEST_F(ForcesQueriesTest, UnitsAreFoundByItemAcrossTheMap) {
  const HexCoor neighbor(3, 4);
  builder.Unit(oob::kMilitia, HexCoor(1, 1)).Unit(oob::kSpearmen, kStrengthHex).Unit(oob::kSpearmen, neighbor);
  builder.Unit(oob::kVane, HexCoor(8, 8));
  Build();
  HexCoor hex;
  // Returns the position in the stack and fills in the hex; 0 means not found. The spearmen are in
  // two hexes, and the one met first, (3, 3), wins over (3, 4).
  EXPECT_EQ(game->FindItemOnMap(ItemOf(oob::kSpearmen), hex, false), 1);
  EXPECT_EQ(hex, kStrengthHex);
  // With true as the last argument an organisation is found through its leader, here the one at
  // (8, 8), although its spearmen are on the map as well.
  EXPECT_EQ(game->FindItemOnMap(ItemOf(oob::kFirstCompany), hex, true), 1) << "the company's commander";
  EXPECT_EQ(hex, HexCoor(8, 8));
  EXPECT_EQ(game->FindItemOnMap(ItemOf(oob::kArchers), hex, false), 0);

  // Looks for a second unit of the same item and must skip the node it was given. The flank
  // partner must also be in a neighbouring hex, as (3, 4) is; the lone militia has none.
  EXPECT_EQ(game->FindOtherNode(NodeAt(kStrengthHex, 1), kStrengthHex.x, kStrengthHex.y, hex), NodeAt(neighbor, 1));
  EXPECT_EQ(hex, neighbor);
  EXPECT_EQ(game->FindFlankPartner(NodeAt(kStrengthHex, 1), kStrengthHex.x, kStrengthHex.y, hex), NodeAt(neighbor, 1));
  EXPECT_EQ(game->FindFlankPartner(NodeAt(HexCoor(1, 1), 1), 1, 1, hex), nullptr);
}

TEST_F(ForcesQueriesTest, TakingTheMeleeTargetsClearsEveryMark) {
  Build();
  // Marked in the order (5, 2), (2, 7), but listed by column, so (2, 7) comes first.
  game->MarkMeleeTarget(5, 2);
  game->MarkMeleeTarget(2, 7);
  game->MarkBridgeMeleed(4, 4);
  // Movement costs share this table with the marks. The value must not show up as a target, and
  // taking the targets must reset it to 0 all the same.
  game->meleeMarks[6][6] = 3;  // an arrival's movement cost, no mark
  LinkedList<HexCoor> targets;
  game->TakeMeleeTargets(targets);
  ASSERT_EQ(targets.Count(), 2);
  EXPECT_EQ(targets.At(1)->value, HexCoor(2, 7)) << "columns first";
  EXPECT_EQ(targets.At(2)->value, HexCoor(5, 2));
  EXPECT_FALSE(game->IsBridgeMeleed(4, 4));
  EXPECT_EQ(game->meleeMarks[6][6], 0);
}

TEST_F(ForcesQueriesTest, SupplyIsSharedOutByGunsOnTheMapAndArriving) {
  // The second unit brings 4 guns and the sample's own strength adds 2, which makes 6 crewed
  // pieces; the abandoned guns at (1, 1) are left out. 60 points over 6 guns give 10 for each.
  builder.Unit(oob::kMangonel, kStrengthHex).Unit(oob::kMangonel, kStrengthHex, {.strength = 4});
  builder.Unit(oob::kMangonel, HexCoor(1, 1), {.state = kUncrewed});
  Build();
  game->supplyPoints[oob::kFerrowen] = 60;
  EXPECT_EQ(game->SupplyPerGun(oob::kFerrowen), 10) << "6 crewed pieces";
  // Multiplies the supply by the crewed guns and halves it: 60 * 6 / 2 = 180.
  game->ScaleSupplyByGuns();
  EXPECT_EQ(game->supplyPoints[oob::kFerrowen], 60 * 6 / 2);
  // Spending 500 out of 180 stops at 0 and does not go below.
  game->SpendSupply(oob::kFerrowen, 500);
  EXPECT_EQ(game->supplyPoints[oob::kFerrowen], 0);
}

// A hex off the map, (-1, -1) or one step past an edge, answers every hex question as an
// empty hex with no marks would, while every hex of the map holds units, structures and
// marks (a row past the bottom edge would otherwise be read from the next column).
// A query asked at a hex, and its answer for a hex off the map.
struct OffMapQuery {
  const char* name;
  // Every answer is brought to an int, so that queries returning bools, numbers or direction bits
  // fit into one table; pointers are turned into 0 or 1 first.
  std::function<int(const Control&, int x, int y)> ask;
  // Mostly 0, but -1 where the query names a side or a nation, since 0 is a real side there.
  int neutral;
};

// Asks every query at every hex. A failure names both, and the rest of the table is still checked.
void ExpectNeutralAnswers(const Control& game, std::span<const OffMapQuery> queries,
                          std::span<const HexCoor> hexes) {
  for (const OffMapQuery& query : queries) {
    for (const HexCoor hex : hexes) {
      EXPECT_EQ(query.ask(game, hex.x, hex.y), query.neutral) << query.name << " at (" << hex.x << ", " << hex.y << ")";
    }
  }
}

TEST_F(ForcesQueriesTest, EveryHexQueryOffTheMapGivesTheNeutralAnswer) {
  constexpr int kWidth = 6;
  constexpr int kHeight = 5;
  builder.Map(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      // Five units in every hex, covering fighting troops, a leader, supply, abandoned guns and an
      // enemy on the wall, so that nearly any question asked of a real hex would find something.
      builder.Unit(oob::kSpearmen, {x, y}).Unit(oob::kVane, {x, y}).Unit(oob::kWagons, {x, y});
      builder.Unit(oob::kMangonel, {x, y}, {.state = kUncrewed}).Unit(oob::kMilitia, {x, y}, {.state2 = kOnWall});
    }
  }
  Build();
  const FortStructure standing{DirectionSet(HexDirection::Up.Value()), DirectionSet(HexDirection::Down.Value()), 100};
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      // Fills all five structure tables, so that a read which strays onto the map meets a standing
      // fort and gives an answer that is not neutral.
      for (auto* table : {&game->wallsA, &game->wallsB, &game->gates, &game->towersA, &game->towersB}) {
        (*table)[x][y] = standing;
      }
      game->meleeMarks[x][y] = 0x700;
      game->hexFlags[x][y] = kAbatisOrTrench;
      game->breastworks[x][y] = DirectionSet(HexDirection::Up.Value());
      game->archerStakes[x][y] = DirectionSet(HexDirection::Up.Value());
      game->ladders[x][y] = DirectionSet(HexDirection::Up.Value());
      game->bridges[x][y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 100};
      // Both sides have spotted everything at level 2, so a visibility answer of 0 cannot come
      // from a missing mark.
      game->spotted[0][x][y] = 2;
      game->spotted[1][x][y] = 2;
      game->objectives[x][y].holder = oob::kMarcherLeague;
      for (int table = 0; table < game->LossTableCount(); ++table) game->lossTables[table][x][y] = 0x4000 | 7;
    }
  }
  const Item* spearmen = ItemOf(oob::kSpearmen);
  const UnitNode* anyUnit = NodeAt({0, 0}, 1);
  // The positions of the five units in each hex. They are valid everywhere on the map, so an empty
  // result off the map is due to the hex and not to the positions.
  const std::vector<int> all = {1, 2, 3, 4, 5};
  const int* allData = all.data();
  const auto some = [](const void* pointer) { return pointer ? 1 : 0; };

  // The lambdas only pass the call on. Where a query needs a second hex, it is given (0, 0) or
  // (-1, -1), and the hex under test is always the first. HexLadder is an exception to the zeros:
  // its empty value is the bits of the direction None.
  const OffMapQuery queries[] = {
      // Stacks and their sides.
      {"HasUnits", [](auto& g, int x, int y) { return g.HasUnits(x, y); }, 0},
      {"CountUnits", [](auto& g, int x, int y) { return g.CountUnits(x, y); }, 0},
      {"FirstUncapturedUnit", [&](auto& g, int x, int y) { return some(g.FirstUncapturedUnit(x, y)); }, 0},
      {"FirstUnitOnLevel 0", [&](auto& g, int x, int y) { return some(g.FirstUnitOnLevel(x, y, 0)); }, 0},
      {"FirstUnitOnLevel 1", [&](auto& g, int x, int y) { return some(g.FirstUnitOnLevel(x, y, 1)); }, 0},
      {"HexNation", [](auto& g, int x, int y) { return g.HexNation(x, y); }, -1},
      {"NationOnLevel", [](auto& g, int x, int y) { return g.NationOnLevel(x, y, 1); }, -1},
      {"HexSide 0", [](auto& g, int x, int y) { return g.HexSide(x, y, 0); }, -1},
      {"HexSide 1", [](auto& g, int x, int y) { return g.HexSide(x, y, 1); }, -1},
      {"WallUnitsSide", [](auto& g, int x, int y) { return g.WallUnitsSide(x, y); }, -1},
      {"GroundUnitsSide", [](auto& g, int x, int y) { return g.GroundUnitsSide(x, y); }, -1},
      {"HasSideUnits", [](auto& g, int x, int y) { return g.HasSideUnits(x, y, 0); }, 0},
      {"HasFriendlyUnits", [](auto& g, int x, int y) { return g.HasFriendlyUnits(x, y); }, 0},
      {"HasEnemyUnits", [](auto& g, int x, int y) { return g.HasEnemyUnits(x, y); }, 0},
      {"FindUnitOfItem", [&](auto& g, int x, int y) { return some(g.FindUnitOfItem(spearmen, x, y)); }, 0},
      {"FindMarchHalfInHex", [&](auto& g, int x, int y) { return some(g.FindMarchHalfInHex(spearmen, x, y)); }, 0},
      {"PlacesInHex", [](auto& g, int x, int y) { return g.PlacesInHex(x, y, false).Bits(); }, 0},
      {"SelectionSide", [&](auto& g, int x, int y) { return g.SelectionSide(x, y, allData, 5); }, -1},
      {"SelectionSharesItemWith",
       [&](auto& g, int x, int y) { return g.SelectionSharesItemWith(x, y, allData, 5, 0, 0); }, 0},
      {"HexStrength", [](auto& g, int x, int y) { return g.HexStrength(x, y, true); }, 0},
      {"NationStrengthsInHex",
       [](auto& g, int x, int y) {
         std::array<int, kMaxNations> strengths{};
         g.NationStrengthsInHex(x, y, strengths, true);
         return strengths[oob::kFerrowen] + strengths[oob::kMarcherLeague];
       },
       0},
      {"CaptorNation", [&](auto& g, int x, int y) { return g.CaptorNation(x, y, anyUnit); }, -1},
      {"IsHexVisible", [](auto& g, int x, int y) { return g.IsHexVisible(x, y); }, 0},
      {"EnemySpottedLevel", [](auto& g, int x, int y) { return g.EnemySpottedLevel(x, y); }, 0},
      {"IsSpottedFar", [](auto& g, int x, int y) { return g.IsSpottedFar(x, y); }, 0},
      // Marks, works and losses.
      {"IsMeleeTarget", [](auto& g, int x, int y) { return g.IsMeleeTarget(x, y); }, 0},
      {"IsBridgeMeleed", [](auto& g, int x, int y) { return g.IsBridgeMeleed(x, y); }, 0},
      {"IsStructureMeleed", [](auto& g, int x, int y) { return g.IsStructureMeleed(x, y); }, 0},
      {"HasHexFlag", [](auto& g, int x, int y) { return g.HasHexFlag(x, y, kAbatisOrTrench); }, 0},
      {"Breastworks", [](auto& g, int x, int y) { return g.Breastworks(x, y).Bits(); }, 0},
      {"HexStakes", [](auto& g, int x, int y) { return g.HexStakes(x, y).Bits(); }, 0},
      {"HexLadder", [](auto& g, int x, int y) { return g.HexLadder(x, y).Bits(); }, HexDirection::None.Value()},
      {"HasLadder", [](auto& g, int x, int y) { return g.HasLadder(x, y); }, 0},
      {"IsLadderManned", [](auto& g, int x, int y) { return g.IsLadderManned(x, y); }, 0},
      {"IsLadderBetween", [](auto& g, int x, int y) { return g.IsLadderBetween(x, y, 0, 0, true); }, 0},
      {"HasSiegeTower", [](auto& g, int x, int y) { return g.HasSiegeTower(x, y); }, 0},
      {"IsSiegeTowerManned", [](auto& g, int x, int y) { return g.IsSiegeTowerManned(x, y); }, 0},
      {"HasHotOil", [](auto& g, int x, int y) { return g.HasHotOil(x, y); }, 0},
      {"HexLosses", [](auto& g, int x, int y) { return g.HexLosses(x, y, 0); }, 0},
      {"HasHexLosses", [](auto& g, int x, int y) { return g.HasHexLosses(x, y); }, 0},
      {"HasGunWreck", [](auto& g, int x, int y) { return g.HasGunWreck(x, y); }, 0},
      {"HasCasualties", [](auto& g, int x, int y) { return g.HasCasualties(x, y); }, 0},
      {"HasWagonWreck", [](auto& g, int x, int y) { return g.HasWagonWreck(x, y); }, 0},
      // Forts.
      {"IsFortHex", [](auto& g, int x, int y) { return g.IsFortHex(x, y); }, 0},
      {"IsFortWallA", [](auto& g, int x, int y) { return g.IsFortWallA(x, y); }, 0},
      {"IsFortTowerB", [](auto& g, int x, int y) { return g.IsFortTowerB(x, y); }, 0},
      {"IsFortGate", [](auto& g, int x, int y) { return g.IsFortGate(x, y); }, 0},
      {"IsGateStanding", [](auto& g, int x, int y) { return g.IsGateStanding(x, y); }, 0},
      {"IsStandingWallOrTowerHex", [](auto& g, int x, int y) { return g.IsStandingWallOrTowerHex(x, y); }, 0},
      {"StandingStructureValue", [](auto& g, int x, int y) { return g.StandingStructureValue(x, y); }, 0},
      {"GateAccess", [](auto& g, int x, int y) { return g.GateAccess(x, y, -1, -1); }, 0},
      {"WallAccess", [](auto& g, int x, int y) { return g.WallAccess(x, y, -1, -1); }, 0},
      {"IsWallBelowBreach", [](auto& g, int x, int y) { return g.IsWallBelowBreach(x, y); }, 0},
      {"FortIndex",
       [](auto& g, int x, int y) {
         // FortIndex demands the flag, but off the map only the index is compared.
         bool taken = false;
         return g.FortIndex(x, y, taken);
       },
       0},
      // The stack predicates and sums of the layers above.
      {"FindNodeOfKind", [&](auto& g, int x, int y) { return some(g.FindNodeOfKind(x, y, ItemKind::Leader)); }, 0},
      {"HexHasLeader", [](auto& g, int x, int y) { return g.HexHasLeader(x, y); }, 0},
      {"HexHasSupply", [](auto& g, int x, int y) { return g.HexHasSupply(x, y); }, 0},
      {"HexHasInfantry", [](auto& g, int x, int y) { return g.HexHasInfantry(x, y); }, 0},
      {"HexHasBridge", [](auto& g, int x, int y) { return g.HexHasBridge(x, y, 0); }, 0},
      {"NthNonLeader", [&](auto& g, int x, int y) { return some(g.NthNonLeader(x, y, 1)); }, 0},
      {"HexHasOnlyLeaders", [](auto& g, int x, int y) { return g.HexHasOnlyLeaders(x, y); }, 0},
      {"HexAllOffWall", [](auto& g, int x, int y) { return g.HexAllOffWall(x, y); }, 0},
      {"HexHasUnitInLine", [](auto& g, int x, int y) { return g.HexHasUnitInLine(x, y); }, 0},
      {"HexHasMixedFormations", [](auto& g, int x, int y) { return g.HexHasMixedFormations(x, y); }, 0},
      {"HexCanTakeObjective", [](auto& g, int x, int y) { return g.HexCanTakeObjective(x, y); }, 0},
      // Every unit of an empty selection is on the wall.
      {"AllSelectedOnWall", [&](auto& g, int x, int y) { return g.AllSelectedOnWall(x, y, all); }, 1},
      {"AnySelectedSupply", [&](auto& g, int x, int y) { return g.AnySelectedSupply(x, y, all); }, 0},
      {"HexArmStrength", [](auto& g, int x, int y) { return g.HexArmStrength(x, y, false); }, 0},
      {"HexStrengthInMen", [](auto& g, int x, int y) { return g.HexStrengthInMen(x, y); }, 0},
      {"HexGroundCounters", [](auto& g, int x, int y) { return g.HexGroundCounters(x, y); }, 0},
      {"HexNonLeaderActiveCount", [](auto& g, int x, int y) { return g.HexNonLeaderActiveCount(x, y); }, 0},
      {"HexHasLeaderOnLevel", [](auto& g, int x, int y) { return g.HexHasLeaderOnLevel(x, y, false); }, 0},
      {"HexHasRangedUnit", [](auto& g, int x, int y) { return g.HexHasRangedUnit(x, y); }, 0},
      {"IsObjectiveHeldBySide", [](auto& g, int x, int y) { return g.IsObjectiveHeldBySide(x, y, 1); }, 0},
      {"SelectionUnitStrength", [&](auto& g, int x, int y) { return g.SelectionUnitStrength(x, y, all); }, 0},
      {"SelectionNonLeaderCount", [&](auto& g, int x, int y) { return g.SelectionNonLeaderCount(x, y, all); }, 0},
      {"HexKeepsFormedUnit", [&](auto& g, int x, int y) { return g.HexKeepsFormedUnit(x, y, all); }, 0},
  };
  // One corner and one hex past each edge. In a table stored by columns, (2, 5) would be entry 2 *
  // 5 + 5 = 15, which is (3, 0), and (2, -1) would be entry 9, which is (1, 4). Both are full
  // hexes, so a missing range check shows up as a wrong answer.
  const HexCoor offTheMap[] = {{-1, -1}, {-1, 2}, {kWidth, 2}, {2, -1}, {2, kHeight}};
  ExpectNeutralAnswers(*game, queries, offTheMap);
}

// The terrain and hexside queries read the map's cells: off the map they answer as for
// ground no one can enter, however the hexes at the edge look.
TEST_F(ForcesQueriesTest, EveryTerrainQueryOffTheMapGivesTheNeutralAnswer) {
  constexpr int kWidth = 6;
  constexpr int kHeight = 5;
  builder.Map(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) builder.Unit(oob::kMilitia, {x, y});
  }
  Build();
  // Makes the militia of side 1, which fills the map, the enemy of the phasing side.
  game->turnState.side = 0;
  // One bit for each of the six directions.
  const DirectionSet everySide(0x3f);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      MapCell& cell = game->grid.Cell(x, y);
      // Water, height, roads, paths, creeks, streams and a bridge on every hex make the answers on
      // the map differ from the neutral ones, so a query that reads an edge hex by mistake is
      // noticed.
      cell.terrain = TerrainType::Water;
      cell.level = 3;
      for (const HexsideFeature feature :
           {HexsideFeature::Road, HexsideFeature::Path, HexsideFeature::Creek, HexsideFeature::Stream}) {
        cell.Features(feature) = everySide;
      }
      game->bridges[x][y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 500};
    }
  }
  // A real unit from the map for the queries that need one; its own hex plays no part in the hex
  // being asked about.
  const MapUnit& militia = UnitAt({0, 0}, 1);
  const HexDirection up = HexDirection::Up;

  // Terrain answers Blocked and not 0, and a bridge that is not found is given by an x of -1. A
  // movement cost of 0 means no entry, not a free step. The queries between two hexes go one row
  // up, so from (2, 5) the second hex is (2, 4), which is on the map and has roads; the first hex
  // alone must settle the answer.
  const OffMapQuery queries[] = {
      {"Terrain", [](auto& g, int x, int y) { return static_cast<int>(g.grid.Terrain(x, y)); },
       static_cast<int>(TerrainType::Blocked)},
      {"ElevationLevel", [](auto& g, int x, int y) { return g.grid.ElevationLevel(x, y); }, 0},
      {"IsWater", [](auto& g, int x, int y) { return g.grid.IsWater(x, y); }, 0},
      {"IsOpenTerrain", [](auto& g, int x, int y) { return g.IsOpenTerrain(x, y); }, 0},
      {"IsHexsideImpassable", [&](auto& g, int x, int y) { return g.IsHexsideImpassable(x, y, up); }, 0},
      {"IsCreekRoadCrossing", [&](auto& g, int x, int y) { return g.IsCreekRoadCrossing(x, y, up); }, 0},
      {"IsStreamRoadCrossing", [&](auto& g, int x, int y) { return g.IsStreamRoadCrossing(x, y, up); }, 0},
      {"HexHasRoad", [](auto& g, int x, int y) { return g.HexHasRoad(x, y); }, 0},
      {"HexsideHasRoad", [](auto& g, int x, int y) { return g.HexsideHasRoad(x, y, x, y - 1); }, 0},
      {"IsWaterCrossingByPath", [](auto& g, int x, int y) { return g.IsWaterCrossingByPath(x, y, x, y - 1); }, 0},
      {"BridgeCarries", [](auto& g, int x, int y) { return g.BridgeCarries(x, y, x, y - 1, 1); }, 0},
      {"HexHasCrossing", [](auto& g, int x, int y) { return g.HexHasCrossing(x, y); }, 0},
      {"OpenGroundAhead", [&](auto& g, int x, int y) { return g.OpenGroundAhead(x, y, up); }, 0},
      {"IsInEnemyZoc", [](auto& g, int x, int y) { return g.IsInEnemyZoc(x, y, 0); }, 0},
      {"IsAdjacentToSide", [](auto& g, int x, int y) { return g.IsAdjacentToSide(x, y, 1); }, 0},
      {"IsFlankCovered", [&](auto& g, int x, int y) { return g.IsFlankCovered(x, y, up); }, 0},
      {"FindBridgeToRepair", [&](auto& g, int x, int y) { return g.FindBridgeToRepair(militia, x, y).x; }, -1},
      {"HexMinMoveCost", [](auto& g, int x, int y) { return g.HexMinMoveCost(x, y); }, 0},
      {"StepMoveCost", [&](auto& g, int x, int y) { return g.StepMoveCost(militia, x, y, up, 1, false, 1); }, 0},
      {"LineMoveCost", [&](auto& g, int x, int y) { return g.LineMoveCost(x, y, up, up); }, 0},
      {"ColumnMoveCost", [&](auto& g, int x, int y) { return g.ColumnMoveCost(x, y, up, {}); }, 0},
      {"WagonMoveCost", [&](auto& g, int x, int y) { return g.WagonMoveCost(x, y, up, {}); }, 0},
  };
  // Besides the edges, far coordinates are asked about: a query that relied on a spare border
  // round the table would pass at -1 and fail at 1000000.
  const HexCoor offTheMap[] = {{-1, -1}, {-1, 2}, {kWidth, 2}, {2, -1}, {2, kHeight}, {-1, kHeight},
                               {1000000, 1000000}, {-1000000, 2}};
  ExpectNeutralAnswers(*game, queries, offTheMap);
}

TEST_F(ForcesQueriesTest, MarksSetOffTheMapChangeNothing) {
  constexpr int kWidth = 6;
  constexpr int kHeight = 5;
  builder.Map(kWidth, kHeight);
  Build();
  const DirectionSet up(HexDirection::Up.Value());
  // The same kinds of places as for the queries: a corner and one step past each edge.
  for (const HexCoor hex : {HexCoor(-1, -1), HexCoor(-1, 2), HexCoor(kWidth, 2), HexCoor(2, -1), HexCoor(2, kHeight)}) {
    game->MarkMeleeTarget(hex.x, hex.y);
    game->MarkStructureMeleed(hex.x, hex.y);
    game->ClearMeleeTarget(hex.x, hex.y);
    game->AddBreastworks(hex.x, hex.y, up);
    game->AddArcherStakes(hex.x, hex.y, up);
    game->RemoveStakes(hex.x, hex.y, HexDirection::Up);
    game->SetLadder(hex.x, hex.y, up);
    game->ClearLadder(hex.x, hex.y);
    game->MarkCasualties(hex.x, hex.y);
    game->AddHexLosses(5, hex.x, hex.y, 1);
  }
  // Searches the whole map, because a stray write would land in another hex: one to (2, 5) could
  // end up in (3, 0).
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      EXPECT_EQ(game->meleeMarks[x][y], 0) << x << ", " << y;
      EXPECT_TRUE(game->breastworks[x][y].IsEmpty()) << x << ", " << y;
      EXPECT_TRUE(game->archerStakes[x][y].IsEmpty()) << x << ", " << y;
      // An empty ladder entry is compared with the table's own cleared value, since that need not
      // be an empty set as it is for breastworks and stakes.
      EXPECT_EQ(game->ladders[x][y], game->ladders.ClearedValue()) << x << ", " << y;
      // Table 1 is the one checked because the losses above were added with 1 as their last
      // argument.
      EXPECT_EQ(game->lossTables[1][x][y], 0) << x << ", " << y;
    }
  }
}

}  // namespace
