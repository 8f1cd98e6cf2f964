// Any text given to the scenario and battle reader either reads or fails, never crashes,
// and a failed read leaves the game that was open before exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/fuzz/DemoGame.h"
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DemoGame open;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CharString error;
  if (open.Game().ReadBattle(in, error, true)) {
    DemoGame::Written(open.Game());  // whatever was read can be written
    open.Reopen();
  } else if (!open.Unchanged()) {
    std::abort();
  }
  return 0;
}
