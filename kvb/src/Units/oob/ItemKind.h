#pragma once

// What an order-of-battle item is: an organisation of level 0 (highest) to 4, or a
// leader, combat unit, supply wagon, ship or shallow-water ship. Stored as its value.
enum class ItemKind : int {
  Level0 = 0,
  Level1 = 1,
  Level2 = 2,
  Level3 = 3,
  Level4 = 4,
  Leader = 5,
  Unit = 6,
  Supply = 7,
  Ship = 8,
  ShallowShip = 9,
};
