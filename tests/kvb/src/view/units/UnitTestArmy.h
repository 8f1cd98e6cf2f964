#pragma once

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "tests/support/GameBuilder.h"

// An order of battle with one unit of each kind the counter icons tell apart: a division of
// Ferrowen (nation 0) with a brigade, and a company of the Marcher League (nation 4). Weapon
// type letters: 9 I, 1 A, 3 C, 7 G, 8 H, 12 L, 13 M, 15 O, 17 Q, 21 T.
namespace army {
inline constexpr const char* kDivision = "1";
inline constexpr const char* kLordGrey = "1.1";       // commands the division
inline constexpr const char* kBrigade = "1.2";
inline constexpr const char* kVane = "1.2.1";         // commands the brigade
inline constexpr const char* kSpearmen = "1.2.2";     // infantry, weapon I (no siege icon of its own)
inline constexpr const char* kBowmen = "1.2.3";       // infantry, weapon A
inline constexpr const char* kGuards = "1.2.4";
inline constexpr const char* kLightFoot = "1.2.5";
inline constexpr const char* kLevies = "1.2.6";       // irregular
inline constexpr const char* kSappers = "1.2.7";      // engineers, weapon T
inline constexpr const char* kLightHorse = "1.2.8";   // weapon L
inline constexpr const char* kKnights = "1.2.9";      // heavy cavalry, weapon H
inline constexpr const char* kRaiders = "1.2.10";     // irregular light cavalry, weapon G
inline constexpr const char* kDragoons = "1.2.11";
inline constexpr const char* kMangonel = "1.2.12";    // artillery, weapon M
inline constexpr const char* kSpringald = "1.2.13";   // light artillery, weapon Q
inline constexpr const char* kTrebuchet = "1.2.14";   // emplaced, weapon O
inline constexpr const char* kRam = "1.2.15";         // second artillery arm, weapon M
inline constexpr const char* kBombard = "1.2.16";     // artillery, weapon A (not listed)
inline constexpr const char* kWagons = "1.2.17";
inline constexpr const char* kCamp = "1.2.18";        // civilians
inline constexpr const char* kMarchers = "2";
inline constexpr const char* kMorrow = "2.1";
inline constexpr const char* kPikes = "2.2";          // weapon A
inline constexpr const char* kCrossbows = "2.3";      // weapon C
inline constexpr const char* kOutriders = "2.4";      // light cavalry, weapon L
inline constexpr const char* kEngine = "2.5";         // artillery, weapon M
inline constexpr const char* kHeron = "2.6";          // a ship
}  // namespace army

inline constexpr const char* kUnitTestArmy =
    "3\n"
    "Ferrowen D Grey Division\n"
    "\tBegin\n"
    "\tL 30 3 5 8 Lord Grey\n"
    "\tB First Company\n"
    "\t\tBegin\n"
    "\t\tL 20 3 12 8 Sir Aldric Vane\n"
    "\t\tU 540 3 I 9 7 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\t\tU 300 3 I 1 0 1 0 3 6 2 1 Tarrow Bowmen\n"
    "\t\tU 200 3 G 9 0 1 0 3 6 2 1 Crown Guard\n"
    "\t\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\t\tU 200 2 M 9 0 3 0 2 8 1 0 Holt Levies\n"
    "\t\tU 150 2 P 21 0 7 0 2 6 1 0 Tarrow Sappers\n"
    "\t\tU 300 2 L 12 0 31 0 3 14 2 0 Border Horse\n"
    "\t\tU 300 2 H 8 0 31 0 3 14 2 0 Crown Knights\n"
    "\t\tU 300 2 K 7 0 31 0 3 14 2 0 Fen Raiders\n"
    "\t\tU 300 2 D 3 0 32 0 3 12 2 0 Mounted Crossbows\n"
    "\t\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\t\tU 2 2 B 17 0 20 0 1 4 2 0 Tarrow Springald\n"
    "\t\tU 2 2 J 15 0 20 0 1 4 2 0 Tarrow Trebuchet\n"
    "\t\tU 2 2 C 13 0 20 0 1 4 2 0 Tarrow Ram\n"
    "\t\tU 2 2 A 1 0 20 0 1 4 2 0 Tarrow Bombard\n"
    "\t\tS 30 0 4 1 Tarrow Wagons\n"
    "\t\tU 100 1 W 9 0 1 0 1 4 0 0 Camp Followers\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 I 1 0 9 0 3 6 2 0 Fenwick Pikes\n"
    "\tU 600 2 I 3 0 9 0 3 6 2 0 Fenwick Crossbows\n"
    "\tU 300 2 L 12 0 31 0 3 14 2 0 Fenwick Outriders\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Fenwick Engine\n"
    "\tG 1 150 2 3 6 8 0 40 Heron\n"
    "\tEnd\n";

// A unit of the item at the path standing in line (no formation bits) with the facing.
inline MapUnit FormedUnit(Control& game, const std::string& path, HexDirection facing = HexDirection::Up) {
  MapUnit unit(game.orderOfBattle->FindByPath(path));
  unit.state = 0;
  unit.state2 = 0;
  unit.facing = DirectionSet(facing.Value());
  return unit;
}
