#include "kvb/src/rules/Target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// Bows and a mangonel against two ships: the Heron of one vessel (a factor of 0.4: 35 men
// of loss a vessel, a damage threshold of 400) and a fleet of ten, a count no factor covers.
// The ships and the shallow-water Wherry carry crossbows.
constexpr const char* kFleetOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tG 1 150 2 3 6 8 0 40 Heron\n"
    "\tG 10 150 2 3 6 8 0 40 Great Fleet\n"
    "\tH 1 60 2 3 6 8 0 40 Wherry\n"
    "\tEnd\n";
constexpr const char* kBows = "1.1";
constexpr const char* kGun = "1.2";
constexpr const char* kHeron = "2.1";
constexpr const char* kGreatFleet = "2.2";
constexpr const char* kWherry = "2.3";
constexpr int kCrossbow = 3;

struct ShipFireCase {
  const char* what;
  const char* firer;
  const char* ship;
  int damage;            // the ship's fatigue before the fire
  double lossPerMille;   // of the fire value: the gun's 80 gives 70 men at 875
  bool onMap;
  std::string report;    // its first lines, or all of it with on-map results
  int strengthAfter;     // 0: sunk
  int damageAfter;
};

// Fire at ships: only guns hurt them, their losses count in vessels, and a ship sinks at its
// damage threshold or by a trial for each vessel lost. The general generator is seeded.
TEST(ShipFire, GunsSinkVesselsAndDamagedShipsGoDown) {
  const ShipFireCase cases[] = {
      {"bows cannot hurt a ship", kBows, kHeron, 0, 875, false, "Fire had no effect\n", 150, 0},
      {"a gun's 70 men of loss are two vessels", kGun, kHeron, 0, 875, false, "Loss of 2 to Heron\n", 148, 182},
      {"at its damage threshold any fire sinks it", kBows, kHeron, 400, 875, false,
       "Loss of 150 to Heron\n*** Target ship sunk ***\n", 0, 0},
      {"on the map the sinking is one line", kBows, kHeron, 400, 875, true, "150 Pieces, Ship sunk", 0, 0},
      {"one point below the threshold it holds", kBows, kHeron, 399, 875, false, "Fire had no effect\n", 150, 399},
      {"a hundred vessels lost: a trial sinks it", kGun, kHeron, 0, 43750, false,
       "Loss of 150 to Heron\n*** Target ship sunk ***\n", 0, 0},
      {"a count without a factor loses no vessel and has no threshold", kGun, kGreatFleet, 0, 875, false,
       "Fire increased fatigue of target unit\n", 150, 182},
  };
  for (const ShipFireCase& c : cases) {
    SCOPED_TRACE(c.what);
    FixedWeek week;
    GameBuilder builder;
    builder.OrderOfBattle(kFleetOrderOfBattle).Parameters(LinesOfMen).Parameters([&](PdtTable& t) {
      t.casualty.fireLow = c.lossPerMille;
      t.casualty.fireHigh = c.lossPerMille;
      t.fatigue.maxFatigue = 1000;
    });
    builder.Unit(c.firer, kFirer).Unit(c.ship, kTarget);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    game->onMapResults = c.onMap;
    (*game->hardDamage)[kMangonel][0][2] = 50.0;  // the gun's fire value: 2 x 50 less 20 percent, 80
    (*game->softDamage)[kLongbow][0][2] = 1.5;
    game->unitStacks[kTarget.x][kTarget.y].Head()->value.fatigue = c.damage;
    ReseedRandom(7, Draw::General);
    const int positions[] = {1};
    CharString ammo;
    const std::string report =
        game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
    EXPECT_EQ(c.onMap ? report : report.substr(0, c.report.size()), c.report) << report;
    const UnitNode* ship = game->unitStacks[kTarget.x][kTarget.y].Head();
    EXPECT_EQ(ship ? ship->value.strength : 0, c.strengthAfter);
    if (ship) {
      EXPECT_EQ(ship->value.fatigue, c.damageAfter);
    }
  }
}


// A ship of the Marcher League on the water, in its own turn, with the bows two hexes up.
std::unique_ptr<Control> BuildShipFire(GameBuilder& builder, const char* ship, HexDirection facing) {
  builder.OrderOfBattle(kFleetOrderOfBattle).Parameters(LinesOfMen).Parameters([](PdtTable& t) {
    t.ammoLoss.ships = 100;  // every ship that fires loses ammunition
  });
  builder.Terrain(kFirer, TerrainType::Water).Unit(ship, kFirer, {.facing = facing}).Unit(kBows, kTarget);
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 1;
  game->turnState.date.hour = 12;
  game->supplyPoints.fill(100);
  (*game->softDamage)[kCrossbow][0][2] = 1.5;
  ReseedRandom(7, Draw::General);
  return game;
}

// A ship fires over its broadsides, a shallow-water ship over its bow, and over its stern
// too when it has more than one boat; a ship needs no room in its hex to fire.
TEST(ShipFire, ShipsFireOnlyWhereTheirArcsBear) {
  using D = HexDirection;
  struct Case {
    const char* what;
    const char* ship;
    D facing;
    bool overStacked;
    std::string refusal;
  } const cases[] = {
      {"the bows lie off the Heron's broadside", kHeron, D::UpRight, false, ""},
      {"the bows lie off the Heron's bow", kHeron, D::Up, false, "Firing unit is not broadside to target"},
      {"a ship's hex is never over-stacked", kHeron, D::UpRight, true, ""},
      {"the bows lie off the Wherry's bow", kWherry, D::Up, false, ""},
      {"the bows lie astern of the Wherry of many boats", kWherry, D::Down, false, ""},
      {"the bows lie abeam of the Wherry", kWherry, D::UpRight, false, "Target is not fore or aft of the firing unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    std::unique_ptr<Control> game = BuildShipFire(builder, c.ship, c.facing);
    if (c.overStacked) game->GetPdtTable()->stacking.maxCounters = 0;
    std::vector<int> positions{1};
    int count = 1;
    EXPECT_EQ(game->FireRefusal(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions.data(), count).str(), c.refusal);
  }
}

TEST(ShipFire, AShipsFireIsResolvedAndCostsItAmmunition) {
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game = BuildShipFire(builder, kHeron, HexDirection::UpRight);
  const int positions[] = {1};
  CharString ammo;
  // The crossbowmen's 75 of fire strength at x1.50, less 20 percent for their quality.
  EXPECT_EQ(game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str(),
            "Loss of 2 to Holt Archers\nRange = 2\n\nFire =  89\n");
  EXPECT_EQ(ammo.str(), "  ship with loss of ammunition\n");
  const MapUnit& heron = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
  EXPECT_EQ(heron.state & (kFired | kRecoveryMark | kLowAmmo), kFired | kRecoveryMark | kLowAmmo);
  EXPECT_EQ(game->supplyPoints[1], 100);  // ships spend no supply
}

}  // namespace

