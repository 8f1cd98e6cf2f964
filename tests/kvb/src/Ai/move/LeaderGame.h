#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

// The Tarrow Corps of Ferrowen, for the tests of leader moves and wagon targets: a brigade
// of foot with a commander and an aide, a brigade of guns and siege troops, a light brigade,
// a horse brigade without a leader, and the corps' wagons. The Fenwick Company of the
// Marcher League is the enemy.
namespace corps {
inline constexpr const char* kCorps = "1";
inline constexpr const char* kLordTarrow = "1.1";     // commands the corps
inline constexpr const char* kFirstBrigade = "1.2";
inline constexpr const char* kHolt = "1.2.1";         // commands the first brigade
inline constexpr const char* kMarsh = "1.2.2";        // the first brigade's aide
inline constexpr const char* kSpearmen = "1.2.3";     // no ranged load
inline constexpr const char* kArchers = "1.2.4";      // longbow, 3 hexes
inline constexpr const char* kJavelinmen = "1.2.5";   // javelins, used up by throwing
inline constexpr const char* kGunBrigade = "1.3";
inline constexpr const char* kFenn = "1.3.1";
inline constexpr const char* kMangonel = "1.3.2";
inline constexpr const char* kSappers = "1.3.3";      // engineers
inline constexpr const char* kSiegeTower = "1.3.4";
inline constexpr const char* kLightBrigade = "1.4";
inline constexpr const char* kLey = "1.4.1";
inline constexpr const char* kLeySpearmen = "1.4.2";
inline constexpr const char* kHorseBrigade = "1.5";
inline constexpr const char* kBorderHorse = "1.5.1";
inline constexpr const char* kWagons = "1.6";
inline constexpr const char* kMilitia = "2.2";        // the enemy
inline constexpr int kBrigadeCommand = 6;
inline constexpr int kCorpsCommand = 8;
inline constexpr int kBaseRange = 2;
inline constexpr HexCoor kBody{8, 6};        // where the first brigade stands
inline constexpr HexCoor kEnemyFar{23, 11};  // 15 hexes and more from the first brigade

inline std::string CorpsOrderOfBattle() {
  return "3\n"
         "Ferrowen C Tarrow Corps\n"
         "\tBegin\n"
         "\tL 20 3 12 8 Lord Edric Tarrow\n"
         "\tB First Brigade\n\t\tBegin\n"
         "\t\tL 15 2 5 8 Sir Brand Holt\n"
         "\t\tL 10 2 5 8 Captain Ivo Marsh\n"
         "\t\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
         "\t\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
         "\t\tU 300 2 I 5 0 1 0 3 6 2 0 Holt Javelinmen\n"
         "\t\tEnd\n"
         "\tB Gun Brigade\n\t\tBegin\n"
         "\t\tL 15 2 5 8 Sir Odo Fenn\n"
         "\t\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
         "\t\tU 150 2 P 21 0 7 0 2 6 1 0 Tarrow Sappers\n"
         "\t\tU 1 2 A 16 0 20 0 1 2 2 0 Tarrow Siege Tower\n"
         "\t\tEnd\n"
         "\tB Light Brigade\n\t\tBegin\n"
         "\t\tL 15 2 5 8 Sir Wat Ley\n"
         "\t\tU 540 3 I 9 0 1 0 3 6 2 1 Ley Spearmen\n"
         "\t\tEnd\n"
         "\tB Horse Brigade\n\t\tBegin\n"
         "\t\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
         "\t\tEnd\n"
         "\tS 30 0 4 1 Tarrow Wagons\n"
         "\tEnd\n" +
         std::string(kFenwickMilitiaCompanyText);
}

// A case of a table of tests: one unit of the path, placed as set up, asked about for an
// organisation.
struct OrganizationUnitCase {
  const char* what;
  const char* path;
  UnitSetup setup;
  const char* organization;
  bool answer;
};

// A 24 x 12 map where every land step costs 1, the corps' order of battle, brigades
// commanding 6 hexes and the corps 8.
inline GameBuilder& CorpsGame(GameBuilder& builder) {
  return builder.Map(24, 12).OrderOfBattle(CorpsOrderOfBattle()).Parameters([](PdtTable& table) {
    LandCostsOne(table);
    table.command.brigade = PerNationFilled(kBrigadeCommand);
    table.command.corps = PerNationFilled(kCorpsCommand);
  });
}

// The first side moves at noon with the base range 2; the enemy's distances are measured.
inline void PrepareCorpsTurn(Control& game) {
  game.turnState.side = 0;
  game.turnState.phase = kMovementPhase;
  AtHour(game, 12);
  game.parameters.Set(kAiBaseRange, kBaseRange);
  game.PrepareComputerTurn();
}
}  // namespace corps

// The corps game; the units are the test's.
class LeaderTest : public ::testing::Test {
protected:
  LeaderTest() { corps::CorpsGame(builder); }

  void Build() {
    game = builder.Build();
    corps::PrepareCorpsTurn(*game);
  }

  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  UnitNode* NodeAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position); }
  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};
