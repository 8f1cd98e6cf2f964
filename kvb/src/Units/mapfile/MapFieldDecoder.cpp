/*
 * Holds the one shared scrambler and rewires it from a seed made of key text and map size.
 */
#include "kvb/src/Units/mapfile/MapFieldDecoder.h"

#include <cstdint>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/mapfile/RotorMachine.h"

RotorMachine& MapFieldScrambler() {
  static RotorMachine machine(2);
  return machine;
}

void WireMapDecoder(std::string_view keyText, int width, int height) {
  std::uint32_t seed = static_cast<std::uint32_t>(width) + static_cast<std::uint32_t>(height);
  // The cast fixes the sign on every platform: the byte 0xE9 always adds -23, modulo 2^32.
  for (const char c : keyText) seed += static_cast<std::uint32_t>(static_cast<signed char>(c));
  RandomSC source(seed);
  MapFieldScrambler().Wire(source);
}
