// Any text given to the scenario and battle reader either reads or fails, never crashes,
// and a failed read leaves the game that was open before exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/platform/MessageSink.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/support/TitleScope.h"

namespace {

// The reader's message boxes are expected; they are not shown.
class QuietSink : public MessageSink {
public:
  void Show(const std::string&, const std::string&) override {}
};

std::string Written(const Forces& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

// The game the fuzzed files are read over: the small demo scenario.
struct OpenGame {
  OpenGame() {
    static QuietSink sink;
    InstallMessageSink(&sink);
    SetGameHome(FWN_GAME_HOME);
    TakeTitle(kFerrowenGameId);
    std::ifstream file(std::string(FWN_GAME_HOME) + "/Scenarios/TarrowFord.scn");
    scenario.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    Reopen();
  }

  void Reopen() {
    std::istringstream in(scenario);
    if (!game->ReadScenario(in, true)) std::abort();
    written = Written(*game);
  }

  std::string scenario;
  std::unique_ptr<Control> game = std::make_unique<Control>();
  std::string written;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OpenGame open;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CharString error;
  if (open.game->ReadBattle(in, error, true)) {
    Written(*open.game);  // whatever was read can be written
    open.Reopen();
  } else if (Written(*open.game) != open.written) {
    std::abort();
  }
  return 0;
}
