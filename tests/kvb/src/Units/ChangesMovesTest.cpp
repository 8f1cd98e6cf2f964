/*
 * Checks what happens to units as they move between hexes, leave the map or arrive on it: their
 * order in the stack, facing, disorder and march halves, and the objectives and melee-mark words
 * they change. Each table row builds its own game, sets the marks and objectives that belong to
 * the finished game, makes one call and reads the stacks back. March limits go through the builder
 * and so come before the build, while arriving units are made from the built game and so come
 * after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "tests/kvb/src/Units/ChangesFixture.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using ChangesMovesTest = ChangesFixture;


// Records the hexes the game object asks the interface to redraw.
class RecordingRedraw : public Callbackk1<HexCoor> {
public:
  // Keeps a reference and not a copy, so the test can read the list directly; the vector has to
  // outlive every call made through the object.
  explicit RecordingRedraw(std::vector<HexCoor>& hexes) : hexes_(hexes) {}
  void Call(HexCoor hex) override { hexes_.push_back(hex); }

private:
  std::vector<HexCoor>& hexes_;
};

// The leader on top stays behind, so each row also shows that only the selected position moves.
// The mover goes below the units already there, and when formations mix, the disorder falls on
// those units as well as on the mover.
TEST_F(ChangesMovesTest, MovedUnitsTakeTheLineFacingAndMixedFormationsFallIntoDisorder) {
  struct Case {
    const char* name;
    Placed moving;
    std::vector<Placed> waiting;  // already in the destination
    HexDirection facing;          // of the moved unit afterwards
    bool disordered;              // the whole destination
  };
  const UnitSetup lineFacingDownRight{.facing = HexDirection::DownRight};
  const std::vector<Case> cases = {
      {"into an empty hex", {oob::kSpearmen}, {}, HexDirection::Up, false},
      {"a line joins a line", {oob::kSpearmen}, {{oob::kArchers, lineFacingDownRight}}, HexDirection::DownRight, false},
      // A column turns toward its move and keeps that facing; line and column mix.
      {"a column joins a line", {oob::kSpearmen, {.state = kTravel}}, {{oob::kArchers, lineFacingDownRight}},
       HexDirection::Down, true},
      {"formed foot joins mounted horse", {oob::kSpearmen}, {{oob::kBorderHorse}}, HexDirection::Up, true},
  };
  for (const Case& c : cases) {
    Fresh();
    Place({{oob::kVane}, c.moving});
    Place(c.waiting, kBelow);
    Build();
    std::vector<int> positions{2};
    game->MoveUnits(kHex.x, kHex.y, kBelow.x, kBelow.y, positions.data(), 1);
    // Both the number of units now in the destination and the mover's position there, which the
    // call writes back into the array.
    const int moved = static_cast<int>(c.waiting.size()) + 1;
    EXPECT_THAT(positions, ElementsAre(moved)) << c.name;
    EXPECT_THAT(StackPaths(*game, kHex), ElementsAre(oob::kVane)) << c.name;
    EXPECT_EQ(UnitAt(moved, kBelow).FacingDirection(), c.facing) << c.name;
    for (int position = 1; position <= moved; ++position) {
      EXPECT_EQ(UnitAt(position, kBelow).Has(kDisordered), c.disordered) << c.name << ' ' << position;
    }
  }
  // Uses the game of the last row, where the leader is alone in the hex. A destination of -1, -1
  // leaves it in place and turns its position into 0.
  std::vector<int> positions{1};
  game->MoveUnits(kHex.x, kHex.y, -1, -1, positions.data(), 1);
  EXPECT_THAT(positions, ElementsAre(0)) << "nothing moves off the map";
  EXPECT_THAT(StackPaths(*game, kHex), ElementsAre(oob::kVane));
}

// The rows with halves also show that the points are counted after joining. One unit of 540 gives
// 1080 / 25 = 43, while two halves of 270 would give 21 each, 42 in all.
TEST_F(ChangesMovesTest, UnitsLeavingTheMapCloseUpTheirColumnsAndCountForTheirExitObjective) {
  const UnitSetup head{.strength = 270, .state2 = kColumnOfMarch | kMarchLeader};
  const UnitSetup rear{.strength = 270, .state2 = kColumnOfMarch | kMarchChild};
  struct Case {
    const char* name;
    std::vector<Placed> units;   // in kHex
    std::vector<Placed> behind;  // in kBelow
    // Decides who holds the exit: the nation of the departing spearmen, whose points then count,
    // or that of the militia, where the value stays at 3.
    bool ownExit;                // the exit objective is Ferrowen's, else the League's
    std::vector<int> positions;
    std::vector<std::string> left;
    std::vector<int> exited;  // strengths
    int exitValue;            // the objective's value afterwards, from 3
    std::vector<HexCoor> redrawn;
  };
  // Spearmen: 540 men x 2 points / 25 = 43.
  const std::vector<Case> cases = {
      {"spearmen leave by their own exit", {{oob::kSpearmen}, {oob::kArchers}}, {}, true, {1}, {oob::kArchers}, {540},
       3 + 43, {}},
      {"the other side's exit gains nothing", {{oob::kSpearmen}}, {}, false, {1}, {}, {540}, 3, {}},
      {"both halves of a column leave as one unit", {{oob::kSpearmen, rear}, {oob::kSpearmen, head}}, {}, true,
       {1, 2}, {}, {540}, 3 + 43, {}},
      {"a half left in the next hex is called in", {{oob::kArchers}, {oob::kSpearmen, head}}, {{oob::kSpearmen, rear}},
       true, {2}, {oob::kArchers}, {540}, 3 + 43, {kBelow}},
  };
  for (const Case& c : cases) {
    Fresh();
    MarchLimits(300, 300);
    Place(c.units);
    Place(c.behind, kBelow);
    Build();
    std::vector<HexCoor> redrawn;
    // Attached after the build, because the callback belongs to the game. Only the hex from which
    // a half is called in is expected here; the hex the units leave is not reported.
    game->hexRedrawCallback = std::make_unique<RecordingRedraw>(redrawn);
    Objective& exit = game->objectives[kHex.x][kHex.y];
    exit.holder = NationOf(c.ownExit ? oob::kSpearmen : oob::kMilitia);
    exit.kind = kExitObjective;
    exit.value = {3, 3};

    game->RemoveUnits(kHex.x, kHex.y, c.positions);
    EXPECT_THAT(StackPaths(*game, kHex), ElementsAreArray(c.left)) << c.name;
    // Holds for every row: either nothing was placed there, or the rear half was called in and
    // left with its head.
    EXPECT_TRUE(Stack(kBelow).IsEmpty()) << c.name;
    std::vector<int> exited;
    for (const MapUnit& stacked : game->exitedUnits) {
      exited.push_back(stacked.strength);
    }
    EXPECT_THAT(exited, ElementsAreArray(c.exited)) << c.name;
    // Both entries start at 3 and must rise together, to 46 when the spearmen leave by their own
    // exit.
    EXPECT_THAT(exit.value, ElementsAre(c.exitValue, c.exitValue)) << c.name;
    EXPECT_THAT(redrawn, ElementsAreArray(c.redrawn)) << c.name;
  }
}

// The cost is added once for the whole group, not for each unit: three arrivals at cost 4 add 4. A
// leader alone adds no cost and leaves the objective with its holder.
TEST_F(ChangesMovesTest, ArrivalsArePlacedWithTheirCostsKeptBelowTheMeleeMarks) {
  struct Arrival {
    const char* path;
    std::uint32_t state = 0;
    std::uint32_t state2 = 0;
    // With -1 the unit has the item's own strength, as the 540 expected for the spearmen shows.
    int strength = -1;
  };
  struct Case {
    const char* name;
    std::vector<Arrival> group;
    int cost;
    // The marks share this word with the summed costs. In the row that starts from 0xF0, 240 + 20
    // = 260, so the sum has to stop at kArrivalCostMask and leave the bridge mark as it was.
    int word;  // the hex's melee-mark word before
    // A column splits only above the limit of 300: 541 men become 271 and 270, exactly 300 stay
    // together, and a disordered column of 540 is not split at all.
    std::vector<int> strengths;
    int wordAfter;
    bool takesObjective;
  };
  const std::vector<Case> cases = {
      {"a leader, infantry and wagons", {{oob::kVane}, {oob::kSpearmen}, {oob::kWagons}}, 4, kMeleeTargetMark,
       {20, 540, 30}, kMeleeTargetMark | 4, true},
      {"a column over its limit arrives in two halves", {{oob::kSpearmen, 0, kColumnOfMarch, 541}}, 4, 0,
       {271, 270}, 4, true},
      {"a column within its limit arrives whole", {{oob::kSpearmen, 0, kColumnOfMarch, 300}}, 4, 0, {300}, 4, true},
      {"a disordered column arrives whole", {{oob::kSpearmen, kDisordered, kColumnOfMarch}}, 4, 0, {540}, 4, true},
      {"costs stop below the marks", {{oob::kSpearmen}, {oob::kBorderHorse}}, 20, kBridgeMeleedMark | 0xF0,
       {540, 300}, kBridgeMeleedMark | kArrivalCostMask, true},
      {"a leader alone takes nothing", {{oob::kVane}}, 4, 0, {20}, 0, false},
  };
  for (const Case& c : cases) {
    Fresh();
    MarchLimits(300, 300);
    Build();
    UnitGroup group;
    group.hex = kHex;
    // The units are handed over in a group instead of being placed by the builder, so that
    // PlaceArrivals itself puts them into the hex. Making them needs the built game.
    for (const Arrival& a : c.group) group.units.Append(SampleUnit(*game, a.path, a.state, a.state2, a.strength));
    game->meleeMarks[kHex.x][kHex.y] = c.word;
    Objective& objective = game->objectives[kHex.x][kHex.y];
    // The objective starts with the militia's nation, so a change of holder can come only from the
    // arrivals.
    objective.holder = NationOf(oob::kMilitia);
    objective.kind = kPointObjective;
    objective.value = {5, 5};

    game->PlaceArrivals(group, c.cost);
    EXPECT_EQ(Strengths(), c.strengths) << c.name;
    EXPECT_EQ(game->meleeMarks[kHex.x][kHex.y], c.wordAfter) << c.name;
    EXPECT_EQ(objective.holder, NationOf(c.takesObjective ? oob::kSpearmen : oob::kMilitia)) << c.name;
    for (const MapUnit& unit : Stack()) {
      EXPECT_EQ(unit.Has(kAiMark), unit.IsLeader()) << c.name;
      EXPECT_NE(unit.place.Bits(), HexDirection::None.Value()) << c.name << " every arrival has a place";
    }
  }
}

// The 540 spearmen exceed the limit of 300 and split below the leader. The head comes first, each
// half has only its own march mark, and the two get different places in the hex.
TEST_F(ChangesMovesTest, AColumnArrivesHeadFirst) {
  MarchLimits(300, 300);
  Build();
  UnitGroup group;
  group.hex = kHex;
  group.units.Append(SampleUnit(*game, oob::kVane));
  group.units.Append(SampleUnit(*game, oob::kSpearmen, 0, kColumnOfMarch));
  game->PlaceArrivals(group, 0);
  // Stops the test if the column did not split, because position 3, read below, would then not
  // exist.
  ASSERT_EQ(Stack().Count(), 3);
  EXPECT_TRUE(UnitAt(1).Has(kTravel)) << "a leader arrives mounted";
  EXPECT_TRUE(UnitAt(2).Has(kMarchLeader));
  EXPECT_FALSE(UnitAt(2).Has(kMarchChild));
  EXPECT_TRUE(UnitAt(3).Has(kMarchChild));
  EXPECT_FALSE(UnitAt(3).Has(kMarchLeader));
  EXPECT_NE(UnitAt(2).place, UnitAt(3).place);
}

}  // namespace
