#pragma once

#include "common/addons/CharString.h"

// Unit-type flags of a combat unit, set together by its type letter.
enum UnitTypeFlag : unsigned {
  kUnitLight = 1u << 0,       // light troops; for cavalry: not heavy
  kUnitIrregular = 1u << 1,
  kUnitGuard = 1u << 2,
  kUnitTwoRankLine = 1u << 3,
  kUnitFourRankLine = 1u << 4,  // neither rank flag: a line of three ranks
  kUnitSkirmisher = 1u << 5,    // placed on the map in skirmish order
  kUnitEngineer = 1u << 6,      // sappers or pioneers
  kUnitDragoon = 1u << 7,
  kUnitEmplaced = 1u << 8,
  kUnitOpenOrder = 1u << 9,     // may form open order
  kUnitCivilian = 1u << 10,
};

// One row of the type-letter table: the letter of an order-of-battle unit line and
// the arm and flags it stands for. No two rows share an arm and flag set, so the
// letter of a unit is found again from what it read.
struct UnitType {
  char letter;
  int arm;
  unsigned flags;

  bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

// The row of a type-letter token; null for any other token.
const UnitType* FindUnitType(const CharString& letter);

// Plain infantry ("I"): the type of a unit before it is read.
const UnitType& PlainInfantryType();
