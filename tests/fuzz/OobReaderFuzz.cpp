// Any text given to the order-of-battle reader ends as a tree or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

// One order of battle for the process: the weapon and load tables it reads units against
// are read once from the game home, as the game reads them once.
OrderOfBattle& WithDataTables() {
  static OrderOfBattle oob;
  CharString error;
  if (!oob.ReadDataTables(std::filesystem::path(FWN_GAME_HOME) / "Data", error)) std::abort();
  return oob;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OrderOfBattle& oob = WithDataTables();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CharString error;
  if (!oob.Read(in, error) && error.Length() == 0) std::abort();  // a failure names its reason
  return 0;
}
