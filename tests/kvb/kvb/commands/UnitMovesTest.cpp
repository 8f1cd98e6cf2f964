/*
 * Follows selected units as they move by a direct order, a neighbour click, a dragged path, a
 * searched path or as a column, and checks the text shown for captures. Longer moves are walked as
 * single steps, each posted to the other computer, so the posted moves in the frame's log show the
 * route taken. A test adds units and terrain, builds, sets the target and any dragged path or key,
 * then moves. Outcomes are read from that log, the frame's current hex and the stacks in the game.
 */
#include "kvb/kvb/commands/UnitMoves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/commands/CommandTestGame.h"
#include "tests/kvb/kvb/commands/FakeCommandFrame.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr HexCoor kStart{3, 6};

// Moves of the spearmen from (3, 6) on a small map, through a recording frame; the path
// searches have no time limit.
class UnitMovesTest : public ::testing::Test {
protected:
  // Ground costs go into the builder before any test adds its units, so the built game has them.
  UnitMovesTest() { OpenGroundCosts(builder); }
  // Makes the game from what the builder holds, so units and terrain must be added first. The
  // current hex and row 0 are set last, and a test that wants no selection clears the rows
  // afterwards.
  void Build() {
    game = builder.Build();
    MovementAtNoon(*game);
    // Without a time limit the search result does not depend on the speed of the machine.
    moves = std::make_unique<UnitMoves>(*game, frame, 0);
    frame.current = kStart;
    frame.rows = {0};
  }
  // The moves sent to the other computer, in order.
  std::vector<std::string> PostedMoves() const {
    // Picks the PostMove entries out of the frame's log; each reads from;to, such as 3,6;3,5 for
    // one step up.
    std::vector<std::string> posted;
    for (const auto& call : frame.calls) {
      if (call.name == "PostMove") posted.push_back(call.args);
    }
    return posted;
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  FakeCommandFrame frame;
  std::unique_ptr<UnitMoves> moves;
};

// The new hex is made current before the fog is redrawn around the old hex and then the new one.
// The move is posted before F, so the other computer knows of the step before any fire it draws.
TEST_F(UnitMovesTest, AOneHexMoveTakesItsStepsInOrder) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  ASSERT_TRUE(moves->MoveToHex(3, 5)) << frame.Calls();
  EXPECT_EQ(frame.Calls(),
            "M PlaySelectionMoveSound(3,5:1) SetCurrentHexSelect(3,5:0) RedrawFogAround(3,6;narrow) "
            "RedrawFogAround(3,5;wide) PostMove(3,6;3,5) F(-1,-1;3,5;reselect)");
  EXPECT_EQ(StackPaths(*game, {3, 5}), std::vector<std::string>{oob::kSpearmen});
}

// Row 0 is the leader, who leaves the spearmen behind. Their presence in the starting hex must not
// bring on F.
TEST_F(UnitMovesTest, ALeaderMovingAloneDrawsNoOpportunityFire) {
  builder.Unit(oob::kVane, kStart).Unit(oob::kSpearmen, kStart);
  Build();
  ASSERT_TRUE(moves->MoveToHex(3, 5)) << frame.Calls();
  EXPECT_FALSE(frame.Called("F")) << frame.Calls();
}

// An empty selection makes the rules refuse. Nothing has left the hex, so the fog is redrawn once
// instead of twice and no move is posted.
TEST_F(UnitMovesTest, ARefusedMoveStillMarksTheBattleAndReselectsTheUnits) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  frame.rows = {};
  EXPECT_FALSE(moves->MoveToHex(3, 5));
  EXPECT_EQ(frame.Steps(), "M SetCurrentHexSelect RedrawFogAround StatusError") << frame.Calls();
  EXPECT_EQ(frame.current, kStart);
}

TEST_F(UnitMovesTest, WithoutLocalControlNothingMoves) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  frame.localControl = false;
  moves->MoveByClick();
  EXPECT_FALSE(moves->MoveToHex(3, 5));
  // Both entry points give the same text, one error each; the parentheses make a vector of two
  // equal strings.
  EXPECT_EQ(frame.Errors(), std::vector<std::string>(2, "Cannot move units while under Remote Control"));
}

TEST_F(UnitMovesTest, ANeighbourClickMovesAtOnceWithoutAPath) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  frame.target = HexCoor(3, 5);
  moves->MoveByClick();
  EXPECT_EQ(PostedMoves(), std::vector<std::string>{"3,6;3,5"});
}

// The target is two hexes away, but the drag goes round by (4,5) and (4,4). Four hexes starting
// with the unit's own make three steps, and a search for a shorter way would give two.
TEST_F(UnitMovesTest, ADraggedPathIsFollowedExactly) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  frame.target = HexCoor(3, 4);
  for (const HexCoor hex : {HexCoor(3, 6), HexCoor(4, 5), HexCoor(4, 4), HexCoor(3, 4)}) frame.dragPath.Append(hex);
  moves->MoveByClick();
  EXPECT_EQ(PostedMoves(), (std::vector<std::string>{"3,6;4,5", "4,5;4,4", "4,4;3,4"})) << frame.Calls();
  EXPECT_EQ(frame.current, HexCoor(3, 4));
}

// The walk ends at the first refused step; the steps before it stay made.
TEST_F(UnitMovesTest, APathWalkStopsAtTheFirstRefusedStep) {
  builder.Unit(oob::kSpearmen, kStart).Unit(oob::kMilitia, {3, 4});
  Build();
  frame.target = HexCoor(3, 3);
  for (const HexCoor hex : {HexCoor(3, 6), HexCoor(3, 5), HexCoor(3, 4), HexCoor(3, 3)}) frame.dragPath.Append(hex);
  moves->MoveByClick();
  EXPECT_EQ(PostedMoves(), std::vector<std::string>{"3,6;3,5"}) << frame.Calls();
  EXPECT_EQ(frame.Errors().size(), 1u) << frame.Calls();
  EXPECT_EQ(frame.current, HexCoor(3, 5));
  EXPECT_EQ(StackPaths(*game, {3, 5}), std::vector<std::string>{oob::kSpearmen});
}

// With no dragged path the way comes from the search: two posted moves for a target two hexes off.
TEST_F(UnitMovesTest, ASearchedPathWalksToTheTarget) {
  builder.Unit(oob::kSpearmen, kStart);
  Build();
  frame.target = HexCoor(3, 4);
  moves->MoveByClick();
  EXPECT_EQ(PostedMoves().size(), 2u) << frame.Calls();
  EXPECT_EQ(frame.current, HexCoor(3, 4));
}

TEST_F(UnitMovesTest, NoSelectionAndNoPathAreRefused) {
  builder.Unit(oob::kSpearmen, kStart).Terrain({3, 0}, TerrainType::Water);
  // Encloses the target (3,0) in water, so that no way leads to it from the spearmen's side.
  for (const HexCoor hex : {HexCoor(2, 0), HexCoor(4, 0), HexCoor(2, 1), HexCoor(3, 1), HexCoor(4, 1)}) {
    builder.Terrain(hex, TerrainType::Water);
  }
  Build();
  frame.target = HexCoor(3, 0);
  // The same unreachable target is used for both clicks, so the first message also shows that the
  // selection is tested before a path is looked for.
  frame.rows = {};
  moves->MoveByClick();
  EXPECT_EQ(frame.LastError(), "No units have been selected to move");
  frame.rows = {0};
  moves->MoveByClick();
  EXPECT_EQ(frame.LastError(), "There is no direct path to specified hex");
  EXPECT_FALSE(frame.Called("PostMove"));
}

TEST_F(UnitMovesTest, AnEmptyHexHasNoColumnToMove) {
  Build();
  // Alt makes the click a column move, which looks at the units in the current hex. No unit was
  // added, so row 0 from Build() selects nothing real.
  frame.alt = true;
  frame.target = HexCoor(3, 4);
  moves->MoveByClick();
  EXPECT_EQ(frame.LastError(), "Hex is empty or contains unknown units");
}

// Only the units that follow the head of a column into an open gate leave one of them
// selected; the leading step keeps the player's selection.
TEST_F(UnitMovesTest, TheLeadingStepIntoAnOpenGateKeepsTheSelection) {
  builder.Unit(oob::kSpearmen, kStart, UnitSetup{HexDirection::Up, 0, kTravel});
  Build();
  const HexCoor gate(3, 5);
  // A destroyed gate, entered through the side the column comes from.
  const HexDirection fromStart(gate.x, gate.y, kStart.x, kStart.y);
  // The gate is written into the built game by hand; the entry side is the direction from the gate
  // back to the starting hex.
  game->gates[gate.x][gate.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(fromStart.Value()), 0};
  // Confirms that the structure counts as a destroyed gate; otherwise the missing DeselectAll
  // below would prove nothing.
  ASSERT_TRUE(game->IsFortGate(gate.x, gate.y) && game->IsGateDestroyed(gate.x, gate.y));
  frame.shift = true;
  frame.target = gate;
  moves->MoveByClick();
  // The unit must have got into the gate before its kept selection means anything.
  ASSERT_EQ(StackPaths(*game, gate), std::vector<std::string>{oob::kSpearmen}) << frame.Calls();
  EXPECT_FALSE(frame.Called("DeselectAll")) << frame.Calls();
}

// A unit that follows the head of a column into an open gate leaves only the first unit of
// that hex selected, once its move is posted; the men it brought into the hex then draw trip
// fire there.
TEST_F(UnitMovesTest, AFollowerEnteringAnOpenGateLeavesTheFirstUnitSelected) {
  // The archers here are the follower: the head goes from (3,6) to (3,5) and they take its place
  // in the gate at (3,6).
  const HexCoor behind(3, 7);
  builder.Unit(oob::kSpearmen, kStart, UnitSetup{HexDirection::Up, 0, kTravel})
      .Unit(oob::kArchers, behind, UnitSetup{HexDirection::Up, 0, kTravel});
  Build();
  // The head stands in a destroyed gate whose inside is entered from the hex behind it.
  const HexDirection fromBehind(kStart.x, kStart.y, behind.x, behind.y);
  game->gates[kStart.x][kStart.y] =
      FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(fromBehind.Value()), 0};
  ASSERT_TRUE(game->IsFortGate(kStart.x, kStart.y) && game->IsGateDestroyed(kStart.x, kStart.y));
  frame.shift = true;
  frame.target = HexCoor(3, 5);
  moves->MoveByClick();
  ASSERT_EQ(StackPaths(*game, kStart), std::vector<std::string>{oob::kArchers}) << frame.Calls();
  // The order is part of the check: the step is posted, the selection changed, then F is tested.
  // This F has no reselect argument, unlike the one in a plain one-hex move, so the new selection
  // is left standing.
  EXPECT_NE(frame.Calls().find("PostMove(3,7;3,6) DeselectAll SelectUnit(0) F(-1,-1;3,6)"), std::string::npos)
      << frame.Calls();
}

struct CaptureCase {
  const char* captures;
  const char* sideEffects;
  const char* shown;
};

// The prefix belongs to the captures, so side effects alone are shown without it, and the
// semicolon appears when there are both. CaptureText is static and needs no game.
TEST(CaptureTextTest, JoinsCapturesAndSideEffects) {
  const CaptureCase cases[] = {
      {"Vane / Wagons", "", "Captured: Vane / Wagons"},
      {"Vane", "Ladder destroyed", "Captured: Vane; Ladder destroyed"},
      {"", "Ladder destroyed", "Ladder destroyed"},
  };
  for (const CaptureCase& c : cases) {
    EXPECT_STREQ(UnitMoves::CaptureText(c.captures, c.sideEffects).c_str(), c.shown);
  }
}

TEST(CaptureTextTest, LongCaptureListsAreShownWhole) {
  std::string names;
  // Sixty names make 710 characters: ten of 11 and fifty of 12, counting the separator after each.
  for (int i = 0; i < 60; ++i) names += "Leader " + std::to_string(i) + " / ";
  const CharString text = UnitMoves::CaptureText(names.c_str(), "Ladder destroyed");
  // The 18 is the two characters of the joining semicolon and space plus the 16 of the side
  // effect. With the 10 of the prefix the whole text has 738 characters, so any cut would show.
  EXPECT_EQ(text.Length(), static_cast<int>(std::string("Captured: ").size() + names.size() + 18));
}

TEST_F(UnitMovesTest, CapturesAreShownOnTheMapAndSent) {
  Build();
  moves->ShowCaptures("", "", 2, 2);
  // With nothing captured and no side effect, neither the map nor the other computer hears of it.
  EXPECT_TRUE(frame.calls.empty());
  moves->ShowCaptures("Vane", "", 2, 2);
  // The changes are redrawn before the text is put on the hex, and the removed units and totals
  // are sent last.
  EXPECT_EQ(frame.Calls(), "RedrawChanges ShowHexText(2,2:Captured: Vane) PostRemovedUnitsAndTotals");
}

}  // namespace
