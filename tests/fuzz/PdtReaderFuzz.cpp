// Any text given to the parameter-file reader ends as a table or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PdtTable table;
  table.Reset(Nations().NationCount());  // as the game does before it reads a parameter file
  std::string error;
  if (!table.Read(in, "fuzz.pdt", error) && error.empty()) std::abort();  // a failure names its reason
  return 0;
}
