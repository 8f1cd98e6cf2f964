/*
 * Maps the type letter of a unit line to an arm and a set of flags through one constant table.
 * Lookups hand out pointers and references into that table, which lives as long as the program, so
 * units can keep them without owning anything.
 */
#include "kvb/src/Units/oob/UnitType.h"

#include <algorithm>
#include <array>

#include "kvb/src/Units/oob/UnitArm.h"

namespace {

constexpr unsigned kTwoRankOpen = kUnitTwoRankLine | kUnitOpenOrder;

constexpr std::array<UnitType, 25> kUnitTypes{{
    {'I', kArmInfantry, 0},
    {'G', kArmInfantry, kUnitGuard},
    {'F', kArmInfantry, kUnitGuard | kTwoRankOpen},
    {'E', kArmInfantry, kUnitGuard | kUnitFourRankLine},
    {'T', kArmInfantry, kTwoRankOpen},
    {'N', kArmInfantry, kUnitTwoRankLine},
    {'Y', kArmInfantry, kUnitFourRankLine},
    {'V', kArmInfantry, kUnitLight},
    {'U', kArmInfantry, kUnitLight | kTwoRankOpen},
    {'X', kArmInfantry, kUnitLight | kUnitFourRankLine},
    {'M', kArmInfantry, kUnitIrregular},
    {'R', kArmInfantry, kUnitIrregular | kUnitTwoRankLine},
    {'O', kArmInfantry, kUnitIrregular | kTwoRankOpen},
    {'Z', kArmInfantry, kUnitIrregular | kUnitFourRankLine},
    {'S', kArmInfantry, kUnitSkirmisher},
    {'P', kArmInfantry, kUnitEngineer},
    {'W', kArmInfantry, kUnitCivilian | kUnitIrregular | kUnitTwoRankLine},
    {'A', kArmArtillery, 0},
    {'B', kArmArtillery, kUnitLight},
    {'J', kArmArtillery, kUnitEmplaced},
    {'C', kArmSecondArtillery, 0},
    {'H', kArmCavalry, 0},
    {'L', kArmCavalry, kUnitLight},
    {'K', kArmCavalry, kUnitLight | kUnitIrregular},
    {'D', kArmCavalry, kUnitDragoon | kUnitOpenOrder},
}};

}  // namespace

const UnitType* FindUnitType(const CharString& letter) {
  // The length is tested first so that a longer token such as "IG" is turned down instead of
  // matching on its first letter; an empty token is turned down too.
  if (letter.Length() != 1) return nullptr;
  const auto found = std::ranges::find(kUnitTypes, letter.c_str()[0], &UnitType::letter);
  return found == kUnitTypes.end() ? nullptr : &*found;
}

const UnitType& PlainInfantryType() {
  // Relies on the 'I' row standing first in the table.
  return kUnitTypes.front();
}
