#pragma once

#include <memory>
#include <vector>

#include "kvb/kvb/dialogs/ArtilleryRoster.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/support/DemoGame.h"

// The fire marks by their plain definition: a gun is marked when it can fire alone at some
// hex of enemy units that its side has spotted close, each gun tried at every such hex.
// The roster's quicker marking must come to the same marks.
inline std::vector<bool> PlainFireMarks(Target& game, const std::vector<ArtilleryEntry>& guns) {
  std::vector<bool> marks(guns.size(), false);
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (!game.HasEnemyUnits(x, y) || game.EnemySpottedLevel(x, y) != 1) continue;
      for (std::size_t i = 0; i < guns.size(); ++i) {
        const int position = guns[i].position;
        marks[i] = marks[i] || game.CanFire(guns[i].x, guns[i].y, x, y, &position, 1, false);
      }
    }
  }
  game.blockingHex = HexCoor();
  return marks;
}

namespace artillery_workload {

// The second army's stacks move by the columns onto empty hexes of the map; an even shift
// keeps every hex's place among its neighbours.
inline void ShiftSide(Control& game, int side, int columns) {
  std::vector<HexCoor> held;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (game.HexSide(x, y, 0) == side) held.emplace_back(x, y);
    }
  }
  for (const HexCoor from : held) {
    const HexCoor to(from.x + columns, from.y);
    if (!game.grid.IsOnMap(to.x, to.y) || !game.unitStacks[to.x][to.y].IsEmpty()) continue;
    game.unitStacks[to.x][to.y] = game.unitStacks[from.x][from.y];
    game.unitStacks[from.x][from.y].Clear();
  }
}

// A copy of the named gun joins every hex its side holds.
inline void AddGunToEveryHexOfSide(Control& game, const char* gunName) {
  const MapUnit* gun = nullptr;
  for (int x = 0; x < game.grid.Width() && !gun; ++x) {
    for (int y = 0; y < game.grid.Height() && !gun; ++y) {
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        if (!gun && unit.item && unit.item->Name() == gunName) gun = &unit;
      }
    }
  }
  if (!gun) return;
  const MapUnit copy = *gun;
  const int side = UnitSide(copy);
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (game.HexSide(x, y, 0) == side) game.unitStacks[x][y].Append(copy);
    }
  }
}

}  // namespace artillery_workload

// The large demo battle in contact: both armies deployed with their reinforcements, the
// second army brought 22 columns west (onto the hexes left empty) to stand within the
// guns' reach of the first, at noon in clear weather, the first side phasing with its
// spotting up to date. Massed, every hex the first side holds has springalds of its own
// (the first side's gun that may fire at occupied hexes). Null when the scenario does not
// open. The caller runs as the title meanwhile.
inline std::unique_ptr<Control> VeldmarkInContact(const std::string& gameHome, bool massedGuns) {
  std::unique_ptr<Control> game = OpenDemoGame(gameHome, "Veldmark.scn");
  if (!game) return nullptr;
  PlaceAllReinforcements(*game);
  artillery_workload::ShiftSide(*game, 1, -22);
  game->turnState.date.hour = 12;
  game->turnState.date.minute = 0;
  game->weatherPeriod = kNoWeatherPeriod;
  game->turnState.side = 0;
  if (massedGuns) artillery_workload::AddGunToEveryHexOfSide(*game, "Carrow Springalds");
  game->RecomputeSpotting();
  return game;
}
