#include "kvb/src/rules/TripFire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/TripFireSequence.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// Two archer companies of the first side face the second, whose guard (rating 9) passes
// every six-sided morale check and whose levy (rating 0) fails every one.
constexpr const char* kOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tL 20 3 12 8 Sir Aldric Vane\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Bowmen\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 9 T 9 0 9 0 3 6 2 0 Fenwick Guard\n"
    "\tU 600 0 T 9 0 9 0 3 6 2 0 Fenwick Levy\n"
    "\tS 30 0 4 1 Fenwick Wagons\n"
    "\tEnd\n";

constexpr const char* kArchers = "1.2";
constexpr const char* kBowmen = "1.3";
constexpr const char* kHale = "2.1";
constexpr const char* kGuard = "2.2";
constexpr const char* kLevy = "2.3";
constexpr const char* kWagons = "2.4";

constexpr HexCoor kAdjacent{4, 5};  // next to the target, below it
constexpr HexCoor kNoHex{};

// A builder with these companies, every rank of men sharing the front.
GameBuilder& WithTheseCompanies(GameBuilder& builder) {
  return builder.OrderOfBattle(kOrderOfBattle).Parameters(LinesOfMen);
}

// The second side has moved in its Movement phase at noon; the longbow does damage out to
// its 3 hexes.
std::unique_ptr<Control> BuildGame(const GameBuilder& builder) {
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 1;
  game->turnState.phase = 0;
  game->turnState.turn = 2;
  game->turnState.date.hour = 12;
  for (int distance = 1; distance <= 3; ++distance) (*game->softDamage)[kLongbow][0][distance] = 1.5;
  game->SeedChoices(11);
  return game;
}

// The first side's units stand ready to fire at the target hex the second side entered.
// The combat seeds' week is fixed.
class TripFireTest : public ::testing::Test {
protected:
  TripFireTest() {
    WithTheseCompanies(builder);
    FixWeekOfYear(kWeek);
  }
  ~TripFireTest() override { FixWeekOfYear(0); }

  // The computer's side with the guard (of the given strength, 0 for its own) arrived to be
  // placed at the target hex beside the archers; returns the guard as it arrived.
  MapUnit ArriveGuardBesideTheArchers(int strength) {
    builder.Unit(kArchers, kAdjacent);
    Build();
    game->controlMode[1] = kAutomaticControl;
    UnitGroup group;
    MapUnit guard(game->orderOfBattle->FindByPath(kGuard));
    guard.Set(kCommittedToAttack);
    if (strength > 0) guard.strength = strength;
    group.units.Append(guard);
    group.hex = kTarget;
    game->arrivedGroups[1].Append(group);
    return guard;
  }

  void Build() {
    game = BuildGame(builder);
    ReseedRandom(7, Draw::General);
  }
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  bool Check() { return game->CheckTripFire(kTarget.x, kTarget.y); }
  // The chance draw the firer hex gets in a check against the target now.
  double DrawOf(HexCoor firer) { return TripFire::CandidateDraw(game->MovingStackSeed(kTarget.x, kTarget.y), firer); }

  static constexpr int kWeek = 20;
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// Max Stacking 1,200: a hex of skirmishers draws fire above 150 men.
void Stacking1200(PdtTable& table) { table.stacking.maxStacking = 1200; }

struct TargetableCase {
  const char* what;
  UnitSetup target;
  const char* path;
  OptionalRules ruleFlags;
  bool targetable;
};

TEST_F(TripFireTest, WhichHexesMayDrawOpportunityFire) {
  const TargetableCase cases[] = {
      {"formed infantry", {}, kGuard, {}, true},
      {"never under phase-based play", {}, kGuard, {OptionalRule::ManualDefensiveFire}, false},
      {"a leader alone", {}, kHale, {}, false},
      {"100 skirmishers, rule off", {.strength = 100, .state = kSkirmish}, kGuard, {}, true},
      {"100 skirmishers, rule on", {.strength = 100, .state = kSkirmish}, kGuard, {OptionalRule::NoOpportunityFireAgainstSkirmishers}, false},
      {"200 skirmishers, rule on", {.strength = 200, .state = kSkirmish}, kGuard, {OptionalRule::NoOpportunityFireAgainstSkirmishers}, true},
  };
  for (const TargetableCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cleared;
    cleared.OrderOfBattle(kOrderOfBattle).Parameters(Stacking1200).Unit(c.path, kTarget, c.target);
    std::unique_ptr<Control> built = cleared.Build();
    built->ruleFlags = c.ruleFlags;
    EXPECT_EQ(built->IsTargetable(kTarget.x, kTarget.y), c.targetable);
  }
}

TEST(TripFireChance, FallsWithDistance) {
  EXPECT_DOUBLE_EQ(TripFire::FireChance(1, false, false), 1.0 / 2);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, false, false), 1.0 / 5);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(2, false, true), 1.0 / 3);  // skirmishers halve it beyond 2 hexes
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, false, true), 1.0 / 10);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(1, true, false), 1.0);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, true, false), 1.0 / 4);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(0, true, false), 1.0);
}

TEST(TripFireRange, FollowsTheSideSetting) {
  GameBuilder builder;
  builder.Unit(oob::kArchers, kFirer);
  std::unique_ptr<Control> game = builder.Build();
  const MapUnit& archers = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
  // The longbow's first load reaches 300 metres: 3 hexes, half of it plus 1 is 2.
  const int expected[] = {0, 2, 3};
  for (int setting = 0; setting < 3; ++setting) {
    game->autoDefensiveFire[0] = setting;
    EXPECT_EQ(game->FireRange(archers), expected[setting]) << setting;
  }
}

// Every side is the computer's.
class ComputerSides : public Control {
public:
  int ControlMode(int /*side*/) const override { return kCommandControl; }
};

TEST(TripFireRange, TheComputerFiresToHalfTheRangePlusOneWhateverTheSetting) {
  GameBuilder builder;
  builder.Unit(oob::kArchers, kFirer);
  std::unique_ptr<ComputerSides> game = builder.Build<ComputerSides>();
  game->autoDefensiveFire.fill(2);
  EXPECT_EQ(game->FireRange(game->unitStacks[kFirer.x][kFirer.y].Head()->value), 2);
}

TEST(TripFireRange, AGunFiresByItsSettingAndItsAmmunition) {
  // The mangonel's first load reaches from 1 to 4 hexes: half of 4 plus 1 is 3.
  struct Case {
    const char* what;
    bool computer;
    int setting;
    double minRangeMetres;  // 0: the load's own
    int supply;
    int range;
  } const cases[] = {
      {"a player's gun on Min", false, 0, 0, 0, 1},
      {"on Min, a minimum beyond half the range gives a third of it plus 1", false, 0, 300, 0, 2},
      {"a player's gun on Med", false, 1, 0, 0, 3},
      {"the computer's gun with ammunition to spare", true, 1, 0, 100, 4},
      {"the computer's gun short of ammunition", true, 2, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    builder.Unit(oob::kMangonel, kFirer);
    std::unique_ptr<Control> game = c.computer ? builder.Build<ComputerSides>() : builder.Build();
    const MapUnit& gun = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
    // The load belongs to the game's own weapon tables.
    if (c.minRangeMetres != 0) const_cast<LoadRecord*>(game->CurrentLoad(gun))->minRange = c.minRangeMetres;
    game->autoDefensiveFire[2] = c.setting;
    game->supplyPoints[gun.item->Nation()] = c.supply;
    EXPECT_EQ(game->FireRange(gun), c.range);
  }
}

TEST(TripFireCandidates, AreTheHexesWithinTwentyColumnByColumn) {
  GameBuilder builder;
  builder.Map(50, 46);
  std::unique_ptr<Control> game = builder.Build();
  for (const HexCoor centre : {HexCoor{25, 22}, HexCoor{0, 0}, HexCoor{49, 10}, HexCoor{7, 45}}) {
    SCOPED_TRACE(std::to_string(centre.x) + "," + std::to_string(centre.y));
    std::vector<HexCoor> expected;
    for (int x = 0; x < 50; ++x) {
      for (int y = 0; y < 46; ++y) {
        if (HexDistance(centre.x, centre.y, x, y) <= 20) expected.emplace_back(x, y);
      }
    }
    EXPECT_EQ(game->CandidateHexes(centre.x, centre.y), expected);
  }
  EXPECT_EQ(game->CandidateHexes(25, 22).size(), 1261u);  // 1 + 6 x (1 + ... + 20)
}

TEST(TripFireCandidates, TheShuffleKeepsEveryHexAndRepeatsForOneSeed) {
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  const std::vector<HexCoor> hexes = game->CandidateHexes(4, 4);
  std::vector<HexCoor> first = hexes;
  std::vector<HexCoor> second = hexes;
  game->SeedChoices(5);
  game->ShuffleHexes(first);
  game->SeedChoices(5);
  game->ShuffleHexes(second);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, hexes);
  const auto byColumn = [](HexCoor a, HexCoor b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); };
  std::sort(first.begin(), first.end(), byColumn);
  EXPECT_EQ(first, hexes);
}

// The order of the candidates and the picks among equal ones of a new game, whose game
// seed is given.
std::pair<std::vector<HexCoor>, std::vector<bool>> ChoicesOfAGameSeeded(int seed) {
  ReseedRandom(seed, Draw::General);
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  std::vector<HexCoor> hexes = game->CandidateHexes(4, 4);
  game->ShuffleHexes(hexes);
  RandomTieBreaker ties(&game->TieBreakRandom());
  std::vector<bool> picks;
  for (int i = 0; i < 16; ++i) picks.push_back(ties.TakeTie());
  return {hexes, picks};
}

TEST(TripFireCandidates, TheGameSeedDecidesTheOrderAndThePicksAndRepeatsThem) {
  for (const int seed : {1, 2, 77}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(ChoicesOfAGameSeeded(seed), ChoicesOfAGameSeeded(seed));
  }
  EXPECT_NE(ChoicesOfAGameSeeded(1).first, ChoicesOfAGameSeeded(2).first);
}

TEST_F(TripFireTest, ACheckSetsUpAFireExactlyWhenTheCandidatesDrawIsBelowItsChance) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  int fired = 0;
  const int weeks = 40;
  for (int week = 1; week <= weeks; ++week) {
    FixWeekOfYear(week);
    game->tripFireDivisor = 1;
    const bool expected = DrawOf(kFirer) < 1.0 / 3;  // 2 hexes away
    SCOPED_TRACE(week);
    ASSERT_EQ(Check(), expected);
    EXPECT_EQ(game->IsTripFirePending(), expected);
    EXPECT_EQ(game->tripFireDivisor, expected ? 3 : 1);
    if (expected) {
      ++fired;
      EXPECT_EQ(game->firerHex, kFirer);
      EXPECT_EQ(game->targetHex, kTarget);
      EXPECT_EQ(game->firerPosition, 1);
      EXPECT_EQ(game->targetPosition, 1);
    }
  }
  EXPECT_GT(fired, 0);
  EXPECT_LT(fired, weeks);
}

TEST_F(TripFireTest, EachCandidateDrawsItsOwnValueWhateverTheCombatGeneratorHeld) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  const int seed = game->MovingStackSeed(kTarget.x, kTarget.y);
  // One situation, one draw: the generator's seed before it does not count.
  ReseedRandom(123, Draw::Combat);
  const double draw = TripFire::CandidateDraw(seed, kFirer);
  ReseedRandom(-77, Draw::Combat);
  EXPECT_EQ(TripFire::CandidateDraw(seed, kFirer), draw);
  // The candidates around the target draw values of their own, on both sides of 1/2.
  std::set<double> draws;
  int low = 0;
  for (const HexCoor hex : game->CandidateHexes(kTarget.x, kTarget.y)) {
    const double value = TripFire::CandidateDraw(seed, hex);
    draws.insert(value);
    low += value < 0.5 ? 1 : 0;
  }
  const int count = static_cast<int>(game->CandidateHexes(kTarget.x, kTarget.y).size());
  EXPECT_EQ(static_cast<int>(draws.size()), count);
  EXPECT_GT(low, count / 4);
  EXPECT_LT(low, count * 3 / 4);
  // The next check against the same stack, after a fire, draws afresh.
  game->tripFireDivisor = 3;
  EXPECT_NE(game->MovingStackSeed(kTarget.x, kTarget.y), seed);
}

TEST_F(TripFireTest, TheSameSituationGivesTheSameCheckOnAnyComputer) {
  builder.Unit(kArchers, kFirer).Unit(kBowmen, kAdjacent).Unit(kGuard, kTarget);
  Build();
  for (int week = 1; week <= 12; ++week) {
    FixWeekOfYear(week);
    std::vector<std::pair<bool, HexCoor>> outcomes;
    for (const int combatSeed : {0, 99999, -5}) {
      game->tripFireDivisor = 1;
      ReseedRandom(combatSeed, Draw::Combat);
      game->SeedChoices(3);
      const bool fired = Check();
      outcomes.emplace_back(fired, game->firerHex);
    }
    SCOPED_TRACE(week);
    EXPECT_EQ(outcomes[1], outcomes[0]);
    EXPECT_EQ(outcomes[2], outcomes[0]);
  }
}

TEST_F(TripFireTest, EachFireAgainstTheMovingStackMakesTheNextRarer) {
  // Against an attacking stack next door the base chance is 1.
  builder.Unit(kArchers, kAdjacent).Unit(kGuard, kTarget, {.state = kCommittedToAttack});
  Build();
  EXPECT_TRUE(Check());
  EXPECT_EQ(game->tripFireDivisor, 3);
  int fired = 0;
  for (int week = 1; week <= 40; ++week) {
    FixWeekOfYear(week);
    game->tripFireDivisor = 5;  // after two fires the third needs a fifth of the chance
    const bool expected = DrawOf(kAdjacent) < 1.0 / 5;
    SCOPED_TRACE(week);
    ASSERT_EQ(Check(), expected);
    EXPECT_EQ(game->tripFireDivisor, expected ? 7 : 1);
    fired += expected ? 1 : 0;
  }
  EXPECT_GT(fired, 0);
  EXPECT_LT(fired, 20);
}

TEST_F(TripFireTest, AUnitThatFiredIsNotChosenAgainUntilACheckFindsNoFirer) {
  // Two companies next to an attacking stack, each facing it: both have a sure chance.
  const HexCoor beside{5, 4};
  builder.Unit(kArchers, kAdjacent)
      .Unit(kBowmen, beside, {.facing = HexDirection(beside.x, beside.y, kTarget.x, kTarget.y)})
      .Unit(kGuard, kTarget, {.state = kCommittedToAttack});
  Build();
  CharString report;
  std::set<std::pair<int, int>> firers;
  for (int fire = 0; fire < 2; ++fire) {
    game->tripFireDivisor = 1;
    ASSERT_TRUE(Check()) << fire;
    firers.emplace(game->firerHex.x, game->firerHex.y);
    EXPECT_FALSE(game->ResolveTripFire(report).str().empty());
  }
  EXPECT_EQ(firers.size(), 2u);
  EXPECT_TRUE(UnitAt(kAdjacent).Has(kOpportunityFired));
  EXPECT_TRUE(UnitAt(beside).Has(kOpportunityFired));
  game->tripFireDivisor = 1;
  EXPECT_FALSE(Check());
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_EQ(game->tripFireDivisor, 1);
  EXPECT_FALSE(UnitAt(kAdjacent).Has(kOpportunityFired));
  EXPECT_FALSE(UnitAt(beside).Has(kOpportunityFired));
}

TEST_F(TripFireTest, AStackGoneFromTheHexEndsTheFiresAtIt) {
  // The fire eliminates the attacking stack, or leaves only its leader: the check that
  // follows finds nothing to fire at, and the next stack meets the full chance and the
  // archers ready again.
  for (const bool leaderStays : {false, true}) {
    SCOPED_TRACE(leaderStays ? "the leader stays" : "the hex is empty");
    GameBuilder setup;
    WithTheseCompanies(setup).Unit(kArchers, kAdjacent).Unit(kGuard, kTarget, {.state = kCommittedToAttack});
    if (leaderStays) setup.Unit(kHale, kTarget);
    game = BuildGame(setup);
    ASSERT_TRUE(Check());
    CharString report;
    game->ResolveTripFire(report);
    ASSERT_TRUE(UnitAt(kAdjacent).Has(kOpportunityFired));
    game->EliminateUnit(kTarget.x, kTarget.y, game->unitStacks[kTarget.x][kTarget.y].At(1));
    EXPECT_FALSE(Check());
    EXPECT_EQ(game->tripFireDivisor, 1);
    EXPECT_FALSE(UnitAt(kAdjacent).Has(kOpportunityFired));
  }
}

TEST_F(TripFireTest, TheFiredMarksClearOutToTwentyHexes) {
  builder.Map(30, 10).Unit(kArchers, {20, 4}).Unit(kBowmen, {21, 4}).Unit(kGuard, {0, 4});
  Build();
  UnitAt({20, 4}).Set(kOpportunityFired);
  UnitAt({21, 4}).Set(kOpportunityFired);
  game->ClearFiredMarks(0, 4);
  EXPECT_FALSE(UnitAt({20, 4}).Has(kOpportunityFired));
  EXPECT_TRUE(UnitAt({21, 4}).Has(kOpportunityFired));
}

TEST_F(TripFireTest, ASetUpFromAGivenHexNeedsNoRollNorFirePhase) {
  // Skirmishers pushed back into the firer hex fire at the hex entered, even under
  // phase-based play and with the chance at its rarest.
  builder.Unit(kArchers, kFirer, {.facing = HexDirection::Down, .state = kSkirmish, .state2 = kRetreated})
      .Unit(kGuard, kTarget);
  Build();
  game->ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  EXPECT_FALSE(Check());
  game->tripFireDivisor = 99;
  EXPECT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_TRUE(game->IsTripFirePending());
  EXPECT_EQ(game->tripFireDivisor, 99);
  EXPECT_EQ(game->currentFiringHex, kFirer);
  EXPECT_EQ(game->currentTargetHex, kTarget);
  EXPECT_EQ(game->currentTargetUnit.DisplayName().str(), "Fenwick Guard");
  // The skirmishers, who faced away, turn so that the target lies in their front.
  EXPECT_TRUE(InSector(kFirer.x, kFirer.y, UnitAt(kFirer).FacingDirection(), kTarget.x, kTarget.y));

  // Without the push-back the phase forbids the fire; a hex of the same side never fires.
  UnitAt(kFirer).Clear(kRetreated);
  EXPECT_FALSE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_FALSE(game->SetupTripFire(kTarget.x, kTarget.y, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->SetupTripFire(-1, -1, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->IsTripFirePending());
}

TEST_F(TripFireTest, ACheckThatFindsNoTargetLeavesNoEarlierFirePending) {
  // A fire is pending when the next check comes on a hex that may not be fired at: off
  // the map, holding a leader alone, or under phase-based play.
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget).Unit(kHale, {8, 4});
  Build();
  const std::function<HexCoor(Control&)> refusals[] = {
      [](Control&) { return HexCoor{-1, 40}; },
      [](Control&) { return HexCoor{8, 4}; },
      [](Control& g) {
        g.ruleFlags.Set(OptionalRule::ManualDefensiveFire);
        return kTarget;
      },
  };
  for (const auto& refusal : refusals) {
    game->ruleFlags.Clear(OptionalRule::ManualDefensiveFire);
    ASSERT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
    const HexCoor hex = refusal(*game);
    SCOPED_TRACE(std::to_string(hex.x) + "," + std::to_string(hex.y));
    EXPECT_FALSE(game->CheckTripFire(hex.x, hex.y));
    EXPECT_FALSE(game->IsTripFirePending());
    CharString report("untouched");
    EXPECT_EQ(game->ResolveTripFire(report).str(), "");
    EXPECT_EQ(UnitAt(kTarget).strength, 600);
  }
}

TEST_F(TripFireTest, ASetUpMarksBothHexesSpotted) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  for (auto& grid : game->spotted) grid.Allocate(game->grid.Width(), game->grid.Height());
  ASSERT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_EQ(game->spotted[1][kFirer.x][kFirer.y], 1);   // the target's side saw the firer
  EXPECT_EQ(game->spotted[0][kTarget.x][kTarget.y], 1);  // and the firer's side the target
}

TEST_F(TripFireTest, ResolutionHandsTheShotToTheFireResolution) {
  // Two equal games: one resolves the opportunity fire, the other fires the same unit
  // at the same target through the fire resolution.
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget, {.facing = HexDirection::Down});
  Build();
  GameBuilder twinBuilder;
  WithTheseCompanies(twinBuilder).Unit(kArchers, kFirer).Unit(kGuard, kTarget, {.facing = HexDirection::Down});
  std::unique_ptr<Control> twin = BuildGame(twinBuilder);

  ASSERT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  CharString report("untouched");
  const std::string result = game->ResolveTripFire(report).str();

  MapUnit& twinFirer = twin->unitStacks[kFirer.x][kFirer.y].Head()->value;
  twinFirer.Set(kOpportunityFired);  // marked before it fires, as the opportunity fire does
  const int positions[] = {1};
  CharString twinReport;
  const std::string fire =
      twin->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, twinReport).str();

  EXPECT_EQ(result, "Firing unit: Holt Archers\n" + fire);
  EXPECT_NE(fire.find("Loss of "), std::string::npos) << fire;
  EXPECT_EQ(report.str(), twinReport.str());
  EXPECT_EQ(UnitAt(kTarget).strength, twin->unitStacks[kTarget.x][kTarget.y].Head()->value.strength);
  EXPECT_TRUE(UnitAt(kFirer).Has(kOpportunityFired));
  EXPECT_TRUE(UnitAt(kFirer).Has(kFired));
  EXPECT_FALSE(game->IsTripFirePending());
}

TEST_F(TripFireTest, OnMapResultsLeaveOutTheFiringUnit) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  game->onMapResults = true;
  ASSERT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  CharString report;
  const std::string result = game->ResolveTripFire(report).str();
  EXPECT_EQ(result.find("Firing unit"), std::string::npos) << result;
  EXPECT_FALSE(result.empty());
}

TEST_F(TripFireTest, ResolvingWithNothingPendingChangesNothing) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  game->tripFireDivisor = 3;
  CharString report("untouched");
  EXPECT_EQ(game->ResolveTripFire(report).str(), "");
  EXPECT_EQ(report.str(), "untouched");
  EXPECT_EQ(UnitAt(kFirer).state, 0u);
  EXPECT_EQ(UnitAt(kTarget).strength, 600);
  EXPECT_EQ(game->tripFireDivisor, 3);
}

TEST_F(TripFireTest, AFirerThatLeftItsPlaceBeforeTheResolutionDoesNotFire) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  ASSERT_TRUE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  game->unitStacks[kFirer.x][kFirer.y].Clear();
  CharString report("untouched");
  EXPECT_EQ(game->ResolveTripFire(report).str(), "");
  EXPECT_EQ(report.str(), "untouched");
  EXPECT_EQ(UnitAt(kTarget).strength, 600);
  EXPECT_FALSE(game->IsTripFirePending());
}

TEST_F(TripFireTest, TheUnitsHitTakeTheirMoraleCheck) {
  builder.Unit(kArchers, kFirer)
      .Unit(kGuard, kTarget, {.state = kMoraleMarkA})
      .Unit(kLevy, kTarget, {.state = kMoraleMarkA})
      .Unit(kLevy, kTarget);
  Build();
  game->targetHex = kTarget;
  game->MoraleCheckTargets();
  EXPECT_FALSE(UnitAt(kTarget, 1).Has(kMoraleMarkA));
  EXPECT_FALSE(UnitAt(kTarget, 1).Has(kDisordered));  // rating 9 passes
  EXPECT_FALSE(UnitAt(kTarget, 2).Has(kMoraleMarkA));
  EXPECT_TRUE(UnitAt(kTarget, 2).Has(kDisordered));  // rating 0 fails
  EXPECT_FALSE(UnitAt(kTarget, 3).Has(kDisordered));  // not hit: no check
}

TEST_F(TripFireTest, TheLevyHitByOpportunityFireIsCheckedAtOnce) {
  builder.Unit(kArchers, kAdjacent).Unit(kLevy, kTarget, {.facing = HexDirection::Down});
  Build();
  ASSERT_TRUE(game->SetupTripFire(kAdjacent.x, kAdjacent.y, kTarget.x, kTarget.y));
  CharString report;
  game->ResolveTripFire(report);
  ASSERT_LT(UnitAt(kTarget).strength, 600);
  EXPECT_FALSE(UnitAt(kTarget).Has(kMoraleMarkA));
  EXPECT_TRUE(UnitAt(kTarget).Has(kDisordered));
}

struct TargetCase {
  const char* what;
  std::uint32_t guard;  // state of the guard, then the levy
  std::uint32_t levy;
  int number;  // of the chosen unit among the non-leaders; 0 none
  HexDirection facing = HexDirection::Up;  // of both; Up turns them away from the firer
};

TEST_F(TripFireTest, TheTargetIsAnAttackerThenAFormedUnitThenAnyUnit) {
  const TargetCase cases[] = {
      {"the attacker first", 0, kCommittedToAttack, 2},
      {"a charging unit attacks too", 0, kCharging, 2},
      {"skirmishers are no attackers", kDisordered, kCharging | kSkirmish, 2},
      {"formed before disordered", kDisordered, 0, 2},
      {"formed before routed", 0, kRouted, 1},
      {"any unit, the heavier loss", kDisordered | kBlock, kRouted, 1},
      {"the guard's front toward the firer hides the attacker behind it", 0, kCommittedToAttack, 1,
       HexDirection::Down},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder setup;
    WithTheseCompanies(setup)
        .Unit(kArchers, kFirer)
        .Unit(kHale, kTarget)
        .Unit(kGuard, kTarget, {.facing = c.facing, .state = c.guard})
        .Unit(kLevy, kTarget, {.facing = c.facing, .state = c.levy})
        .Unit(kWagons, kTarget);
    game = BuildGame(setup);
    EXPECT_EQ(game->ChooseTargetUnit(UnitAt(kFirer), kFirer, kTarget), c.number);
  }
}

TEST_F(TripFireTest, WagonsAndLeadersAreNoTargets) {
  builder.Unit(kArchers, kFirer).Unit(kHale, kTarget).Unit(kWagons, kTarget);
  Build();
  EXPECT_EQ(game->ChooseTargetUnit(UnitAt(kFirer), kFirer, kTarget), 0);
  EXPECT_FALSE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_FALSE(game->IsTripFirePending());
}

TEST_F(TripFireTest, WhichUnitsMayFire) {
  struct Case {
    const char* what;
    UnitSetup firer;
    HexCoor firerHex;
    std::function<void(GameBuilder&)> more;
    bool fires;
  } const cases[] = {
      {"ready archers", {}, kFirer, [](GameBuilder&) {}, true},
      {"already fired at a moving enemy", {.state = kOpportunityFired}, kFirer, [](GameBuilder&) {}, false},
      {"repairing", {.state = kRepairing}, kFirer, [](GameBuilder&) {}, false},
      {"beyond the range of the setting", {}, {4, 7}, [](GameBuilder&) {}, false},
      {"facing away", {.facing = HexDirection::Down}, kFirer, [](GameBuilder&) {}, false},
      {"skirmishers with an enemy next to them fire only next door",
       {.state = kSkirmish},
       kFirer,
       [](GameBuilder& b) { b.Unit(kLevy, {4, 7}); },
       false},
      {"skirmishers without", {.state = kSkirmish}, kFirer, [](GameBuilder&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder setup;
    WithTheseCompanies(setup).Unit(kArchers, c.firerHex, c.firer).Unit(kGuard, kTarget);
    c.more(setup);
    game = BuildGame(setup);
    EXPECT_EQ(game->CanUnitTripFire(UnitAt(c.firerHex), c.firerHex, kTarget), c.fires);
  }
}

TEST_F(TripFireTest, AFireTooWeakToHurtIsNotMade) {
  builder.Unit(kArchers, kFirer).Unit(kGuard, kTarget);
  Build();
  (*game->softDamage)[kLongbow][0][2] = 0.0;
  EXPECT_FALSE(game->CanHexTripFire(kFirer, kTarget));
  EXPECT_FALSE(game->SetupTripFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y));
}

// The fires at a moving stack are resolved one after another, each shown before and after,
// until a check finds no firer; the first is marked as the first, and the end of the
// sequence is told once.
TEST_F(TripFireTest, ResolvingShowsEachFireAtTheTargetUntilNoneIsLeft) {
  const HexCoor beside{5, 4};
  builder.Unit(kArchers, kAdjacent)
      .Unit(kBowmen, beside, {.facing = HexDirection(beside.x, beside.y, kTarget.x, kTarget.y)})
      .Unit(kGuard, kTarget, {.state = kCommittedToAttack});
  Build();
  std::vector<std::pair<HexCoor, bool>> before;
  std::vector<std::string> after;
  TripFireShow show;
  show.before = [&before](const TripFireShot& shot, bool first) { before.emplace_back(shot.firer, first); };
  show.after = [&after](const TripFireShot& shot, const CharString& result, const CharString& /*supplyLines*/) {
    EXPECT_EQ(shot.target, kTarget);
    after.push_back(result.str());
  };
  int ends = 0;
  show.done = [&ends] { ++ends; };
  EXPECT_EQ(ResolveTripFires(*game, show), 0) << "nothing pending";
  EXPECT_TRUE(before.empty());
  EXPECT_EQ(ends, 0);

  ASSERT_TRUE(Check());
  const int resolved = ResolveTripFires(*game, show);
  ASSERT_GE(resolved, 1);
  EXPECT_EQ(static_cast<int>(before.size()), resolved);
  EXPECT_EQ(static_cast<int>(after.size()), resolved);
  for (int i = 0; i < resolved; ++i) {
    EXPECT_EQ(before[i].second, i == 0);
    EXPECT_THAT(after[i], ::testing::StartsWith("Firing unit: "));
  }
  EXPECT_TRUE(before[0].first == kAdjacent || before[0].first == beside);
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_EQ(ends, 1) << "after the last fire only";
}

// A group the computer places within reach of the enemy draws its opportunity fire, which
// the movement phase resolves before its next action.
TEST_F(TripFireTest, TheComputersMovementPhaseResolvesTheFireItsPlacementDraws) {
  const MapUnit guard = ArriveGuardBesideTheArchers(0);
  int fires = 0;
  TripFireShow show;
  show.after = [&fires](const TripFireShot& /*shot*/, const CharString& /*result*/, const CharString& /*lines*/) {
    ++fires;
  };
  ComputerMovePhase phase(*game, show);
  LinkedList<HexCoor> movedHexes;
  ASSERT_THAT(phase.Step(movedHexes).str(), ::testing::StartsWith("Placing reinforcements"));
  EXPECT_GE(fires, 1);
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_TRUE(UnitAt(kAdjacent).Has(kFired));
  EXPECT_LT(UnitAt(kTarget).strength, guard.strength);
}

// A placed unit the opportunity fire eliminates has left its hex before the next action.
TEST_F(TripFireTest, AUnitTheFireEliminatesLeavesItsHexBeforeTheNextAction) {
  ArriveGuardBesideTheArchers(1);
  ComputerMovePhase phase(*game, TripFireShow{});
  LinkedList<HexCoor> movedHexes;
  ASSERT_THAT(phase.Step(movedHexes).str(), ::testing::StartsWith("Placing reinforcements"));
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_TRUE(game->unitStacks[kTarget.x][kTarget.y].IsEmpty()) << "the eliminated unit is off the map";
  EXPECT_FALSE(game->eliminatedUnits.IsEmpty());
}

TEST(TripFireState, NothingIsPendingAtFirst) {
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_EQ(game->firerHex, kNoHex);
  EXPECT_EQ(game->targetHex, kNoHex);
  EXPECT_EQ(game->tripFireDivisor, 1);
}

}  // namespace
