// Any bytes given to the BMP reader end as a picture or a reason, never a crash, and a
// picture that reads turns into RGB rows of exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/view/art/DibFile.h"
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  DibFile picture;
  if (!picture.Parse(in, size)) {
    if (picture.Error().empty() || picture.IsLoaded()) std::abort();  // a refusal names its reason and keeps nothing
    return 0;
  }
  const std::vector<std::uint8_t> rgb = picture.ToRgb();
  if (rgb.size() != std::size_t{picture.RowCount()} * static_cast<std::uint32_t>(picture.Width()) * 3) std::abort();
  return 0;
}
