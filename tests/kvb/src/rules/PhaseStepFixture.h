#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "tests/support/GameBuilder.h"

// A corps of two brigades for Ferrowen (side 0) and a company for the League (side 1).
// Spearmen and the two regiments of foot are the first brigade's line infantry.
// Leaders' command ratings (their strength) differ from their leadership ratings (3): the
// corps commander and Vane command at 6, so by day their checks always pass; Ashe commands at 4.
namespace corps {
inline constexpr const char* kOrderOfBattle =
    "3\n"
    "Ferrowen C Tarrow Corps\n"
    "\tBegin\n"
    "\tL 6 3 12 8 Lord Tarrow\n"
    "\tB First Brigade\n"
    "\t\tBegin\n"
    "\t\tL 6 3 12 8 Sir Aldric Vane\n"
    "\t\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\t\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\t\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
    "\t\tS 30 0 4 1 Tarrow Wagons\n"
    "\t\tU 300 3 I 9 0 1 0 3 6 2 1 Vane Foot\n"
    "\t\tU 300 3 I 9 0 1 0 3 6 2 1 Holt Foot\n"
    "\t\tEnd\n"
    "\tB Second Brigade\n"
    "\t\tBegin\n"
    "\t\tL 4 3 12 8 Sir Bren Ashe\n"
    "\t\tU 300 2 V 5 0 3 0 2 8 1 0 Ashe Javelins\n"
    "\t\tU 2 2 A 13 0 20 0 1 4 2 0 Ashe Mangonel\n"
    "\t\tU 2 2 A 5 0 20 0 1 4 2 0 Ashe Firepots\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tEnd\n";

inline constexpr const char* kCorps = "1";
inline constexpr const char* kTarrow = "1.1";
inline constexpr const char* kFirstBrigade = "1.2";
inline constexpr const char* kVane = "1.2.1";
inline constexpr const char* kSpearmen = "1.2.2";
inline constexpr const char* kArchers = "1.2.3";
inline constexpr const char* kHorse = "1.2.4";
inline constexpr const char* kWagons = "1.2.5";
inline constexpr const char* kVaneFoot = "1.2.6";
inline constexpr const char* kHoltFoot = "1.2.7";
inline constexpr const char* kSecondBrigade = "1.3";
inline constexpr const char* kAshe = "1.3.1";
inline constexpr const char* kJavelins = "1.3.2";  // a single-use weapon
inline constexpr const char* kMangonel = "1.3.3";
inline constexpr const char* kFirepots = "1.3.4";  // a gun with a single-use weapon
inline constexpr const char* kMorrow = "2.1";
inline constexpr const char* kMilitia = "2.2";
}  // namespace corps

// Phase steps on the corps's game: Ferrowen phasing, at noon, in a fixed week, brigades
// commanding 3 hexes and corps 6.
class PhaseStepTest : public ::testing::Test {
protected:
  PhaseStepTest();
  ~PhaseStepTest() override;

  void Build();
  MapUnit& UnitAt(HexCoor hex, int position = 1);
  int NationOf(const char* path) const;

  GameBuilder builder;
  std::unique_ptr<Control> game;
  LinkedList<HexCoor> changed;
};
