#pragma once

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

// Every mover pays 1 a hex of open ground, 2 in woods; Blocked and Water hexes cannot be
// entered. Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau,
// Village, Rough, Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream, Creek, Hedge,
// Wall, Embank, High, Gate, Fort, Rail.
inline void OpenGroundCosts(GameBuilder& builder) {
  static const TerrainValues kCosts{{0, 1, 0, 2, 2, 3, 2, 2, 2, 2, 1, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};
  builder.Parameters([](PdtTable& table) { table.movementCosts.fill(kCosts); });
}

// Noon of the Movement Phase of the first side: night would disorder every formed mover.
inline void MovementAtNoon(Control& game) {
  game.turnState.date.hour = 12;
  game.turnState.side = 0;
  game.turnState.phase = 0;
}
