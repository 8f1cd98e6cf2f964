#include "kvb/kvb/settings/OptionalRules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

constexpr int kPartialRetreats = 106;
constexpr int kNoMeleeEliminations = 119;

TEST(OptionalRulesTest, EveryBoxStandsForItsBitAndShowsInOneColumn) {
  std::set<int> shown(LeftRuleColumn().begin(), LeftRuleColumn().end());
  shown.insert(RightRuleColumn().begin(), RightRuleColumn().end());
  EXPECT_EQ(shown.size(), 27u);
  for (const OptionalRule& rule : OptionalRuleTable()) {
    EXPECT_EQ(rule.bit, 1u << (rule.control - kFirstRuleControl)) << rule.caption;
    EXPECT_TRUE(shown.count(rule.control)) << rule.caption;
  }
}

// The word shows as marks, and the marks give the word back; only the bits with a box survive.
TEST(OptionalRulesTest, TheWordAndTheMarksGoBothWays) {
  struct Case {
    std::uint32_t word;
    std::uint32_t back;
    std::vector<int> checked;
    std::vector<int> unchecked;
  };
  const std::vector<Case> cases = {
      {kDefaultRuleWord, kDefaultRuleWord, {102, 104, 108, 109, 112, 113, 114, 115, 117, 122, 124, 127, 128},
       {103, 105, 106, 107, 110, 111, 116, 118, 119, 120, 121, 123, 125, 126}},
      {0x0, 0x0, {}, {102, 128}},
      {0x1 | 0x10 | 0x10000000 | 0x80000000, 0x10, {105}, {102, 128}},
      {0xFFFFFFFF, 0x0FFFFFFE, {102, 106, 119, 128}, {}},
  };
  for (const Case& c : cases) {
    for (const bool locked : {false, true}) {
      const RuleMarks marks(c.word, locked);
      for (const int control : c.checked) EXPECT_TRUE(marks.Checked(control)) << std::hex << c.word << " " << std::dec << control;
      for (const int control : c.unchecked) EXPECT_FALSE(marks.Checked(control)) << std::hex << c.word << " " << std::dec << control;
      EXPECT_EQ(marks.Word(), c.back) << std::hex << c.word;
    }
  }
  EXPECT_FALSE(RuleMarks(0xFFFFFFFF, false).Checked(kFirstRuleControl)) << "bit 0x1 has no box";
}

struct Click {
  std::uint32_t word;
  int control;
  std::uint32_t after;
};

// "Partial Retreats" and "No Melee Eliminations" exclude each other whichever way the
// clicked box goes; other boxes only turn over.
TEST(OptionalRulesTest, AClickTurnsItsBoxOverAndClearsTheExcludedRule) {
  const std::uint32_t partial = 0x20;
  const std::uint32_t noEliminations = 0x40000;
  const std::vector<Click> clicks = {
      {noEliminations, kPartialRetreats, partial},
      {partial, kNoMeleeEliminations, noEliminations},
      {partial | noEliminations, kPartialRetreats, 0},
      {partial | noEliminations, kNoMeleeEliminations, 0},
      {partial, kPartialRetreats, 0},
      {0, kNoMeleeEliminations, noEliminations},
      {partial | noEliminations, 105, partial | noEliminations | 0x10},
      {0x10, 105, 0},
  };
  for (const Click& click : clicks) {
    RuleMarks marks(click.word, false);
    EXPECT_TRUE(marks.Click(click.control));
    EXPECT_EQ(marks.Word(), click.after) << std::hex << click.word << " " << std::dec << click.control;
  }
}

TEST(OptionalRulesTest, LockedMarksRefuseEveryClickAndTheDefault) {
  RuleMarks marks(0x20, true);
  for (int control = kFirstRuleControl; control <= kLastRuleControl; ++control) EXPECT_FALSE(marks.Click(control)) << control;
  EXPECT_FALSE(marks.Default());
  EXPECT_EQ(marks.Word(), 0x20u);
}

TEST(OptionalRulesTest, DefaultShowsTheDefaultWordAndNoBoxBeyondTheRulesCounts) {
  RuleMarks marks(0x20, false);
  EXPECT_TRUE(marks.Default());
  EXPECT_EQ(marks.Word(), kDefaultRuleWord);
  EXPECT_FALSE(marks.Click(kFirstRuleControl)) << "there is no box 101";
  EXPECT_FALSE(marks.Click(kLastRuleControl + 1));
  EXPECT_EQ(marks.Word(), kDefaultRuleWord);
}

}  // namespace
