// Any text given to the scenario and battle reader either reads or fails, never crashes,
// and a failed read leaves the game that was open before exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

// The game home's files do not change while the fuzzer runs, so each map and parameter
// file is parsed once per process: a read that names a pair already read takes the parsed
// copies and runs the rest of the layers' read (order of battle, per-hex tables) as usual.
// Reads that fail are not kept and go through the files every time.
class CachingGame : public Control {
public:
  bool Read(CharString& errorText) override {
    const std::pair<std::string, std::string> names(mapFileName.str(), pdtFileName.str());
    const auto cached = parsed_.find(names);
    if (cached == parsed_.end()) {
      if (!Control::Read(errorText)) return false;
      parsed_.emplace(names, Parsed{grid, *GetPdtTable()});
      return true;
    }
    grid = cached->second.grid;
    const CharString mapName = std::exchange(mapFileName, "");
    const CharString pdtName = std::exchange(pdtFileName, "");
    const bool read = Control::Read(errorText);
    mapFileName = mapName;
    pdtFileName = pdtName;
    *GetPdtTable() = cached->second.parameters;
    return read;
  }

private:
  struct Parsed {
    HexGrid grid;
    PdtTable parameters;
  };
  std::map<std::pair<std::string, std::string>, Parsed> parsed_;
};

std::string Written(const Forces& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

// The game the fuzzed files are read over: the small demo scenario.
struct OpenGame {
  OpenGame() {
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
  std::unique_ptr<CachingGame> game = std::make_unique<CachingGame>();
  std::string written;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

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
