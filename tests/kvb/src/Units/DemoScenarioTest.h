#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

// The text of a demo scenario of the assembled game home.
inline std::string ScenarioText(const char* name) {
  return ReadWholeFile(std::filesystem::path(FWN_GAME_HOME) / "Scenarios" / name);
}

// The number of line ends in a text.
inline int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The battle file the game writes now.
inline std::string Written(const Control& game) {
  std::ostringstream out;
  EXPECT_TRUE(game.WriteBattle(out));
  return out.str();
}

// A game object running as this title over the assembled game home, with a seeded die
// and the message boxes recorded.
class DemoScenarioTest : public ::testing::Test {
protected:
  DemoScenarioTest() {
    SetGameHome(FWN_GAME_HOME);
    ReseedRandom(7, Draw::General);
  }
  ~DemoScenarioTest() override { SetGameHome(previousHome); }

  // Opens a demo scenario as a new game into the target; its opening reports are dropped.
  static bool Open(Control& target, const char* name) {
    std::istringstream in(ScenarioText(name));
    CharString report;
    PhaseReportLists lists;
    return target.OpenScenario(in, report, lists);
  }

  TitleScope title;
  std::string previousHome = GameHome();
  RecordingMessageSink messages;
  std::unique_ptr<Control> game = RepeatableGame();

private:
  // Path searches count nodes in place of milliseconds, so the plans repeat on any machine.
  static std::unique_ptr<Control> RepeatableGame() {
    auto built = std::make_unique<Control>();
    built->SetPathNodeBudget(kRepeatableNodesPerMs);
    return built;
  }
};
