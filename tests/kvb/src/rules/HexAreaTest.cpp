/*
 * Checks how a rectangle of map hexes grows, is written as text and is read back, and how an
 * OrgArea builds on it. The text order is lowest x, highest x, lowest y, highest y.
 */
#include "kvb/src/rules/HexArea.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvb/src/rules/OrgArea.h"

namespace {

TEST(HexAreaTest, ExtendingAnEmptyAreaByTwoHexesWritesTheirRectangle) {
  HexArea area;
  EXPECT_TRUE(area.IsEmpty());
  area.Extend(5, 7);
  area.Extend(3, 9);
  std::ostringstream out;
  area.Write(out);
  EXPECT_EQ(out.str(), "3 5 7 9");
  EXPECT_FALSE(area.IsEmpty());
}

struct ReadCase {
  const char* text;
  bool accepted;
};

// On a 12 x 10 map.
TEST(HexAreaTest, ReadRefusesAnAreaOffTheMapAndKeepsWhatItHad) {
  // Each end must lie on the map, so x runs to 11 and y to 9: "0 11 0 9" is the whole map, while
  // "0 12 0 0" is one column too wide. Four times -1 is the empty area, but -1 in one pair only is
  // refused.
  const ReadCase cases[] = {
      {"3 5 7 9", true},      {"-1 -1 -1 -1", true},  {"0 11 0 9", true},      {"0 12 0 0", false},
      {"0 0 0 10", false},    {"5 3 0 0", false},     {"-2 3 0 0", false},     {"-1 3 0 0", false},
      {"0 0 -1 -1", false},   {"1 2 3", false},       {"a b c d", false},      {"2147483647 0 0 0", false},
  };
  for (const ReadCase& row : cases) {
    HexArea area;
    area.Extend(1, 1);
    // The area starts non-empty so that a refused read which cleared or half filled it would show.
    const HexArea before = area;
    std::istringstream in(row.text);
    std::string reason;
    EXPECT_EQ(area.Read(in, 12, 10, reason), row.accepted) << row.text;
    if (row.accepted) {
      std::ostringstream out;
      area.Write(out);
      EXPECT_EQ(out.str(), row.text);
      EXPECT_TRUE(reason.empty());
    } else {
      EXPECT_EQ(area, before) << row.text;
      EXPECT_FALSE(reason.empty()) << row.text;
      EXPECT_TRUE(in.fail()) << row.text;
    }
  }
}

TEST(OrgAreaTest, AddingHexesGrowsTheRectangleAndKeepsTheLastHex) {
  OrgArea org(nullptr);
  EXPECT_TRUE(org.area.IsEmpty());
  EXPECT_EQ(org.lastHex, HexCoor(-1, -1));
  org.AddHex(5, 7);
  org.AddHex(3, 9);
  EXPECT_EQ(org.area, (HexArea{3, 5, 7, 9}));
  EXPECT_EQ(org.lastHex, HexCoor(3, 9));
  org.AddHex(3, 9);
  EXPECT_EQ(org.area, (HexArea{3, 5, 7, 9}));
}

}  // namespace
