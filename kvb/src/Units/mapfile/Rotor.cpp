#include "kvb/src/Units/mapfile/Rotor.h"

namespace {

constexpr int kFirst = Rotor::FirstSymbol;
constexpr int kCount = Rotor::SymbolCount;

// Characters are taken as signed bytes, as the map files' key texts are.
int Code(char c) {
  return static_cast<signed char>(c);
}

int Modulo(int value) {
  const int rest = value % kCount;
  return rest < 0 ? rest + kCount : rest;
}

char ShiftIn(char c, char position) {
  return static_cast<char>(Modulo((Code(c) - kFirst) + (Code(position) - kFirst)) + kFirst);
}

char ShiftOut(char c, char position) {
  return static_cast<char>(Modulo((Code(c) - kFirst) - (Code(position) - kFirst)) + kFirst);
}

// A value outside the character set passes the table unchanged.
char Lookup(const std::array<char, Rotor::SymbolCount>& table, char c) {
  const int index = Code(c) - kFirst;
  return index >= 0 && index < kCount ? table[static_cast<std::size_t>(index)] : c;
}

}  // namespace

Rotor::Rotor() {
  for (int i = 0; i < kCount; ++i) {
    forward[static_cast<std::size_t>(i)] = static_cast<char>(i + kFirst);
    inverse[static_cast<std::size_t>(i)] = static_cast<char>(i + kFirst);
  }
}

char Rotor::Forward(char c) const {
  return ShiftOut(Lookup(forward, ShiftIn(c, position)), position);
}

char Rotor::Backward(char c) const {
  return ShiftOut(Lookup(inverse, ShiftIn(c, position)), position);
}

void Rotor::Advance() {
  position = position == '~' ? FirstSymbol : static_cast<char>(position + 1);
}
