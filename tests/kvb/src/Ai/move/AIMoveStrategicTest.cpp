#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/kvb/src/Ai/move/StrategicGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace corps;
using namespace strategic;

struct StrategicChoiceCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(const Control&, AiOrder&)> change;
  const char* step;
};

// Which kind of move the order code chooses. The brigade stands at the body with its
// leader; its spearmen carry the loss mark where the row says it is engaged. No mounted
// cavalry is about, so each scan for a charge finds none and closes the charge pass.
TEST_F(StrategicTest, TheOrderChoosesItsKindOfMove) {
  const auto enemyAt = [](HexCoor hex) { return [hex](GameBuilder& b) { b.Unit(kMilitia, hex); }; };
  const auto marching = [](HexCoor hex) {
    return [hex](GameBuilder& b) { b.Parameters(StrategicMarchThresholds).Unit(kMilitia, hex); };
  };
  const auto engagedMarching = [](HexCoor hex) {
    return [hex](GameBuilder& b) {
      b.Parameters(StrategicMarchThresholds).Unit(kJavelinmen, kBody, {.state = kLossMark}).Unit(kMilitia, hex);
    };
  };
  const auto none = [](const Control&, AiOrder&) {};
  const auto noLeaderHex = [](const Control&, AiOrder& o) { o.leaderHex = kNoHex; };
  const auto crossing = [](const Control&, AiOrder& o) { o.flags |= kAiOrderCrossing; };
  const StrategicChoiceCase cases[] = {
      {"a leader ordered alone", enemyAt(kEnemyFar),
       [](const Control& g, AiOrder& o) { o.organization = g.orderOfBattle->FindByPath(kHolt); }, "MALL"},
      {"no leader hex, the enemy far", enemyAt(kEnemyFar), noLeaderHex, "MALU"},
      {"no leader hex, the enemy next door", enemyAt(kEnemyNear), noLeaderHex, "MALU"},
      {"the enemy far, columns of march", marching(kEnemyFar), none, "MCOM"},
      {"the enemy far, no columns of march", enemyAt(kEnemyFar), none, "MCOL"},
      {"the enemy beyond the second limit", enemyAt(kEnemyMid), none, "MCOL"},
      {"the enemy near", enemyAt(kEnemyNear), none, "MLNO"},
      {"the enemy near, a crossing ahead", enemyAt(kEnemyNear), crossing, "MCOL"},
      {"engaged, the enemy far, columns of march", engagedMarching(kEnemyFar), none, "MLNO"},
      {"engaged but crossing, the enemy far", engagedMarching(kEnemyFar), crossing, "MCOM"},
  };
  for (const StrategicChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t earlier = LoggedSteps().size();
    GameBuilder each;
    CorpsGame(each).Unit(kHolt, kBody).Unit(kSpearmen, kBody);
    c.arrange(each);
    std::unique_ptr<Control> g = Built(each);
    AiOrder order = BrigadeOrder(*g);
    c.change(*g, order);
    AiOrder& current = MakeCurrent(*g, order);
    LinkedList<HexCoor> moved;
    g->StrategicMove(current, moved);
    const std::vector<std::string> steps = LoggedSteps();
    EXPECT_EQ(std::vector<std::string>(steps.begin() + static_cast<std::ptrdiff_t>(earlier), steps.end()),
              std::vector<std::string>{c.step});
    EXPECT_EQ(g->moveState.chargeAllowed, std::string(c.step) == "MALL") << "the charge pass comes after MALL";
  }
}

// The line of the choice names the organisation, the effective destination and, for the
// formed moves, the scan hex and the enemy distance there.
TEST_F(StrategicTest, TheChoiceIsWrittenWithTheScanHexAndTheDanger) {
  builder.Unit(kHolt, kBody).Unit(kSpearmen, kBody).Unit(kMilitia, kEnemyNear);
  game = Built(builder);
  AiOrder& order = MakeCurrent(*game, BrigadeOrder(*game));
  LinkedList<HexCoor> moved;
  game->StrategicMove(order, moved);
  EXPECT_EQ(StrategicLines(), std::vector<std::string>{"AIMove::StrategicMove: Turn [1] Side [Crown of Ferrowen] Org [First "
                                                       "Brigade] Dest [8,1] Scan [8,6] Move Line Danger [2]"});
}

// A brigade standing in a ford must cross: its order is marked and the mark written before
// the choice, which then takes the column. On dry ground nothing is marked.
TEST_F(StrategicTest, AnOrderStandingInWaterIsMarkedToCross) {
  for (const bool ford : {true, false}) {
    SCOPED_TRACE(ford ? "in a ford" : "on dry ground");
    const std::size_t earlier = StrategicLines().size();
    GameBuilder each;
    CorpsGame(each).Unit(kHolt, kBody).Unit(kSpearmen, kBody).Unit(kMilitia, kEnemyNear);
    if (ford) each.Terrain(kBody, TerrainType::Water);
    std::unique_ptr<Control> g = Built(each);
    AiOrder& order = MakeCurrent(*g, BrigadeOrder(*g));
    LinkedList<HexCoor> moved;
    g->StrategicMove(order, moved);
    EXPECT_EQ(order.flags & kAiOrderMoveMarks, ford ? kAiOrderCrossing : 0U);
    const std::vector<std::string> lines = StrategicLines();
    const std::string head = "AIMove::StrategicMove: Turn [1] Side [Crown of Ferrowen] Org [First Brigade] Dest [8,1]";
    std::vector<std::string> expected;
    if (ford) expected.push_back(head + " Crossing Order");
    expected.push_back(head + " Scan [8,6] Move " + (ford ? "Column" : "Line") + " Danger [2]");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(earlier), lines.end()), expected);
  }
}

// Without a scan hex nothing is chosen and nothing written.
TEST_F(StrategicTest, AnOrderWhoseScanIsOverMovesNothing) {
  builder.Unit(kHolt, kBody).Unit(kSpearmen, kBody).Unit(kMilitia, kEnemyFar);
  game = Built(builder);
  AiOrder& order = MakeCurrent(*game, BrigadeOrder(*game));
  game->scanHex = kNoHex;
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->StrategicMove(order, moved));
  EXPECT_TRUE(LoggedSteps().empty());
  EXPECT_TRUE(moved.IsEmpty());
}

// A far destination comes toward the anchor a quarter of the way in each coordinate at a
// time until it lies within the limit; one within it stays. A quarter step that rounds to
// nothing ends the pull where it is.
TEST(StrategicClampTest, AFarDestinationIsPulledTowardTheAnchorInQuarterSteps) {
  GameBuilder wide;
  wide.Map(220, 12);
  std::unique_ptr<Control> g = wide.Build();
  const struct {
    const char* what;
    HexCoor anchor;
    HexCoor destination;
    int limit;
    HexCoor clamped;
  } cases[] = {
      {"200 hexes east", {0, 5}, {200, 5}, 80, {64, 5}},  // 150, 113, 85, 64
      {"west and up", {210, 2}, {5, 9}, 80, {144, 5}},  // (56,8), (94,7), (123,6), (144,5)
      {"within the limit", {0, 5}, {80, 5}, 80, {80, 5}},
      {"a step that rounds to nothing", {0, 0}, {3, 0}, 1, {3, 0}},
      {"no destination", {0, 5}, kNoHex, 80, kNoHex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HexCoor destination = c.destination;
    g->ClampDestination(c.anchor, destination, c.limit);
    EXPECT_EQ(destination, c.clamped);
  }
}

// The strategic move clamps the order's destination into its effective destination, the
// order keeping its own; in a siege the destination is never clamped.
TEST_F(StrategicTest, TheEffectiveDestinationIsClampedOutsideASiege) {
  for (const bool siege : {false, true}) {
    SCOPED_TRACE(siege ? "siege" : "field");
    GameBuilder each;
    CorpsGame(each).Map(220, 12).Unit(kHolt, {0, 5}).Unit(kSpearmen, {0, 5}).Unit(kMilitia, {100, 11});
    if (siege) each.Parameters([](PdtTable& t) { t.siege.active = 1; });
    std::unique_ptr<Control> g = Built(each);
    AiOrder order = BrigadeOrder(*g);
    order.destination = HexCoor(200, 5);
    order.area = HexArea{0, 0, 5, 5};
    order.leaderHex = HexCoor(0, 5);
    AiOrder& current = MakeCurrent(*g, order);
    LinkedList<HexCoor> moved;
    g->StrategicMove(current, moved);
    EXPECT_EQ(g->moveState.destinationHex, siege ? HexCoor(200, 5) : HexCoor(64, 5));
    EXPECT_EQ(current.destination, HexCoor(200, 5));
  }
}

struct StrategicOrderCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(Control&, AiOrder&)> change;
  bool answer;
};

// The defend order of the first brigade over columns 6 to 10 of row 6, its goal the centre.
AiOrder StrategicDefendOrder(const Control& g) {
  AiOrder order;
  order.organization = g.orderOfBattle->FindByPath(kFirstBrigade);
  order.type = kAiDefend;
  order.destination = kBody;
  order.area = HexArea{6, 10, 6, 6};
  order.leaderHex = kBody;
  return order;
}

// Each row's answer for a fresh corps game with the brigade's spearmen at the body.
void ExpectOrderAnswers(const std::vector<StrategicOrderCase>& cases, const std::function<bool(Control&, AiOrder&)>& ask) {
  for (const StrategicOrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(kSpearmen, kBody);
    c.arrange(each);
    std::unique_ptr<Control> g = Built(each);
    AiOrder order = StrategicDefendOrder(*g);
    c.change(*g, order);
    EXPECT_EQ(ask(*g, order), c.answer);
  }
}

const auto kStrategicNoChange = [](Control&, AiOrder&) {};
const auto kStrategicNoUnits = [](GameBuilder&) {};

// A defend order holds its goal while the goal lies in its area near the centre, for an
// organisation of the level asked or below, unless the goal is a marked objective of its own.
TEST(StrategicOrderTest, ADefendOrderHoldsAGoalNearTheCentreOfItsArea) {
  const std::vector<StrategicOrderCase> cases = {
      {"the goal at the centre", kStrategicNoUnits, kStrategicNoChange, true},
      {"the goal the base range off the centre", kStrategicNoUnits,
       [](Control&, AiOrder& o) { o.destination = HexCoor(10, 6); }, true},
      {"an attack", kStrategicNoUnits, [](Control&, AiOrder& o) { o.type = kAiAttack; }, false},
      {"no goal", kStrategicNoUnits, [](Control&, AiOrder& o) { o.destination = kNoHex; }, false},
      {"the goal outside the area", kStrategicNoUnits, [](Control&, AiOrder& o) { o.destination = HexCoor(8, 7); },
       false},
      {"the goal far from the centre", kStrategicNoUnits,
       [](Control&, AiOrder& o) {
         o.area = HexArea{2, 14, 6, 6};
         o.destination = HexCoor(12, 6);
       },
       false},
      {"a corps, above the level", kStrategicNoUnits,
       [](Control& g, AiOrder& o) { o.organization = g.orderOfBattle->FindByPath(kCorps); }, false},
      {"a marked objective of its side", kStrategicNoUnits,
       [](Control& g, AiOrder&) {
         g.objectives.Allocate(g.grid.Width(), g.grid.Height());
         g.objectives[kBody.x][kBody.y].holder = oob::kFerrowen;
         g.objectives[kBody.x][kBody.y].value = {-1, 5};
       },
       false},
  };
  ExpectOrderAnswers(cases, [](Control& g, AiOrder& o) { return g.OrderHoldsGoal(o, ItemKind::Level4); });
}

// An area is engaged when a hex of it holds a unit of the organisation with the loss mark
// and more than skirmishers; only for organisations of the level asked or below.
TEST(StrategicOrderTest, AnAreaIsEngagedWhenAUnitOfTheOrganisationFoughtInIt) {
  const auto unit = [](const char* path, HexCoor hex, UnitSetup setup) {
    return [=](GameBuilder& b) { b.Unit(path, hex, setup); };
  };
  const UnitSetup engaged{.state = kLossMark};
  const std::vector<StrategicOrderCase> cases = {
      {"archers that fought", unit(kArchers, {6, 6}, engaged), kStrategicNoChange, true},
      {"archers that did not", unit(kArchers, {6, 6}, {}), kStrategicNoChange, false},
      {"archers that fought, outside the area", unit(kArchers, {6, 7}, engaged), kStrategicNoChange, false},
      {"skirmishers alone that fought", unit(kArchers, {7, 6}, {.state = kSkirmish | kLossMark}), kStrategicNoChange,
       false},
      {"another brigade's unit that fought", unit(kLeySpearmen, {6, 6}, engaged), kStrategicNoChange, false},
  };
  ExpectOrderAnswers(cases, [](Control& g, AiOrder& o) { return g.OrderAreaEngaged(o, ItemKind::Level3); });
}

// An organisation may march from the body with a crossing or breach ahead, or when neither
// holding its goal nor engaged, the enemy far enough; between the base range and the second
// limit only under the line movement restriction.
TEST(StrategicOrderTest, AnOrganisationMayMarchWhenTheEnemyIsFarOrItMustCross) {
  const auto enemyAt = [](HexCoor hex) { return [hex](GameBuilder& b) { b.Unit(kMilitia, hex); }; };
  const auto attack = [](Control&, AiOrder& o) { o.type = kAiAttack; };
  const auto restricted = [](Control& g, AiOrder& o) {
    o.type = kAiAttack;
    g.ruleFlags.Set(OptionalRule::LineMovementRestriction);
  };
  const auto engaged = [](GameBuilder& b) {
    b.Unit(kArchers, kBody, {.state = kLossMark}).Unit(kMilitia, kEnemyFar);
  };
  const std::vector<StrategicOrderCase> cases = {
      {"the formed enemy beyond the second limit", enemyAt(kEnemyMid), attack, true},
      {"the enemy 4 hexes off", enemyAt({12, 6}), attack, false},
      {"the enemy 4 hexes off, restricted", enemyAt({12, 6}), restricted, true},
      {"the enemy next door, restricted", enemyAt(kEnemyNear), restricted, false},
      {"holding its goal, the enemy far", enemyAt(kEnemyFar), kStrategicNoChange, false},
      {"engaged, the enemy far", engaged, attack, false},
      {"engaged, a crossing ahead", engaged,
       [](Control&, AiOrder& o) {
         o.type = kAiAttack;
         o.flags |= kAiOrderCrossing;
       },
       true},
      {"next door, a breach ahead", enemyAt(kEnemyNear), [](Control&, AiOrder& o) { o.flags |= kAiOrderBreach; },
       true},
  };
  ExpectOrderAnswers(cases, [](Control& g, AiOrder& o) { return g.MayMarch(kBody.x, kBody.y, o); });
}

// Both tests answer only for organisations of the level asked or below: the brigade (level
// 4) is engaged and holds its goal asked from the organisation levels, not from leaders.
TEST(StrategicOrderTest, AnOrganisationAboveTheLevelAskedNeitherHoldsNorIsEngaged) {
  GameBuilder each;
  CorpsGame(each).Unit(kSpearmen, kBody, {.state = kLossMark}).Unit(kMilitia, kEnemyFar);
  std::unique_ptr<Control> g = Built(each);
  const AiOrder order = StrategicDefendOrder(*g);
  EXPECT_TRUE(g->OrderHoldsGoal(order, ItemKind::Level4));
  EXPECT_FALSE(g->OrderHoldsGoal(order, ItemKind::Leader));
  EXPECT_TRUE(g->OrderAreaEngaged(order, ItemKind::Level3));
  EXPECT_FALSE(g->OrderAreaEngaged(order, ItemKind::Leader));
}

}  // namespace
