// Any bytes given to the map-file reader end as a grid or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/mapfile/MapFileReader.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

// The reader's warnings (one per bad value) are expected here and would only slow the run.
MapReadOptions QuietOptions() {
  static std::ostream nowhere(nullptr);
  MapReadOptions options;
  options.warnings = &nowhere;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MapReadOptions options = QuietOptions();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  HexGrid grid;
  MapFileReader reader{options};
  if (!reader.Read(in, "fuzz.map", grid) && reader.Error().empty()) std::abort();  // a failure names its reason
  return 0;
}
