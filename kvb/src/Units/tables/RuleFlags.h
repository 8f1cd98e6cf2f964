#pragma once

// Optional-rule bits of the game object's rule flags that the game model reads. Scenario
// and battle files store the flags as a number, so the values are fixed.

// "No Detached Melee": detached units may neither melee attack nor take objectives.
inline constexpr unsigned kRuleNoDetachedMelee = 0x100000;

// "Strict Line of Sight": the visible-hex highlight shows lines of sight only from hexes the
// player may look from.
inline constexpr unsigned kRuleStrictLineOfSight = 0x4000000;
