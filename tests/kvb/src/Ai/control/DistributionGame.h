#pragma once

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

// A game that opens the steps of spreading an order over sub-organisations to its tests.
class DistributionProbe : public Control {
public:
  using Control::AllowedKinds;
  using Control::ExtremeAssignedHexes;
  using Control::FlankHexes;
  using Control::Flanks;
  using Control::HasSiegeMeans;
  using Control::SubOrderSkip;
};

// The Tarrow Army of Ferrowen: a division of six brigades (five of foot, one of guns) and
// two divisions of one arm each; the Fenwick Company of the Marcher League stands against it.
namespace army {
inline constexpr const char* kArmy = "1";
inline constexpr const char* kTarrowDivision = "1.2";
inline constexpr const char* kFirstBrigade = "1.2.1";   // Tarrow Spearmen, 1.2.1.1
inline constexpr const char* kSecondBrigade = "1.2.2";  // Holt Archers, 1.2.2.1
inline constexpr const char* kThirdBrigade = "1.2.3";   // Tarrow Levy, 1.2.3.1
inline constexpr const char* kFourthBrigade = "1.2.4";  // Holt Pikes, 1.2.4.1
inline constexpr const char* kFifthBrigade = "1.2.5";   // Marsh Levy, 1.2.5.1
inline constexpr const char* kGunBrigade = "1.2.6";     // Tarrow Mangonel, 1.2.6.1
inline constexpr const char* kHorseDivision = "1.3";    // Border Horse 1.3.1, Horse Sappers 1.3.2,
                                                        // Horse Archers 1.3.3
inline constexpr const char* kReserveDivision = "1.4";  // Reserve Archers, 1.4.1
inline constexpr int kDivisionBrigadeCount = 6;
// The brigade command distance: flanks of a division lie 3 * 5 / 2 = 7 hexes out.
inline constexpr int kBrigadeCommand = 5;
inline constexpr int kDivisionCommand = 6;
}  // namespace army

inline std::string ArmyOrderOfBattle() {
  return "3\n"
         "Ferrowen A Tarrow Army\n"
         "\tBegin\n"
         "\tL 20 3 12 8 Sir Aldric Vane\n"
         "\tD Tarrow Division\n\tBegin\n"
         "\tB First Brigade\n\tBegin\n\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n\tEnd\n"
         "\tB Second Brigade\n\tBegin\n\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n\tEnd\n"
         "\tB Third Brigade\n\tBegin\n\tU 600 2 T 9 0 9 0 3 6 2 0 Tarrow Levy\n\tEnd\n"
         "\tB Fourth Brigade\n\tBegin\n\tU 540 3 I 9 0 1 0 3 6 2 1 Holt Pikes\n\tEnd\n"
         "\tB Fifth Brigade\n\tBegin\n\tU 600 2 T 9 0 9 0 3 6 2 0 Marsh Levy\n\tEnd\n"
         "\tB Gun Brigade\n\tBegin\n\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n\tEnd\n"
         "\tEnd\n"
         "\tD Horse Division\n\tBegin\n"
         "\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
         "\tU 150 2 P 21 0 7 0 2 6 1 0 Horse Sappers\n"
         "\tU 200 2 V 1 0 3 0 2 8 1 0 Horse Archers\n"
         "\tEnd\n"
         "\tD Reserve Division\n\tBegin\n\tU 200 2 V 1 0 3 0 2 8 1 0 Reserve Archers\n\tEnd\n"
         "\tEnd\n" + std::string(kFenwickMilitiaCompanyText);
}

// A 16 x 12 map of clear hexes every mover crosses for 1, the Tarrow Army's order of
// battle and the command distances above; the units are the test's.
inline GameBuilder& ArmyGame(GameBuilder& builder) {
  return builder.Map(16, 12).OrderOfBattle(ArmyOrderOfBattle()).Parameters([](PdtTable& table) {
    LandCostsOne(table);
    table.command.brigade = PerNationFilled(army::kBrigadeCommand);
    table.command.division = PerNationFilled(army::kDivisionCommand);
  });
}
