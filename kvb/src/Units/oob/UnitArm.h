#pragma once

// `Item::Arm` values: the arm of a combat unit; every other item answers kNoArm.
inline constexpr int kArmInfantry = 0;
inline constexpr int kArmArtillery = 1;
inline constexpr int kArmCavalry = 2;
inline constexpr int kArmSecondArtillery = 3;  // shown and counted as artillery; named "Horse" or "Light"
inline constexpr int kNoArm = -1;
