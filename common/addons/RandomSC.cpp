/*
 * Steps one 32-bit state per draw, so equal seeds replay equal sequences.
 */
#include "common/addons/RandomSC.h"

RandomSC::RandomSC() : seed(ClockSeed()) {}

double RandomSC::Next() {
  seed = seed * 1103515245u + 12345u;  // unsigned arithmetic wraps modulo 2^32
  return static_cast<double>(seed & 0x7FFFFFFFu) / 2147483648.0;
}
