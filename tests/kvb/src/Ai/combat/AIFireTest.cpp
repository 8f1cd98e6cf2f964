#include "kvb/src/Ai/combat/AIFire.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// More units for the second company: a second body of militia, a second troop of horse and
// a gun; and a second company of archers for the first.
constexpr const char* kReserve = "2.5";
constexpr const char* kLancers = "2.6";
constexpr const char* kEnemyGun = "2.7";
constexpr const char* kHoltBowmen = "1.9";

std::string FireChoiceOrderOfBattle() {
  std::string text = OrderOfBattleWith(Company::First, "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Bowmen\n");
  const std::string second =
      "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Reserve\n"
      "\tU 300 2 D 3 0 32 0 3 12 2 0 Fenwick Lancers\n"
      "\tU 2 2 A 13 0 20 0 1 4 2 0 Fenwick Mangonel\n";
  text.insert(text.rfind("\tEnd\n"), second);
  return text;
}

// The first hex of the column at the distance from the firer hex, from the top of the map.
HexCoor HexInColumn(int column, int distance) {
  for (int y = 0; y < 10; ++y) {
    if (HexDistance(kFirer.x, kFirer.y, column, y) == distance) return {column, y};
  }
  return {};
}

// The first side's archers (longbow, 3 hexes) at the firer hex in its Offensive Fire Phase
// at noon; the computer's scan stands on their hex.
class AIFireTest : public ::testing::Test {
protected:
  AIFireTest() { builder.OrderOfBattle(FireChoiceOrderOfBattle()).Parameters(LinesOfMen); }

  void Build() {
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kOffensiveFirePhase;
    AtHour(*game, 12);
    for (int distance = 1; distance <= 3; ++distance) (*game->softDamage)[kLongbow][0][distance] = 1.5;
    game->scanHex = kFirer;
    game->firingPosition = 1;
    ReseedRandom(7, Draw::General);
  }
  const MapUnit& Firer() { return game->unitStacks.At(kFirer.x, kFirer.y).Head()->value; }
  // An order of the first company over the firer hex, the one current order of its side.
  void OrderTheFirstCompany() {
    AiOrder order;
    order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
    order.area = HexArea{kFirer.x, kFirer.x, kFirer.y, kFirer.y};
    game->currentOrder = game->orderLists.AddOrder(order, 0);
    game->StartAreaScan();
  }
  std::string ChooseFire() {
    HexCoor firing;
    HexCoor target;
    int position = 0;
    return game->ChooseFire(firing, target, position, false).str();
  }

  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// Of two enemy hexes within reach and arc the fire goes where it would cause the greater
// loss, whichever the sweep of the box meets first.
TEST_F(AIFireTest, TheBestOfTwoTargetsByItsValueIsFired) {
  const HexCoor nearer = kTarget;  // two hexes off
  const HexCoor farther = HexInColumn(kFirer.x + 1, 3);  // three hexes off, met later
  ASSERT_TRUE(farther.IsSet());
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, nearer).Unit(kReserve, farther);
  struct Case {
    const char* what;
    double damageAtTwo;
    double damageAtThree;
    HexCoor expected;
  } const cases[] = {
      {"the nearer hex takes the heavier fire", 1.5, 0.5, nearer},
      {"the farther hex takes the heavier fire", 0.5, 1.5, farther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    (*game->softDamage)[kLongbow][0][2] = c.damageAtTwo;
    (*game->softDamage)[kLongbow][0][3] = c.damageAtThree;
    const int valueNear = game->TargetValue(Firer(), kFirer, nearer, 2);
    const int valueFar = game->TargetValue(Firer(), kFirer, farther, 3);
    ASSERT_NE(valueNear, valueFar);
    ASSERT_TRUE(game->TryFireAnywhere(Firer()));
    EXPECT_EQ(game->fireTarget, c.expected) << valueNear << " against " << valueFar;
  }
}

struct TargetCategoryCase {
  const char* what;
  int distance;
  const char* first;  // met first in the sweep (the lower column)
  UnitSetup firstSetup;
  const char* second;
  UnitSetup secondSetup;
  bool firstInPoorCover;
  bool secondWins;
};

// A skirmishing firer watches every direction; the hex of the most urgent target unit at
// the distance is chosen, the first found among equals.
TEST_F(AIFireTest, TheMostUrgentTargetAtTheDistanceIsChosen) {
  const UnitSetup formed{};
  const UnitSetup mounted{.state = kTravel};
  const UnitSetup charging{.state = kTravel | kCharging};
  const UnitSetup limbered{.state = kTravel};
  const TargetCategoryCase cases[] = {
      {"charging horse before an adjacent deployed gun", 1, kEnemyGun, formed, oob::kCrossbows, charging, false, true},
      {"charging horse before other horse", 2, oob::kCrossbows, mounted, kLancers, charging, false, true},
      {"an adjacent deployed gun before formed foot", 1, oob::kMilitia, formed, kEnemyGun, formed, false, true},
      {"formed foot before a limbered gun", 1, kEnemyGun, limbered, oob::kMilitia, formed, false, true},
      {"a limbered gun before formed foot in poor cover", 1, oob::kMilitia, formed, kEnemyGun, limbered, true, true},
      {"the first of equals stays", 1, oob::kMilitia, formed, kReserve, formed, false, false},
  };
  for (const TargetCategoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    const HexCoor first = HexInColumn(kFirer.x - 1, c.distance);
    const HexCoor second = HexInColumn(kFirer.x + 1, c.distance);
    GameBuilder cased;
    cased.OrderOfBattle(FireChoiceOrderOfBattle()).Parameters(LinesOfMen).Parameters([](PdtTable& t) {
      t.terrainCombat.terrain[static_cast<int>(TerrainType::Forest)] = -20;
    });
    cased.Unit(oob::kArchers, kFirer, {.state = kSkirmish}).Unit(c.first, first, c.firstSetup).Unit(c.second, second, c.secondSetup);
    if (c.firstInPoorCover) cased.Terrain(first, TerrainType::Forest);
    std::unique_ptr<Control> built = cased.Build();
    built->turnState.side = 0;
    built->scanHex = kFirer;
    const MapUnit& archers = built->unitStacks.At(kFirer.x, kFirer.y).Head()->value;
    EXPECT_EQ(built->FindTargetHex(archers, c.distance), c.secondWins ? second : first);
  }
}

// Nothing adjacent: the search goes on two hexes off only for a unit that reaches that far.
TEST_F(AIFireTest, TheTargetHexIsSoughtAdjacentFirst) {
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kCrossbows, kTarget, {.state = kTravel | kCharging});
  Build();
  EXPECT_EQ(game->ChooseTargetHex(Firer()), kTarget);
  const_cast<LoadRecord*>(game->CurrentLoad(Firer()))->maxRange = 100;
  EXPECT_EQ(game->ChooseTargetHex(Firer()), HexCoor()) << "one hex of reach";
}

struct FireRangeCase {
  const char* what;
  const char* path;
  double minMetres;
  int phase;
  int control;
  int level;
  int shortRange;
  int fullRange;
};

// A load reaching 1 to 6 hexes, and a gun's reaching 4 to 6.
TEST_F(AIFireTest, FireRangeFollowsThePhaseAndTheSidesLevel) {
  const FireRangeCase cases[] = {
      {"offensive fire: half plus one, or all", oob::kArchers, 100, kOffensiveFirePhase, kManualControl, 0, 4, 6},
      {"the computer's own side ignores the level", oob::kArchers, 100, kDefensiveFirePhase, kAutomaticControl, 0, 4, 6},
      {"a player's foot at short range", oob::kArchers, 100, kDefensiveFirePhase, kManualControl, 0, 1, 1},
      {"a player's foot at half range", oob::kArchers, 100, kDefensiveFirePhase, kManualControl, 1, 4, 4},
      {"a player's foot at full range", oob::kArchers, 100, kDefensiveFirePhase, kManualControl, 2, 6, 6},
      {"a gun's short range past half becomes a third plus one", oob::kMangonel, 400, kDefensiveFirePhase, kManualControl, 0, 3, 3},
      {"a player's gun at half range", oob::kMangonel, 400, kDefensiveFirePhase, kManualControl, 1, 4, 4},
      {"a player's gun at full range", oob::kMangonel, 400, kDefensiveFirePhase, kManualControl, 2, 6, 6},
  };
  for (const FireRangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    cased.Unit(c.path, kFirer);
    std::unique_ptr<Control> built = cased.Build();
    const MapUnit& unit = built->unitStacks.At(kFirer.x, kFirer.y).Head()->value;
    // The load belongs to the game's own weapon tables.
    auto* load = const_cast<LoadRecord*>(built->CurrentLoad(unit));
    load->minRange = c.minMetres;
    load->maxRange = 600;
    built->turnState.phase = c.phase;
    built->controlMode[0] = c.control;
    built->autoDefensiveFire.fill(kAutoFireHalf);
    built->autoDefensiveFire[IsGun(unit) ? 2 : 0] = c.level;
    EXPECT_EQ(built->FireRange(unit, true), c.shortRange);
    EXPECT_EQ(built->FireRange(unit, false), c.fullRange);
  }
}

// In the Defensive Fire Phase the computer fires for the player's side no farther than the
// level the player set: a militia three hexes off draws fire only at full range.
TEST_F(AIFireTest, AutomaticDefensiveFireReachesAsFarAsTheLevel) {
  const HexCoor threeOff = HexInColumn(kFirer.x, 3);
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, threeOff);
  for (const int level : {kAutoFireShort, kAutoFireHalf, kAutoFireFull}) {
    SCOPED_TRACE(level);
    Build();
    game->turnState.phase = kDefensiveFirePhase;
    game->autoDefensiveFire[0] = level;
    OrderTheFirstCompany();
    const std::string text = ChooseFire();
    EXPECT_EQ(!text.empty(), level == kAutoFireFull) << text;
  }
}

struct StructureValueCase {
  const char* what;
  HexTable<FortStructure> Forces::*table;
  int value;
  bool ladderAgainst;
  double hardDamage;
  int expected;
};

// An empty enemy structure in the gun's reach: a standing wall is worth most, then a
// standing tower, then what is left of one; nothing with a ladder against it or out of reach.
TEST_F(AIFireTest, EmptyWallsAndTowersAreWorthTheirStructure) {
  const StructureValueCase cases[] = {
      {"a standing wall", &Forces::wallsA, 1000, false, 10.0, 3},
      {"a standing tower", &Forces::towersA, 1000, false, 10.0, 2},
      {"a fallen wall", &Forces::wallsA, 0, false, 10.0, 1},
      {"a wall with a ladder against it", &Forces::wallsA, 1000, true, 10.0, 0},
      {"a wall out of the gun's reach", &Forces::wallsA, 1000, false, 0.0, 0},
  };
  for (const StructureValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    cased.Unit(oob::kMangonel, kFirer);
    std::unique_ptr<Control> built = cased.Build();
    built->turnState.side = 0;
    (*built->hardDamage)[kMangonel][0][2] = c.hardDamage;
    FortStructure& structure = (built.get()->*c.table)[kTarget.x][kTarget.y];
    structure.sides = DirectionSet(HexDirection::Down.Value());
    structure.value = c.value;
    if (c.ladderAgainst) built->ladders[kTarget.x][kTarget.y + 1] = DirectionSet(HexDirection::Up.Value());
    const MapUnit& gun = built->unitStacks.At(kFirer.x, kFirer.y).Head()->value;
    EXPECT_EQ(built->TargetValue(gun, kFirer, kTarget, 2), c.expected);
  }
}

struct TargetChoiceCase {
  const char* what;
  const char* firer;
  const char* target;
  UnitSetup setup;
  int distance;
  int gunLevel;
  bool accepted;
};

TEST_F(AIFireTest, WhoMayBeFiredAt) {
  const UnitSetup skirmishing{.state = kSkirmish};
  const TargetChoiceCase cases[] = {
      {"a skirmisher two hexes off, by a gun", oob::kMangonel, oob::kMilitia, skirmishing, 2, 1, true},
      {"a skirmisher two hexes off, by foot", oob::kArchers, oob::kMilitia, skirmishing, 2, 1, false},
      {"a skirmisher next to foot", oob::kArchers, oob::kMilitia, skirmishing, 1, 1, true},
      {"a skirmisher three hexes off, by a gun", oob::kMangonel, oob::kMilitia, skirmishing, 3, 1, false},
      {"a captured gun", oob::kArchers, kEnemyGun, {.state = kUncrewed}, 1, 1, false},
      {"wagons, guns short of full range", oob::kArchers, oob::kWagons, {}, 1, 1, false},
      {"wagons, guns at full range", oob::kArchers, oob::kWagons, {}, 1, 2, true},
      {"men in a siege tower, by a gun", oob::kMangonel, oob::kMilitia, {.state2 = kInTower}, 1, 1, false},
      {"men in a siege tower, by foot", oob::kArchers, oob::kMilitia, {.state2 = kInTower}, 1, 1, true},
  };
  for (const TargetChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    cased.OrderOfBattle(FireChoiceOrderOfBattle()).Unit(c.firer, kFirer).Unit(c.target, kTarget, c.setup);
    std::unique_ptr<Control> built = cased.Build();
    built->autoDefensiveFire[2] = c.gunLevel;
    EXPECT_EQ(built->CanBeTarget(TopUnit(*built, kFirer), TopUnit(*built, kTarget), c.distance), c.accepted);
  }
}

// The description names the firing unit and its target; under fog of war the firer's name
// is left out.
TEST_F(AIFireTest, TheFireIsDescribedWithItsUnitsAndHexes) {
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, kTarget);
  Build();
  OrderTheFirstCompany();
  HexCoor firing;
  HexCoor target;
  int position = 0;
  EXPECT_EQ(game->ChooseFire(firing, target, position, false).str(),
            "Firing unit at (4, 6)\n    Holt Archers\nTarget unit at (4, 4)\n    Fenwick Militia\n");
  EXPECT_EQ(firing, kFirer);
  EXPECT_EQ(target, kTarget);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(game->currentTargetHex, kTarget) << "the fire is recorded for the interface";
  EXPECT_EQ(game->currentTargetUnit.item, game->orderOfBattle->FindByPath(oob::kMilitia));

  Build();
  game->SetAutomaticWithFow(0, true);
  OrderTheFirstCompany();
  EXPECT_EQ(ChooseFire(), "Firing unit at (4, 6)\nTarget unit at (4, 4)\n    Fenwick Militia\n");
}

// A gun firing over a ridge at a held objective scatters its shot: the description says
// where it was aimed, then names the unit where it fell, or says that no unit was there.
TEST_F(AIFireTest, AScatteredShotSaysWhereItWasAimedAndWhatItFellOn) {
  const HexCoor aimedAt(4, 2);  // beyond the gun's least range
  builder.Unit(oob::kMangonel, kFirer).Unit(oob::kMilitia, aimedAt);
  const HexArea box{aimedAt.x, aimedAt.x, aimedAt.y, aimedAt.y};
  int scattered = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Build();
    game->grid.Cell(4, 4).level = 1;  // the ridge between
    // Unseen, a gun fires only at an objective the enemy holds.
    Objective& objective = game->objectives[aimedAt.x][aimedAt.y];
    objective.kind = kPointObjective;
    objective.holder = oob::kMarcherLeague;
    game->supplyPoints.fill(10);  // stones for the gun
    for (int distance = 1; distance <= 4; ++distance) (*game->softDamage)[kMangonel][0][distance] = 1.5;
    ReseedRandom(seed, Draw::General);
    ASSERT_TRUE(game->TryBestValueInBox(box, Firer(), 6));
    const HexCoor fell = game->fireTarget;
    const std::string firer = "Firing unit at (4, 6)\n    " + Firer().DisplayName().str() + "\n";
    const std::string text = game->fireText.str();
    if (fell == aimedAt) {
      EXPECT_EQ(text, firer + "Target unit at (4, 2)\n    Fenwick Militia\n");
      continue;
    }
    ++scattered;
    const std::string at = "(" + std::to_string(fell.x) + ", " + std::to_string(fell.y) + ")";
    const std::string where = game->fireTargetPosition == 0
                                  ? "Shot fell at " + at + " on no unit\n"
                                  : "Target unit at " + at + "\n    " + game->targetUnit.DisplayName().str() + "\n";
    EXPECT_EQ(text, firer + "Shot aimed at (4, 2) scattered\n" + where);
  }
  EXPECT_GT(scattered, 0) << "no shot scattered in twelve tries";
}

TEST_F(AIFireTest, TheChosenFireIsResolved) {
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, kTarget);
  Build();
  HexCoor firing;
  HexCoor target;
  CharString extra;
  EXPECT_EQ(game->ExecuteFire(firing, target, extra).str(), "") << "no fire chosen yet";
  OrderTheFirstCompany();
  ASSERT_FALSE(ChooseFire().empty());
  const std::string report = game->ExecuteFire(firing, target, extra).str();
  EXPECT_FALSE(report.empty());
  EXPECT_EQ(target, kTarget);
  EXPECT_LT(TopUnit(*game, kTarget).strength, 600) << report;
  EXPECT_TRUE(Firer().Has(kFired));
  EXPECT_EQ(ChooseFire(), "") << "the archers have fired: nothing is left to fire this phase";
}

// Two archer companies stand equally near the militia: the choice between them repeats at
// the same game time and sweep position, and each is chosen at some times.
TEST_F(AIFireTest, AutoFireChoosesAmongEquallyNearUnitsRepeatably) {
  const HexCoor left(3, 6);
  const HexCoor right(5, 6);
  builder.Unit(oob::kArchers, left).Unit(kHoltBowmen, right, {.facing = HexDirection::UpLeft}).Unit(oob::kMilitia, kTarget);
  Build();
  for (const HexCoor hex : {left, right}) {
    int first = 1;
    ASSERT_TRUE(game->CanFire(hex.x, hex.y, kTarget.x, kTarget.y, &first, 1, false));
  }
  ASSERT_EQ(HexDistance(left.x, left.y, kTarget.x, kTarget.y), HexDistance(right.x, right.y, kTarget.x, kTarget.y));
  std::set<std::string> texts;
  for (int minute = 0; minute < 20; ++minute) {
    game->turnState.date.minute = minute;
    HexCoor firing;
    int position = 0;
    const std::string text = game->AutoFire(firing, position, kTarget.x, kTarget.y).str();
    HexCoor again;
    EXPECT_EQ(game->AutoFire(again, position, kTarget.x, kTarget.y).str(), text) << minute;
    EXPECT_EQ(again, firing);
    EXPECT_EQ(position, 1);
    texts.insert(text);
  }
  EXPECT_EQ(texts, (std::set<std::string>{"Auto-fire from Holt Archers at (3, 6)\n", "Auto-fire from Holt Bowmen at (5, 6)\n"}));

  game->SetAutomaticWithFow(0, true);
  HexCoor firing;
  int position = 0;
  EXPECT_EQ(game->AutoFire(firing, position, kTarget.x, kTarget.y).str().substr(0, 19), "Auto-fire from  at ")
      << "no name under fog of war";
}

TEST_F(AIFireTest, AutoFireFindsNoUnitForAHexOutOfReach) {
  builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, {4, 0});
  Build();
  HexCoor firing;
  int position = 0;
  EXPECT_EQ(game->AutoFire(firing, position, 4, 0).str(), "");
  EXPECT_EQ(firing, HexCoor());
  EXPECT_EQ(game->AutoFire(firing, position, -1, 40).str(), "") << "a hex off the map";
}

}  // namespace
