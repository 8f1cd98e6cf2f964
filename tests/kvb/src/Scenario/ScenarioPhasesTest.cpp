#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"
#include "kvb/src/rules/Isolation.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/kvb/src/rules/MoraleFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace morale;

constexpr int kGeneralSeed = 11;

GameDateTime At(int hour) { return GameDateTime(1450, 6, 14, hour, 0); }
UnitSetup Marked(std::uint32_t state) { return UnitSetup{HexDirection::Up, 0, state}; }

// The morale tests' game at 10:00 of turn 3 of 12, with the general generator fixed too.
class PhaseSequenceTest : public MoraleTest {
protected:
  PhaseSequenceTest() { ReseedRandom(kGeneralSeed, Draw::General); }

  void Build(int phase, int side = 0) {
    MoraleTest::Build();
    game->turnState.date = At(10);
    game->turnState.side = side;
    game->turnState.phase = phase;
    game->turnState.lastTurn = 12;
  }

  CharString Advance() {
    CharString report;
    const CharString returned = game->NextPhase(report, lists);
    EXPECT_EQ(returned, report);
    return report;
  }

  MapUnit* FindUnit(const char* path, HexCoor hex) {
    UnitNode* node = game->FindUnitOfItem(game->orderOfBattle->FindByPath(path), hex.x, hex.y);
    return node ? &node->value : nullptr;
  }

  PhaseReportLists lists;
};

// Entering each phase with a marked levy (it fails every check), a routed horse far from
// any leader beside the enemy's militia, and a stale spotting mark on an empty hex.
struct PhaseStepsCase {
  int phase;
  const char* report;  // the whole report
  bool horseFlees;     // rout movement
  bool spottingRedone;
};

void PrintTo(const PhaseStepsCase& row, std::ostream* out) { *out << PhaseName(row.phase); }

class PhaseStepsTest : public PhaseSequenceTest, public ::testing::WithParamInterface<PhaseStepsCase> {};

TEST_P(PhaseStepsTest, OnlyThePhaseEnteredRunsItsSteps) {
  const PhaseStepsCase& expected = GetParam();
  constexpr HexCoor kLevyHex{3, 3};
  constexpr HexCoor kHorseHex{10, 7};
  constexpr HexCoor kStaleHex{18, 12};
  builder.Unit(kLevy, kLevyHex, Marked(kMoraleMarkA))
      .Unit(kHorse, kHorseHex, Marked(kRouted))
      .Unit(kMilitia, {10, 6}, {HexDirection::Down});
  Build(expected.phase);
  game->spotted[0][kStaleHex.x][kStaleHex.y] = 1;

  EXPECT_EQ(Advance(), expected.report);
  EXPECT_EQ(FindUnit(kHorse, kHorseHex) == nullptr, expected.horseFlees);
  EXPECT_EQ(game->spotted[0][kStaleHex.x][kStaleHex.y] == 0, expected.spottingRedone);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseStepsTest,
    ::testing::Values(PhaseStepsCase{kMovementPhase,
                                     "***** 0 units rallied out of 1 units checked *****\n"
                                     "***** 1 units routed out of 1 units checked *****\n"
                                     "Raw Levy at (3, 3)\n",
                                     true, true},
                      PhaseStepsCase{kDefensiveFirePhase, "", false, true},
                      PhaseStepsCase{kOffensiveFirePhase, "***** 1 units disordered out of 1 units checked *****\n",
                                     false, false},
                      PhaseStepsCase{kMeleePhase, "", false, false}),
    CaseLabelName());

// Every Movement step in one advance, each seeing what the steps before it did: the routed
// levy rallies by Vane, the marked horse routs after the rally has passed and flees at the
// end (away from the militia beside it), the spearmen short of ammunition draw from the
// wagons.
TEST_F(PhaseSequenceTest, TheMovementStepsRunInTheirOrderInOneAdvance) {
  constexpr HexCoor kLeaderHex{3, 3};
  constexpr HexCoor kHorseHex{10, 7};
  constexpr HexCoor kSupplyHex{6, 3};
  builder.Unit(kVane, kLeaderHex)
      .Unit(kLevy, kLeaderHex, Marked(kRouted))
      .Unit(kHorse, kHorseHex, Marked(kMoraleMarkA))
      .Unit(kMilitia, {10, 6}, {HexDirection::Down})
      .Unit(kSteady, kSupplyHex, Marked(kLowAmmo))
      .Unit(kTarrowWagons, kSupplyHex);
  Build(kMovementPhase);

  EXPECT_EQ(Advance(),
            "***** 1 units rallied out of 1 units checked *****\n"
            "***** 1 units routed out of 1 units checked *****\n"
            "Border Horse at (10, 7)\n"
            "***** 1 units resupplied out of 1 units checked *****\n");
  EXPECT_FALSE(FindUnit(kLevy, kLeaderHex)->Has(kRouted));
  EXPECT_EQ(FindUnit(kHorse, kHorseHex), nullptr) << "routed this phase, it flees at once";
  EXPECT_FALSE(lists.passedHexes.IsEmpty());
  EXPECT_FALSE(FindUnit(kSteady, kSupplyHex)->Has(kLowAmmo));
}

// The works of the side's turn run in the Movement advance, in their order, and in no
// other phase: breastworks are built, a battery sets up and an uncrewed gun beside the
// spearmen is recrewed.
TEST_F(PhaseSequenceTest, TheWorksRunInTheMovementAdvanceOnly) {
  constexpr HexCoor kBuildersHex{3, 3};
  constexpr HexCoor kBatteryHex{8, 8};
  constexpr HexCoor kUncrewedHex{3, 4};
  builder.Parameters([](PdtTable& table) { table.breastworks.building = 100; })
      .Unit(kSteady, kBuildersHex, Marked(kBreastworks))
      .Unit(kGuns, kBatteryHex)
      .Unit(kGuns, kUncrewedHex, Marked(kUncrewed));
  for (const int phase : {kDefensiveFirePhase, kMeleePhase, kOffensiveFirePhase, kMovementPhase}) {
    Build(phase);
    MapUnit& builders = *FindUnit(kSteady, kBuildersHex);
    builders.miningDirection = HexDirection::Up;
    MapUnit& battery = *FindUnit(kGuns, kBatteryHex);
    battery.weaponReady = 100;
    const bool movement = phase == kMovementPhase;

    EXPECT_EQ(Advance(), movement ? "**** Units constructed breastworks ****\n"
                                    "    Steady Spearmen at (3, 3)\n"
                                    "***** 1 batteries setup out of 1 units checked *****\n"
                                    "***** 1 batteries recrewed out of 1 units checked *****\n"
                                  : "")
        << PhaseName(phase);
    EXPECT_EQ(builders.Has(kBreastworks), !movement) << PhaseName(phase);
    EXPECT_EQ(battery.weaponReady, movement ? 0 : 100) << PhaseName(phase);
    EXPECT_EQ(FindUnit(kGuns, kUncrewedHex)->Has(kUncrewed), !movement) << PhaseName(phase);
  }
}

// The new game turn's weather is drawn in the first side's Movement phase only; the other
// side's runs every other step (the melee being defined is abandoned, its routed unit flees
// from the enemy beside it).
TEST_F(PhaseSequenceTest, OnlyTheFirstSideDrawsTheWeather) {
  builder.Parameters([](PdtTable& table) {
    WeatherPeriod rain;
    rain.start = At(8);
    rain.chance = 100;
    table.weather = {rain};
  });
  constexpr HexCoor kHorseHex{10, 7};
  constexpr HexCoor kMilitiaHex{10, 6};
  builder.Unit(kHorse, kHorseHex).Unit(kMilitia, kMilitiaHex, {HexDirection::Down});
  for (const int side : {1, 0}) {
    Build(kMovementPhase, side);
    const auto& [fleeing, hex] = side == 0 ? std::pair{kHorse, kHorseHex} : std::pair{kMilitia, kMilitiaHex};
    FindUnit(fleeing, hex)->Set(kRouted);
    game->melee.defendingHex = HexCoor(8, 8);
    Advance();
    EXPECT_EQ(game->weatherPeriod, side == 0 ? 1 : 0) << "side " << side;
    EXPECT_EQ(game->melee.defendingHex, HexCoor()) << "side " << side;
    EXPECT_EQ(FindUnit(fleeing, hex), nullptr) << "side " << side;
  }
}

// The weather periods after the current one each roll a die of 100; the last that has
// begun and meets its chance sets in.
struct WeatherCase {
  const char* what;
  int current;
  std::vector<std::pair<int, int>> periods;  // start hour, chance; the turn is at 10:00
  int expected;
  int dice;
};

TEST_F(PhaseSequenceTest, TheWeatherDrawRollsForEveryLaterPeriod) {
  const WeatherCase cases[] = {
      {"the first has begun, the second not yet", 0, {{8, 100}, {12, 100}}, 1, 2},
      {"the last that qualifies wins", 0, {{8, 100}, {9, 100}}, 2, 2},
      {"no chance", 0, {{8, 0}}, 0, 1},
      {"earlier periods are not drawn again", 1, {{8, 100}, {9, 100}}, 2, 1},
      {"the current one is the last", 2, {{8, 100}, {9, 100}}, 2, 0},
      {"an empty list", 0, {}, 0, 0},
      {"a negative period of a damaged file is none", -2000000000, {{8, 100}}, 1, 1},
      {"a period of a damaged file beyond every int", std::numeric_limits<int>::max(), {{8, 100}},
       std::numeric_limits<int>::max(), 0},
  };
  for (const WeatherCase& c : cases) {
    Build(kMovementPhase);
    PdtTable& table = *game->GetPdtTable();
    table.weather.clear();
    for (const auto& [hour, chance] : c.periods) {
      WeatherPeriod period;
      period.start = At(hour);
      period.chance = chance;
      table.weather.push_back(period);
    }
    game->weatherPeriod = c.current;

    ReseedRandom(kGeneralSeed, Draw::General);
    game->AdvanceWeather();
    const double next = RandomFraction(Draw::General);

    EXPECT_EQ(game->weatherPeriod, c.expected) << c.what;
    ReseedRandom(kGeneralSeed, Draw::General);
    for (int die = 0; die < c.dice; ++die) RollDie(100, Draw::General);
    EXPECT_EQ(next, RandomFraction(Draw::General)) << c.what << ": " << c.dice << " dice";
  }
}

// An isolated unit in a siege scenario recovers half its fatigue from the siege fatigue
// start turn on, and only under the isolation rule.
struct SiegeFatigueCase {
  const char* what;
  bool isolationRule;
  int turn;
  bool halved;
};

TEST_F(PhaseSequenceTest, SiegeFatigueWantsTheIsolationRule) {
  constexpr HexCoor kPocket{5, 5};
  constexpr int kFatigue = 500;
  builder.Parameters([](PdtTable& table) {
    table.siege.active = 1;
    table.siege.fatigueStartTurn = 3;
    table.fatigue.dayRecovery = 50;
  });
  builder.Unit(kSteady, kPocket, {HexDirection::Up, 0, kIsolated});
  // The fatigue the unit recovers in one Movement advance.
  const auto recovered = [&](bool isolationRule, int turn) {
    Build(kMovementPhase);
    for (const HexCoor neighbor : game->grid.Neighbors(kPocket.x, kPocket.y)) {
      game->grid.Cell(neighbor.x, neighbor.y).terrain = TerrainType::Water;
    }
    game->ruleFlags = isolationRule ? OptionalRules{OptionalRule::IsolationRules} : OptionalRules();
    game->turnState.turn = turn;
    MapUnit& unit = *FindUnit(kSteady, kPocket);
    unit.fatigue = kFatigue;
    ReseedRandom(kGeneralSeed, Draw::General);
    Advance();
    EXPECT_TRUE(unit.Has(kIsolated));
    return kFatigue - unit.fatigue;
  };
  const int full = recovered(false, 1);
  ASSERT_GT(full, 1);
  const SiegeFatigueCase cases[] = {
      {"isolation rule, from the start turn", true, 3, true},
      {"isolation rule, before the start turn", true, 2, false},
      {"no isolation rule", false, 3, false},
      {"no isolation rule, long after the start turn", false, 9, false},
  };
  for (const SiegeFatigueCase& c : cases) {
    EXPECT_EQ(recovered(c.isolationRule, c.turn), c.halved ? full / 2 : full) << c.what;
  }
}

// A leader withdrawn by the schedule at the start of the turn has his post filled in
// the same advance.
TEST_F(PhaseSequenceTest, ALeaderWithdrawnThisTurnIsReplaced) {
  builder.Unit(kVane, {3, 3}).Unit(kSteady, {3, 3});
  Build(kMovementPhase);
  WithdrawalEntry entry;
  entry.time = At(10);
  entry.chance = 100;
  entry.item = game->orderOfBattle->FindByPath(kVane);
  game->AddWithdrawal(entry);

  const std::string report = Advance().str();

  EXPECT_NE(report.find("*** Units that have been withdrawn ***\n    Sir Aldric Vane\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("***** Leaders that have been replaced *****\n"), std::string::npos) << report;
  const UnitNode* successor = game->FindNodeOfKind(3, 3, ItemKind::Leader);
  ASSERT_NE(successor, nullptr);
  EXPECT_TRUE(successor->value.Has(kReplacementLeader));
}

// The turn's length is the day's or the night's, by the clock when the phase steps on.
TEST_F(PhaseSequenceTest, StepPhaseMovesTheClockByTheDayOrNightTurn) {
  builder.Parameters([](PdtTable& table) {
    table.time.dayTurnMinutes = 20;
    table.time.nightTurnMinutes = 60;
  });
  builder.Unit(kSteady, {3, 3}).Unit(kMilitia, {12, 8});
  for (const auto& [hour, minutes] : {std::pair{12, 20}, std::pair{23, 60}}) {
    Build(kMovementPhase, 1);
    game->turnState.date = At(hour);
    game->stackCursor = HexCoor(3, 3);
    ASSERT_TRUE(game->StepPhase());
    GameDateTime expected = At(hour);
    expected.AddMinutes(minutes);
    EXPECT_EQ(game->turnState.date, expected) << hour << ":00";
    EXPECT_EQ(game->turnState.side, 0);
    EXPECT_EQ(game->stackCursor, HexCoor());
  }
  game->turnState.turn = game->turnState.lastTurn;
  game->turnState.side = 1;
  EXPECT_FALSE(game->StepPhase()) << "the last phase has been played";
}

// The reset that follows a game replaced from outside keeps that game.
TEST_F(PhaseSequenceTest, ResetTurnStateForgetsTheCursorAndTheMeleeOnly) {
  builder.Unit(kSteady, {3, 3});
  Build(kMeleePhase);
  game->stackCursor = HexCoor(3, 3);
  game->melee.defendingHex = HexCoor(3, 2);
  game->ResetTurnState();
  EXPECT_EQ(game->stackCursor, HexCoor());
  EXPECT_EQ(game->melee.defendingHex, HexCoor());
  EXPECT_NE(FindUnit(kSteady, {3, 3}), nullptr);
  EXPECT_EQ(game->turnState.turn, 3);
  EXPECT_EQ(game->turnState.phase, kMeleePhase);
}

// A demo scenario played to its end without a single order: every phase of every turn
// steps on and runs its steps.
class DemoToTheEndTest : public DemoScenarioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoToTheEndTest, EveryPhaseAdvancesUntilTheScenarioEnds) {
  ASSERT_TRUE(Open(*game, GetParam())) << game->readErrorText;
  const int lastTurn = game->turnState.lastTurn;
  // Four phases a side in every turn at most, and a margin.
  const int limit = (lastTurn + 1) * 8 + 8;
  int phases = 0;
  while (game->StepPhase() && phases < limit) {
    CharString report;
    PhaseReportLists lists;
    game->NextPhase(report, lists);
    for (const HexCoor hex : lists.changedHexes) {
      EXPECT_TRUE(game->grid.IsOnMap(hex.x, hex.y)) << hex.x << ", " << hex.y;
    }
    ++phases;
  }
  EXPECT_LT(phases, limit);
  EXPECT_GT(phases, 0);
  EXPECT_EQ(game->turnState.turn, lastTurn) << "the game ends in its last turn";
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoToTheEndTest, ::testing::Values("Greyfold.scn", "TarrowFord.scn"), CaseLabelName());

}  // namespace
