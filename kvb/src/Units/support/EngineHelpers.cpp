/*
 * Supplies stateless helpers: integer keys and hashes that combat seeds are mixed from, decimal
 * rounding, display words and the swap of sides that turn order relies on.
 */
#include "kvb/src/Units/support/EngineHelpers.h"

#include <cmath>
#include <cstdint>

#include "common/addons/CharString.h"
#include "kvb/src/Units/tables/EngineVariant.h"

int PairKey(int a, int b) {
  const int larger = a > b ? a : b;
  const int smaller = a > b ? b : a;
  // Unsigned arithmetic keeps the shift defined for negative values; for 3 and 5, in either order,
  // the key is 5 * 65536 + 3 = 327683.
  return static_cast<int>((static_cast<std::uint32_t>(larger) << 16) | (static_cast<std::uint32_t>(smaller) & 0xFFFFu));
}

int HashString(const char* text) {
  std::uint32_t hash = 5381;
  // The signed char cast gives characters above 127 the same hash whether or not plain char is
  // signed.
  for (const char* c = text; *c; ++c) hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(*c));
  return static_cast<int>(hash);
}

int CeilQuotient(double a, double b) {
  return static_cast<int>(std::ceil(a / b));
}

double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

double FloorToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(value * scale) / scale;
}

CharString LengthUnitName(int engineVariant) {
  return engineVariant == kFeetEngineVariant ? "ft" : "m";
}

CharString LowMedHighText(int value) {
  if (value <= 33) return "Low";
  if (value <= 66) return "Med.";
  return "High";
}

int OtherSide(int side) {
  if (side == 0) return 1;
  if (side == 1) return 0;
  return -1;
}
