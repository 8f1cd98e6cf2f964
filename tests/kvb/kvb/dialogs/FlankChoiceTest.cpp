#include "kvb/kvb/dialogs/FlankChoice.h"

#include <gtest/gtest.h>

namespace {

struct FlankCase {
  HexDirection facing;
  HexDirection left;
  HexDirection right;
};

// The left flank is one side counter-clockwise from the facing, the right flank two sides
// clockwise: always the side opposite the left one, so the line runs straight.
TEST(FlankChoiceTest, FlankRotationTable) {
  const FlankCase cases[] = {
      {HexDirection::Up, HexDirection::UpLeft, HexDirection::DownRight},
      {HexDirection::UpRight, HexDirection::Up, HexDirection::Down},
      {HexDirection::DownRight, HexDirection::UpRight, HexDirection::DownLeft},
      {HexDirection::Down, HexDirection::DownRight, HexDirection::UpLeft},
      {HexDirection::DownLeft, HexDirection::Down, HexDirection::Up},
      {HexDirection::UpLeft, HexDirection::DownLeft, HexDirection::UpRight},
      {HexDirection::None, HexDirection::None, HexDirection::None},
      {HexDirection(HexDirection::Up.Value() | HexDirection::Down.Value()), HexDirection::None, HexDirection::None},
  };
  for (const FlankCase& row : cases) {
    SCOPED_TRACE(row.facing.Value());
    EXPECT_EQ(FlankDirection(row.facing, Flank::Left), row.left);
    EXPECT_EQ(FlankDirection(row.facing, Flank::Right), row.right);
    if (row.left.IsValid()) {
      EXPECT_EQ(row.left.Opposite(), row.right);
    }
  }
}

}  // namespace
