/*
 * Prepares the small battle that the retreat and morale tests share. The constructor hands the
 * builder the order of battle, map size and movement costs; Build turns them into a game and then
 * sets the clock. The other helpers reach into that game, so Build has to run before any of them.
 */
#include "tests/kvb/src/rules/MoraleFixture.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Items are found by their place in this text: the first line inside the first company is 1.1.
// Inserting a line shifts the paths after it, which the constants in the header must then follow.
constexpr const char* kOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tL 20 9 12 8 Sir Aldric Vane\n"
    "\tU 540 7 I 9 0 1 0 3 6 2 0 Steady Spearmen\n"
    "\tU 400 0 I 9 0 1 0 3 6 2 0 Raw Levy\n"
    "\tU 2 0 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tU 300 0 L 7 0 31 0 3 14 2 0 Border Horse\n"
    "\tU 100 0 I 9 0 1 0 3 0 2 0 Camp Guard\n"
    "\tU 300 5 I 9 0 1 0 3 6 2 0 Veteran Pikes\n"
    "\tS 30 0 4 1 Tarrow Wagons\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tS 30 0 4 1 Fenwick Wagons\n"
    "\tEnd\n";

// Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau, Village, Rough,
// Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream, Creek, Hedge, Wall, Embank,
// High, Gate, Fort, Rail.
const TerrainValues kMoraleCosts{{0, 1, 0, 2, 2, 3, 2, 2, 2, 2, 3, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};

constexpr int kFixedWeek = 20;

}  // namespace

MoraleTest::MoraleTest() {
  builder.OrderOfBattle(kOrderOfBattle).Map(20, 14).Parameters([](PdtTable& table) {
    table.movementCosts.fill(kMoraleCosts);
  });
  FixWeekOfYear(kFixedWeek);
}

// The week is set by a call outside the builder and game, so it must be undone here or it would
// carry over into later tests.
MoraleTest::~MoraleTest() { FixWeekOfYear(0); }

void MoraleTest::Build() {
  game = builder.Build();
  game->turnState.date.hour = 12;
  game->turnState.side = 0;
  game->turnState.phase = 0;
  game->turnState.turn = 3;
}

// A strength of 0 keeps the item's own strength, and state bits are added to those the unit
// already has. The returned reference is to the unit in the stack, so tests can change it in
// place.
MapUnit& MoraleTest::Place(const char* path, HexCoor hex, UnitSetup setup) {
  MapUnit unit(game->orderOfBattle->FindByPath(path));
  unit.facing = DirectionSet(setup.facing.Value());
  if (setup.strength != 0) unit.strength = setup.strength;
  unit.state |= setup.state;
  unit.state2 |= setup.state2;
  game->SetTrailDirection(unit, hex.x, hex.y);
  return game->unitStacks[hex.x][hex.y].Append(unit)->value;
}

void MoraleTest::ClearUnits() {
  for (int x = 0; x < game->grid.Width(); ++x) {
    for (int y = 0; y < game->grid.Height(); ++y) game->unitStacks[x][y].Clear();
  }
}

// Throwing on a missing position makes the test fail with a message instead of dereferencing null.
MapUnit& MoraleTest::UnitAt(HexCoor hex, int position) {
  UnitNode* node = game->unitStacks[hex.x][hex.y].At(position);
  if (!node) throw std::out_of_range("no unit at that position of the hex");
  return node->value;
}

std::vector<int> MoraleTest::WholeStack(HexCoor hex) const {
  std::vector<int> positions;
  for (int i = 1; i <= game->unitStacks[hex.x][hex.y].Count(); ++i) positions.push_back(i);
  return positions;
}

void MoraleTest::SpotEverything(int level) {
  for (auto& grid : game->spotted) {
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) grid[x][y] = level;
    }
  }
}

int MoraleTest::NationOf(const char* path) const { return game->orderOfBattle->FindByPath(path)->Nation(); }
