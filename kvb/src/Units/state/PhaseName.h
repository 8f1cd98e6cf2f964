#pragma once

// The phases of a player turn, as the turn state stores them.
enum PhaseNumber : int { kMovementPhase = 0, kDefensiveFirePhase = 1, kOffensiveFirePhase = 2, kMeleePhase = 3 };

// "Movement Phase", "Defensive Fire Phase", "Offensive Fire Phase", "Melee Phase";
// "Unknown" for any other number.
const char* PhaseName(int phase);

// The name of the current stage in turn-based play: "Turn (Melee)" in the melee
// phase when melee is a separate phase, "Turn" otherwise.
const char* TurnLabel(int phase, bool separateMelee);
