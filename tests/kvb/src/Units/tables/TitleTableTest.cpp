/*
 * Checks the fixed table of titles and the small functions that read it or name phases and turns.
 * A position in the code list leads to a game id, and the id to a row with engine variant, art
 * layout and nations. IsSiegeTitle instead looks at the running title in the globals gameId and
 * engineVariant, so its test sets both through a scope object.
 */
#include "kvb/src/Units/tables/TitleTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kvb/src/Units/state/PhaseName.h"

namespace {

// Sets the running title's values for one test and restores them afterwards.
class RunningTitle {
public:
  // The initialisers save the old values before the body overwrites them.
  RunningTitle(int id, int variant) : savedId_(gameId), savedVariant_(engineVariant) {
    gameId = id;
    engineVariant = variant;
  }
  ~RunningTitle() {
    gameId = savedId_;
    engineVariant = savedVariant_;
  }

private:
  int savedId_;
  int savedVariant_;
};

TEST(TitleTableTest, ThisTitleIsFwn1AtPositionNineWithGameIdNine) {
  EXPECT_STREQ(TitleCode(9), "fwn1");
  EXPECT_EQ(TitleGameId(9), 9);
  const TitleRow& row = TitleRowOf(9);
  EXPECT_EQ(row.engineVariant, kSiegeEngineVariant);
  EXPECT_EQ(row.artLayout, 1);
  EXPECT_STREQ(row.bindingText, "Ferrowen Book I");
}

TEST(TitleTableTest, ThisTitleHasFourNationsOnSideAAndThreeOnSideB) {
  const TitleRow& row = TitleRowOf(9);
  // A fatal check, as the counts below mean nothing for another list.
  ASSERT_EQ(row.nations.size(), 7u);
  std::set<std::string> names;
  int sideA = 0;
  for (const TitleNation& nation : row.nations) {
    names.insert(nation.name);
    sideA += nation.side == 0;
    EXPECT_TRUE(nation.side == 0 || nation.side == 1);
    for (int component : {nation.red, nation.green, nation.blue}) EXPECT_TRUE(component >= 0 && component <= 255);
  }
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(sideA, 4);
}

TEST(TitleTableTest, EveryCodeIsDistinctAndNamesARow) {
  std::set<std::string> codes;
  for (int position = 0; position < kTitleCodeCount; ++position) {
    codes.insert(TitleCode(position));
    const int id = TitleGameId(position);
    // Fatal, so that an id out of range is not used to look up a row below.
    ASSERT_TRUE(id >= 0 && id < kGameIdCount) << position;
    const int variant = TitleRowOf(id).engineVariant;
    EXPECT_TRUE(variant >= 0 && variant < kEngineVariantCount) << position;
    // Twenty is what a NationTable can hold; nations beyond that would be refused when added.
    EXPECT_LE(TitleRowOf(id).nations.size(), 20u);
  }
  // A set drops duplicates, so a repeated code makes it smaller than the list.
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(kTitleCodeCount));
}

TEST(TitleTableTest, SiegeTitlesNeedEngineVariantOne) {
  // Both halves must agree: id 9 is a siege title under variant 1 but not under 0 or 2, and
  // variant 1 does not make id 8 one.
  struct Case {
    int id;
    int variant;
    bool siege;
  } cases[] = {{9, 1, true}, {22, 1, true}, {24, 1, true}, {9, 0, false}, {9, 2, false}, {8, 1, false}};
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the globals are back before the next case. It needs a
    // name: an unnamed temporary would restore them at once.
    const RunningTitle title(c.id, c.variant);
    EXPECT_EQ(IsSiegeTitle(), c.siege) << "game id " << c.id << ", variant " << c.variant;
  }
  for (int id : {22, 24}) EXPECT_EQ(TitleRowOf(id).engineVariant, kSiegeEngineVariant);
}

TEST(TitleTableTest, PhaseNamesAndTurnLabels) {
  EXPECT_STREQ(PhaseName(0), "Movement Phase");
  EXPECT_STREQ(PhaseName(1), "Defensive Fire Phase");
  EXPECT_STREQ(PhaseName(2), "Offensive Fire Phase");
  EXPECT_STREQ(PhaseName(3), "Melee Phase");
  EXPECT_STREQ(PhaseName(4), "Unknown");
  EXPECT_STREQ(PhaseName(-1), "Unknown");
  // The longer label needs phase 3 together with the flag; either one alone gives the plain label.
  EXPECT_STREQ(TurnLabel(3, true), "Turn (Melee)");
  EXPECT_STREQ(TurnLabel(3, false), "Turn");
  EXPECT_STREQ(TurnLabel(0, true), "Turn");
}

}  // namespace
