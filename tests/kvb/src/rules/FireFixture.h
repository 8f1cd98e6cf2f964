#pragma once

#include <string>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

// The fire tests' small map: the archers (longbow, 3 hexes on the 100-metre map) stand at
// the firer hex facing Up, the militia two hexes above them.
namespace fire {
inline constexpr HexCoor kFirer{4, 6};
inline constexpr HexCoor kTarget{4, 4};
inline constexpr int kLongbow = 1;
inline constexpr int kMangonel = 13;

// A case that changes nothing of the built game.
inline void NoChange(Control&) {}

// Every rank of men shares the front: without it no unit has a fire value.
inline void LinesOfMen(PdtTable& table) {
  table.extendedLine.twoLineInfantry = 200;
  table.extendedLine.threeLineInfantry = 200;
  table.extendedLine.fourLineInfantry = 200;
}

// The builder's order of battle with more unit lines at the end of the first company
// (paths 1.9 on) or of the second (2.5 on).
enum class Company { First, Second };
inline std::string OrderOfBattleWith(Company company, const std::string& unitLines) {
  std::string text = GameBuilder::DefaultOrderOfBattle();
  text.insert(company == Company::First ? text.find("\tEnd\n") : text.rfind("\tEnd\n"), unitLines);
  return text;
}

// Fixes the week the combat seeds use for the life of a test.
struct FixedWeek {
  FixedWeek() { FixWeekOfYear(20); }
  ~FixedWeek() { FixWeekOfYear(0); }
  FixedWeek(const FixedWeek&) = delete;
  FixedWeek& operator=(const FixedWeek&) = delete;
};
}  // namespace fire
