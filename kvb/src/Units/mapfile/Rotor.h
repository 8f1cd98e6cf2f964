#pragma once

#include <array>

// One rotor of the map-field scrambler over the 95 printable characters, blank (32) to
// tilde (126); character c stands for symbol c - 32.
struct Rotor {
  static constexpr int SymbolCount = 95;
  static constexpr char FirstSymbol = ' ';

  // Identity wiring; position and turnover blank.
  Rotor();

  // One pass through the wiring, shifted by the rotor's position.
  char Forward(char c) const;
  char Backward(char c) const;

  // Moves the position on by one; the tilde wraps to the blank.
  void Advance();

  std::array<char, SymbolCount> forward;  // symbol -> character
  std::array<char, SymbolCount> inverse;  // inverse[forward[i] - 32] == i + 32
  char position = FirstSymbol;            // the rotor's current offset
  char turnover = FirstSymbol;            // stepping onto it carries to the next rotor
};
