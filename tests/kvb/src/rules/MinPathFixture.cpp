/*
 * Prepares the game the path tests query. The constructor gives the builder a cost table, Build
 * makes a game from the builder's state with a fixed hour and seed, and the other helpers work on
 * that game. Units and terrain for the builder thus come before Build, Road and Enclose after it.
 */
#include "tests/kvb/src/rules/MinPathFixture.h"

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

TerrainValues Row(int clear, int forest, int marsh, int pike, int path) {
  TerrainValues row;
  // The fill comes first because the lines below overwrite single entries. A 0 bars entry, so the
  // artillery's Marsh cost of 0 keeps it out.
  row.terrain.fill(3);
  row.terrain[static_cast<int>(TerrainType::Blocked)] = 0;
  row.terrain[static_cast<int>(TerrainType::Water)] = 0;
  row.terrain[static_cast<int>(TerrainType::Clear)] = clear;
  row.terrain[static_cast<int>(TerrainType::Forest)] = forest;
  row.terrain[static_cast<int>(TerrainType::Marsh)] = marsh;
  row.hexside[static_cast<int>(HexsideFeature::Pike)] = pike;
  row.hexside[static_cast<int>(HexsideFeature::Road)] = pike;
  row.hexside[static_cast<int>(HexsideFeature::Path)] = path;
  return row;
}

}  // namespace

MinPathTest::MinPathTest() {
  builder.Parameters([](PdtTable& table) {
    table.movementCosts[static_cast<int>(MoverClass::LineInfantry)] = Row(2, 4, 9, 0, 0);
    table.movementCosts[static_cast<int>(MoverClass::ColumnInfantry)] = Row(3, 3, 6, 1, 1);
    table.movementCosts[static_cast<int>(MoverClass::Cavalry)] = Row(1, 4, 5, 2, 1);
    table.movementCosts[static_cast<int>(MoverClass::Artillery)] = Row(5, 6, 0, 4, 2);
    table.movementCosts[static_cast<int>(MoverClass::SupplyWagon)] = Row(3, 0, 0, 5, 2);
  });
}

void MinPathTest::Build() {
  game = builder.Build<PathQueryGame>();
  game->turnState.date.hour = 12;
  game->walkTieRandom.seed = 12345;
}

HexCoor MinPathTest::Next(HexCoor hex, HexDirection direction) const {
  HexCoor neighbor;
  // A failed expectation does not end the test, so the caller still gets a hex back.
  EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, neighbor));
  return neighbor;
}

MapUnit& MinPathTest::UnitAt(HexCoor hex, int position) { return game->unitStacks[hex.x][hex.y].At(position)->value; }

void MinPathTest::Road(const std::vector<HexCoor>& hexes, int feature) {
  // Successive hexes must be neighbours; seven hexes mark six hexsides, fewer than two mark none.
  for (std::size_t i = 1; i < hexes.size(); ++i) {
    const HexCoor from = hexes[i - 1];
    const HexDirection direction(from.x, from.y, hexes[i].x, hexes[i].y);
    game->grid.Cell(from.x, from.y).SetFeature(direction, static_cast<HexsideFeature>(feature));
    game->grid.MirrorHexside(from.x, from.y, direction);
  }
}

void MinPathTest::Enclose(HexCoor hex) {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    const HexCoor next = Next(hex, d);
    // Replaces whatever terrain stood there, so a neighbour meant to stay open must be set again
    // afterwards.
    game->grid.Cell(next.x, next.y).terrain = TerrainType::Blocked;
  }
}

