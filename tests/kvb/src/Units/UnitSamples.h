#pragma once

#include <cstdint>
#include <initializer_list>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/Item.h"
#include "kvb/src/Units/MapUnit.h"

// An item of a given kind and arm whose gun, ship and ability answers are fixed.
class SampleItem : public Item {
public:
  struct Traits {
    ItemKind kind = ItemKind::Unit;
    int arm = kNoArm;
    int strength = 500;
    int nation = 0;
    bool gun = false;
    bool ship = false;
    int victoryPoints = 0;
  };

  explicit SampleItem(const Traits& traits) : Item(traits.nation), traits_(traits) {}
  ItemKind Kind() const override { return traits_.kind; }
  bool Read(OobReader&) override { return false; }
  void Write(std::ostream&, int) const override {}
  int Strength() const override { return traits_.strength; }
  int Arm() const override { return traits_.arm; }
  bool IsGun() const override { return traits_.gun; }
  bool IsShip() const override { return traits_.ship; }
  int VictoryPoints() const override { return traits_.victoryPoints; }

private:
  Traits traits_;
};

// One item of each sort the stack tests need, of nation 0 (side 0) unless named.
struct SampleItems {
  SampleItem leader{{.kind = ItemKind::Leader, .strength = 1}};
  SampleItem infantry{{.arm = kArmInfantry}};
  SampleItem cavalry{{.arm = kArmCavalry, .strength = 300}};
  SampleItem battery{{.arm = kArmArtillery, .strength = 4, .gun = true}};
  SampleItem enemyBattery{{.arm = kArmArtillery, .strength = 4, .nation = 4, .gun = true}};
  SampleItem wagon{{.kind = ItemKind::Supply, .strength = 10}};
  SampleItem ship{{.kind = ItemKind::Ship, .strength = 1, .ship = true}};
};

inline MapUnit SampleUnit(Item& item, std::uint32_t state = 0, std::uint32_t state2 = 0, int strength = -1) {
  MapUnit unit;
  unit.item = &item;
  unit.strength = strength < 0 ? item.Strength() : strength;
  unit.state = state;
  unit.state2 = state2;
  return unit;
}

inline void PutUnits(Control& game, int x, int y, std::initializer_list<MapUnit> units) {
  for (const MapUnit& unit : units) game.unitStacks[x][y].Append(unit);
}

// A game on a map of the given size, every per-hex table sized for it.
inline void SizeMap(Control& game, int width, int height) {
  game.grid.Init(width, height);
  game.AllocateHexTables();
  game.AllocateMarks();
}
