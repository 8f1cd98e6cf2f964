// Any text given to the play-script reader ends as moves or a reason, never a crash; moves
// that pass the check against the demo scenario are then made in its first phases.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/fuzz/DemoGame.h"
#include "tests/fuzz/FuzzProcess.h"
#include "tools/playturns/PlayScript.h"
#include "tools/playturns/TurnPlayer.h"

namespace {

constexpr int kPlayedPhases = 2;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DemoGame open;
  static std::ostream nowhere(nullptr);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PlayScript script;
  if (!script.Read(in, "moves.txt")) {
    if (script.Error().empty() || !script.Moves().empty()) std::abort();  // a failure names its reason, keeps nothing
    return 0;
  }
  Control& game = open.Game();
  if (!script.Check(game.grid.Width(), game.grid.Height(), game.turnState.lastTurn) || script.Moves().empty()) {
    return 0;
  }
  TurnPlayer(game, script, nowhere).Play(kPlayedPhases, CharString());
  open.Reopen();
  return 0;
}
