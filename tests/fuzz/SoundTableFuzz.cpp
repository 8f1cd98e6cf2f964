// Any text given to the sound table's reader ends as a table whose counts stay within their
// bounds, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kvb/kvb/SoundTable.h"
#include "tests/fuzz/FuzzProcess.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const SoundTableReading reading = ReadSoundTable(in, "sounds.dat");
  const SoundTable& table = reading.table;
  const auto outOfBounds = [](int count) { return count < 0 || count > kMaxSoundVariants; };
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (outOfBounds(table.WeaponCount(letter)) || outOfBounds(table.MovementCount(letter))) std::abort();
  }
  if (outOfBounds(table.infantryMeleeCount) || outOfBounds(table.cavalryMeleeCount)) std::abort();
  return 0;
}
