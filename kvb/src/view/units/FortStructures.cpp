/*
 * Puts the fort structure tables of a game into one array, so a hex can be tested kind by kind in
 * a loop; the pointers refer to the game's own members and last only as long as it does.
 */
#include "kvb/src/view/units/FortStructures.h"

#include "kvb/src/Units/Forces.h"

std::array<const HexTable<FortStructure>*, kFortStructureKinds> FortStructureTables(const Forces& game) {
  return {&game.wallsA, &game.wallsB, &game.gates, &game.towersA, &game.towersB};
}

bool HasStructureSides(DirectionSet sides) { return !sides.IsEmpty() && sides.Bits() != HexDirection::None.Value(); }

bool HasFortStructure(const Forces& game, int x, int y) {
  for (const auto* table : FortStructureTables(game)) {
    if (HasStructureSides((*table)[x][y].sides)) return true;
  }
  return false;
}
