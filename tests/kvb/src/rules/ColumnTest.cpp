#include "kvb/src/rules/Column.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/PhaseStepFixture.h"

namespace {

using namespace corps;

constexpr const char* kFirst = kSpearmen;
constexpr const char* kSecond = kVaneFoot;
constexpr const char* kThird = kHoltFoot;
constexpr const char* kOtherBrigade = kJavelins;

// Every mover pays 2 a hex of open ground and 1 along a road; Blocked and Water hexes
// cannot be entered. Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building,
// Chateau, Village, Rough, Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream,
// Creek, Hedge, Wall, Embank, High, Gate, Fort, Rail.
const TerrainValues kCosts{{0, 2, 0, 3, 3, 4, 3, 3, 3, 3, 2, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};

constexpr HexCoor kTarget{4, 2};
constexpr HexCoor kHead{4, 3};

UnitSetup InColumn() { return UnitSetup{HexDirection::Up, 0, kTravel}; }
UnitSetup InLine() { return UnitSetup{}; }

// What a step did, as a test compares it.
struct StepSeen {
  HexCoor from;
  HexCoor to;
  bool moved;
  bool stop;
  std::string text;
  bool operator==(const StepSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StepSeen& step) {
  return out << "(" << step.from.x << ", " << step.from.y << ") -> (" << step.to.x << ", " << step.to.y
             << ") moved " << step.moved << " stop " << step.stop << " \"" << step.text << "\"";
}

// Column moves on the corps's game, every mover paying the costs above.
class ColumnTest : public PhaseStepTest {
protected:
  ColumnTest() {
    builder.Parameters([](PdtTable& table) { table.movementCosts.fill(kCosts); });
  }

  CharString Start(HexCoor from, HexCoor to, std::vector<int> positions, bool march = false, bool leaders = false) {
    return game->TryMoveColumn(from.x, from.y, to.x, to.y, positions, march, leaders, report, ladderReport);
  }
  StepSeen Next() {
    const Column::ColumnStep step = game->TryNextColumnStep(movedFromTarget, report, ladderReport);
    return StepSeen{step.from, step.to, step.moved, step.stop, step.text.str()};
  }
  // Steps until told to stop, at most a bound so that a fault cannot loop for ever.
  std::vector<StepSeen> RunToStop() {
    std::vector<StepSeen> steps;
    for (int i = 0; i < 50; ++i) {
      steps.push_back(Next());
      if (steps.back().stop) break;
    }
    return steps;
  }
  std::vector<std::string> Paths(HexCoor hex) const { return StackPaths(*game, hex); }
  void SetRoad(HexCoor hex, HexCoor neighbor) {
    const HexDirection direction(hex.x, hex.y, neighbor.x, neighbor.y);
    game->grid.Cell(hex.x, hex.y).SetFeature(direction, HexsideFeature::Road);
    game->grid.MirrorHexside(hex.x, hex.y, direction);
  }

  CharString report;
  CharString ladderReport;
  int movedFromTarget = 0;
};

using PathList = std::vector<std::string>;

TEST_F(ColumnTest, AColumnFollowsItsLeadingUnitStepByStep) {
  builder.Unit(kFirst, kHead, InColumn()).Unit(kSecond, {4, 4}, InColumn()).Unit(kThird, {4, 5}, InColumn());
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  EXPECT_EQ(Paths(kTarget), PathList{kFirst});

  EXPECT_EQ(RunToStop(), (std::vector<StepSeen>{
                             {{4, 4}, {4, 3}, true, false, ""},
                             {{4, 5}, {4, 4}, true, false, ""},
                             // The head hex's unit has moved in during the order: it stays.
                             {{4, 3}, {4, 2}, false, false, ""},
                             {{-1, -1}, {-1, -1}, false, true, ""},
                         }));
  EXPECT_EQ(Paths(kHead), PathList{kSecond});
  EXPECT_EQ(Paths({4, 4}), PathList{kThird});
  EXPECT_TRUE(game->unitStacks[4][5].IsEmpty());
  EXPECT_EQ(movedFromTarget, 0);
}

TEST_F(ColumnTest, OnlyTheColumnsOrganisationAndFormationFollow) {
  builder.Unit(kFirst, kHead, InColumn())
      .Unit(kSecond, {4, 4}, InLine())
      .Unit(kOtherBrigade, {5, 4}, InColumn())
      .Unit(kThird, {3, 4}, InColumn());
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  const std::vector<StepSeen> steps = RunToStop();
  EXPECT_EQ(steps.front(), (StepSeen{{3, 4}, {3, 3}, true, false, ""}));
  EXPECT_EQ(Paths({4, 4}), PathList{kSecond});
  EXPECT_EQ(Paths({5, 4}), PathList{kOtherBrigade});
}

TEST_F(ColumnTest, ARefusedFollowerIsTriedOnceMoreThenDropped) {
  builder.Unit(kFirst, kHead, InColumn())
      .Unit(kSecond, {5, 4}, InColumn())
      .Unit(kThird, {4, 4}, InColumn())
      .Unit(kMilitia, {5, 3}, InLine());
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  // The refusals leave no text, which would end the caller's loop before the second try.
  EXPECT_EQ(RunToStop(), (std::vector<StepSeen>{
                             {{5, 4}, {5, 3}, false, false, ""},
                             {{4, 4}, {4, 3}, true, false, ""},
                             {{4, 3}, {4, 2}, false, false, ""},
                             {{5, 4}, {5, 3}, false, false, ""},
                             {{-1, -1}, {-1, -1}, false, true, ""},
                         }));
  EXPECT_EQ(Paths({5, 4}), PathList{kSecond});
}

TEST_F(ColumnTest, AFollowerThatCannotTakeItsStepIsDroppedAtOnce) {
  builder.Unit(kFirst, kHead, InColumn()).Unit(kSecond, {5, 4}, InColumn()).Terrain({5, 3}, TerrainType::Blocked);
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  EXPECT_EQ(RunToStop(), (std::vector<StepSeen>{
                             {{5, 4}, {5, 3}, false, false, ""},
                             {{4, 3}, {4, 2}, false, false, ""},
                             {{-1, -1}, {-1, -1}, false, true, ""},
                         }));
}

TEST_F(ColumnTest, ALoneLeaderTakesTheFormationOfHisUnitsAround) {
  builder.Unit(kVane, kHead).Unit(kFirst, {4, 4}, InColumn());
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  EXPECT_EQ(Next(), (StepSeen{{4, 4}, {4, 3}, true, false, ""}));
  EXPECT_EQ(Paths(kHead), PathList{kFirst});
}

TEST_F(ColumnTest, OrdersThatCannotTellTheColumnAreRefused) {
  builder.Unit(kVane, kHead).Unit(kFirst, kHead, InLine()).Unit(kSecond, kHead, InColumn());
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {}), CharString("No leading unit selected"));
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString("Ambiguous next unit to move by column"));
  // A unit whose formation contradicts the one before it.
  EXPECT_EQ(Start(kHead, kTarget, {2, 3}), CharString("Ambiguous next unit to move by column"));
  EXPECT_EQ(Paths(kHead), (PathList{kVane, kFirst, kSecond}));
}

TEST_F(ColumnTest, ALineColumnMovesOutOfTheFirstDestination) {
  builder.Unit(kFirst, kHead, InLine()).Unit(kSecond, kTarget, InLine());
  Build();
  EXPECT_EQ(Start(kHead, {4, 4}, {1}), CharString());
  EXPECT_EQ(Next(), (StepSeen{{4, 2}, {4, 3}, true, false, ""}));
  EXPECT_EQ(movedFromTarget, 0) << "the hex left is the head, not the first destination";
}

TEST_F(ColumnTest, TheLeadersOfTheColumnJoinTheFirstMoveWhenAsked) {
  builder.Unit(kFirst, kHead, InColumn()).Unit(kVane, kHead).Unit(kAshe, kHead);
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}, false, true), CharString());
  // The other brigade's leader stays: his organisation lies outside the column's.
  EXPECT_EQ(Paths(kTarget), (PathList{kFirst, kVane}));
  EXPECT_EQ(Paths(kHead), PathList{kAshe});
}

TEST_F(ColumnTest, AMarchWithoutUnitsGivenMovesTheLeadersOnTopAndTheFirstUnit) {
  builder.Unit(kVane, kHead).Unit(kFirst, kHead, InColumn()).Unit(kSecond, kHead, InColumn());
  Build();
  SetRoad(kTarget, kHead);
  EXPECT_EQ(Start(kHead, kTarget, {}, true), CharString());
  EXPECT_EQ(Paths(kTarget), (PathList{kVane, kFirst}));
  EXPECT_EQ(Paths(kHead), PathList{kSecond});
  // The head still holds a marching unit on the road: the caller is told to stop.
  EXPECT_EQ(Next(), (StepSeen{kHead, {-1, -1}, false, true, ""}));
}

// Leaders ride in travel formation: one left in the head hex still has to march.
TEST_F(ColumnTest, AMarchStopsWhileALeaderOfTheColumnStaysInTheHeadHex) {
  builder.Unit(kFirst, kHead, InColumn()).Unit(kVane, kHead).Unit(kSecond, {4, 4}, InColumn());
  Build();
  SetRoad(kTarget, kHead);
  SetRoad(kHead, {4, 4});
  EXPECT_EQ(Start(kHead, kTarget, {1}, true), CharString());
  EXPECT_EQ(Next(), (StepSeen{kHead, {-1, -1}, false, true, ""}));
  EXPECT_EQ(Paths({4, 4}), PathList{kSecond});
}

// The records hold 128 moves: a column longer than that ends its order, never writing past them.
TEST_F(ColumnTest, AColumnLongerThanTheMovedRecordsEndsItsOrder) {
  builder.Parameters([](PdtTable& table) {
    table.stacking.maxCounters = 1000;
    table.stacking.maxStacking = 1000000;
  });
  builder.Unit(kFirst, kHead, InColumn());
  for (const HexCoor hex : {HexCoor(4, 4), HexCoor(4, 5), HexCoor(4, 6)}) {
    for (int i = 0; i < 60; ++i) builder.Unit(kSecond, hex, UnitSetup{HexDirection::Up, 10, kTravel});
  }
  Build();
  EXPECT_EQ(Start(kHead, kTarget, {1}), CharString());
  EXPECT_TRUE(Next().moved);
  EXPECT_TRUE(Next().moved);
  EXPECT_EQ(Next(), (StepSeen{{4, 6}, {4, 5}, false, true, ""}));
  EXPECT_EQ(game->unitStacks[4][6].Count(), 60);
}

TEST_F(ColumnTest, AMarchPullsEachElementIntoTheHexItsPredecessorLeft) {
  builder.Unit(kFirst, kHead, InColumn()).Unit(kSecond, {4, 4}, InColumn()).Unit(kThird, {4, 5}, InColumn());
  Build();
  SetRoad(kTarget, kHead);
  SetRoad(kHead, {4, 4});
  SetRoad({4, 4}, {4, 5});
  EXPECT_EQ(Start(kHead, kTarget, {1}, true), CharString());
  EXPECT_EQ(RunToStop(), (std::vector<StepSeen>{
                             {{4, 4}, {4, 3}, true, false, ""},
                             {{4, 5}, {4, 4}, true, false, ""},
                             {{-1, -1}, {-1, -1}, false, true, ""},
                         }));
  EXPECT_EQ(Paths(kTarget), PathList{kFirst});
  EXPECT_EQ(Paths(kHead), PathList{kSecond});
  EXPECT_EQ(Paths({4, 4}), PathList{kThird});
}

TEST_F(ColumnTest, AMarchPrefersTheRoadAndNeverAStepThatCannotBeTaken) {
  // Down of the head, on the road, and Up-Right of it, off the road.
  builder.Unit(kFirst, kHead, InColumn()).Unit(kSecond, {5, 3}, InColumn()).Unit(kThird, {4, 4}, InColumn());
  Build();
  SetRoad(kTarget, kHead);
  SetRoad(kHead, {4, 4});
  EXPECT_EQ(Start(kHead, kTarget, {1}, true), CharString());
  EXPECT_EQ(Next(), (StepSeen{{4, 4}, {4, 3}, true, false, ""}));
  EXPECT_EQ(Paths({5, 3}), PathList{kSecond});
}

TEST_F(ColumnTest, AMarchNeverPullsAnElementWhoseStepCannotBeTaken) {
  builder.Unit(kFirst, kHead, InColumn())
      .Unit(kSecond, {5, 3}, InColumn())
      .Unit(kThird, {4, 4}, InColumn())
      .Terrain({4, 4}, TerrainType::Water);
  Build();
  SetRoad(kTarget, kHead);
  SetRoad(kHead, {4, 4});
  EXPECT_EQ(Start(kHead, kTarget, {1}, true), CharString());
  EXPECT_EQ(Next(), (StepSeen{{5, 3}, {4, 3}, true, false, ""}));
  EXPECT_EQ(Paths({4, 4}), PathList{kThird});
}

// The unit marched first is split in two halves; the column's moves leave its half that
// splits off behind, and the march pulls it before a road-linked element found earlier in
// direction order.
TEST_F(ColumnTest, AMarchPullsTheOtherHalfOfTheUnitMarchedFirst) {
  const UnitSetup staysInPlace{HexDirection::Up, 150, 0, kColumnOfMarch | kMarchLeader};
  const UnitSetup splitsOff{HexDirection::Up, 150, 0, kColumnOfMarch | kMarchChild};
  builder.Unit(kSecond, kHead, staysInPlace)
      .Unit(kThird, {5, 3}, UnitSetup{HexDirection::Up, 0, 0, kColumnOfMarch})
      .Unit(kSecond, {4, 4}, splitsOff)
      .Terrain({4, 4}, TerrainType::Forest);
  Build();
  SetRoad(kHead, {5, 3});
  EXPECT_EQ(Start(kHead, kTarget, {1}, true), CharString());
  ASSERT_EQ(Paths({4, 4}), PathList{kSecond});
  EXPECT_FALSE(game->columnMoveFlag);
  EXPECT_EQ(Next(), (StepSeen{{4, 4}, {4, 3}, true, false, ""}));
  EXPECT_EQ(Paths({5, 3}), PathList{kThird});
}

}  // namespace
