#include "kvb/src/Units/mapfile/Rotor.h"

#include <climits>

namespace {

constexpr int kFirst = Rotor::FirstSymbol;
constexpr int kCount = Rotor::SymbolCount;

// Characters are taken as signed bytes, as the map files' key texts are.
int Index(char c) {
  return static_cast<signed char>(c) - kFirst;
}

// value modulo the symbol count, for every value a pass can form: a character's index
// (SCHAR_MIN - 32 to SCHAR_MAX - 32) plus or minus a position's. Taken from a table because
// every character of a map's rows takes ten of them.
constexpr int kLowestShifted = 2 * (SCHAR_MIN - kFirst);
constexpr int kHighestShifted = (SCHAR_MAX - kFirst) - (SCHAR_MIN - kFirst);
constexpr auto kModulo = [] {
  std::array<unsigned char, kHighestShifted - kLowestShifted + 1> table{};
  for (int value = kLowestShifted; value <= kHighestShifted; ++value) {
    const int rest = value % kCount;
    table[static_cast<std::size_t>(value - kLowestShifted)] = static_cast<unsigned char>(rest < 0 ? rest + kCount : rest);
  }
  return table;
}();

int Modulo(int value) {
  return kModulo[static_cast<std::size_t>(value - kLowestShifted)];
}

// The position shifts the character in, the wiring maps it, and the position shifts it back.
// Every shifted character lands in the character set, so the wiring always applies.
char Pass(const std::array<char, Rotor::SymbolCount>& table, char c, char position) {
  const int shift = Index(position);
  const char wired = table[static_cast<std::size_t>(Modulo(Index(c) + shift))];
  return static_cast<char>(Modulo(Index(wired) - shift) + kFirst);
}

}  // namespace

Rotor::Rotor() {
  for (int i = 0; i < kCount; ++i) {
    forward[static_cast<std::size_t>(i)] = static_cast<char>(i + kFirst);
    inverse[static_cast<std::size_t>(i)] = static_cast<char>(i + kFirst);
  }
}

char Rotor::Forward(char c) const {
  return Pass(forward, c, position);
}

char Rotor::Backward(char c) const {
  return Pass(inverse, c, position);
}

void Rotor::Advance() {
  position = position == '~' ? FirstSymbol : static_cast<char>(position + 1);
}
