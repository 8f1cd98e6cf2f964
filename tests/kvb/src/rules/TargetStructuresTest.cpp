#include "kvb/src/rules/Target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// The hex's units are unknown to the firing side, as the computer opponent's fog hides them.
class FoggedTargetGame : public Control {
public:
  bool HasUnits(int x, int y) const override {
    return HexCoor(x, y) != kTarget && Control::HasUnits(x, y);
  }
};

// The mangonel two hexes from the target hex: its fire value at a structure is 16, and half
// of it, 8 points of damage, is drawn.
template <class Game = Control>
struct GunGame {
  explicit GunGame(bool militiaInTarget) {
    builder.Parameters(LinesOfMen).Parameters([](PdtTable& t) {
      t.casualty.fireLow = 500;
      t.casualty.fireHigh = 500;
    });
    builder.Unit(oob::kMangonel, kFirer);
    if (militiaInTarget) builder.Unit(oob::kMilitia, kTarget);
    game = builder.template Build<Game>();
    game->turnState.side = 0;
    game->supplyPoints[0] = 10;
    (*game->hardDamage)[kMangonel][0][2] = 10.0;
    (*game->softDamage)[kMangonel][0][2] = 100.0;
    ReseedRandom(7, Draw::General);
  }
  FortStructure& Structure(HexTable<FortStructure> Forces::*table) { return (game.get()->*table)[kTarget.x][kTarget.y]; }
  void Build(HexTable<FortStructure> Forces::*table, int value) {
    FortStructure& structure = Structure(table);
    structure.sides = DirectionSet(HexDirection::Down.Value());
    structure.value = value;
  }
  std::string Fire() {
    const int positions[] = {1};
    return game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  }
  bool GunFired() { return game->unitStacks[kFirer.x][kFirer.y].Head()->value.Has(kFired); }

  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Game> game;
  CharString ammo;
};

const std::string kGunDetail = "Range = 2\nFire =  16\n";

// Guns at a fort: wall A, wall B, tower A, tower B and the gate in turn, each taking the
// guns' whole fire, until the hex is empty; then the fire goes on at the units inside.
TEST(FireAtFort, AnEmptyFortTakesTheFireOnItsFirstStructure) {
  GunGame<> fire(false);
  fire.Build(&Forces::wallsB, 1000);
  fire.Build(&Forces::gates, 1000);
  EXPECT_EQ(fire.Fire(), "8 damage to Fort\n" + kGunDetail);
  EXPECT_EQ(fire.Structure(&Forces::wallsB).value, 992);
  EXPECT_EQ(fire.Structure(&Forces::gates).value, 1000);
  EXPECT_TRUE(fire.GunFired());
  EXPECT_EQ(fire.game->supplyPoints[0], 8);
}

TEST(FireAtFort, AHeldFortTakesTheFireOnEveryStructureThenItsUnitsDo) {
  for (const bool onMap : {false, true}) {
    SCOPED_TRACE(onMap ? "on-map results" : "reports");
    GunGame<> fire(true);
    fire.game->onMapResults = onMap;
    // The garrison's cover: -10 percent for each structure standing.
    PdtTable& table = *fire.game->GetPdtTable();
    table.fortification.fortWallFire = table.fortification.fortGateFire = table.fortification.fortTowerFire = -10;
    fire.Build(&Forces::wallsA, 1000);
    fire.Build(&Forces::towersB, 1000);
    fire.Build(&Forces::gates, 1000);
    // The report keeps the last structure's line, then the fire at the garrison.
    EXPECT_EQ(fire.Fire(), onMap ? "8 Fort / 50 Men"
                                 : "8 damage to Fort\n" + kGunDetail + "\nLoss of 50 to Fenwick Militia\nRange = 2\n\nFire =  100\n");
    for (auto structures : {&Forces::wallsA, &Forces::towersB, &Forces::gates}) {
      EXPECT_EQ(fire.Structure(structures).value, 992);
    }
  }
}

TEST(FireAtFort, ADestroyedFortTakesItsGarrisonWithIt) {
  GunGame<> fire(true);
  fire.Build(&Forces::towersA, 5);
  fire.Build(&Forces::gates, 1000);
  EXPECT_EQ(fire.Fire(), "Fort destroyed\n" + kGunDetail);
  EXPECT_EQ(fire.Structure(&Forces::towersA).value, 0);
  EXPECT_EQ(fire.Structure(&Forces::gates).value, 1000);
  EXPECT_EQ(fire.game->unitStacks[kTarget.x][kTarget.y].Head(), nullptr);
  EXPECT_TRUE(fire.GunFired());
}

TEST(FireAtFort, AFortWithAFallenStructureIsAnEmptyHexToTheGuns) {
  GunGame<> fire(false);
  fire.Build(&Forces::wallsA, 0);
  fire.Build(&Forces::gates, 1000);
  EXPECT_EQ(fire.Fire(), "Miss");
  EXPECT_EQ(fire.Structure(&Forces::gates).value, 1000);
  EXPECT_TRUE(fire.GunFired());
}

// Units the firing side does not know of make no target: the guns miss, and a fort there
// takes the fire on its first structure alone.
TEST(FireAtFort, UnitsHiddenFromTheFiringSideLeaveTheHexEmpty) {
  {
    GunGame<FoggedTargetGame> fire(true);
    EXPECT_EQ(fire.Fire(), "Miss");
    EXPECT_EQ(fire.game->unitStacks[kTarget.x][kTarget.y].Head()->value.strength, 600);
    EXPECT_EQ(fire.game->supplyPoints[0], 8);
  }
  GunGame<FoggedTargetGame> fire(true);
  fire.Build(&Forces::wallsA, 1000);
  fire.Build(&Forces::gates, 1000);
  EXPECT_EQ(fire.Fire(), "8 damage to Fort\n" + kGunDetail);
  EXPECT_EQ(fire.Structure(&Forces::gates).value, 1000);
}

}  // namespace
