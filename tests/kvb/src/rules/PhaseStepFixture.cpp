/*
 * Sets up the corps game shared by phase-step tests: the constructor fixes the week and loads the
 * builder, while the game itself exists only after Build, which must run before UnitAt or NationOf
 * since both dereference it.
 */
#include "tests/kvb/src/rules/PhaseStepFixture.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

PhaseStepTest::PhaseStepTest() {
  FixWeekOfYear(7);
  builder.OrderOfBattle(corps::kOrderOfBattle);
  builder.Parameters([](PdtTable& table) {
    table.command.brigade.fill(3);
    table.command.corps.fill(6);
  });
}

PhaseStepTest::~PhaseStepTest() { FixWeekOfYear(0); }

void PhaseStepTest::Build() {
  game = builder.Build();
  game->turnState.side = 0;
  game->turnState.date.hour = 12;
}

MapUnit& PhaseStepTest::UnitAt(HexCoor hex, int position) {
  return UnitAtPosition(game->unitStacks[hex.x][hex.y], position)->value;
}

int PhaseStepTest::NationOf(const char* path) const { return game->orderOfBattle->FindByPath(path)->Nation(); }
