#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "kvb/src/Units/tables/OptionalRules.h"

// The optional rules as the rule dialog shows them: one check box per rule, box 101 + i
// standing for bit 1 << i of the rule word (there is no box 101, so bit 0x1 is never shown).

struct RuleBox {
  int control;
  const char* caption;
  OptionalRule rule;
};

inline constexpr int kFirstRuleControl = 101;
inline constexpr int kLastRuleControl = 128;
inline constexpr const char* kRulesLockedText = "Optional rules can only be changed at the beginning of a scenario";
inline constexpr const char* kRulesLockedCaption = "Optional Rule Dialog";

// The 27 rules by control id, 102 to 128.
std::span<const RuleBox> RuleBoxTable();
// The boxes top to bottom: the left column, then the right one.
std::span<const int> LeftRuleColumn();
std::span<const int> RightRuleColumn();

// The marks of the rule boxes. Locked marks never change: every click and "Default" is
// refused. Unlocked, a click turns the box over, and "Partial Retreats" and "No Melee
// Eliminations" exclude each other: a click on either clears the other.
class RuleMarks {
public:
  RuleMarks(OptionalRules rules, bool locked);

  bool Locked() const { return locked_; }
  bool Checked(int control) const;
  // False, changing nothing, when the marks are locked or the control is not a rule box.
  bool Click(int control);
  // All marks as in the default rules; false when locked.
  bool Default();
  // The rules of the marks: bits without a box are 0.
  OptionalRules Rules() const;

private:
  void Show(OptionalRules rules);

  std::bitset<kLastRuleControl - kFirstRuleControl + 1> marks_;
  bool locked_;
};
