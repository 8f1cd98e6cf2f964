#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/SharedOpsGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using sharedops::kPost;

// The hex the steps in the direction lead to from the post, on the builder's 12 x 10 map.
HexCoor Toward(HexDirection direction, int steps = 1, HexCoor from = kPost) {
  HexCoor hex = from;
  for (int step = 0; step < steps; ++step) NeighborHex(direction, hex.x, hex.y, hex, 12, 10);
  return hex;
}

// The first side's units at the post; the enemy's militia where each test puts it. The
// enemy distances are measured as the computer's turn starts, and the post is the scan hex.
class FacingTest : public sharedops::SharedOpsTest {
protected:
  void Ready() { Ready(builder); }
  // The same for a game of another builder, as a table of cases builds one for each.
  void Ready(const GameBuilder& from) {
    game = from.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
    game->scanHex = kPost;
  }
  // The unit action for the unit at the position of the post.
  bool Act(int position = 1) {
    moved.Clear();
    return game->FaceEnemyAction(game->unitStacks[kPost.x][kPost.y].At(position), moved);
  }
  std::vector<HexCoor> Moved() const {
    std::vector<HexCoor> hexes;
    for (const auto* node = moved.Head(); node != nullptr; node = node->next) hexes.push_back(node->value);
    return hexes;
  }
  HexDirection FacingAt(int position) { return UnitAt(kPost, position).FacingDirection(); }
  std::string Text() const { return game->moveState.stepText.str(); }

  LinkedList<HexCoor> moved;
};

// A destroyed structure of the map: a gate that stands open, a breached wall.
FortStructure Destroyed() { return FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 0}; }

struct FacingCase {
  const char* what;
  std::uint32_t state;  // of the spearmen at the post
  std::function<void(GameBuilder&)> arrange;
  std::function<void(Control&)> prepare;
  HexDirection facing;
  bool gate;
  bool breach;
  bool good;
};

// The front is the faced hexside and the next one clockwise; an enemy nearer on a flank
// or behind than in front (and nearer than the hex itself is) makes the facing bad.
TEST_F(FacingTest, AFacingIsGoodWhenNoEnemyIsNearerOnAFlankOrBehind) {
  const HexDirection up = HexDirection::Up;
  const auto enemyAt = [](HexCoor hex) { return [hex](GameBuilder& b) { b.Unit(oob::kMilitia, hex); }; };
  const auto nothing = [](auto&) {};
  const auto enemyBehind = enemyAt(Toward(HexDirection::Down));
  const auto openGatesAhead = [](Control& g) {
    for (const HexCoor hex : {Toward(HexDirection::Up), Toward(HexDirection::UpRight)})
      g.gates[hex.x][hex.y] = Destroyed();
  };
  const auto breachesAhead = [](Control& g) {
    for (const HexCoor hex : {Toward(HexDirection::Up), Toward(HexDirection::UpRight)})
      g.wallsA[hex.x][hex.y] = Destroyed();
  };
  const auto enemiesAheadAndBehind = [](GameBuilder& b) {
    b.Unit(oob::kMilitia, Toward(HexDirection::Up)).Unit(oob::kCrossbows, Toward(HexDirection::Down));
  };
  const auto breachAtPostAndAhead = [](Control& g) {
    for (const HexCoor hex : {kPost, Toward(HexDirection::Up)}) g.wallsA[hex.x][hex.y] = Destroyed();
  };
  const auto breachAtPostAndBehind = [](Control& g) {
    for (const HexCoor hex : {kPost, Toward(HexDirection::Down)}) g.wallsA[hex.x][hex.y] = Destroyed();
  };
  const FacingCase cases[] = {
      {"no enemy near", 0, nothing, nothing, up, false, false, true},
      {"the enemy ahead", 0, enemyAt(Toward(up)), nothing, up, false, false, true},
      {"the enemy ahead and to the right", 0, enemyAt(Toward(HexDirection::UpRight)), nothing, up, false, false, true},
      {"the enemy on the right flank", 0, enemyAt(Toward(HexDirection::DownRight)), nothing, up, false, false, false},
      {"the enemy directly behind", 0, enemyBehind, nothing, up, false, false, false},
      {"the enemy two hexes behind", 0, enemyAt(Toward(HexDirection::Down, 2)), nothing, up, false, false, false},
      {"the enemy behind, facing it", 0, enemyBehind, nothing, HexDirection::Down, false, false, true},
      {"skirmishers alone, the enemy behind", kSkirmish, enemyBehind, nothing, up, false, false, true},
      {"open gates ahead, the gate flag", 0, enemyBehind, openGatesAhead, up, true, false, true},
      {"open gates ahead, the breach flag only", 0, enemyBehind, openGatesAhead, up, false, true, false},
      {"breaches ahead, the breach flag", 0, enemyBehind, breachesAhead, up, false, true, true},
      {"breaches ahead, the gate flag only", 0, enemyBehind, breachesAhead, up, true, false, false},
      {"in a breach, the enemy on the breached wall ahead and behind", 0, enemiesAheadAndBehind, breachAtPostAndAhead,
       up, false, false, true},
      {"in a breach, skirmishers, the enemy in the breach behind", kSkirmish, enemyBehind, breachAtPostAndBehind, up,
       false, false, false},
      {"no direction", 0, nothing, nothing, HexDirection::None, false, false, false},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Unit(oob::kSpearmen, kPost, {.state = c.state});
    c.arrange(each);
    Ready(each);
    c.prepare(*game);
    game->PrepareComputerTurn();
    EXPECT_EQ(game->IsFacingGood(kPost.x, kPost.y, c.facing, c.gate, c.breach), c.good);
  }
}

// A hexside that leads off the map cannot be a front, whoever is near.
TEST_F(FacingTest, AFrontOffTheMapIsAlwaysBad) {
  const HexCoor topEdge(4, 0);
  builder.Unit(oob::kSpearmen, topEdge);
  Ready();
  EXPECT_FALSE(game->IsFacingGood(topEdge.x, topEdge.y, HexDirection::Up, true, true));
  EXPECT_FALSE(game->IsFacingGood(topEdge.x, topEdge.y, HexDirection::UpLeft, false, false)) << "Up is its right";
  EXPECT_TRUE(game->IsFacingGood(topEdge.x, topEdge.y, HexDirection::Down, false, false));
}

// A unit turns to face the enemy off its front; the other units of its organisation and
// facing turn with it and stop building breastworks.
TEST_F(FacingTest, AUnitTurnsToFaceTheNearestThreat) {
  builder.Unit(oob::kSpearmen, kPost, {.state = kBreastworks})
      .Unit(oob::kArchers, kPost)
      .Unit(oob::kVane, kPost, {.facing = HexDirection::UpLeft})
      .Unit(oob::kMilitia, Toward(HexDirection::Down, 2));
  Ready();
  ASSERT_TRUE(Act());
  EXPECT_EQ(Text(), "Changing facing of units at (4, 6)\n    Tarrow Spearmen \n    Holt Archers \nto Down-Left");
  EXPECT_EQ(Moved(), std::vector<HexCoor>{kPost});
  EXPECT_EQ(FacingAt(1), HexDirection::Down);
  EXPECT_EQ(FacingAt(2), HexDirection::Down);
  EXPECT_EQ(FacingAt(3), HexDirection::UpLeft) << "only the units of the unit's facing turn";
  EXPECT_FALSE(UnitAt(kPost, 1).Has(kBreastworks));
  EXPECT_FALSE(Act()) << "now well faced";
  EXPECT_TRUE(Moved().empty());
}

// Where every facing has the enemy nearer on a flank or behind than in front, no facing
// is better: nothing turns, nothing stops building, and the action says it did nothing,
// however often it is asked.
TEST_F(FacingTest, WhereEveryFacingIsBadNothingTurnsAndNothingIsReported) {
  builder.Unit(oob::kSpearmen, kPost, {.state = kBreastworks})
      .Unit(oob::kMilitia, Toward(HexDirection::Up))
      .Unit(oob::kMilitia, Toward(HexDirection::Down));
  Ready();
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    EXPECT_FALSE(game->IsFacingGood(kPost.x, kPost.y, d, false, false)) << d.Name().str();
  }
  const std::vector<int> spearmen = {1};
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    EXPECT_FALSE(Act());
    EXPECT_FALSE(game->FaceEnemy(kPost.x, kPost.y, spearmen));
    EXPECT_FALSE(game->TurnSelection(spearmen, kPost.x, kPost.y, HexDirection::Up));
    EXPECT_FALSE(game->TurnOrganization(game->orderOfBattle->FindByPath(oob::kFirstCompany), kPost.x, kPost.y,
                                        HexDirection::Up));
    EXPECT_EQ(FacingAt(1), HexDirection::Up);
    EXPECT_TRUE(UnitAt(kPost, 1).Has(kBreastworks));
    EXPECT_EQ(UnitAt(kPost, 1).movementUsed, 0);
    EXPECT_TRUE(Moved().empty());
    EXPECT_EQ(Text(), "");
  }
}

// The action turns neither routed units, wagons nor limbered guns, and waits while the
// enemy is beyond the third distance limit (15 hexes), or beyond the area cap (10) of a
// hex the enemy has not spotted.
TEST_F(FacingTest, TheActionTurnsOnlyUnitsThatMayFaceAnEnemyNearEnough) {
  const HexCoor behind = Toward(HexDirection::Down, 2);
  const struct {
    const char* what;
    const char* path;
    UnitSetup setup;
    HexCoor enemy;
    bool spotted;
    bool acts;
  } cases[] = {
      {"routed", oob::kSpearmen, {.state = kRouted}, behind, true, false},
      {"supply wagons", oob::kWagons, {}, behind, true, false},
      {"a limbered gun", oob::kMangonel, {.state = kTravel}, behind, true, false},
      {"a deployed gun", oob::kMangonel, {}, behind, true, true},
      {"the enemy 16 hexes away", oob::kSpearmen, {}, HexCoor(20, 6), true, false},
      {"the enemy 12 hexes away, spotted", oob::kSpearmen, {}, HexCoor(16, 6), true, true},
      {"the enemy 12 hexes away, unspotted", oob::kSpearmen, {}, HexCoor(16, 6), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Map(30, 10).Unit(c.path, kPost, c.setup).Unit(oob::kMilitia, c.enemy);
    Ready(each);
    game->spotted[1][kPost.x][kPost.y] = c.spotted ? 1 : 0;
    EXPECT_EQ(Act(), c.acts);
    EXPECT_EQ(FacingAt(1) != HexDirection::Up, c.acts);
  }
}

// A turn after a move adds its lines to the move's text on a new line; under fog of war
// no unit is named, and a hex the side cannot see hides the whole.
TEST_F(FacingTest, ATurnAfterAMoveAddsToItsText) {
  builder.Unit(oob::kSpearmen, kPost)
      .Unit(oob::kArchers, kPost)
      .Unit(oob::kBorderHorse, kPost, {.facing = HexDirection::Down})
      .Unit(oob::kMilitia, Toward(HexDirection::Down, 2));
  const std::vector<int> all = {1, 2, 3};
  const std::string moveText = "Moving units at (4, 5)\n    Tarrow Spearmen,\n to hex at (4, 6) ";
  const struct {
    const char* what;
    bool fog;
    bool spotted;
    std::string text;
  } cases[] = {
      {"no fog of war", false, false,
       moveText + "\nChanging facing of units at (4, 6)\n    Tarrow Spearmen,\n    Holt Archers,\n to Down-Left"},
      {"fog of war, the hex spotted", true, true, moveText + "\nChanging facing of units at (4, 6)\n to Down-Left"},
      {"fog of war, the hex hidden", true, false, kHiddenMoveText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    game->SetAutomaticWithFow(0, c.fog);
    game->spotted[1][kPost.x][kPost.y] = c.spotted ? 1 : 0;
    game->moveState.stepText = moveText.c_str();
    EXPECT_TRUE(game->FaceEnemy(kPost.x, kPost.y, all));
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(FacingAt(1), HexDirection::Down);
    EXPECT_EQ(FacingAt(3), HexDirection::Down) << "the horse faced the enemy already";
  }
}

// The selection takes its leader's facing where that facing is good; otherwise, or
// without a leader, it faces the enemy.
TEST_F(FacingTest, TheSelectionFacesLikeItsLeaderWhereThatIsGood) {
  const HexCoor leaderHex(1, 1);
  const std::vector<int> both = {1, 2};
  const struct {
    const char* what;
    bool withLeader;
    HexCoor enemy;
    bool turns;
    HexDirection faces;
  } cases[] = {
      {"like the leader", true, HexCoor(), true, HexDirection::DownRight},
      {"no leader: toward the enemy, and no enemy is near", false, HexCoor(), false, HexDirection::Down},
      {"the leader's facing is bad: toward the enemy", true, Toward(HexDirection::Up, 2), true, HexDirection::Up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Unit(oob::kSpearmen, kPost, {.facing = HexDirection::Down})
        .Unit(oob::kArchers, kPost, {.facing = HexDirection::Down})
        .Unit(oob::kVane, leaderHex, {.facing = HexDirection::DownRight});
    if (c.enemy.IsSet()) each.Unit(oob::kMilitia, c.enemy);
    Ready(each);
    AiOrder order;
    if (c.withLeader) order.SetLeader(UnitAt(leaderHex, 1), leaderHex);
    EXPECT_EQ(game->FaceLikeLeader(kPost.x, kPost.y, both, order), c.turns);
    EXPECT_EQ(FacingAt(1), c.faces);
    EXPECT_EQ(FacingAt(2), c.faces);
  }
}

// The mean column and row, rounded down, of the hexes within the base range (5) that hold
// enemy units with a fighting strength: neither a leader alone nor a friendly hex counts.
TEST_F(FacingTest, TheEnemyCentroidIsTheMeanHexOfTheEnemyNearby) {
  builder.Unit(oob::kSpearmen, kPost);
  Ready();
  EXPECT_EQ(game->EnemyCentroid(kPost.x, kPost.y), HexCoor()) << "no enemy";
  builder.Unit(oob::kMilitia, HexCoor(4, 3)).Unit(oob::kMorrow, HexCoor(7, 5)).Unit(oob::kCrossbows, HexCoor(7, 4));
  Ready();
  ASSERT_EQ(game->AiBaseRange(), 5);
  EXPECT_EQ(game->EnemyCentroid(kPost.x, kPost.y), HexCoor(5, 3)) << "(4 + 7) / 2, (3 + 4) / 2";
  EXPECT_EQ(game->EnemyCentroid(11, 9), HexCoor()) << "beyond the range";
}

}  // namespace
