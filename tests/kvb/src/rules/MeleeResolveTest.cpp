/*
 * Checks how a counted melee is fought out: drawing losses, deciding the winner, applying losses
 * to the stacks, then retreat, capture, advance and the report. A fixture builds a small game
 * around the defending hex, DefineMelee fills in the totals that counting would have left, and
 * ResolveCountedMelee or one of its steps runs on them. Changes to units that should count must
 * come before DefineMelee; overrides of its totals must come after. Loss draws come from the
 * combat generator and the melee's own seeds, other draws from the general generator, so tests pin
 * whichever they depend on.
 */
#include "kvb/src/rules/Melee.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr HexCoor kDefending{5, 5};

// Fixes the week the combat seeds use for the life of a test.
struct FixedWeek {
  FixedWeek() { FixWeekOfYear(20); }
  ~FixedWeek() { FixWeekOfYear(0); }
};

// The builder's map is 12 x 10.
HexCoor NeighborOf(HexCoor hex, HexDirection direction) {
  HexCoor neighbor;
  NeighborHex(direction, hex.x, hex.y, neighbor, 12, 10);
  return neighbor;
}

HexCoor NeighborOf(const Control&, HexCoor hex, HexDirection direction) { return NeighborOf(hex, direction); }

// The attackers' hex: below the defending hex.
HexCoor AttackerHex(const Control& game) { return NeighborOf(game, kDefending, HexDirection::Down); }

// Every loss draw gives `perMille` of the strength it is drawn from.
void FixedLosses(PdtTable& table, double attackPerMille, double defensePerMille) {
  table.casualty.attackLow = table.casualty.attackHigh = attackPerMille;
  table.casualty.defenseLow = table.casualty.defenseHigh = defensePerMille;
}

// Defines the melee as counting would leave it: every unit of the defending hex at the
// level and every committed unit of its neighbours counts its men as its strength.
void DefineMelee(Control& game, int level = 1, int attackerSeed = 1234, int defenderSeed = 5678) {
  MeleeDefinition& m = game.melee;
  m.defendingHex = kDefending;
  m.meleeLevel = level;
  m.wallLevel = level == 2;
  m.attackerSeed = attackerSeed;
  m.defenderSeed = defenderSeed;
  for (const MapUnit& unit : game.unitStacks[kDefending.x][kDefending.y]) {
    // A unit counts when its place fits the level: on the wall for level 2, off it for any other.
    // Uncrewed guns are left out, so a hex holding nothing else has strength 0 and is overrun.
    if (!IsCombatUnit(unit) || unit.Has(kUncrewed) || unit.Has(kOnWall) != (level == 2)) continue;
    m.defenderStrength += unit.strength;
    m.defenderMen += unit.strength;
    m.defenderCounters += game.CounterPoints(unit);
    if (!IsMountedCavalry(unit)) m.allDefendersMounted = false;
  }
  // With no defender counted the loop had nothing to clear the flag with, and an empty hex would
  // pass for one full of cavalry that rides off.
  if (m.defenderStrength == 0) m.allDefendersMounted = false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    const HexCoor hex = NeighborOf(game, kDefending, direction);
    if (!game.unitStacks.Contains(hex.x, hex.y)) continue;
    for (const MapUnit& unit : game.unitStacks[hex.x][hex.y]) {
      if (!unit.Has(kCommittedToAttack)) continue;
      // The nation is taken before the combat test, so a committed unit that does not fight still
      // settles who is attacking. The first one found decides, and -1 means none has been found
      // yet.
      if (m.attackingNation == -1) m.attackingNation = unit.item->Nation();
      if (!IsCombatUnit(unit)) continue;
      m.attackerStrength += unit.strength;
      m.attackerMen += unit.strength;
      m.attackerCounters += game.CounterPoints(unit);
      m.attackerWeight += game.StackingWeight(unit);
      if (!IsMountedCavalry(unit)) m.allAttackersMounted = false;
      if (!unit.Has(kSkirmish)) m.allAttackersSkirmish = false;
    }
  }
}

// Positions count from 1, from the head of the stack. The position must be occupied, as the node
// is dereferenced unchecked. The reference belongs to that node, so fetch it again after anything
// that may move or remove the unit.
MapUnit& UnitAt(Control& game, HexCoor hex, int position) { return game.unitStacks[hex.x][hex.y].At(position)->value; }

std::vector<std::string> Paths(const Control& game, HexCoor hex) { return StackPaths(game, hex); }

std::string PathOf(const Control& game, const MapUnit& unit) { return game.orderOfBattle->ItemPath(unit.item).str(); }

const UnitSetup kCommitted{.state = kCommittedToAttack};

// A mangonel (1.1) and wagons (1.2) of the first company; the militia (2.1) of the second,
// whose nation has a supply type to take wagons into.
constexpr const char* kCaptureOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n\tBegin\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tS 30 0 4 1 Tarrow Wagons\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n\tBegin\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tEnd\n"
    "Marcher_League S 30 0 4 1 Fenwick Supply\n";

// The spearmen of the first company attack the militia of the second from below.
struct SpearmenAgainstMilitia {
  explicit SpearmenAgainstMilitia(std::function<void(GameBuilder&)> extra = {}) {
    builder.Unit(oob::kMilitia, kDefending);
    // Has to run before Build, since it changes the builder's units, terrain and tables and not
    // the finished game.
    if (extra) extra(builder);
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = 3;
    const HexCoor from = AttackerHex(*game);
    game->unitStacks[from.x][from.y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kSpearmen)));
    UnitAt(*game, from, 1).Set(kCommittedToAttack);
    ReseedRandom(11, Draw::General);
  }
  // Declared first so that it is constructed before the builder and the game and destroyed after
  // them; the week stays fixed for as long as the game exists.
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// The second company's militia, committed to attack from below the defending hex.
void CommitMilitiaBelow(Control& game) {
  game.turnState.side = 1;
  const HexCoor from = AttackerHex(game);
  game.unitStacks[from.x][from.y].Append(MapUnit(game.orderOfBattle->FindByPath(oob::kMilitia)));
  UnitAt(game, from, 1).Set(kCommittedToAttack);
}

// The second company's militia attacks the first's spearmen and mangonel; every loss draw
// gives the per-mille values of the strength it is drawn from.
struct MilitiaAgainstSpearmenAndMangonel {
  MilitiaAgainstSpearmenAndMangonel(double attackPerMille, double defensePerMille) {
    builder.Unit(oob::kSpearmen, kDefending).Unit(oob::kMangonel, kDefending).Parameters([=](PdtTable& t) {
      FixedLosses(t, attackPerMille, defensePerMille);
    });
    game = builder.Build();
    CommitMilitiaBelow(*game);
    DefineMelee(*game);
    ReseedRandom(4, Draw::General);
    guns = UnitAt(*game, kDefending, 2).strength;
  }
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
  int guns = 0;
};

// Spearmen on ladders in two hexes assault the militia on the wall of the defending hex.
struct LadderAssault {
  explicit LadderAssault(std::function<void(PdtTable&)> parameters = [](PdtTable&) {}) {
    builder.Unit(oob::kMilitia, kDefending, {.state2 = kOnWall}).Parameters(std::move(parameters));
    game = builder.Build();
    game->turnState.side = 0;
    for (const HexCoor hex : ladderHexes) {
      game->unitStacks[hex.x][hex.y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kSpearmen)));
      UnitAt(*game, hex, 1).Set(kCommittedToAttack);
      UnitAt(*game, hex, 1).Set(kOnLadder);
      // Each ladder points from its own hex to the defending one.
      game->ladders[hex.x][hex.y] = DirectionSet(HexDirection(hex.x, hex.y, kDefending.x, kDefending.y).Value());
    }
  }
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
  // The initialiser runs before the constructor's body, which loops over these hexes; no game
  // exists at that moment, hence the overload that does without one.
  const HexCoor ladderHexes[2] = {NeighborOf(kDefending, HexDirection::DownLeft),
                                  NeighborOf(kDefending, HexDirection::DownRight)};
};

}  // namespace

TEST(MeleeResolve, FullReportForFixedSeeds) {
  SpearmenAgainstMilitia fight([](GameBuilder& b) {
    b.Unit(oob::kMorrow, kDefending).Parameters([](PdtTable& t) {
      t.leaderLoss.meleeWound.fill(100);  // every leader checked is wounded
    });
  });
  Control& game = *fight.game;
  // The default seeds 1234 and 5678, with the fixed week and the builder's own loss table, produce
  // the 44 and 91 expected below. A change to the order or number of combat draws shows up here
  // first.
  DefineMelee(game);
  game.melee.attackReport = "Attack";
  game.melee.defenceReport = "Defence";
  game.verboseReports = true;
  const HexCoor from = AttackerHex(game);

  const std::string report = game.ResolveCountedMelee().str();

  // The preset attack and defence texts come first because verbose reports are on. The attacker
  // loses the melee since 91 is more than 44, and the forces are those from before the losses.
  EXPECT_EQ(report,
            "Attack\nDefence\n"
            "Loss of 44 to defender and 91 to attacker\n"
            "Attacker loser\n\n"
            "Effective attacking force of 540 (actual 540)\n"
            "Effective defending force of 600 (actual 600)\n"
            "Leader casualties:\nWounded: Captain Hale Morrow\n");
  EXPECT_EQ(UnitAt(game, from, 1).strength, 540 - 91);
  EXPECT_EQ(game.unitStacks[kDefending.x][kDefending.y].Head()->value.strength, 600 - 44);
  EXPECT_TRUE(UnitAt(game, from, 1).Has(kCharged)) << "the attackers have meleed";
  EXPECT_TRUE(game.unitStacks[kDefending.x][kDefending.y].Head()->value.Has(kCharged));
  EXPECT_TRUE(UnitAt(game, from, 1).Has(kDisordered)) << "both sides come out of the fight disordered";
  EXPECT_TRUE(game.unitStacks[kDefending.x][kDefending.y].Head()->value.Has(kDisordered));
  EXPECT_EQ(game.withdrawnUnits.Count(), 1);
  // Across these tests the value booked with a withdrawn leader is 0 for killed, 1 for wounded and
  // 2 for captured.
  EXPECT_EQ(game.withdrawnUnits.Head()->value.value, 1) << "booked as wounded";
  // A default coordinate stands for no melee in progress.
  EXPECT_EQ(game.melee.defendingHex, HexCoor()) << "the melee is cleared";
  EXPECT_FALSE(UnitAt(game, from, 1).Has(kCommittedToAttack));
}

TEST(MeleeResolve, TheSameMeleeGivesTheSameReport) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    SpearmenAgainstMilitia fight;
    ReseedRandom(100 + run, Draw::General);  // the loss draws do not follow the general generator
    DefineMelee(*fight.game);
    const std::string report = fight.game->ResolveCountedMelee().str();
    // Only the first line is compared. The rest of the report may depend on the general generator,
    // which is seeded differently in the two runs on purpose.
    const std::string losses = report.substr(0, report.find('\n'));
    if (run == 0) first = losses;
    EXPECT_EQ(losses, first);
  }
}

TEST(MeleeResolve, OptionalMeleeResultsAverageTheDrawsOfTheSeedAndItsComplement) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  DefineMelee(game);
  int defender = 0;
  int attacker = 0;
  game.DrawMeleeLosses(defender, attacker);
  // Each side's loss is drawn from the other side's strength on its own seed: the attacker's from
  // the 600 militia, the defender's from the 540 spearmen.
  ReseedRandom(~1234, Draw::Combat);
  const int attackerComplement = game.GetPdtTable()->AttackLoss(600, LossDraw::Random);
  ReseedRandom(~5678, Draw::Combat);
  const int defenderComplement = game.GetPdtTable()->DefenseLoss(540, LossDraw::Random);
  game.ruleFlags.Set(OptionalRule::OptionalMeleeResults);
  int meanDefender = 0;
  int meanAttacker = 0;
  // The direct draws above have left the combat generator on another seed, so this call can match
  // the first only if it goes back to the seeds stored in the melee. The mean is an integer
  // division and drops a half.
  game.DrawMeleeLosses(meanDefender, meanAttacker);
  EXPECT_EQ(meanAttacker, (attacker + attackerComplement) / 2);
  EXPECT_EQ(meanDefender, (defender + defenderComplement) / 2);
}

TEST(MeleeResolve, WinningAttackersTakeTheHexAndTheBeatenDefendersGiveGround) {
  // The attackers lose 6 and the defenders 54, so the attackers win.
  SpearmenAgainstMilitia fight([](GameBuilder& b) { b.Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); }); });
  Control& game = *fight.game;
  DefineMelee(game);
  const HexCoor from = AttackerHex(game);

  const std::string report = game.ResolveCountedMelee().str();

  EXPECT_NE(report.find("Defender loser\n\n"), std::string::npos) << report;
  EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kSpearmen}) << report;
  EXPECT_TRUE(game.unitStacks[from.x][from.y].Head() == nullptr);
  bool militiaOnMap = false;
  // The whole map is searched because the test does not care which way the militia went, only that
  // it was not removed.
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks[x][y]) militiaOnMap |= PathOf(game, unit) == oob::kMilitia;
    }
  }
  EXPECT_TRUE(militiaOnMap) << "the militia retreated rather than being captured";
}

TEST(MeleeResolve, AChateauIsNeverWonByTheAttacker) {
  for (const int seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    SpearmenAgainstMilitia fight([](GameBuilder& b) {
      // The spearmen lose nothing to 20 men while the militia loses 16 of its 20, a result that
      // would win the hex in the open. The terrain alone turns it round, and several seeds show
      // that no roll gets past it.
      b.Terrain(kDefending, TerrainType::Chateau).Parameters([](PdtTable& t) { FixedLosses(t, 1, 30); });
    });
    Control& game = *fight.game;
    UnitAt(game, kDefending, 1).strength = 20;  // a handful of skirmishers
    UnitAt(game, kDefending, 1).Set(kSkirmish);
    DefineMelee(game, 1, seed, seed * 7);
    const std::string report = game.ResolveCountedMelee().str();
    EXPECT_NE(report.find("Attacker loser"), std::string::npos) << report;
    EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kMilitia}) << report;
  }
}

TEST(MeleeResolve, MountedDefendersLeaveWithoutLossesBeforeAttackersOnFoot) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  // The mounted crossbows replace the militia before the melee is defined; otherwise the militia
  // would be counted and the mounted flag cleared.
  game.unitStacks[kDefending.x][kDefending.y].Clear();
  game.unitStacks[kDefending.x][kDefending.y].Append(MapUnit(game.orderOfBattle->FindByPath(oob::kCrossbows)));
  ASSERT_TRUE(IsMountedCavalry(UnitAt(game, kDefending, 1)));
  DefineMelee(game);
  ASSERT_TRUE(game.melee.allDefendersMounted);

  const std::string report = game.ResolveCountedMelee().str();

  EXPECT_EQ(report.substr(0, report.find("\n\n")), "Loss of 0 to defender and 0 to attacker\nDefender loser");
  EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kSpearmen}) << "the attackers advance";
  // Neither side's loss book may change either: the losses are set to 0 before they are applied,
  // not merely left out of the report.
  EXPECT_EQ(game.lossCounts.At(LossKind::Cavalry, 1), 0);
  EXPECT_EQ(game.lossCounts.At(LossKind::Infantry, 0), 0);
}

TEST(MeleeResolve, TheDefendersLossCountsOnlyTheMenLostNotTheSharesOfGuns) {
  MilitiaAgainstSpearmenAndMangonel fight(10, 100);
  Control* game = fight.game.get();

  int loss = 60;
  // The loss of 60 is shared between the spearmen and the mangonel. The gun's share falls on
  // nobody, so the method returns what the spearmen really lost, which may be less than the loss
  // passed in.
  const int lost = game->ApplyDefenderLosses(loss, false);

  EXPECT_EQ(UnitAt(*game, kDefending, 2).strength, fight.guns) << "guns lose nothing in melee";
  EXPECT_EQ(lost, 540 - UnitAt(*game, kDefending, 1).strength);
  EXPECT_LE(lost, loss);
}

TEST(MeleeResolve, EveryCaptureOfSupplyAndGunsReachesTheReport) {
  // The winner's nation has a supply type to take the wagons into.
  FixedWeek week;
  GameBuilder builder;
  builder.OrderOfBattle(kCaptureOrderOfBattle);
  // The mangonel stands between the two wagons so that a capture text overwriting an earlier one,
  // or a loop ending after the first removal, would show in the report.
  builder.Unit("1.2", kDefending).Unit("1.1", kDefending).Unit("1.2", kDefending);
  std::unique_ptr<Control> game = builder.Build();
  TitleScope fieldTitle(1);
  ASSERT_FALSE(IsSiegeTitle());
  game->turnState.side = 1;
  // The bridge makes the difference for the gun: here it is destroyed, while on plain ground
  // outside the siege titles it stays in the hex as an uncrewed gun.
  game->bridges[kDefending.x][kDefending.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 10};
  game->melee.defendingHex = kDefending;
  game->melee.meleeLevel = 1;
  // No attacker is on the map, so the nation that takes the wagons has to be named by hand.
  game->melee.attackingNation = game->orderOfBattle->FindByPath("2.1")->Nation();

  const std::string text = game->CaptureSupplyAndGuns().str();

  EXPECT_EQ(text, "Supply unit captured\nArtillery on bridge destroyed\nSupply unit captured\n");
  EXPECT_EQ(game->unitStacks[kDefending.x][kDefending.y].Count(), 2) << "the wagons change hands";
}

TEST(MeleeResolve, TheReportCountsTheMenTheDefendersLostNotTheSharesOfTheirGuns) {
  // The militia loses 200 per mille of at least 540, so 108 or more, against the defenders' 60,
  // which settles the winner whatever the guns add.
  MilitiaAgainstSpearmenAndMangonel fight(200, 100);  // the militia loses
  Control* game = fight.game.get();

  const std::string report = game->ResolveCountedMelee().str();

  ASSERT_NE(report.find("Attacker loser"), std::string::npos) << report;
  EXPECT_EQ(UnitAt(*game, kDefending, 2).strength, fight.guns);
  const int lost = 540 - UnitAt(*game, kDefending, 1).strength;
  EXPECT_LT(lost, 60) << "the mangonel took part of the loss of 60";
  // The figure printed has to be the men who fell, not the 60 that was drawn.
  EXPECT_EQ(report.substr(0, report.find(" to defender")), "Loss of " + std::to_string(lost)) << report;
}

TEST(MeleeResolve, AnOverrunReportsEveryCapture) {
  FixedWeek week;
  GameBuilder builder;
  builder.OrderOfBattle(kCaptureOrderOfBattle);
  const HexCoor from = NeighborOf(kDefending, HexDirection::Down);
  // The mangonel is uncrewed and the wagons bring no strength, so the hex is occupied and yet
  // counts as undefended. That leads to the overrun path, which must list captures just as a won
  // melee does.
  builder.Unit("1.2", kDefending).Unit("1.1", kDefending, {.state = kUncrewed}).Unit("1.2", kDefending);
  builder.Unit("2.1", from, kCommitted);
  std::unique_ptr<Control> game = builder.Build();
  TitleScope fieldTitle(1);
  game->turnState.side = 1;
  game->bridges[kDefending.x][kDefending.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 10};
  DefineMelee(*game);
  ASSERT_EQ(game->melee.defenderStrength, 0);

  EXPECT_EQ(game->ResolveCountedMelee(),
            "Defending hex overrun\nSupply unit captured\nArtillery on bridge destroyed\nSupply unit captured\n");
  EXPECT_EQ(game->unitStacks[kDefending.x][kDefending.y].Count(), 3) << "two wagons taken and the militia";
}

TEST(MeleeResolve, BeatenGunsAreCapturedInPlaceOutsideTheSiegeTitles) {
  FixedWeek week;
  GameBuilder builder;
  builder.Unit(oob::kMangonel, kDefending).Unit(oob::kVane, kDefending);
  std::unique_ptr<Control> game = builder.Build();
  TitleScope fieldTitle(1);
  game->turnState.side = 1;
  DefineMelee(*game);
  // DefineMelee finds no committed neighbour and leaves the nation unset, so it is supplied here.
  game->melee.attackingNation = game->orderOfBattle->FindByPath(oob::kMilitia)->Nation();

  const std::string text = game->CaptureDefenders().str();

  EXPECT_EQ(text, "Defending units captured and removed:\nSir Aldric Vane\n");
  // The gun keeps its place and changes only to uncrewed, while the leader leaves the map and is
  // named in the report.
  ASSERT_EQ(Paths(*game, kDefending), std::vector<std::string>{oob::kMangonel});
  EXPECT_TRUE(UnitAt(*game, kDefending, 1).Has(kUncrewed));
  EXPECT_EQ(game->withdrawnUnits.Head()->value.value, 2) << "the leader is booked as captured";
}

TEST(MeleeResolve, BeatenGunsAreTakenAwayInTheSiegeTitles) {
  FixedWeek week;
  GameBuilder builder;
  builder.Unit(oob::kMangonel, kDefending).Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); });
  std::unique_ptr<Control> game = builder.Build();
  // The builder's default title is a siege title, so no TitleScope is needed; the assertion guards
  // the test against a change of that default.
  ASSERT_TRUE(IsSiegeTitle());
  CommitMilitiaBelow(*game);
  DefineMelee(*game);
  // The name is read beforehand because the unit is gone from the hex once the melee is resolved.
  const std::string gunName = UnitAt(*game, kDefending, 1).DisplayName().str();

  const std::string report = game->ResolveCountedMelee().str();

  EXPECT_NE(report.find("Defender loser"), std::string::npos) << report;
  EXPECT_NE(report.find("Defending units captured and removed:\n" + gunName + "\n"), std::string::npos) << report;
  EXPECT_EQ(Paths(*game, kDefending), std::vector<std::string>{oob::kMilitia}) << "the militia advances";
}

TEST(MeleeResolve, AnEmptyHexIsOverrunAndTheAttackersAdvance) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  game.unitStacks[kDefending.x][kDefending.y].Clear();
  DefineMelee(game);

  EXPECT_EQ(game.ResolveCountedMelee(), "Defending hex overrun\n");
  EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kSpearmen});
  EXPECT_FALSE(UnitAt(game, kDefending, 1).Has(kCommittedToAttack));
}

TEST(MeleeResolve, ALadderMeleeLeavesTheMeleeDefinedAndTheNextResolutionOverruns) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  game.unitStacks[kDefending.x][kDefending.y].Clear();
  // An empty hex with a ladder takes two resolutions. The first is spent on the ladder and leaves
  // commitment, charge state and definition as they were; the second finds nothing left in the way
  // and overruns the hex.
  game.ladders[kDefending.x][kDefending.y] = DirectionSet(HexDirection::Up.Value());
  DefineMelee(game);
  const HexCoor from = AttackerHex(game);

  EXPECT_EQ(game.ResolveCountedMelee(), "Ladder destroyed\n");
  EXPECT_FALSE(game.HasLadder(kDefending.x, kDefending.y));
  EXPECT_EQ(game.melee.defendingHex, kDefending) << "the melee stays defined";
  EXPECT_TRUE(UnitAt(game, from, 1).Has(kCommittedToAttack));
  EXPECT_FALSE(UnitAt(game, from, 1).Has(kCharged));

  EXPECT_EQ(game.ResolveCountedMelee(), "Defending hex overrun\n");
  EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kSpearmen});
}

TEST(MeleeResolve, AFallingWallRemovesAndListsItsDefenders) {
  SpearmenAgainstMilitia fight([](GameBuilder& b) {
    b.Unit(oob::kMorrow, kDefending).Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); });
  });
  Control& game = *fight.game;
  // The wall has 5 points left and the draw is 8, so the reported loss is cut to 5 and the wall
  // ends at 0, never below. A wall at 0 takes the units in its hex with it.
  game.wallsA[kDefending.x][kDefending.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), {}, 5};
  DefineMelee(game);
  game.melee.structureMelee = true;
  // Set after DefineMelee, which would otherwise add the 540 spearmen to it.
  game.melee.attackerStrength = 80;  // draws a loss of 8

  EXPECT_EQ(game.ResolveCountedMelee(), "Loss of 5 to Fort Wall\nDefending units removed:\nFenwick Militia\nCaptain Hale Morrow\n");
  EXPECT_EQ(game.wallsA[kDefending.x][kDefending.y].value, 0);
  EXPECT_TRUE(game.unitStacks[kDefending.x][kDefending.y].Head() == nullptr);
  EXPECT_TRUE(game.IsStructureMeleed(kDefending.x, kDefending.y));
  ASSERT_EQ(game.withdrawnUnits.Count(), 1);
  EXPECT_EQ(game.withdrawnUnits.Head()->value.value, 0) << "the leader is killed";
  // The militia is booked as lost to the last man, although no loss was drawn against it.
  EXPECT_EQ(game.lossCounts.At(LossKind::Infantry, 1), 600);
}

TEST(MeleeResolve, StructureMeleeWearsDownTheFirstStandingTableOnly) {
  // One melee wears down one table: wall B goes before the gate and the gate before the tower,
  // skipping those at 0. An attack of 40 at 100 per mille costs 4, so 20 becomes 16. Even a loss
  // of 0 uses up the attack, marking both the structure and the attackers as having meleed.
  struct Case {
    const char* name;
    int wallB, gate, towerA, attacker;
    const char* report;
    int wallBLeft, gateLeft, towerALeft;
  } const cases[] = {
      {"wall B before the gate", 20, 20, 0, 40, "Loss of 4 to Fort Wall\n", 16, 20, 0},
      {"the gate", 0, 20, 20, 40, "Loss of 4 to Fort Gate\n", 0, 16, 20},
      {"a tower", 0, 0, 20, 40, "Loss of 4 to Fort Tower\n", 0, 0, 16},
      {"a loss of 0 still counts", 0, 20, 0, 0, "Loss of 0 to Fort Gate\n", 0, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpearmenAgainstMilitia fight([](GameBuilder& b) { b.Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); }); });
    Control& game = *fight.game;
    const DirectionSet side(HexDirection::Up.Value());
    game.wallsB[kDefending.x][kDefending.y] = FortStructure{side, {}, c.wallB};
    game.gates[kDefending.x][kDefending.y] = FortStructure{side, {}, c.gate};
    game.towersA[kDefending.x][kDefending.y] = FortStructure{side, {}, c.towerA};
    DefineMelee(game);
    game.melee.structureMelee = true;
    game.melee.attackerStrength = c.attacker;
    const HexCoor from = AttackerHex(game);

    EXPECT_EQ(game.ResolveCountedMelee(), c.report);
    EXPECT_EQ(game.wallsB[kDefending.x][kDefending.y].value, c.wallBLeft);
    EXPECT_EQ(game.gates[kDefending.x][kDefending.y].value, c.gateLeft);
    EXPECT_EQ(game.towersA[kDefending.x][kDefending.y].value, c.towerALeft);
    EXPECT_TRUE(game.IsStructureMeleed(kDefending.x, kDefending.y));
    EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kMilitia}) << "the defenders stay";
    EXPECT_TRUE(UnitAt(game, from, 1).Has(kCharged));
  }
}

TEST(MeleeResolve, ABridgeMeleeWearsTheBridgeOfAnEmptyHexDown) {
  struct Case {
    int value, left;
    const char* report;
  } const cases[] = {{10, 6, "Loss of 4 to bridge\n"}, {3, 0, "Loss of 3 to bridge\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SpearmenAgainstMilitia fight([](GameBuilder& b) { b.Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); }); });
    Control& game = *fight.game;
    game.unitStacks[kDefending.x][kDefending.y].Clear();
    game.bridges[kDefending.x][kDefending.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), c.value};
    DefineMelee(game);
    game.melee.attackerStrength = 40;
    ASSERT_TRUE(game.BridgeMeleePossible());

    EXPECT_EQ(game.ResolveCountedMelee(), c.report);
    EXPECT_EQ(game.bridges[kDefending.x][kDefending.y].value, c.left);
    EXPECT_TRUE(game.IsBridgeMeleed(kDefending.x, kDefending.y));
    EXPECT_EQ(game.melee.defendingHex, HexCoor());
    // Resolving has cleared the definition, so the hex is put back before asking. The answer turns
    // on whether the bridge still stands, not on the mark that it has been meleed this turn.
    game.melee.defendingHex = kDefending;
    EXPECT_EQ(game.BridgeMeleePossible(), c.left != 0);
  }
}

TEST(MeleeResolve, OnlyOneAttackerAlongTheBridgeMakesABridgeMelee) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  game.unitStacks[kDefending.x][kDefending.y].Clear();
  game.bridges[kDefending.x][kDefending.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 10};
  game.melee.defendingHex = kDefending;
  // The second argument is the number of attackers. The bridge runs along Up, and an attack from
  // either end of that line is allowed, while UpRight is off the line.
  EXPECT_TRUE(game.CanMeleeBridge(HexDirection::Up, 1));
  EXPECT_TRUE(game.CanMeleeBridge(HexDirection::Down, 1)) << "from the other end";
  EXPECT_FALSE(game.CanMeleeBridge(HexDirection::Up, 2));
  EXPECT_FALSE(game.CanMeleeBridge(HexDirection::UpRight, 1));
  game.MarkMeleeTarget(kDefending.x, kDefending.y);
  // Once the hex is marked as a melee target, the same single attacker from the same side is
  // refused.
  EXPECT_FALSE(game.CanMeleeBridge(HexDirection::Up, 1));
}

TEST(MeleeResolve, AGroundMeleeInAGateHexLeavesTheWallAlone) {
  // The wall of a standing gate is held by archers; the militia holds the passage below.
  SpearmenAgainstMilitia fight([](GameBuilder& b) {
    b.Unit(oob::kCrossbows, kDefending, {.state2 = kOnWall}).Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); });
  });
  Control& game = *fight.game;
  game.gates[kDefending.x][kDefending.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), {}, 30};
  const HexCoor from = AttackerHex(game);
  // Without this mark the spearmen would not be tied to the ground level, and the test could not
  // tell whether the fight kept to the passage.
  UnitAt(game, from, 1).Set(kStayOnGround);  // bound for the passage, as committing it at the ground level does
  DefineMelee(game, 1);
  ASSERT_EQ(game.melee.defenderStrength, 600) << "only the ground counts";
  const int onWall = UnitAt(game, kDefending, 2).strength;

  const std::string report = game.ResolveCountedMelee().str();
  SCOPED_TRACE(report);

  bool wallHeld = false;
  for (const MapUnit& unit : game.unitStacks[kDefending.x][kDefending.y]) {
    // Units are matched by their path, not their position, because the militia leaving and the
    // spearmen arriving change the order of the stack.
    if (PathOf(game, unit) == oob::kCrossbows) {
      wallHeld = true;
      EXPECT_EQ(unit.strength, onWall);
      EXPECT_FALSE(unit.Has(kCharged));
    }
    if (PathOf(game, unit) == oob::kSpearmen) {
      EXPECT_TRUE(unit.InTravelFormation()) << "through the gate in column";
    }
  }
  EXPECT_TRUE(wallHeld);
}

TEST(MeleeResolve, AWallMeleeFightsOnlyTheUnitsOnTheWall) {
  SpearmenAgainstMilitia fight([](GameBuilder& b) {
    b.Unit(oob::kCrossbows, kDefending, {.state2 = kOnWall}).Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); });
  });
  Control& game = *fight.game;
  const HexCoor from = AttackerHex(game);
  UnitAt(game, from, 1).Set(kOnWall);
  // Level 2 counts the crossbows alone. The militia at position 1 shares the hex but must come out
  // with all its 600 men.
  DefineMelee(game, 2);
  ASSERT_EQ(game.melee.defenderStrength, UnitAt(game, kDefending, 2).strength);

  int loss = 30;
  game.ApplyDefenderLosses(loss, true);

  EXPECT_EQ(UnitAt(game, kDefending, 1).strength, 600) << "the ground is not in the fight";
  EXPECT_LT(UnitAt(game, kDefending, 2).strength, game.melee.defenderStrength);
}

TEST(MeleeResolve, AFailedAssaultCostsEveryLadderOrNone) {
  // The same situation rolls the same ladder die for every unit on a ladder.
  for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    LadderAssault assault;
    Control* game = assault.game.get();
    DefineMelee(*game, 2);
    ReseedRandom(seed, Draw::Combat);
    // The die is rolled here to learn the outcome, and the generator is not reseeded before the
    // call, so the roll inside ApplyAttackerLosses is expected to repeat this value for both
    // ladders. A 1 in four brings them down.
    const bool falls = RollDie(4, Draw::Combat) == 1;

    game->ApplyAttackerLosses(0, true);

    for (const HexCoor hex : assault.ladderHexes) {
      EXPECT_EQ(game->HasLadder(hex.x, hex.y), !falls);
      EXPECT_EQ(UnitAt(*game, hex, 1).Has(kOnLadder), !falls);
      // The loss passed in is 0, so the drop from 540 to 270 comes from the fall alone: half the
      // men of each unit on a ladder.
      EXPECT_EQ(UnitAt(*game, hex, 1).strength, falls ? 270 : 540);
    }
    EXPECT_EQ(game->melee.defenceReport.str(), falls ? "Ladder destroyed!\nLadder destroyed!\n" : "");
  }
}

TEST(MeleeResolve, AFailedAssaultRollsForTheLaddersOnTheSeedOfTheDefendersLoss) {
  // The ladder die is not reseeded: it follows the last loss draw, that of the defender's
  // loss (for the seed's complement under "Optional Melee Results").
  for (const bool optionalResults : {false, true}) {
    for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
      SCOPED_TRACE(testing::Message() << "optional melee results " << optionalResults << ", seed " << seed);
      // The attackers lose 60 of the militia's 600 at 100 per mille and cost it 11 of their own
      // 1080 at 10, so the assault fails for every seed.
      LadderAssault assault([](PdtTable& t) { FixedLosses(t, 100, 10); });  // the assault fails
      Control* game = assault.game.get();
      if (optionalResults) game->ruleFlags.Set(OptionalRule::OptionalMeleeResults);
      // The two seeds are kept apart so that a die following the attackers' seed would not pass
      // for one following the defender's.
      DefineMelee(*game, 2, seed * 1000 + 17, seed);
      ReseedRandom(optionalResults ? ~seed : seed, Draw::Combat);
      const bool falls = RollDie(4, Draw::Combat) == 1;

      const std::string report = game->ResolveCountedMelee().str();

      ASSERT_NE(report.find("Attacker loser"), std::string::npos) << report;
      for (const HexCoor hex : assault.ladderHexes) {
        EXPECT_EQ(game->HasLadder(hex.x, hex.y), !falls);
        EXPECT_EQ(UnitAt(*game, hex, 1).Has(kOnLadder), !falls);
      }
    }
  }
}

TEST(MeleeResolve, TheDisorderMarkTestDrawsEvenForADefenderGivenNoLoss) {
  // Share, fatigue and mark: three plain draws a defender of a held melee, whatever its
  // share, so the draws of the units after it do not hang on it.
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  DefineMelee(game);
  ReseedRandom(9, Draw::General);
  // Skips the three draws the single defender is expected to use. If ApplyDefenderLosses drew
  // fewer or more, the next value would not be the fourth of this seed.
  for (int draw = 0; draw < 3; ++draw) RandomFraction(Draw::General);
  const double fourth = RandomFraction(Draw::General);
  ReseedRandom(9, Draw::General);

  int loss = 0;
  game.ApplyDefenderLosses(loss, false);

  EXPECT_EQ(RandomFraction(Draw::General), fourth);
}

TEST(MeleeResolve, DecidingTheWinner) {
  // DecideWinner returns true when the attackers win and may change both losses through its
  // references; the last two numbers are what it leaves. In the lost attack, 600 is cut to 540,
  // the number of attackers, while their own 700 is left alone. Losing all 540 men loses the melee
  // even against a defender's loss of 900, which is not cut in that case.
  struct Case {
    const char* name;
    std::function<void(Control&)> setup;
    int defenderLoss, attackerLoss;
    bool won;
    int defenderLeft, attackerLeft;
  } const cases[] = {
      {"the smaller loss wins", [](Control&) {}, 50, 10, true, 50, 10},
      {"not in a chateau", [](Control& g) { g.grid.Cell(kDefending.x, kDefending.y).terrain = TerrainType::Chateau; },
       50, 10, false, 50, 10},
      {"mounted attackers against a block",
       [](Control& g) {
         UnitAt(g, kDefending, 1).Set(kBlock);
         g.melee.allAttackersMounted = true;
       },
       50, 10, false, 50, 10},
      {"a block beaten without loss",
       [](Control& g) {
         UnitAt(g, kDefending, 1).Set(kBlock);
         g.melee.allAttackersMounted = true;
       },
       50, 0, true, 50, 0},
      {"a lost attack costs the defender at most the attackers' men", [](Control&) {}, 600, 700, false, 540, 700},
      {"an attack held by a chateau costs the defender at most the attackers' men",
       [](Control& g) { g.grid.Cell(kDefending.x, kDefending.y).terrain = TerrainType::Chateau; }, 600, 10, false,
       540, 10},
      {"an attacker losing every man loses", [](Control&) {}, 900, 540, false, 900, 540},
      {"mounted defenders ride off", [](Control& g) { g.melee.allDefendersMounted = true; }, 50, 80, true, 0, 0},
      {"a small skirmisher hex in the open loses",
       [](Control& g) {
         UnitAt(g, kDefending, 1).strength = 100;
         UnitAt(g, kDefending, 1).Set(kSkirmish);
       },
       20, 100, true, 4, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpearmenAgainstMilitia fight;
    Control& game = *fight.game;
    DefineMelee(game);
    // Runs after DefineMelee so that the flags a case sets on the melee are not cleared again by
    // the count. The stored defender strength therefore stays at 600 even where a case reduces the
    // unit.
    c.setup(game);
    int defenderLoss = c.defenderLoss;
    int attackerLoss = c.attackerLoss;
    bool skirmisherHex = false;
    EXPECT_EQ(game.DecideWinner(defenderLoss, attackerLoss, skirmisherHex), c.won);
    EXPECT_EQ(defenderLoss, c.defenderLeft);
    EXPECT_EQ(attackerLoss, c.attackerLeft);
  }
}

TEST(MeleeResolve, BeatenDefendersThatCannotRetreatStayUnderNoMeleeEliminations) {
  struct Case {
    bool noMeleeEliminations;
    bool militiaStays;
  } const cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noMeleeEliminations);
    // Water all round but where the spearmen stand: the militia has nowhere to go.
    SpearmenAgainstMilitia fight([](GameBuilder& b) {
      // The lambda runs before the game exists, so the neighbours come from the overload that
      // needs only the hex. The one dry neighbour is held by the enemy and offers no retreat.
      for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
        if (direction != HexDirection::Down) b.Terrain(NeighborOf(kDefending, direction), TerrainType::Water);
      }
      b.Parameters([](PdtTable& t) { FixedLosses(t, 10, 100); });
    });
    Control& game = *fight.game;
    if (c.noMeleeEliminations) game.ruleFlags.Set(OptionalRule::NoMeleeEliminations);
    DefineMelee(game);

    const std::string report = game.ResolveCountedMelee().str();

    EXPECT_NE(report.find("Defender loser"), std::string::npos) << report;
    // The report names the defender as loser either way. Without the rule the militia is removed
    // and the spearmen advance; with it the militia keeps the hex, so the advance must not take
    // place.
    const std::vector<std::string> expected =
        c.militiaStays ? std::vector<std::string>{oob::kMilitia} : std::vector<std::string>{oob::kSpearmen};
    EXPECT_EQ(Paths(game, kDefending), expected) << report;
  }
}

TEST(MeleeResolve, AttackersPushSmallSkirmisherHexesBackAndAdvance) {
  SpearmenAgainstMilitia fight;
  Control& game = *fight.game;
  game.ruleFlags.Set(OptionalRule::PushSkirmishers);
  UnitAt(game, kDefending, 1).strength = 100;
  UnitAt(game, kDefending, 1).Set(kSkirmish);
  DefineMelee(game);

  // The push replaces the fight: no loss line is printed, and the text ends without a line break,
  // unlike the other reports here.
  EXPECT_EQ(game.ResolveCountedMelee(), "Attacker advance to hex at (5, 5)");
  EXPECT_EQ(Paths(game, kDefending), std::vector<std::string>{oob::kSpearmen});
  int pushed = 0;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    const HexCoor hex = NeighborOf(kDefending, direction);
    // The neighbours are read without a bounds check, which works because the defending hex lies
    // well inside the map. A count of 1 also shows that the militia went a single hex.
    for (const MapUnit& unit : game.unitStacks[hex.x][hex.y]) {
      if (unit.Has(kRetreated)) ++pushed;
    }
  }
  EXPECT_EQ(pushed, 1);
}

TEST(MeleeResolve, ChargingCavalryThatOverrunsAHexMayGoOn) {
  FixedWeek week;
  GameBuilder builder;
  const HexCoor from = NeighborOf(kDefending, HexDirection::Down);
  builder.Unit(oob::kBorderHorse, from, {.state = kCommittedToAttack | kCharging});
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  DefineMelee(*game);
  MapUnit& riders = UnitAt(*game, from, 1);
  // Read before the melee, because `riders` refers to the unit in the hex it is about to leave and
  // must not be used after the advance.
  const int allowance = game->GetPdtTable()->MovementAllowance(riders, false);

  EXPECT_EQ(game->ResolveCountedMelee(), "Defending hex overrun\nAttacking cavalry can continue to melee\n");
  const MapUnit& moved = UnitAt(*game, kDefending, 1);
  EXPECT_FALSE(moved.Has(kCharged)) << "it has not meleed yet";
  // The movement used ends one above the allowance, with a negative allowance taken as 0, so the
  // move is spent although the cavalry may still melee.
  EXPECT_EQ(moved.movementUsed, std::max(allowance, 0) + 1);
}

TEST(MeleeResolve, OnMapResultsAreOneShortLine) {
  struct Case {
    const char* name;
    std::function<void(Control&)> setup;
    const char* report;
  } const cases[] = {
      {"a melee", [](Control&) {}, "91 Attacker, 44 Defender, Leader casualty"},
      {"an overrun", [](Control& g) { g.unitStacks[kDefending.x][kDefending.y].Clear(); }, "Overrun"},
      {"a bridge",
       [](Control& g) {
         g.unitStacks[kDefending.x][kDefending.y].Clear();
         g.bridges[kDefending.x][kDefending.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 100};
       },
       "4 Bridge"},
      {"a wall",
       [](Control& g) {
         g.wallsB[kDefending.x][kDefending.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), {}, 100};
         g.melee.structureMelee = true;
       },
       "4 Wall"},
      {"a ladder",
       [](Control& g) {
         g.unitStacks[kDefending.x][kDefending.y].Clear();
         g.ladders[kDefending.x][kDefending.y] = DirectionSet(HexDirection::Up.Value());
       },
       "Ladder destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpearmenAgainstMilitia fight([](GameBuilder& b) {
      b.Unit(oob::kMorrow, kDefending).Parameters([](PdtTable& t) { t.leaderLoss.meleeWound.fill(100); });
    });
    Control& game = *fight.game;
    game.onMapResults = true;
    // The setup goes first here, since cleared hexes must be counted as empty; DefineMelee leaves
    // the structure flag alone.
    c.setup(game);
    DefineMelee(game);
    // The wall and bridge cases get a fixed loss of 4 from a strength of 40. The plain melee must
    // keep the builder's own table, or it would not give 91 and 44.
    if (game.melee.structureMelee || game.BridgeMeleePossible()) {
      game.GetPdtTable()->casualty.defenseLow = game.GetPdtTable()->casualty.defenseHigh = 100;
      game.melee.attackerStrength = 40;
    }
    EXPECT_EQ(game.ResolveCountedMelee(), c.report);
  }
}

TEST(MeleeResolve, AStructureLossIsDrawnFromTheLastCombatSeedWithoutReseeding) {
  int expected = -1;
  for (int run = 0; run < 2; ++run) {
    SpearmenAgainstMilitia fight;
    Control& game = *fight.game;
    // With 1000 points the gate cannot fall to an attack of 400 at these rates, so the loss is
    // reported as drawn and not cut to what is left.
    game.gates[kDefending.x][kDefending.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), {}, 1000};
    DefineMelee(game);
    game.melee.structureMelee = true;
    game.melee.attackerStrength = 400;
    ReseedRandom(77, Draw::Combat);  // the seed of the last combat roll
    if (run == 0) {
      expected = game.GetPdtTable()->DefenseLoss(400, LossDraw::Random);
      // Finding the expected loss used the generator, so it is put back on the same seed before
      // the melee. The value is kept for the second run, where only the general seed differs: the
      // structure loss must follow neither that seed nor the ones stored in the melee.
      ReseedRandom(77, Draw::Combat);
    }
    ReseedRandom(500 + run, Draw::General);

    EXPECT_EQ(game.ResolveCountedMelee(), "Loss of " + std::to_string(expected) + " to Fort Gate\n");
    EXPECT_EQ(game.gates[kDefending.x][kDefending.y].value, 1000 - expected);
  }
}
