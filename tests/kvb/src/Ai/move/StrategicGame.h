#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

// The tests of the strategic move and its lone moves, on the corps game.
namespace strategic {
using namespace corps;

// The distance limits of the first side: 3, 5 and 9 hexes.
inline constexpr int kLimit1 = 3;
inline constexpr int kLimit2 = 5;
inline constexpr int kLimit3 = 9;
inline constexpr HexCoor kEnemyNear{10, 6};  // 2 hexes from the body
inline constexpr HexCoor kEnemyMid{14, 6};   // 6 hexes: beyond the second limit, within the third
inline constexpr HexCoor kGoal{8, 1};

// The first side's foot goes into column of march over 300 men.
inline void StrategicMarchThresholds(PdtTable& table) { table.marchModifiers.infantryThreshold[oob::kFerrowen] = 300; }

// The corps game built, its first side's distance limits set, its turn prepared.
inline std::unique_ptr<Control> Built(const GameBuilder& from) {
  std::unique_ptr<Control> g = from.Build();
  g->parameters.Set(kAiProximityRange, 30);
  g->parameters.Set(kAiDistanceLimit1, kLimit1);
  g->parameters.Set(kAiDistanceLimit2, kLimit2);
  g->parameters.Set(kAiDistanceLimit3, kLimit3);
  PrepareCorpsTurn(*g);
  return g;
}

// The corps game with the first side's distance limits set and the moves' log lines kept
// in a folder of the test's own.
class StrategicTest : public LeaderTest {
protected:
  StrategicTest() {
    SetLogFolder(logs.Path().string());
    _loglevel = 4;
  }
  ~StrategicTest() override {
    _loglevel = 0;
    SetLogFolder("");
  }

  // The first brigade's attack on the goal from the body, its leader there.
  static AiOrder BrigadeOrder(const Control& g) {
    AiOrder order;
    order.organization = g.orderOfBattle->FindByPath(kFirstBrigade);
    order.type = kAiAttack;
    order.destination = kGoal;
    order.area = HexArea{kBody.x, kBody.x, kBody.y, kBody.y};
    order.leaderHex = kBody;
    return order;
  }

  // The order becomes the current one, scanned from its first hex.
  static AiOrder& MakeCurrent(Control& g, const AiOrder& order) {
    g.orderLists.AddOrder(order, 0);
    g.currentOrder = g.orderLists.orders[0].Head();
    g.StartAreaScan();
    return g.currentOrder->value;
  }

  // The steps the order log was given, in turn.
  std::vector<std::string> LoggedSteps() const {
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> steps;
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("Step [");
      if (line.find("AI::LogOrders") != std::string::npos && at != std::string::npos) {
        steps.push_back(line.substr(at + 6, line.find(']', at) - at - 6));
      }
    }
    return steps;
  }
  // The strategic move's own lines, from its function's name on.
  std::vector<std::string> StrategicLines() const {
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("AIMove::StrategicMove: ");
      if (at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
  }

  TempFolder logs;
};

}  // namespace strategic
