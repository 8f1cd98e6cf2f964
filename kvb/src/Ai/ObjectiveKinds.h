#pragma once

// The kinds of the temporary objectives the computer opponent writes into the map's
// objective grid while it plans, beside the map's own kinds (kvb/src/Units/state/Objective.h).
inline constexpr int kHeadquartersObjective = 4;    // the enemy's headquarters
inline constexpr int kCommanderObjective = 5;       // an enemy commander
inline constexpr int kOwnFortObjective = 6;         // a fort hex of the planning side
inline constexpr int kThreatenedWallObjective = 7;  // a wall or tower of that side under an enemy ladder or tower
