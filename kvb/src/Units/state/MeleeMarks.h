#pragma once

// The bits of a hex's melee-mark word. Battle files store the word as a decimal, so the
// values are fixed.
inline constexpr int kMeleeTargetMark = 0x100;      // a melee is defined against the hex
inline constexpr int kBridgeMeleedMark = 0x200;     // its bridge was attacked this turn
inline constexpr int kStructureMeleedMark = 0x400;  // its fort structure was attacked this turn
// The bits below the marks collect the movement costs of arrivals placed in the hex; the
// sum stops at this value so that it never reaches a mark.
inline constexpr int kArrivalCostMask = 0xFF;
