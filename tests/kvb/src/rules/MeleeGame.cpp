#include "tests/kvb/src/rules/MeleeGame.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/tables/PdtTable.h"

using namespace meleemap;

namespace {

// The builder's two companies and a third of the Holt Reach.
constexpr const char* kMeleeOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tL 20 3 12 8 Sir Aldric Vane\n"
    "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tU 1 2 A 16 0 20 0 1 2 2 0 Tarrow Siege Tower\n"
    "\tU 150 2 P 21 0 7 0 2 6 1 0 Tarrow Sappers\n"
    "\tS 30 0 4 1 Tarrow Wagons\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tU 300 2 D 3 0 32 0 3 12 2 0 Fenwick Mounted Crossbows\n"
    "\tG 1 150 2 3 6 8 0 40 Heron\n"
    "\tEnd\n"
    "Holt_Reach B Holt Company\n"
    "\tBegin\n"
    "\tU 300 3 H 8 0 31 0 0 14 2 0 Holt Lancers\n"
    "\tU 1 2 A 14 0 20 0 0 1 2 0 Holt Ram\n"
    "\tEnd\n";

// Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau, Village, Rough,
// Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream, Creek, Hedge, Wall, Embank,
// High, Gate, Fort, Rail.
const TerrainValues kCosts{{0, 1, 0, 2, 2, 3, 2, 2, 2, 2, 1, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};

}  // namespace

MeleeGame::MeleeGame() {
  builder.OrderOfBattle(kMeleeOrderOfBattle).Parameters([](PdtTable& table) { table.movementCosts.fill(kCosts); });
}

void MeleeGame::Build() { game = builder.Build(); }

CharString MeleeGame::Attack(HexCoor from, std::vector<int> positions) {
  const CharString refusal = game->TryBeginMelee(kDefence.x, kDefence.y);
  return refusal.Length() > 0 ? refusal : Add(from, std::move(positions));
}

CharString MeleeGame::Add(HexCoor from, std::vector<int> positions) {
  return game->TryAddAttackers(from.x, from.y, positions.data(), static_cast<int>(positions.size()));
}

MapUnit& MeleeGame::UnitAt(HexCoor hex, int position) {
  UnitNode* node = game->unitStacks[hex.x][hex.y].At(position);
  EXPECT_NE(node, nullptr);
  return node->value;
}

FortStructure MeleeGame::Standing() {
  return FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 10};
}
