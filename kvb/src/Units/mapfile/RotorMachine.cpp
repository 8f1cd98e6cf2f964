/*
 * Scrambles characters with a chain of rotors and a reflector. Wire fills all tables from one
 * random source, then each StepAndEncode moves the rotors and sends a character through them, the
 * reflector and back. The output depends on the wiring and on every earlier step, so two machines
 * agree only if they are wired from equal draws and stepped equally often.
 */
#include "kvb/src/Units/mapfile/RotorMachine.h"

#include "common/addons/Random.h"
#include "common/addons/RandomTieBreaker.h"

namespace {

using SymbolFlags = std::array<bool, Rotor::SymbolCount>;

char Symbol(int index) {
  return static_cast<char>(index + Rotor::FirstSymbol);
}

// A uniform choice among the symbols not yet used, walking them from 0 upward with one
// draw each: the k-th replaces the choice when its draw is below 1/k.
int ChooseUnused(Random& source, const SymbolFlags& used) {
  RandomTieBreaker tieBreaker(&source);
  int chosen = -1;
  for (int index = 0; index < Rotor::SymbolCount; ++index) {
    if (!used[static_cast<std::size_t>(index)] && tieBreaker.TakeTie()) chosen = index;
  }
  // Gives -1 only when every symbol is used; both callers ask while at least one is free.
  return chosen;
}

char RandomSymbol(Random& source) {
  return Symbol(static_cast<int>(Rotor::SymbolCount * source.Next()));
}

// The draws come in a fixed order: position, turnover, then the wiring from symbol 0 upward.
// Another order would give a different rotor from the same source.
void WireRotor(Rotor& rotor, Random& source) {
  rotor.position = RandomSymbol(source);
  rotor.turnover = RandomSymbol(source);
  SymbolFlags used{};
  for (int index = 0; index < Rotor::SymbolCount; ++index) {
    const int chosen = ChooseUnused(source, used);
    rotor.forward[static_cast<std::size_t>(index)] = Symbol(chosen);
    // Filled together with forward so that Backward undoes Forward at the same position.
    rotor.inverse[static_cast<std::size_t>(chosen)] = Symbol(index);
    used[static_cast<std::size_t>(chosen)] = true;
  }
}

// Pairs every symbol with one other or with itself, so the reflector is its own inverse.
void WireReflector(Rotor& reflector, Random& source) {
  reflector.position = Rotor::FirstSymbol;
  reflector.turnover = Rotor::FirstSymbol;
  SymbolFlags paired{};
  for (int index = 0; index < Rotor::SymbolCount; ++index) {
    // A symbol already taken as a partner is done: if 0 was paired with 5, index 5 is skipped.
    if (paired[static_cast<std::size_t>(index)]) continue;
    // The symbol itself is still unpaired here, so it can be chosen and then maps to itself.
    const int chosen = ChooseUnused(source, paired);
    for (std::array<char, Rotor::SymbolCount>* table : {&reflector.forward, &reflector.inverse}) {
      (*table)[static_cast<std::size_t>(index)] = Symbol(chosen);
      (*table)[static_cast<std::size_t>(chosen)] = Symbol(index);
    }
    paired[static_cast<std::size_t>(index)] = true;
    paired[static_cast<std::size_t>(chosen)] = true;
  }
}

}  // namespace

RotorMachine::RotorMachine(int count) : rotors_(static_cast<std::size_t>(count)) {}

void RotorMachine::Wire(Random& source) {
  for (Rotor& rotor : rotors_) WireRotor(rotor, source);
  WireReflector(reflector_, source);
}

void RotorMachine::Step() {
  if (rotors_.empty()) return;
  std::size_t index = 0;
  rotors_[index].Advance();
  // Only a rotor that has just moved can carry. With turnover "C", a step from "B" to "C" also
  // advances the next rotor, while the step from "C" to "D" does not. The last rotor has nowhere
  // to carry to.
  while (rotors_[index].position == rotors_[index].turnover && index + 1 < rotors_.size()) {
    rotors_[++index].Advance();
  }
}

char RotorMachine::Encode(char c) const {
  for (const Rotor& rotor : rotors_) c = rotor.Forward(c);
  c = reflector_.Forward(c);
  // The way back must take the rotors in reverse order; otherwise the passes would not cancel and
  // a second Encode would not restore the character.
  for (auto rotor = rotors_.rbegin(); rotor != rotors_.rend(); ++rotor) c = rotor->Backward(c);
  return c;
}

char RotorMachine::StepAndEncode(char c) {
  Step();
  return Encode(c);
}
