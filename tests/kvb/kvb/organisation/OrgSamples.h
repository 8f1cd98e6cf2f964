#pragma once

#include <string>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

// A small order of battle for the organisation tree, the find dialog and the organisation
// window: a Ferrowen army whose corps holds a Holt Reach contingent, a Caldmoor company of its
// own, a Marcher League army, and two depots. "21st Brigade" comes before "1st Brigade",
// and both brigades hold a "Ferrow Spearmen".
namespace org_samples {

inline constexpr const char* kOrderOfBattle =
    "3\n"
    "Ferrowen A Host of the Crown\n"
    "\tBegin\n"
    "\tL 40 4 1 10 Duke Osric Ferrow\n"
    "\tC First Battle\n"
    "\t\tBegin\n"
    "\t\tL 25 3 3 8 Earl Tomas Hurle\n"
    "\t\tB 21st Brigade\n"
    "\t\t\tBegin\n"
    "\t\t\tL 15 2 5 8 Sir Piers Wenlock\n"
    "\t\t\tU 500 3 N 9 0 1 0 3 6 2 1 Ferrow Spearmen\n"
    "\t\t\tEnd\n"
    "\t\tHolt_Reach D Holt Contingent\n"
    "\t\t\tBegin\n"
    "\t\t\tL 20 2 7 8 Lord Bram Holloway\n"
    "\t\t\tB 1st Brigade\n"
    "\t\t\t\tBegin\n"
    "\t\t\t\tL 15 2 10 8 Sir Wyn Ashgrove\n"
    "\t\t\t\tU 420 2 M 9 0 5 0 2 6 1 0 Holt Levies\n"
    "\t\t\t\tU 500 3 N 9 0 1 0 3 6 2 1 Ferrow Spearmen\n"
    "\t\t\t\tEnd\n"
    "\t\t\tEnd\n"
    "\t\tEnd\n"
    "\tS 60 0 3 4 Crown Baggage Train\n"
    "\tEnd\n"
    "Caldmoor B Caldmoor Company\n"
    "\tBegin\n"
    "\tL 15 2 10 8 Sir Edric Moor\n"
    "\tU 440 2 T 9 0 8 0 3 6 2 1 Caldmoor Spearmen\n"
    "\tEnd\n"
    "Marcher_League A Host of the League\n"
    "\tBegin\n"
    "\tL 40 3 11 10 Margrave Hollis Dunmere\n"
    "\tD League Division\n"
    "\t\tBegin\n"
    "\t\tL 20 2 14 8 Sir Nell Marrick\n"
    "\t\tB League Brigade\n"
    "\t\t\tBegin\n"
    "\t\t\tL 15 2 15 8 Captain Jory Fenwick\n"
    "\t\t\tU 560 2 T 9 0 9 0 3 6 2 1 Fenwick Militia\n"
    "\t\t\tEnd\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Ferrowen S 100 0 2 5 Ferrowen Supply Depot\n"
    "Dunrake S 100 0 2 5 Dunrake Supply Depot\n";

// Items by path.
inline constexpr const char* kCrownHost = "1";
inline constexpr const char* kFirstBattle = "1.2";
inline constexpr const char* kBrigade21 = "1.2.2";
inline constexpr const char* kWenlock = "1.2.2.1";  // commands the 21st Brigade
inline constexpr const char* kSpearmen21 = "1.2.2.2";
inline constexpr const char* kHoltContingent = "1.2.3";  // Holt Reach, inside a Ferrowen corps
inline constexpr const char* kHolloway = "1.2.3.1";  // commands the contingent
inline constexpr const char* kBrigade1 = "1.2.3.2";
inline constexpr const char* kAshgrove = "1.2.3.2.1";  // commands the 1st Brigade
inline constexpr const char* kHoltLevies = "1.2.3.2.2";
inline constexpr const char* kSpearmen1 = "1.2.3.2.3";
inline constexpr const char* kCaldmoorCompany = "2";
inline constexpr const char* kCaldmoorSpearmen = "2.2";
inline constexpr const char* kLeagueHost = "3";
inline constexpr const char* kLeagueDivision = "3.2";
inline constexpr const char* kLeagueBrigade = "3.2.2";
inline constexpr const char* kFenwickMilitia = "3.2.2.2";

inline const Item* ItemAt(const Forces& game, const std::string& path) { return game.orderOfBattle->FindByPath(path); }

}  // namespace org_samples
