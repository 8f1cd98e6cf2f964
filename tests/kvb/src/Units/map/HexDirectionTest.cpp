/*
 * Checks a direction held as one bit, from 1 for Up and doubling clockwise to 32 for Up-Left,
 * along with the hex coordinate and the set of directions built on it. A value with two bits set,
 * such as 3, is no direction: turning it, taking its opposite, indexing it or naming it ends at
 * None. Directions between hexes depend on whether the starting column is even or odd, because
 * neighbouring columns are offset by half a hex. The text forms are checked by writing to a stream
 * and reading back from the same one.
 */
#include "kvb/src/Units/map/HexDirection.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"

// Directions print as their names in failure messages.
void PrintTo(const HexDirection& direction, std::ostream* out) {
  *out << direction.Name().c_str() << " (" << direction.Value() << ")";
}

namespace {

using D = HexDirection;

// Next has to leave the valid range after Up-Left (32) instead of wrapping to Up, or the loops
// over directions in these tests would never end. Clockwise is the turn that wraps.
TEST(HexDirectionTest, IterationVisitsTheSixSidesClockwiseFromUp) {
  std::vector<int> visited;
  for (HexDirection d = D::Up; d.IsValid(); d.Next()) visited.push_back(d.Value());
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 4, 8, 16, 32}));
}

// Steps count clockwise and wrap by six in both directions: Up by 7 is 7 - 6 = 1 step, Up-Right,
// and Down-Left (index 4) by -4 is index 0, Up. None and the two-bit value 3 give None.
TEST(HexDirectionTest, TurningTable) {
  struct Case {
    HexDirection start;
    int steps;
    HexDirection expected;
  };
  const Case cases[] = {
      {D::UpLeft, 1, D::Up},       {D::Up, -1, D::UpLeft},      {D::Up, 7, D::UpRight},
      {D::Down, 3, D::Up},         {D::DownLeft, -4, D::Up}, {D::UpRight, 0, D::UpRight},
      {D::None, 1, D::None},       {D::None, -3, D::None},      {HexDirection(3), 1, D::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.start.Rotate(c.steps), c.expected) << c.start.Value() << " by " << c.steps;
  }
  EXPECT_EQ(D::UpLeft.Clockwise(), D::Up);
  EXPECT_EQ(D::Up.CounterClockwise(), D::UpLeft);
  EXPECT_EQ(D::None.Clockwise(), D::None);
  EXPECT_EQ(D::None.CounterClockwise(), D::None);
}

TEST(HexDirectionTest, OppositesPairTheSidesAndRefuseAnythingElse) {
  const std::pair<HexDirection, HexDirection> pairs[] = {
      {D::Up, D::Down},      {D::UpRight, D::DownLeft}, {D::DownRight, D::UpLeft},
      {D::None, D::None},    {HexDirection(3), D::None}, {HexDirection(0), D::None},
  };
  for (const auto& [direction, opposite] : pairs) {
    EXPECT_EQ(direction.Opposite(), opposite) << direction.Value();
    // Only a single direction can be turned back: 3 and 0 both map to None, so their opposite's
    // opposite is not the value they started from.
    if (direction.IsSingle()) {
      EXPECT_EQ(opposite.Opposite(), direction);
    }
  }
}

// An even column sits half a hex lower than an odd one. From even column 4 the same row of column
// 5 is therefore Up-Right, while from odd column 3 the same row of column 4 is Down-Right. The
// same hex, or one two columns away, gives None.
TEST(HexDirectionTest, DirectionBetweenHexesFollowsTheColumnParity) {
  EXPECT_EQ(HexDirection(4, 5, 5, 5), D::UpRight);  // even column 4
  EXPECT_EQ(HexDirection(3, 5, 4, 5), D::DownRight);  // odd column 3
  EXPECT_EQ(HexDirection(3, 5, 3, 5), D::None);
  EXPECT_EQ(HexDirection(3, 5, 5, 5), D::None);
  EXPECT_EQ(HexDirection(4, 5, 4, 6), D::Down);
  EXPECT_EQ(HexDirection(4, 5, 3, 6), D::DownLeft);
  EXPECT_EQ(HexDirection(3, 5, 2, 4), D::UpLeft);
}

// Hexes read from a file are compared before any map check, so they may lie anywhere in
// the int range; the comparison never overflows.
TEST(HexDirectionTest, DirectionBetweenHexesAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(HexDirection(0, kMax, 0, 0), D::None);
  // The true difference is 2^32 - 1, which in 32 bits would wrap to -1 and pass for the adjacent
  // row, so a plain subtraction would report a neighbour here.
  EXPECT_EQ(HexDirection(0, kMin, 0, kMax), D::None);
  EXPECT_EQ(HexDirection(kMax, 0, kMin, 0), D::None);
  EXPECT_EQ(HexDirection(kMin, 0, kMax, 0), D::None);
  EXPECT_EQ(HexDirection(0, kMax - 1, 0, kMax), D::Down);
  EXPECT_EQ(HexDirection(kMax - 1, kMax, kMax, kMax), D::UpRight);  // even column
  EXPECT_EQ(HexDirection(kMin + 1, kMin + 1, kMin, kMin), D::UpLeft);  // odd column
}

// The relation runs one way: Up accepts Up-Right but not Up-Left, and Up-Left accepts Up across
// the wrap. None does not even match itself.
TEST(HexDirectionTest, SameOrNextClockwise) {
  EXPECT_TRUE(D::Up.IsSameOrNextClockwise(D::Up));
  EXPECT_TRUE(D::Up.IsSameOrNextClockwise(D::UpRight));
  EXPECT_TRUE(D::UpLeft.IsSameOrNextClockwise(D::Up));
  EXPECT_FALSE(D::Up.IsSameOrNextClockwise(D::UpLeft));
  EXPECT_FALSE(D::Up.IsSameOrNextClockwise(D::None));
  EXPECT_FALSE(D::None.IsSameOrNextClockwise(D::None));
}

// A sector is named after the wedge between its direction's line and the next one clockwise. That
// is why Up's sector is Up-Right, and the one between Up-Right and Down-Right is plain Right.
TEST(HexDirectionTest, IndexesAndNames) {
  struct Case {
    HexDirection direction;
    int index;
    const char* name;
    const char* shortName;
    const char* sector;
  };
  const Case cases[] = {
      {D::Up, 0, "Up", "U", "Up-Right"},
      {D::UpRight, 1, "Up-Right", "UR", "Right"},
      {D::DownRight, 2, "Down-Right", "DR", "Down-Right"},
      {D::Down, 3, "Down", "D", "Down-Left"},
      {D::DownLeft, 4, "Down-Left", "DL", "Left"},
      {D::UpLeft, 5, "Up-Left", "UL", "Up-Left"},
      {D::None, 6, "None", "None", "None"},
      {HexDirection(3), 6, "None", "None", "None"},
      {HexDirection(0), 6, "None", "None", "None"},
      {HexDirection(-32), 6, "None", "None", "None"},
      {HexDirection(128), 6, "None", "None", "None"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionIndex(c.direction), c.index) << c.name;
    EXPECT_STREQ(c.direction.Name().c_str(), c.name);
    EXPECT_STREQ(c.direction.Name(HexDirection::NameForm::Short).c_str(), c.shortName);
    EXPECT_STREQ(SectorName(c.direction).c_str(), c.sector);
    // Index 6 is shared by None and the malformed values, so only 0 to 5 can lead back to the
    // direction they came from.
    if (c.index < 6) {
      EXPECT_EQ(DirectionFromIndex(c.index), c.direction);
    }
  }
  EXPECT_EQ(DirectionFromIndex(6), D::None);
  // A negative index gives Up here; wrapping by six would have made -2 Down-Left.
  EXPECT_EQ(DirectionFromIndex(-2), D::Up);
}

TEST(HexCoorTest, LocationTextHasALeadingBlankAndNoLineEnd) {
  EXPECT_STREQ(HexLocationText(0, 0).c_str(), " at (0, 0)");
  EXPECT_STREQ(HexLocationText(12, -1).c_str(), " at (12, -1)");
}

TEST(HexCoorTest, TextFormRoundTripsIncludingNoHex) {
  for (const HexCoor hex : {HexCoor(3, 17), HexCoor(), HexCoor(0, 0)}) {
    std::stringstream stream;
    hex.Write(stream);
    // Starts at a hex that is not among the cases, so a Read that succeeds without storing
    // anything is noticed.
    HexCoor back(9, 9);
    EXPECT_TRUE(back.Read(stream));
    EXPECT_EQ(back, hex);
  }
  std::ostringstream written;
  HexCoor(-1, -1).Write(written);
  EXPECT_EQ(written.str(), "-1 -1");
}

TEST(DirectionSetTest, AddRemoveContains) {
  DirectionSet sides;
  EXPECT_TRUE(sides.IsEmpty());
  sides.Add(D::Up);
  sides.Add(D::DownLeft);
  // Up is 1 and Down-Left is 16, so the set holds 17.
  EXPECT_EQ(sides.Bits(), 17);
  EXPECT_TRUE(sides.Contains(D::DownLeft));
  EXPECT_FALSE(sides.Contains(D::Down));
  EXPECT_TRUE(sides.Contains(HexDirection(3)));  // shares the Up bit
  sides.Remove(D::Up);
  // The second removal must change nothing; flipping the bit instead of clearing it would bring Up
  // back.
  sides.Remove(D::Up);
  EXPECT_EQ(sides, DirectionSet(16));
  std::stringstream stream;
  sides.Write(stream);
  DirectionSet back;
  EXPECT_TRUE(back.Read(stream));
  EXPECT_EQ(back, sides);
}

}  // namespace
