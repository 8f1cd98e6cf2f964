#include "tests/kvb/src/rules/MeleeGame.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/tables/PdtTable.h"

using namespace meleemap;

namespace {

// A third company, of the Holt Reach, after the builder's own two.
constexpr const char* kHoltCompany =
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

void FlatLosses(PdtTable& table, double attackerPerMille, double defenderPerMille) {
  table.casualty.attackLow = table.casualty.attackHigh = attackerPerMille;
  table.casualty.defenseLow = table.casualty.defenseHigh = defenderPerMille;
}

MeleeGame::MeleeGame() {
  builder.OrderOfBattle(GameBuilder::DefaultOrderOfBattle() + kHoltCompany).Parameters([](PdtTable& table) { table.movementCosts.fill(kCosts); });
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
