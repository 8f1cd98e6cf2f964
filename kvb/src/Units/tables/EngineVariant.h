#pragma once

// One engine serves a series of titles, and each title's row names an engine variant that
// switches rules, words and art; the running title's is `engineVariant` (TitleTable.h).
// Files and the title table store the variants as numbers, so the values are fixed.

inline constexpr int kEngineVariantCount = 5;
// The first variant of the series: no siege rules, archer stakes in use.
inline constexpr int kFirstEngineVariant = 0;
// The variant with ships, forts, ladders, sappers and siege rules: this title's.
inline constexpr int kSiegeEngineVariant = 1;
// The two variants after the siege one: no forts, "Horse" artillery, and the block ability
// of infantry stored the other way round.
inline constexpr int kHorseArtilleryEngineVariant = 2;
inline constexpr int kLateHorseArtilleryEngineVariant = 3;
// The variant that gives heights in feet.
inline constexpr int kFeetEngineVariant = 4;

// Variants 2 to 4 call second-kind guns "Horse" artillery and light guns "Light".
constexpr bool NamesHorseArtillery(int variant) {
  return variant >= kHorseArtilleryEngineVariant && variant <= kFeetEngineVariant;
}

// Variants 2 and 3 store the block ability of infantry the other way round.
constexpr bool InvertsInfantryBlock(int variant) {
  return variant == kHorseArtilleryEngineVariant || variant == kLateHorseArtilleryEngineVariant;
}

// The name of engineer units: "Sapper" in the siege variant, "Pioneer" in the others; the
// lower-case form is for the middle of a sentence.
constexpr const char* EngineerWord(int variant) { return variant == kSiegeEngineVariant ? "Sapper" : "Pioneer"; }
constexpr const char* LowerEngineerWord(int variant) {
  return variant == kSiegeEngineVariant ? "sapper" : "pioneer";
}
