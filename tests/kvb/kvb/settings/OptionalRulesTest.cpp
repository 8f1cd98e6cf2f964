/*
 * Checks the translation between the stored word of optional rules and the marks of the rule
 * boxes. A box's control number fixes its bit, RuleMarks is filled from a word, Click and Default
 * change the marks, and Rules turns them back into a word. The tests cover that round trip, the
 * pair of rules that exclude each other, and the lock that refuses changes.
 */
#include "kvb/kvb/settings/OptionalRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Control numbers count up from 101, the place of bit 0x1, so 106 stands for 1 << 5 = 0x20 and 119
// for 1 << 18 = 0x40000.
constexpr int kPartialRetreats = 106;
constexpr int kNoMeleeEliminations = 119;
// Bits of the stored word that stand for no rule.
constexpr std::uint32_t kBitsOfNoRule = 0x1 | 0x10000000 | 0x80000000;

TEST(OptionalRulesTest, EveryBoxStandsForItsBitAndShowsInOneColumn) {
  std::set<int> shown(LeftRuleColumn().begin(), LeftRuleColumn().end());
  // The set holds a control number once, so 27 means that the two columns together show 27
  // different boxes, 102 to 128.
  shown.insert(RightRuleColumn().begin(), RightRuleColumn().end());
  EXPECT_EQ(shown.size(), 27u);
  for (const RuleBox& rule : RuleBoxTable()) {
    EXPECT_EQ(BitOf(rule.rule), 1u << (rule.control - kFirstRuleControl)) << rule.caption;
    EXPECT_TRUE(shown.count(rule.control)) << rule.caption;
  }
}

// The word shows as marks, and the marks give the word back; only the bits with a box survive.
TEST(OptionalRulesTest, TheWordAndTheMarksGoBothWays) {
  // back is kept apart from rules because bits without a box are lost on the way through the
  // marks.
  struct Case {
    OptionalRules rules;
    OptionalRules back;
    std::vector<int> checked;
    std::vector<int> unchecked;
  };
  // In the last case 0xFFFFFFFF comes back as 0x0FFFFFFE: bit 0 and bits 28 to 31 have no box,
  // which leaves the 27 bits from 1 to 27.
  const std::vector<Case> cases = {
      {kDefaultOptionalRules, kDefaultOptionalRules, {102, 104, 108, 109, 112, 113, 114, 115, 117, 122, 124, 127, 128},
       {103, 105, 106, 107, 110, 111, 116, 118, 119, 120, 121, 123, 125, 126}},
      {{}, {}, {}, {102, 128}},
      {OptionalRules(kBitsOfNoRule | BitOf(OptionalRule::ManualDefensiveFire)), {OptionalRule::ManualDefensiveFire}, {105},
       {102, 128}},
      {OptionalRules(0xFFFFFFFF), OptionalRules(0x0FFFFFFE), {102, 106, 119, 128}, {}},  // every bit; every rule
  };
  for (const Case& c : cases) {
    const std::uint32_t word = c.rules.Word();
    // The lock concerns changes only, so locked and unlocked marks must read the same.
    for (const bool locked : {false, true}) {
      const RuleMarks marks(c.rules, locked);
      for (const int control : c.checked) EXPECT_TRUE(marks.Checked(control)) << std::hex << word << " " << std::dec << control;
      for (const int control : c.unchecked) EXPECT_FALSE(marks.Checked(control)) << std::hex << word << " " << std::dec << control;
      EXPECT_EQ(marks.Rules(), c.back) << std::hex << word;
    }
  }
  EXPECT_FALSE(RuleMarks(OptionalRules(0xFFFFFFFF), false).Checked(kFirstRuleControl)) << "bit 0x1 has no box";
}

struct Click {
  OptionalRules before;
  int control;
  OptionalRules after;
};

// "Partial Retreats" and "No Melee Eliminations" exclude each other whichever way the
// clicked box goes; other boxes only turn over.
TEST(OptionalRulesTest, AClickTurnsItsBoxOverAndClearsTheExcludedRule) {
  constexpr OptionalRule kPartial = OptionalRule::PartialRetreats;
  constexpr OptionalRule kNoEliminations = OptionalRule::NoMeleeEliminations;
  constexpr OptionalRule kManualFire = OptionalRule::ManualDefensiveFire;
  // When both exclusive rules are set, a click on either leaves neither: its own box turns off and
  // the other is cleared as well. A click on 105 leaves such a pair as it is.
  const std::vector<Click> clicks = {
      {{kNoEliminations}, kPartialRetreats, {kPartial}},
      {{kPartial}, kNoMeleeEliminations, {kNoEliminations}},
      {{kPartial, kNoEliminations}, kPartialRetreats, {}},
      {{kPartial, kNoEliminations}, kNoMeleeEliminations, {}},
      {{kPartial}, kPartialRetreats, {}},
      {{}, kNoMeleeEliminations, {kNoEliminations}},
      {{kPartial, kNoEliminations}, 105, {kPartial, kNoEliminations, kManualFire}},
      {{kManualFire}, 105, {}},
  };
  for (const Click& click : clicks) {
    RuleMarks marks(click.before, false);
    EXPECT_TRUE(marks.Click(click.control));
    EXPECT_EQ(marks.Rules(), click.after) << std::hex << click.before.Word() << " " << std::dec << click.control;
  }
}

TEST(OptionalRulesTest, LockedMarksRefuseEveryClickAndTheDefault) {
  RuleMarks marks({OptionalRule::PartialRetreats}, true);
  // The loop passes over 106 and 119 too, so a locked click must neither turn its own box over nor
  // clear the excluded one.
  for (int control = kFirstRuleControl; control <= kLastRuleControl; ++control) EXPECT_FALSE(marks.Click(control)) << control;
  EXPECT_FALSE(marks.Default());
  EXPECT_EQ(marks.Rules(), OptionalRules{OptionalRule::PartialRetreats});
}

TEST(OptionalRulesTest, DefaultShowsTheDefaultWordAndNoBoxBeyondTheRulesCounts) {
  RuleMarks marks({OptionalRule::PartialRetreats}, false);
  EXPECT_TRUE(marks.Default());
  EXPECT_EQ(marks.Rules(), kDefaultOptionalRules);
  // Control 101 is the first number of the range but has no box, so being in range is not enough
  // for a click to count.
  EXPECT_FALSE(marks.Click(kFirstRuleControl)) << "there is no box 101";
  EXPECT_FALSE(marks.Click(kLastRuleControl + 1));
  EXPECT_EQ(marks.Rules(), kDefaultOptionalRules);
}

}  // namespace
