#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/support/TitleScope.h"

class PdtTable;

// The items of the builder's own order of battle, by path. Ferrowen (side 0) holds the
// first company, the Marcher League (side 1) the second.
namespace oob {
inline constexpr const char* kFirstCompany = "1";
inline constexpr const char* kVane = "1.1";            // leader, commands the company
inline constexpr const char* kSpearmen = "1.2";        // infantry, 540 men
inline constexpr const char* kArchers = "1.3";         // light infantry, 200 men
inline constexpr const char* kBorderHorse = "1.4";     // cavalry, 300 men
inline constexpr const char* kMangonel = "1.5";        // artillery, 2 guns
inline constexpr const char* kSiegeTower = "1.6";      // a siege tower
inline constexpr const char* kSappers = "1.7";         // engineers, 150 men
inline constexpr const char* kWagons = "1.8";          // supply wagons
inline constexpr const char* kSecondCompany = "2";
inline constexpr const char* kMorrow = "2.1";          // leader
inline constexpr const char* kMilitia = "2.2";         // infantry, 600 men
inline constexpr const char* kCrossbows = "2.3";       // dragoons: cavalry that may take open order
inline constexpr const char* kHeron = "2.4";           // a ship
// The nations that hold them.
inline constexpr int kFerrowen = 0;       // side 0
inline constexpr int kMarcherLeague = 4;  // side 1
}  // namespace oob

// The Marcher League's smallest force as order-of-battle text, for orders of battle built
// in tests: Captain Hale Morrow and the Fenwick Militia.
inline constexpr const char* kFenwickMilitiaCompanyText =
    "Marcher_League B Fenwick Company\n\tBegin\n\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n\tEnd\n";

// A host with a chain of command, for orders of battle built in tests: the Duke (1.1)
// commands the host, the Marshal (1.2.1) the Right Wing, Sir Piers Wenlock (1.2.2.1) Roe's
// Company and Sir Mirren Stave (1.2.3.1) the Crown Guard; the Foot Knights (1.2.2.3) carry
// the scenario's rating bonus. The Marcher League's Fenwick Company (2) follows.
inline const std::string kHostOfTheCrownText = std::string(
                                                   "3\n"
                                                   "Ferrowen A Host of the Crown\n"
                                                   "\tBegin\n"
                                                   "\tL 40 4 1 10 Duke Osric Ferrow\n"
                                                   "\tW Right Wing\n"
                                                   "\t\tBegin\n"
                                                   "\t\tL 30 3 2 10 Marshal Edda Corvane\n"
                                                   "\t\tB Roe's Company\n"
                                                   "\t\t\tBegin\n"
                                                   "\t\t\tL 15 4 5 8 Sir Piers Wenlock\n"
                                                   "\t\t\tU 520 3 I 11 0 1 0 3 6 2 1 Ferrow Men-at-Arms\n"
                                                   "\t\t\tU 480 -3 F 11 0 4 2 5 6 4 1 Crown Foot Knights\n"
                                                   "\t\t\tU 2 2 A 13 0 20 0 1 4 2 0 Roe's Mangonel\n"
                                                   "\t\t\tEnd\n"
                                                   "\t\tB Crown Guard\n"
                                                   "\t\t\tBegin\n"
                                                   "\t\t\tL 15 5 6 8 Sir Mirren Stave\n"
                                                   "\t\t\tU 460 3 E 12 0 4 1 4 6 3 1 Royal Bodyguard\n"
                                                   "\t\t\tU 300 2 L 7 0 31 0 3 14 2 0 Guard Horse\n"
                                                   "\t\t\tEnd\n"
                                                   "\t\tEnd\n"
                                                   "\tEnd\n") +
                                               kFenwickMilitiaCompanyText;

// Sets the game's clock to the hour exactly.
inline void AtHour(Control& game, int hour) {
  game.turnState.date.hour = hour;
  game.turnState.date.minute = 0;
}

// The unit on top of the hex's stack, which must not be empty.
inline const MapUnit& TopUnit(const Control& game, HexCoor hex) { return game.unitStacks.At(hex.x, hex.y).Head()->value; }

// How a unit the builder places differs from a fresh unit of its item.
struct UnitSetup {
  HexDirection facing = HexDirection::Up;
  int strength = 0;          // 0: the item's full strength
  std::uint32_t state = 0;   // UnitState bits added to the item's starting formation
  std::uint32_t state2 = 0;  // UnitState2 bits
};

// Builds a small game for a test from parts the test describes: a map, an order of
// battle, parameter values and units standing in hexes, in the order they are given.
// Without other parts it is a 12 x 10 map of Clear hexes, the order of battle above and
// the parameter defaults. While the builder lives the program runs as this title, with
// the project's data folder, so keep it for as long as the game is used:
//
//   GameBuilder builder;
//   builder.Map(8, 6).Terrain({2, 3}, TerrainType::Forest).Unit(oob::kSpearmen, {2, 3});
//   std::unique_ptr<Control> game = builder.Build();
//
// A part that cannot be built (an order of battle that does not read, a path that names
// no unit, a hex off the map) throws std::invalid_argument with the reason. The game's path
// searches count nodes in place of milliseconds (kRepeatableNodesPerMs), so that a test
// repeats on any machine.
class GameBuilder {
public:
  GameBuilder();
  ~GameBuilder();
  GameBuilder(const GameBuilder&) = delete;
  GameBuilder& operator=(const GameBuilder&) = delete;

  GameBuilder& Map(int width, int height);
  GameBuilder& Terrain(HexCoor hex, TerrainType terrain);
  // An order-of-battle text in place of the builder's own.
  GameBuilder& OrderOfBattle(std::string text);
  // The builder's own order of battle (the items of namespace oob), for a test that adds to it.
  static std::string DefaultOrderOfBattle();
  GameBuilder& Parameters(std::function<void(PdtTable&)> change);
  GameBuilder& Unit(const std::string& path, HexCoor hex, UnitSetup setup = {});

  // Another game object class (a test's own layer on top) may be built the same way.
  template <class Game = Control>
  std::unique_ptr<Game> Build() const {
    auto game = std::make_unique<Game>();
    game->SetPathNodeBudget(kRepeatableNodesPerMs);
    Fill(*game);
    // The move marks follow the map as a read would size them.
    game->AllocateMarks();
    return game;
  }

private:
  struct PlacedUnit {
    std::string path;
    HexCoor hex;
    UnitSetup setup;
  };

  void Fill(Changes& game) const;
  void PlaceUnits(Forces& game) const;

  TitleScope title_;
  std::string previousHome_;
  int width_ = 12;
  int height_ = 10;
  std::vector<std::pair<HexCoor, TerrainType>> terrain_;
  std::string orderOfBattle_;
  std::vector<std::function<void(PdtTable&)>> parameterChanges_;
  std::vector<PlacedUnit> units_;
};

// The item paths of a hex's units, top of the stack first.
std::vector<std::string> StackPaths(const Forces& game, HexCoor hex);
// The hexes of a list (a path, the moved hexes), in order, to compare whole.
inline std::vector<HexCoor> Hexes(const LinkedList<HexCoor>& list) { return {list.begin(), list.end()}; }
