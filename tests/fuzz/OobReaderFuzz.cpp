// Any text given to the order-of-battle reader ends as a tree or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kvb/src/Units/oob/OrderOfBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  OrderOfBattle oob;
  CharString error;
  if (!oob.Read(in, error) && error.Length() == 0) std::abort();  // a failure names its reason
  return 0;
}
