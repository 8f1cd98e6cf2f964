/*
 * Pins the exact results of small shared helpers, with inputs chosen at the points where signs,
 * rounding or limits change the answer.
 */
#include "kvb/src/Units/support/EngineHelpers.h"

#include <gtest/gtest.h>

#include "common/addons/CharString.h"

namespace {

TEST(EngineHelpersTest, PairKeyIgnoresTheOrder) {
  // The larger number goes into the upper half and the smaller into the lower: 5 * 65536 + 3 =
  // 327683.
  EXPECT_EQ(PairKey(3, 5), 5 * 65536 + 3);
  EXPECT_EQ(PairKey(5, 3), PairKey(3, 5));
  EXPECT_EQ(PairKey(7, 7), 7 * 65536 + 7);
  EXPECT_EQ(PairKey(-1, 2), 2 * 65536 + 0xFFFF);  // only the smaller's low 16 bits
}

TEST(EngineHelpersTest, HashStringIsDjb2OverSignedBytes) {
  EXPECT_EQ(HashString(""), 5381);
  EXPECT_EQ(HashString("a"), 5381 * 33 + 97);
  // The byte 0xFF counts as -1, not 255, so the result is one below 5381 * 33.
  EXPECT_EQ(HashString("\xff"), 5381 * 33 - 1);
  EXPECT_EQ(HashString("ab"), (5381 * 33 + 97) * 33 + 98);
}

TEST(EngineHelpersTest, HashStringWrapsAroundAt32Bits) {
  // Computed in unsigned because its wrap-around is defined, while signed overflow is not.
  unsigned expected = 5381;
  const char* text = "Ferrowen's long hash wraps around many times";
  for (const char* c = text; *c; ++c) expected = expected * 33 + static_cast<unsigned>(*c);
  EXPECT_EQ(HashString(text), static_cast<int>(expected));
}

TEST(EngineHelpersTest, Rounding) {
  EXPECT_EQ(CeilQuotient(7, 2), 4);
  // -3.5 rounds up towards zero, to -3.
  EXPECT_EQ(CeilQuotient(-7, 2), -3);
  EXPECT_EQ(CeilQuotient(6, 3), 2);
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.5, 0), 3.0);
  // Halves round away from zero, but FloorToDecimals goes downwards: -2.51 becomes -2.6, not -2.5.
  EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.25, 1), 1.3);
  EXPECT_DOUBLE_EQ(FloorToDecimals(2.59, 1), 2.5);
  EXPECT_DOUBLE_EQ(FloorToDecimals(-2.51, 1), -2.6);
}

TEST(EngineHelpersTest, DisplayWordsAndSides) {
  EXPECT_STREQ(LowMedHighText(33).c_str(), "Low");
  EXPECT_STREQ(LowMedHighText(34).c_str(), "Med.");
  EXPECT_STREQ(LowMedHighText(66).c_str(), "Med.");
  EXPECT_STREQ(LowMedHighText(67).c_str(), "High");
  EXPECT_STREQ(LengthUnitName(4).c_str(), "ft");
  EXPECT_STREQ(LengthUnitName(1).c_str(), "m");
  EXPECT_STREQ(LengthUnitName(0).c_str(), "m");
  EXPECT_EQ(OtherSide(0), 1);
  EXPECT_EQ(OtherSide(1), 0);
  // Anything but 0 or 1 has no opponent and gives -1.
  EXPECT_EQ(OtherSide(-1), -1);
  EXPECT_EQ(OtherSide(2), -1);
}

}  // namespace
