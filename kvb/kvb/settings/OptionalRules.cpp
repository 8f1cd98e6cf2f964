/*
 * Holds the check marks of the optional rules dialog apart from its window. One table ties each
 * control id to its label and rule, and the marks are kept by control id. Show turns a rule set
 * into marks, Click and Default change them unless they are locked, and Rules turns them back into
 * a rule set.
 */
#include "kvb/kvb/settings/OptionalRules.h"

namespace {

// These two ids must match their rows in the table below, because Click treats the two boxes as
// mutually exclusive.
constexpr int kPartialRetreats = 106;
constexpr int kNoMeleeEliminations = 119;

constexpr std::array<RuleBox, 27> kRules{{
    {102, "Victory Points for Leader Casualties", OptionalRule::VictoryPointsForLeaderCasualties},
    {103, "Rout Limiting", OptionalRule::RoutLimiting},
    {104, "Isolation Rules", OptionalRule::IsolationRules},
    {105, "Manual Defensive Fire", OptionalRule::ManualDefensiveFire},
    {106, "Partial Retreats", OptionalRule::PartialRetreats},
    {107, "Line Movement Restriction", OptionalRule::LineMovementRestriction},
    {108, "Flank Morale Modifier", OptionalRule::FlankMoraleModifier},
    {109, "Melee Terrain Modifiers", OptionalRule::MeleeTerrainModifiers},
    {110, "Optional Fire Results", OptionalRule::OptionalFireResults},
    {111, "Optional Melee Results", OptionalRule::OptionalMeleeResults},
    {112, "Target Density Modifier", OptionalRule::TargetDensityModifier},
    {113, "Column Pass Through Fire", OptionalRule::ColumnPassThroughFire},
    {114, "Weak Zone-Of-Control", OptionalRule::WeakZoneOfControl},
    {115, "Multiple Cavalry Melees", OptionalRule::MultipleCavalryMelees},
    {116, "Multiple Infantry Melees", OptionalRule::MultipleInfantryMelees},
    {117, "No Opportunity Fire Against Skirmishers", OptionalRule::NoOpportunityFireAgainstSkirmishers},
    {118, "No Retreat Overruns", OptionalRule::NoRetreatOverruns},
    {119, "No Melee Eliminations", OptionalRule::NoMeleeEliminations},
    {120, "Movement Threat Disorder", OptionalRule::MovementThreatDisorder},
    {121, "No Detached Melee", OptionalRule::NoDetachedMelee},
    {122, "Auto Defensive Fire", OptionalRule::AutoDefensiveFire},
    {123, "Mixed Organization Penalty", OptionalRule::MixedOrganizationPenalty},
    {124, "Optional Melee Resolution", OptionalRule::OptionalMeleeResolution},
    {125, "Column Movement Restriction", OptionalRule::ColumnMovementRestriction},
    {126, "Night Movement Fatigue", OptionalRule::NightMovementFatigue},
    {127, "Strict Line of Sight", OptionalRule::StrictLineOfSight},
    {128, "Push Skirmishers", OptionalRule::PushSkirmishers},
}};

// The columns list control ids in display order. Together they name each of the 27 table rows
// once, so a new rule needs a row above and a place in one column.
constexpr std::array kLeftColumn{105, 102, 103, 104, 110, 109, 113, 112, 118, 120, 122, 124, 126, 128};
constexpr std::array kRightColumn{114, 106, 107, 108, 111, 115, 116, 117, 119, 121, 123, 125, 127};

bool IsRuleBox(int control) { return control > kFirstRuleControl && control <= kLastRuleControl; }
// The control must not lie below kFirstRuleControl, or the cast would wrap to a huge index.
// Checked and Click therefore test IsRuleBox first.
std::size_t Slot(int control) { return static_cast<std::size_t>(control - kFirstRuleControl); }

}  // namespace

std::span<const RuleBox> RuleBoxTable() { return kRules; }
std::span<const int> LeftRuleColumn() { return kLeftColumn; }
std::span<const int> RightRuleColumn() { return kRightColumn; }

// Show is called directly, so locked marks still display the rules they were given.
RuleMarks::RuleMarks(OptionalRules rules, bool locked) : locked_(locked) { Show(rules); }

bool RuleMarks::Checked(int control) const { return IsRuleBox(control) && marks_.test(Slot(control)); }

// Returns whether the marks changed; a locked set or an id outside the boxes leaves them alone.
bool RuleMarks::Click(int control) {
  if (locked_ || !IsRuleBox(control)) return false;
  marks_.flip(Slot(control));
  // Checking one of the pair clears the other. Show applies no such exclusion and takes a rule set
  // as it comes.
  if (control == kPartialRetreats) marks_.reset(Slot(kNoMeleeEliminations));
  if (control == kNoMeleeEliminations) marks_.reset(Slot(kPartialRetreats));
  return true;
}

bool RuleMarks::Default() {
  if (locked_) return false;
  Show(kDefaultOptionalRules);
  return true;
}

OptionalRules RuleMarks::Rules() const {
  OptionalRules rules;
  for (const RuleBox& box : kRules) rules.Set(box.rule, marks_.test(Slot(box.control)));
  return rules;
}

// Clears the marks first so that nothing from an earlier rule set remains.
void RuleMarks::Show(OptionalRules rules) {
  marks_.reset();
  for (const RuleBox& box : kRules) marks_.set(Slot(box.control), rules.Has(box.rule));
}
