#include "kvb/kvb/settings/OptionalRules.h"

namespace {

constexpr int kPartialRetreats = 106;
constexpr int kNoMeleeEliminations = 119;

constexpr std::array<OptionalRule, 27> kRules{{
    {102, "Victory Points for Leader Casualties", 0x2},
    {103, "Rout Limiting", 0x4},
    {104, "Isolation Rules", 0x8},
    {105, "Manual Defensive Fire", 0x10},
    {106, "Partial Retreats", 0x20},
    {107, "Line Movement Restriction", 0x40},
    {108, "Flank Morale Modifier", 0x80},
    {109, "Melee Terrain Modifiers", 0x100},
    {110, "Optional Fire Results", 0x200},
    {111, "Optional Melee Results", 0x400},
    {112, "Target Density Modifier", 0x800},
    {113, "Column Pass Through Fire", 0x1000},
    {114, "Weak Zone-Of-Control", 0x2000},
    {115, "Multiple Cavalry Melees", 0x4000},
    {116, "Multiple Infantry Melees", 0x8000},
    {117, "No Opportunity Fire Against Skirmishers", 0x10000},
    {118, "No Retreat Overruns", 0x20000},
    {119, "No Melee Eliminations", 0x40000},
    {120, "Movement Threat Disorder", 0x80000},
    {121, "No Detached Melee", 0x100000},
    {122, "Auto Defensive Fire", 0x200000},
    {123, "Mixed Organization Penalty", 0x400000},
    {124, "Optional Melee Resolution", 0x800000},
    {125, "Column Movement Restriction", 0x1000000},
    {126, "Night Movement Fatigue", 0x2000000},
    {127, "Strict Line of Sight", 0x4000000},
    {128, "Push Skirmishers", 0x8000000},
}};

constexpr std::array kLeftColumn{105, 102, 103, 104, 110, 109, 113, 112, 118, 120, 122, 124, 126, 128};
constexpr std::array kRightColumn{114, 106, 107, 108, 111, 115, 116, 117, 119, 121, 123, 125, 127};

bool IsRuleBox(int control) { return control > kFirstRuleControl && control <= kLastRuleControl; }
std::size_t Slot(int control) { return static_cast<std::size_t>(control - kFirstRuleControl); }

}  // namespace

std::span<const OptionalRule> OptionalRuleTable() { return kRules; }
std::span<const int> LeftRuleColumn() { return kLeftColumn; }
std::span<const int> RightRuleColumn() { return kRightColumn; }

RuleMarks::RuleMarks(std::uint32_t word, bool locked) : locked_(locked) { Show(word); }

bool RuleMarks::Checked(int control) const { return IsRuleBox(control) && marks_.test(Slot(control)); }

bool RuleMarks::Click(int control) {
  if (locked_ || !IsRuleBox(control)) return false;
  marks_.flip(Slot(control));
  if (control == kPartialRetreats) marks_.reset(Slot(kNoMeleeEliminations));
  if (control == kNoMeleeEliminations) marks_.reset(Slot(kPartialRetreats));
  return true;
}

bool RuleMarks::Default() {
  if (locked_) return false;
  Show(kDefaultRuleWord);
  return true;
}

std::uint32_t RuleMarks::Word() const {
  std::uint32_t word = 0;
  for (const OptionalRule& rule : kRules) {
    if (marks_.test(Slot(rule.control))) word |= rule.bit;
  }
  return word;
}

void RuleMarks::Show(std::uint32_t word) {
  marks_.reset();
  for (const OptionalRule& rule : kRules) marks_.set(Slot(rule.control), (word & rule.bit) != 0);
}
