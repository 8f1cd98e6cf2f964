/*
 * Sets up what the count tests run on: a game with a map read from a text source, a parameter
 * table with five different cost sets, and units made on request. The constructor prepares map and
 * table before a test body starts. A test then names a mover, gets a unit shaped by a fixed
 * switch, and may append it to a hex's stack.
 */
#include "tests/kvb/src/Units/CountTestSupport.h"

#include <filesystem>
#include <fstream>

#include "tools/mapmaker/MapSource.h"

namespace {

// Terrain codes: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau,
// Village, Rough, Field, Shallow. Hexside features: Path, Road, Pike, Fence, Stream,
// Creek, Hedge, Wall, Embank, High, Gate, Fort, Rail.
const TerrainValues kLineCosts{{0, 2, 0, 4, 3, 6, 3, 4, 3, 4, 2, 5}, {1, 1, 1, 1, 2, 3, 2, 3, 2, 0, 0, 4, 1}, 1};
const TerrainValues kColumnCosts{{0, 1, 0, 3, 2, 5, 2, 3, 2, 3, 1, 4}, {1, 1, 1, 2, 2, 3, 2, 4, 2, 0, 0, 4, 1}, 1};
const TerrainValues kCavalryCosts{{0, 1, 0, 5, 3, 0, 4, 6, 3, 4, 1, 6}, {1, 1, 1, 2, 3, 0, 3, 0, 3, 0, 0, 0, 1}, 2};
const TerrainValues kArtilleryCosts{{0, 1, 0, 0, 4, 0, 4, 0, 3, 8, 2, 0}, {1, 1, 1, 3, 4, 0, 0, 0, 4, 0, 0, 0, 1}, 3};
const TerrainValues kWagonCosts{{0, 1, 0, 0, 4, 0, 3, 0, 2, 0, 2, 0}, {1, 1, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1}, 3};

struct MoverShape {
  ItemKind kind;
  int arm;
  int allowance;
  std::uint32_t state;
};

MoverShape ShapeOf(TestMover mover) {
  switch (mover) {
    case TestMover::LineInfantry:
      return {ItemKind::Unit, kArmInfantry, 6, 0};
    case TestMover::ColumnInfantry:
      return {ItemKind::Unit, kArmInfantry, 6, kTravel};
    case TestMover::Cavalry:
      return {ItemKind::Unit, kArmCavalry, 12, kTravel};
    case TestMover::DismountedCavalry:
      return {ItemKind::Unit, kArmCavalry, 12, 0};
    case TestMover::Artillery:
      return {ItemKind::Unit, kArmArtillery, 8, kTravel};
    case TestMover::Wagon:
      return {ItemKind::Supply, kNoArm, 8, 0};
    case TestMover::Leader:
      return {ItemKind::Leader, kNoArm, 12, 0};
  }
  return {};
}

}  // namespace

void ReadSampleMap(const std::string& name, HexGrid& grid) {
  std::ifstream in(std::filesystem::path(FWN_MAP_SOURCES_DIR) / (name + ".txt"));
  MapSource source;
  // A fatal assertion returns from this function only. When the fixture's constructor is the
  // caller, googletest then skips the test body.
  ASSERT_TRUE(source.Read(in, name + ".txt", grid)) << source.Error();
}

CountTest::CountTest() {
  ReadSampleMap("HarlCrossing", game->grid);
  game->AllocateHexTables();
  PdtTable& table = Table();
  table.movementCosts = {kLineCosts, kColumnCosts, kCavalryCosts, kArtilleryCosts, kWagonCosts};
  table.movement.rearMove = 0;
}

FakeItem& CountTest::MakeItem(ItemKind kind, int strength, int arm, int allowance, int nation) {
  // Each item has its own allocation, so the raw pointers held by units stay valid when the vector
  // grows.
  items_.push_back(std::make_unique<FakeItem>(kind, strength, arm, allowance, nation));
  return *items_.back();
}

MapUnit CountTest::MakeUnit(TestMover mover, int strength) {
  const MoverShape shape = ShapeOf(mover);
  MapUnit unit;
  unit.item = &MakeItem(shape.kind, strength, shape.arm, shape.allowance);
  unit.strength = strength;
  unit.state = shape.state;
  return unit;
}

// The reference is to the stack's own entry, so a caller can still change the unit after placing
// it.
MapUnit& CountTest::Place(int x, int y, const MapUnit& unit) { return game->unitStacks[x][y].Append(unit)->value; }
