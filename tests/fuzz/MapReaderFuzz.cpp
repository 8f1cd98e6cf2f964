// Any bytes given to the map-file reader end as a grid or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/mapfile/MapFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  HexGrid grid;
  MapFileReader reader{MapReadOptions()};
  if (!reader.Read(in, "fuzz.map", grid) && reader.Error().empty()) std::abort();  // a failure names its reason
  return 0;
}
