#include "tests/fuzz/DemoGame.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

DemoGame::DemoGame() {
  std::ifstream file(std::string(FWN_GAME_HOME) + "/Scenarios/TarrowFord.scn");
  scenario_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  Reopen();
}

void DemoGame::Reopen() {
  // A battle read before leaves its control of the sides and its computer's orders, which
  // name items of the order of battle the demo replaces: the demo starts without them, as
  // a new game does.
  game_->ResetControl();
  game_->ResetOrders();
  std::istringstream in(scenario_);
  if (!game_->ReadScenario(in, true)) std::abort();
  written_ = Written(*game_);
}

bool DemoGame::Unchanged() const { return Written(*game_) == written_; }

std::string DemoGame::Written(const Forces& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}
