#pragma once

#include <functional>

#include "common/addons/Callback.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "tests/kvb/src/rules/FireFixture.h"

// Opportunity fire in the tests of the computer's moves: the enemy's bowmen carry the
// longbow, which harms out to 3 hexes, and a recorder answers the interface's trip-fire
// callback in the interface's place.
namespace tripfire {

// The second company's bowmen (path 2.5 when theirs is the first extra unit line).
inline constexpr const char* kBowmen = "2.5";
inline constexpr const char* kBowmenLine = "\tU 200 2 V 1 0 3 0 2 8 1 0 Fenwick Bowmen\n";

// Counts the calls of the interface's trip-fire callback and notes what was pending.
struct TripFireRecorder : Callbackk {
  void Call() override {
    ++calls;
    firerAtCall = game->IsTripFirePending() ? game->firerHex : HexCoor();
    if (onCall) onCall();
  }
  const Control* game = nullptr;
  int calls = 0;
  HexCoor firerAtCall;
  std::function<void()> onCall;
};

// The longbow harms out to 3 hexes, every side fires at its most, the choices are seeded,
// and the recorder stands for the interface.
inline void Arm(Control& game, TripFireRecorder& recorder) {
  game.SeedChoices(11);
  for (int distance = 1; distance <= 3; ++distance) (*game.softDamage)[fire::kLongbow][0][distance] = 1.5;
  game.autoDefensiveFire.fill(2);
  recorder.game = &game;
  game.moveState.tripFireNotify = &recorder;
}

}  // namespace tripfire
