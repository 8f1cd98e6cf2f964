// Any bytes given to the picture header's reader end as a height of at least 0 or as
// nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "kvb/src/view/art/PictureHeader.h"
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<int> height = PictureHeight(in);
  if (height && *height < 0) std::abort();
  return 0;
}
