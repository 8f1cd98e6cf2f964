/*
 * Sets up the small map on which the movement tests run and wraps the game's calls for them. The
 * constructor queues water hexes and one common cost table in the builder; Build then creates the
 * game and writes roads, ford, creek, bridge, gate and wall into it, so a test must add its units
 * before Build and change the game after it. The overrides of the game class return values the
 * test has stored, which keeps sighting and retreat under the test's control.
 */
#include "tests/kvb/src/rules/MoveFixture.h"

#include <sstream>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"

using namespace movemap;

namespace {

// Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau, Village, Rough,
// Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream, Creek, Hedge, Wall, Embank,
// High, Gate, Fort, Rail.
const TerrainValues kCosts{{0, 1, 0, 2, 2, 3, 2, 2, 2, 2, 1, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};

// Both hexes that share the side must agree on it, so the feature is mirrored at once.
void SetSide(HexGrid& grid, HexCoor hex, HexDirection direction, HexsideFeature feature) {
  grid.Cell(hex.x, hex.y).SetFeature(direction, feature);
  grid.MirrorHexside(hex.x, hex.y, direction);
}

}  // namespace

// Side and range are ignored: a stored distance is returned even if it exceeds the range asked
// for.
int SeeingGame::NearestVisibleUnitDistance(int x, int y, int /*side*/, int /*range*/) const {
  const auto found = visibleEnemyDistance.find({x, y});
  return found == visibleEnemyDistance.end() ? 0 : found->second;
}

HexCoor SeeingGame::ChooseRetreatHex(int /*x*/, int /*y*/, const int* /*positions*/, int /*count*/,
                                     bool /*organizationFlag*/, bool /*wallFlag*/, bool /*parentFlag*/) {
  return retreatHex;
}

MoveTest::MoveTest() {
  // Filling the whole table makes the mover's class irrelevant to cost.
  builder.Terrain(kBridge, TerrainType::Water)
      .Terrain(kFord, TerrainType::Water)
      .Terrain(kWater, TerrainType::Water)
      .Parameters([](PdtTable& table) { table.movementCosts.fill(kCosts); });
}

void MoveTest::Build() {
  game = builder.Build<SeeingGame>();
  game->turnState.date.hour = 12;  // daylight: night disorders every formed mover
  HexGrid& grid = game->grid;
  const HexDirection east(kBridgeApproach.x, kBridgeApproach.y, kBridge.x, kBridge.y);
  SetSide(grid, HexCoor(4, 2), HexDirection(4, 2, kBridgeApproach.x, kBridgeApproach.y), HexsideFeature::Road);
  SetSide(grid, kBridgeApproach, east, HexsideFeature::Road);
  // The direction is stored from the bridge hex, so it points back west to the approach.
  game->bridges[kBridge.x][kBridge.y] = HexBridge{DirectionSet(east.Opposite().Value()), 100};
  // A path on a side of a water hex makes it a ford.
  SetSide(grid, kFord, HexDirection::Up, HexsideFeature::Path);
  SetSide(grid, kCreekNorth, HexDirection::Down, HexsideFeature::Creek);
  // Added to the creek on the same side; this pair is what the rules treat as a hexside bridge.
  SetSide(grid, kCreekNorth, HexDirection::Down, HexsideFeature::Road);

  const HexDirection fromApproach(kGate.x, kGate.y, kGateApproach.x, kGateApproach.y);
  // The second set holds the entrance, towards (9, 5). The wall below has an empty one.
  game->gates[kGate.x][kGate.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(fromApproach.Value()), 10};
  game->wallsA[kWall.x][kWall.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 10};
}

HexCoor MoveTest::Next(HexCoor hex, HexDirection direction) const {
  HexCoor neighbor;
  EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, neighbor));
  return neighbor;
}

CharString MoveTest::TryStep(HexCoor from, HexCoor to, std::vector<int> positions) {
  lastCount = static_cast<int>(positions.size());
  bool moved = false;
  const CharString refusal =
      game->TryMove(moved, from.x, from.y, to.x, to.y, positions.data(), lastCount, report, ladderReport);
  // Checked on every step, including those whose text the caller ignores.
  EXPECT_EQ(moved, refusal.Length() == 0) << "an empty refusal is a success, and only then";
  return refusal;
}

MapUnit& MoveTest::UnitAt(HexCoor hex, int position) {
  UnitNode* node = game->unitStacks[hex.x][hex.y].At(position);
  EXPECT_NE(node, nullptr);
  return node->value;
}

std::string MoveTest::BattleText() const {
  std::ostringstream out;
  EXPECT_TRUE(game->WriteBattle(out));
  return out.str();
}

int MoveTest::NationOf(const char* path) const { return game->orderOfBattle->FindByPath(path)->Nation(); }
