#pragma once

#include <cstdint>

// Bits of the scenario's computer-opponent flag word (Forces::aiFlags), saved with the
// battle file's header.

// The computer hunts the enemy's leaders and headquarters.
inline constexpr std::uint32_t kHuntEnemyLeaders = 0x1;

// Armies and wings send their sub-organisations to objectives one by one, and weak or
// idle sub-organisations are left out of the orders spread over a destination.
inline constexpr std::uint32_t kArmyOrdersToObjectives = 0x2;

// The computer's siege assault has begun: its moves may breach from then on, for the rest
// of the battle.
inline constexpr std::uint32_t kSiegeAssaultBegun = 0x100;
