#pragma once

#include <memory>
#include <string>

#include "tests/fuzz/CachingGame.h"

// The game fuzzed files are read over: the small demo scenario, opened once, reopened
// after every read that replaced it, and written as a battle to tell whether a failed
// read left it as it was.
class DemoGame {
public:
  DemoGame();

  CachingGame& Game() { return *game_; }
  // Reads the demo scenario again over whatever the game holds now, as a new game without
  // computer control or orders.
  void Reopen();
  // True when the game writes the same battle as the freshly opened demo.
  bool Unchanged() const;

  static std::string Written(const Forces& game);

private:
  std::string scenario_;
  std::unique_ptr<CachingGame> game_ = std::make_unique<CachingGame>();
  std::string written_;
};
