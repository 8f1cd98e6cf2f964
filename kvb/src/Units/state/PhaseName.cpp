/*
 * Turns a phase number into display text, using fixed strings that callers must not free.
 */
#include "kvb/src/Units/state/PhaseName.h"

#include <array>

const char* PhaseName(int phase) {
  // The order must follow PhaseNumber, whose values are the indices.
  static constexpr std::array<const char*, 4> names = {"Movement Phase", "Defensive Fire Phase",
                                                       "Offensive Fire Phase", "Melee Phase"};
  return phase >= 0 && phase < static_cast<int>(names.size()) ? names[phase] : "Unknown";
}

const char* TurnLabel(int phase, bool separateMelee) {
  return separateMelee && phase == kMeleePhase ? "Turn (Melee)" : "Turn";
}
