/*
 * Checks how units split and join again in a hex: skirmishers and squadrons that leave or rejoin a
 * parent, extended lines that put half their men in the next hex, and the full-strength question
 * that counts such halves. The table tests take a new builder for each row, place the units, build
 * the game, make the call and then read the strengths and marks back from the stacks. The order
 * matters, because the builder takes units and terrain before the build, while fatigue, movement
 * and scale are set on the finished game. Stack positions start at 1, and a detachment shifts the
 * units below it, so later lookups use the new positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kvb/src/Units/ChangesFixture.h"
#include "tests/support/RecordingMessageSink.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using ChangesDetachmentsTest = ChangesFixture;

// The test hands this hex to ToggleExtendedLine as the place for the split-off half, and later
// expects it back as the place where the half stood.
constexpr HexCoor kFlank = ChangesFixture::kBelow;

// The detachment lands on top and stays selected while its parent moves down: 540 / 6 gives 90
// above 450. In the last row the archers detach 200 / 6 = 33 and keep 167, while the gun and the
// leader stay in the stack but leave the selection, so three positions shrink to one.
TEST_F(ChangesDetachmentsTest, SkirmishersAndSquadronsLeaveAndRejoinTheirParents) {
  struct Case {
    const char* name;
    std::vector<Placed> units;
    std::vector<int> positions;
    // Set to 1 only in the row for the smallest detachment. A sixth of 100 would be 16, yet 90 are
    // expected on top with 10 left below.
    int scaleSwitch;
    std::vector<int> strengths;  // of the hex afterwards, top first
    std::vector<int> selected;   // the positions afterwards
    // Checked in every row, so rows without fatigues expect 0. For the rejoining skirmishers it is
    // the average weighted by men: (7200 + 400) / 400 = 19.
    int topFatigue = 0;
    std::vector<int> fatigues = {};  // of the units before, top first
  };
  // Divisors: infantry 6, cavalry 3. Spearmen 540 men, Border Horse 300.
  const std::vector<Case> cases = {
      {"spearmen send out a sixth", {{oob::kSpearmen}}, {1}, 0, {90, 450}, {1}},
      {"horse sends out a third", {{oob::kBorderHorse}}, {1}, 0, {100, 200}, {1}},
      {"a small unit goes out whole", {{oob::kSpearmen, {.strength = 30}}}, {1}, 0, {30}, {1}},
      {"at least the smallest detachment", {{oob::kSpearmen, {.strength = 100}}}, {1}, 1, {90, 10}, {1}},
      {"skirmishers rejoin their parent",
       {{oob::kSpearmen, {.strength = 360}}, {oob::kSpearmen, {.strength = 40, .state = kSkirmish}}},
       {2}, 0, {400}, {1}, (360 * 20 + 40 * 10) / 400, {20, 10}},
      {"a detachment without a parent stays", {{oob::kSpearmen, {.strength = 40, .state = kSkirmish}}}, {1}, 0, {40},
       {1}},
      {"guns and leaders drop out", {{oob::kMangonel}, {oob::kVane}, {oob::kArchers}}, {1, 2, 3}, 0, {33, 2, 20, 167},
       {1}},
  };
  for (const Case& c : cases) {
    Fresh();
    Place(c.units);
    Build();
    game->scaleSwitch = c.scaleSwitch;
    // Runs after Build(), since UnitAt reads the game's stacks. An empty list leaves the built
    // values alone.
    for (std::size_t i = 0; i < c.fatigues.size(); ++i) UnitAt(static_cast<int>(i) + 1).fatigue = c.fatigues[i];
    // A copy, because the call writes the new positions into the array it is given and the case is
    // const.
    std::vector<int> positions = c.positions;
    int count = static_cast<int>(positions.size());
    game->ToggleSkirmishers(kHex.x, kHex.y, positions.data(), count, 6, 3);
    EXPECT_THAT(Strengths(), ElementsAreArray(c.strengths)) << c.name;
    // The call lowers count when units drop out of the selection. Entries past it are left over
    // from the input and must not be compared.
    positions.resize(count);
    EXPECT_THAT(positions, ElementsAreArray(c.selected)) << c.name;
    EXPECT_EQ(UnitAt(1).fatigue, c.topFatigue) << c.name;
  }
}

// Two kinds of detachment leave in one call, so the parents move from positions 1 and 2 to 3 and
// 4, and the earlier skirmishers from 3 to 5. The marks on parent and detachment are then
// compared, and the earlier skirmishers are sent back.
TEST_F(ChangesDetachmentsTest, ADetachmentCarriesTheRightMarks) {
  builder->Unit(oob::kSpearmen, kHex, {.state = kBlock}).Unit(oob::kBorderHorse, kHex);
  builder->Unit(oob::kSpearmen, kHex, {.strength = 360, .state = kSkirmish}).Unit(oob::kArchers, kHex);
  Build();
  UnitAt(1).movementUsed = 2;
  UnitAt(3).movementUsed = 4;
  UnitAt(1).state2 |= kOpenOrder;
  std::vector<int> positions{1, 2};
  int count = 2;
  game->ToggleSkirmishers(kHex.x, kHex.y, positions.data(), count, 6, 3);
  ASSERT_EQ(count, 2);
  // Found through the returned array, which keeps the order of the selection, so the test need not
  // know which detachment lies on top.
  const MapUnit& squadron = UnitAt(positions[1]);
  const MapUnit& skirmishers = UnitAt(positions[0]);
  EXPECT_TRUE(skirmishers.Has(kSkirmish) && skirmishers.Has(kTravel));
  EXPECT_FALSE(skirmishers.Has(kBlock) || skirmishers.Has(kDetachmentMark) || skirmishers.Has(kOpenOrder));
  EXPECT_EQ(skirmishers.movementUsed, 100) << "skirmishers leaving a block that moved have no movement left";
  EXPECT_TRUE(squadron.Has(kSquadron));
  EXPECT_EQ(squadron.state & ~kSquadron, UnitAt(4).state) << "a squadron differs from its parent by its mark only";
  EXPECT_TRUE(UnitAt(3).Has(kDetachmentMark)) << "the spearmen";
  EXPECT_FALSE(UnitAt(4).Has(kDetachmentMark)) << "the horse";

  // The skirmishers placed earlier rejoin the spearmen, who keep the larger movement used.
  positions = {5};
  count = 1;
  game->ToggleSkirmishers(kHex.x, kHex.y, positions.data(), count, 6, 3);
  ASSERT_EQ(count, 1);
  // The 90 men detached above stay out, so the parent's 450 gain only the earlier 360. It had used
  // 2 movement and the skirmishers 4, hence the 4 below.
  EXPECT_EQ(UnitAt(positions[0]).strength, 450 + 360);
  EXPECT_EQ(UnitAt(positions[0]).movementUsed, 4);
  EXPECT_FALSE(UnitAt(positions[0]).Has(kDetachmentMark));
}

// With an infantry divisor of 0 the spearmen and archers stay whole but remain selected, while the
// horse still sends out 300 / 3 = 100. That squadron goes on top, so the old positions 1 and 2
// become 2 and 3, and the third entry becomes 1.
TEST_F(ChangesDetachmentsTest, ADivisorOfNoneIsReportedAndDetachesNothing) {
  RecordingMessageSink messages;
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kBorderHorse, kHex);
  Build();
  game->pdtFileName = "Data/ferrowen.pdt";
  std::vector<int> positions{1, 2, 3};
  int count = 3;
  game->ToggleSkirmishers(kHex.x, kHex.y, positions.data(), count, 0, 3);
  EXPECT_THAT(Strengths(), ElementsAre(100, 540, 200, 200)) << "only the horse detaches";
  positions.resize(count);
  EXPECT_THAT(positions, ElementsAre(2, 3, 1));
  // Two infantry units meet the zero divisor, yet one message is expected. The assertion also
  // stops the test before the lines below index an empty list.
  ASSERT_EQ(messages.Messages().size(), 1u) << "reported once";
  EXPECT_THAT(messages.Messages()[0].text, HasSubstr("Data/ferrowen.pdt"));
  EXPECT_THAT(messages.Messages()[0].text, HasSubstr("\"Skirmisher Fraction\" is 0"));
}

// Each row toggles the same unit twice: the first call splits it, the second must restore the
// stack. With an odd strength the hex keeps the extra man, 301 becoming 151 and 150.
TEST_F(ChangesDetachmentsTest, ExtendedLineSplitsIntoTheFlankHexAndMergesBack) {
  struct Case {
    const char* name;
    Placed unit;
    std::vector<Placed> flankUnits;
    TerrainType flankTerrain;
    std::vector<int> strengths;  // the unit's hex, then the flank hex
    std::vector<int> flankStrengths;
    bool halfDisordered;
    // Up is the facing the unit already has; beside a line the half takes that line's facing
    // instead, UpLeft in the archers' row.
    HexDirection halfFacing;
  };
  const std::vector<Case> cases = {
      {"infantry in the open", {oob::kSpearmen}, {}, TerrainType::Clear, {270}, {270}, false, HexDirection::Up},
      {"an odd strength", {oob::kSpearmen, {.strength = 301}}, {}, TerrainType::Clear, {151}, {150}, false,
       HexDirection::Up},
      {"infantry into a wood", {oob::kSpearmen}, {}, TerrainType::Forest, {270}, {270}, true, HexDirection::Up},
      {"infantry beside a line", {oob::kSpearmen}, {{oob::kArchers, {.facing = HexDirection::UpLeft}}},
       TerrainType::Clear, {270}, {200, 270}, false, HexDirection::UpLeft},
      {"horse is not disordered by a wood", {oob::kBorderHorse}, {}, TerrainType::Forest, {150}, {150}, false,
       HexDirection::Up},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Terrain(kFlank, c.flankTerrain);
    Place({c.unit});
    Place(c.flankUnits, kFlank);
    Build();
    const int total = UnitAt(1).strength;
    const std::vector<int> positions{1};
    HexCoor flank = kFlank;
    EXPECT_EQ(game->ToggleExtendedLine(kHex.x, kHex.y, positions, flank), 1) << c.name;
    EXPECT_THAT(Strengths(), ElementsAreArray(c.strengths)) << c.name;
    EXPECT_THAT(Strengths(kFlank), ElementsAreArray(c.flankStrengths)) << c.name;
    // The half joins below any units already in the flank hex, so the last position finds it
    // whether or not others stand there.
    const MapUnit& half = Stack(kFlank).At(Stack(kFlank).Count())->value;
    EXPECT_TRUE(UnitAt(1).Has(kExtendedLine) && half.Has(kExtendedLine)) << c.name;
    EXPECT_FALSE(UnitAt(1).Has(kTravel)) << c.name;
    EXPECT_EQ(half.Has(kDisordered), c.halfDisordered) << c.name;
    EXPECT_EQ(half.FacingDirection(), c.halfFacing) << c.name;

    // Cleared so that the merge has to find the half by itself; the call then writes the hex it
    // found into this variable.
    flank = HexCoor(-1, -1);
    EXPECT_EQ(game->ToggleExtendedLine(kHex.x, kHex.y, positions, flank), 1) << c.name;
    EXPECT_EQ(flank, kFlank) << c.name << ": where the half stood";
    EXPECT_THAT(Strengths(), ElementsAre(total)) << c.name;
    EXPECT_EQ(Stack(kFlank).Count(), static_cast<int>(c.flankUnits.size())) << c.name;
    EXPECT_FALSE(UnitAt(1).Has(kExtendedLine)) << c.name;
  }
}

// The returned number counts changes, not selected units: both gun halves are selected, but they
// close up into one unit and give 1.
TEST_F(ChangesDetachmentsTest, ExtendedLineEdgeCases) {
  builder->Unit(oob::kMangonel, kHex, {.strength = 1, .state = kExtendedLine});
  builder->Unit(oob::kMangonel, kHex, {.strength = 1, .state = kExtendedLine});
  builder->Unit(oob::kSpearmen, kHex, {.state = kRouted});
  Build();
  HexCoor flank(-1, -1);
  EXPECT_EQ(game->ToggleExtendedLine(kHex.x, kHex.y, std::vector<int>{3}, flank), 0) << "routed units stay";
  EXPECT_EQ(game->ToggleExtendedLine(kHex.x, kHex.y, std::vector<int>{1, 2}, flank), 1)
      << "two halves in one hex merge once";
  EXPECT_THAT(Strengths(), ElementsAre(2, 540));
  EXPECT_TRUE(UnitAt(1).Has(kTravel)) << "guns limber as they close up";
  // The other half stood in the same hex, so that hex is reported rather than a neighbour.
  EXPECT_EQ(flank, kHex);

  // After the merge the spearmen are at position 2. Clearing the rout leaves the missing flank hex
  // as the reason for the refusal.
  UnitAt(2).state = 0;
  flank = HexCoor(-1, -1);
  EXPECT_EQ(game->ToggleExtendedLine(kHex.x, kHex.y, std::vector<int>{2}, flank), 0) << "no flank hex, no line";
  EXPECT_THAT(Strengths(), ElementsAre(2, 540));
}

// Half a line has 270 of 540 men, so it counts as full only while the other 270 can be found, in
// the same hex or the flank hex.
TEST_F(ChangesDetachmentsTest, FullStrengthCountsTheFlankHalf) {
  struct Case {
    const char* name;
    std::vector<Placed> units;  // in kHex; the first is asked
    std::vector<Placed> flank;
    bool full;
  };
  const UnitSetup half{.strength = 270, .state = kExtendedLine};
  const std::vector<Case> cases = {
      {"a fresh unit", {{oob::kSpearmen}}, {}, true},
      {"a unit that lost men", {{oob::kSpearmen, {.strength = 500}}}, {}, false},
      {"a line with its half beside it", {{oob::kSpearmen, half}}, {{oob::kSpearmen, half}}, true},
      {"a line with both halves in the hex", {{oob::kSpearmen, half}, {oob::kSpearmen, half}}, {}, true},
      {"a line whose half is lost", {{oob::kSpearmen, half}}, {}, false},
  };
  for (const Case& c : cases) {
    Fresh();
    Place(c.units);
    Place(c.flank, kFlank);
    Build();
    // The call gets the unit's hex but not the flank hex, so it has to look for the other half
    // from there.
    EXPECT_EQ(game->IsAtFullStrength(Stack().Head(), kHex.x, kHex.y), c.full) << c.name;
  }
}

}  // namespace
