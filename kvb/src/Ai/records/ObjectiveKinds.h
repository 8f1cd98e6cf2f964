#pragma once

// The kinds of objective the computer's planner writes into the objective grid for the
// length of one plan, beyond the kinds the scenario files store (ObjectiveKind, 0 to 3).
inline constexpr int kHeadquartersObjective = 4;  // the enemy's headquarters, near its centre
inline constexpr int kCommanderObjective = 5;     // near an enemy commander
inline constexpr int kOwnFortObjective = 6;       // a fort hex of the planning side
inline constexpr int kThreatenedWallObjective = 7;  // a wall or tower the enemy's ladder or tower threatens

// The kinds the planner gives fort hexes of its own side.
inline bool IsFortObjectiveKind(int kind) { return kind == kOwnFortObjective || kind == kThreatenedWallObjective; }
