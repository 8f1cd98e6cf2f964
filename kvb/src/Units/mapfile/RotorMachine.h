#pragma once

#include <vector>

#include "kvb/src/Units/mapfile/Rotor.h"

class Random;

// The map-field scrambler: rotors stepped like an odometer and a reflector. With the
// reflector every pass is its own inverse for a given rotor state, so the same call both
// scrambles and unscrambles: a writer and a reader that start from the same wiring and
// positions and process the same characters in the same order stay in step.
class RotorMachine {
public:
  // count identity rotors and an identity reflector.
  explicit RotorMachine(int count);

  // New wiring and start positions for every rotor, then the reflector, from the source.
  void Wire(Random& source);

  // Advances rotor 0; a rotor that steps onto its turnover carries to the next one.
  void Step();

  // One pass through the rotors, the reflector and back, without stepping.
  char Encode(char c) const;

  char StepAndEncode(char c);

  int RotorCount() const { return static_cast<int>(rotors_.size()); }
  const Rotor& RotorAt(int index) const { return rotors_.at(static_cast<std::size_t>(index)); }
  const Rotor& Reflector() const { return reflector_; }

private:
  std::vector<Rotor> rotors_;
  Rotor reflector_;
};
