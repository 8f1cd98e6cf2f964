/*
 * Reads one field of a JSON record, with a missing key or wrong type surfacing as an exception.
 */
#include "kvb/src/Units/oob/JsonFields.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

[[noreturn]] void ThrowOutOfRange(const char* key) {
  throw std::out_of_range(std::string("value of key '") + key + "' is out of the 32-bit range");
}

}  // namespace

int JsonInt(const nlohmann::json& record, const char* key) {
  const nlohmann::json& value = record.at(key);
  // One beyond each end of int, since truncation brings 2147483647.9 back into range.
  constexpr double low = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
  constexpr double high = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // Written as a negation so that NaN is refused too.
    if (!(real > low && real < high)) ThrowOutOfRange(key);
    return static_cast<int>(real);
  }
  // Tested before the signed read below, where a huge unsigned value could wrap to a negative one.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
    ThrowOutOfRange(key);
  }
  if (value.is_number_integer()) {
    const std::int64_t whole = value.get<std::int64_t>();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) ThrowOutOfRange(key);
  }
  // Booleans also arrive here and become 0 or 1.
  return value.get<int>();
}

double JsonReal(const nlohmann::json& record, const char* key) { return record.at(key).get<double>(); }

std::string JsonText(const nlohmann::json& record, const char* key) { return record.at(key).get<std::string>(); }
