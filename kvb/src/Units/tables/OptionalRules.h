#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/addons/OptionValues.h"

// The optional rules a game is played with, named as the rule dialog captions them. Scenario
// and battle files and the option "rules" store the set as one 32-bit word, bit 1 << i being
// the rule of dialog box 101 + i, so the values are fixed. Bit 0x1 is no rule.
enum class OptionalRule : std::uint32_t {
  VictoryPointsForLeaderCasualties = 0x2,
  RoutLimiting = 0x4,
  IsolationRules = 0x8,
  ManualDefensiveFire = 0x10,  // the turn is played as separate phases
  PartialRetreats = 0x20,
  LineMovementRestriction = 0x40,
  FlankMoraleModifier = 0x80,
  MeleeTerrainModifiers = 0x100,
  OptionalFireResults = 0x200,
  OptionalMeleeResults = 0x400,
  TargetDensityModifier = 0x800,
  ColumnPassThroughFire = 0x1000,
  WeakZoneOfControl = 0x2000,
  MultipleCavalryMelees = 0x4000,
  MultipleInfantryMelees = 0x8000,
  NoOpportunityFireAgainstSkirmishers = 0x10000,
  NoRetreatOverruns = 0x20000,
  NoMeleeEliminations = 0x40000,
  MovementThreatDisorder = 0x80000,
  NoDetachedMelee = 0x100000,
  AutoDefensiveFire = 0x200000,
  MixedOrganizationPenalty = 0x400000,
  OptionalMeleeResolution = 0x800000,  // turn-based play gets a melee phase
  ColumnMovementRestriction = 0x1000000,
  NightMovementFatigue = 0x2000000,
  StrictLineOfSight = 0x4000000,
  PushSkirmishers = 0x8000000,
};

constexpr std::uint32_t BitOf(OptionalRule rule) { return static_cast<std::uint32_t>(rule); }

// A set of optional rules over the stored word. Bits that name no rule are kept as read.
class OptionalRules {
public:
  constexpr OptionalRules() = default;
  constexpr explicit OptionalRules(std::uint32_t word) : word_(word) {}
  constexpr OptionalRules(std::initializer_list<OptionalRule> rules) {
    for (OptionalRule rule : rules) Set(rule);
  }

  constexpr bool Has(OptionalRule rule) const { return (word_ & BitOf(rule)) != 0; }
  constexpr void Set(OptionalRule rule, bool on = true) { word_ = on ? word_ | BitOf(rule) : word_ & ~BitOf(rule); }
  constexpr void Clear(OptionalRule rule) { Set(rule, false); }
  constexpr std::uint32_t Word() const { return word_; }

  constexpr bool operator==(const OptionalRules&) const = default;

private:
  std::uint32_t word_ = 0;
};

// The rules a new game is offered until the player chooses others.
inline constexpr OptionalRules kDefaultOptionalRules{
    OptionalRule::VictoryPointsForLeaderCasualties,
    OptionalRule::IsolationRules,
    OptionalRule::FlankMoraleModifier,
    OptionalRule::MeleeTerrainModifiers,
    OptionalRule::TargetDensityModifier,
    OptionalRule::ColumnPassThroughFire,
    OptionalRule::WeakZoneOfControl,
    OptionalRule::MultipleCavalryMelees,
    OptionalRule::NoOpportunityFireAgainstSkirmishers,
    OptionalRule::AutoDefensiveFire,
    OptionalRule::OptionalMeleeResolution,
    OptionalRule::StrictLineOfSight,
    OptionalRule::PushSkirmishers,
};

// The options store offers new games the same rules.
static_assert(kDefaultOptionalRules.Word() == static_cast<std::uint32_t>(kDefaultRulesOptionValue));
