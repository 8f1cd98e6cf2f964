#include "kvb/kvb/ai/OrderFields.h"

#include <gtest/gtest.h>

#include <climits>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/records/AiOrgSummary.h"

namespace {

TEST(OrderFieldsTest, EveryTypeButTheFourDefendAndAttackTypesShowsAsNoOrder) {
  const struct {
    int type;
    int shown;
  } cases[] = {
      {kAiDefendExtreme, kAiDefendExtreme}, {kAiDefend, kAiDefend},   {kAiNoOrder, kAiNoOrder}, {kAiAttack, kAiAttack},
      {kAiAttackExtreme, kAiAttackExtreme}, {kAiRetreat, kAiNoOrder}, {-1, kAiNoOrder},         {99, kAiNoOrder},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownOrderType(c.type), c.shown) << "type " << c.type;
}

TEST(OrderFieldsTest, AHexShowsAsColumnAndRowAndAMissingOneAsNone) {
  EXPECT_EQ(OrderHexText({12, 7}), "12 7");
  EXPECT_EQ(OrderHexText({0, 0}), "0 0");
  for (const HexCoor none : {HexCoor(-1, -1), HexCoor(-1, 4), HexCoor(4, -1)}) {
    EXPECT_EQ(OrderHexText(none), "None") << none.x << " " << none.y;
  }
}

// The health is the share of the men, the organisation's own and its sub-organisations',
// whose fire strength is left after fatigue and disorder, truncated to whole percent.
TEST(OrderFieldsTest, SizeCountsTheSubOrganisationsAndHealthIsTheirFitShare) {
  const auto summary = [](int strength, int subStrength, int fire, int subFire) {
    AiOrgSummary made;
    made.strength = strength;
    made.subStrength = subStrength;
    made.fireStrength = fire;
    made.subFireStrength = subFire;
    return made;
  };
  const struct {
    AiOrgSummary summary;
    OrgStrengthTexts texts;
  } cases[] = {
      {summary(0, 0, 0, 0), {"0", "0%"}},  // no strength: no division by zero
      {summary(540, 0, 540, 0), {"540", "100%"}},
      {summary(300, 100, 200, 100), {"400", "75%"}},  // the sub-organisations count too
      {summary(0, 300, 0, 200), {"300", "66%"}},      // 66.67 truncated
      {summary(600, 0, 0, 0), {"600", "0%"}},         // all routed or unarmed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrgStrengthTextsOf(c.summary), c.texts) << c.texts.size << " " << c.texts.health;
  }
}

// The sheet the art tool paints holds 12 x 8 cells of 48 x 60; a sheet of another size
// holds what fits in it whole.
TEST(OrderFieldsTest, APortraitIsDrawnOnlyFromACellInsideTheLoadedSheet) {
  constexpr int kSheetWidth = 12 * 48;
  constexpr int kSheetHeight = 8 * 60;
  const struct {
    int picture;
    int width;
    int height;
    std::optional<PortraitRect> cell;
  } cases[] = {
      {0, kSheetWidth, kSheetHeight, PortraitRect{0, 0, 48, 60}},
      {13, kSheetWidth, kSheetHeight, PortraitRect{48, 60, 48, 60}},
      {95, kSheetWidth, kSheetHeight, PortraitRect{11 * 48, 7 * 60, 48, 60}},
      {96, kSheetWidth, kSheetHeight, std::nullopt},  // one row below the sheet
      {-1, kSheetWidth, kSheetHeight, std::nullopt},
      {INT_MIN, kSheetWidth, kSheetHeight, std::nullopt},
      {INT_MAX, kSheetWidth, kSheetHeight, std::nullopt},
      {1, 100, 60, PortraitRect{48, 0, 48, 60}},
      {2, 100, 60, std::nullopt},    // the third column does not fit in 100 pixels
      {12, 100, 119, std::nullopt},  // nor a second row in 119
      {0, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortraitRectOf(c.picture, c.width, c.height), c.cell)
        << "picture " << c.picture << " of a " << c.width << " x " << c.height << " sheet";
  }
}

}  // namespace
