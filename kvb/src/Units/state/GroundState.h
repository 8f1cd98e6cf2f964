#pragma once

// The game's ground state in which water carries units: frozen ground.
inline constexpr int kFrozenGround = 2;
