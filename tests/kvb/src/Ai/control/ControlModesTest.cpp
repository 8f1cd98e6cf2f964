/*
 * Checks who commands each side (the player, the computer, or command control with some leaders
 * kept) and when a change of control, the start of a phase or the opening of a scenario makes the
 * computer plan. The first fixture sets two companies against each other, changes the control or
 * starts a phase, and reads the order lists. The second opens demo scenarios and looks at the
 * order log and at the objectives a plan adds for itself. A plan is made for the side named in the
 * turn state, so the tests set that side before they start a phase or call PlanSide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

// The two companies face each other; side 0 is phasing in its Movement Phase.
class ControlModesTest : public ::testing::Test {
protected:
  ControlModesTest() {
    builder.Parameters(LandCostsOne)
        .Unit(oob::kVane, {2, 4})
        .Unit(oob::kSpearmen, {2, 4})
        .Unit(oob::kMorrow, {9, 4})
        .Unit(oob::kMilitia, {9, 4});
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
  }

  // Looks up whatever item the path names, so the tests fetch leaders such as oob::kMorrow through
  // it as well as companies.
  const Item* Company(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  // An order of the company to hold where it stands.
  void GiveOrder(const char* path) {
    // Only the organisation is filled in. The reason stays at kAiReasonNone, by which a later test
    // tells this order from one made by a plan.
    AiOrder order;
    order.organization = Company(path);
    game->orderLists.AddOrder(order, ItemSide(order.organization));
  }

  // The turn state has moved to the side's phase, which starts.
  void StartPhase(int side, int phase) {
    game->turnState.side = side;
    game->turnState.phase = phase;
    // NextPhase has to be given somewhere to write its reports; the tests of this fixture look
    // only at the orders, so both are dropped.
    CharString report;
    PhaseReportLists lists;
    game->NextPhase(report, lists);
  }

  // The organisations holding orders of the side: a plan is passed down into the side's
  // list at once, leaving the queue empty.
  std::vector<const Item*> Planned(int side) const {
    EXPECT_TRUE(game->orderQueue.IsEmpty());
    std::vector<const Item*> planned;
    for (const AiOrder& order : game->orderLists.orders[side]) planned.push_back(order.organization);
    return planned;
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(ControlModesTest, ASideIsFullyAutomaticUnlessManualOrSomeLeaderIsKept) {
  EXPECT_FALSE(game->IsFullyAutomatic(1)) << "manual";
  game->SetCommandControl(1, {});
  EXPECT_TRUE(game->IsFullyAutomatic(1)) << "command control without leaders";
  // The mode alone does not decide: under kCommandControl an empty list of kept leaders means
  // fully automatic, and a single entry ends that.
  Control::LeaderList kept;
  kept.Append(Company(oob::kMorrow));
  game->SetCommandControl(1, kept);
  EXPECT_FALSE(game->IsFullyAutomatic(1));
  EXPECT_EQ(game->ControlMode(1), kCommandControl);
  // Going automatic must also empty the list of kept leaders, or the entry from the command
  // control before would linger.
  game->SetAutomatic(1, false);
  EXPECT_TRUE(game->IsFullyAutomatic(1));
  EXPECT_TRUE(game->manualLeaders[1].IsEmpty());
  EXPECT_FALSE(game->IsFullyAutomatic(2)) << "no such side";
}

TEST_F(ControlModesTest, TheStatusTextNamesTheComputerWhileItPlaysThePhasingSide) {
  CharString text;
  // Copied into a string of its own because the later calls are handed the same text buffer.
  const std::string manual = game->StatusText(text).str();
  EXPECT_EQ(manual.find("A/I"), std::string::npos) << manual;
  game->SetAutomatic(1, false);
  EXPECT_EQ(game->StatusText(text).str(), manual) << "the other side's control is not shown";
  game->SetAutomaticWithFow(0);
  EXPECT_EQ(game->StatusText(text).str(), manual + " A/I Control");
}

TEST_F(ControlModesTest, HandingThePhasingSideToTheComputerPlansAtOnceAndTheOtherSideWaits) {
  // The second argument is the flag IsAutomaticWithFow gives back: true for side 1 here, false for
  // side 0 below.
  game->SetAutomatic(1, true);
  EXPECT_TRUE(Planned(1).empty()) << "side 1 is planned for when it phases";
  EXPECT_TRUE(game->IsAutomaticWithFow(1));
  // Side 0 is already in its Movement Phase and no phase is started here, so the plan can only
  // come from this call.
  game->SetAutomatic(0, false);
  EXPECT_EQ(Planned(0), std::vector<const Item*>{Company(oob::kFirstCompany)});
  EXPECT_FALSE(game->IsAutomaticWithFow(0));
}

TEST_F(ControlModesTest, AManualSideLosesItsOrdersAndResetControlMakesBothSidesManualAndStopsTheComputer) {
  game->SetAutomatic(1, true);
  // The order is given by hand because side 1 is not phasing and got no plan; without it the check
  // after SetManual would prove nothing.
  GiveOrder(oob::kSecondCompany);
  game->SetManual(1);
  EXPECT_FALSE(game->orderLists.HasOrders(1));
  EXPECT_FALSE(game->IsAutomaticWithFow(1));

  // Everything ResetControl has to undo is first moved away from its reset value: two different
  // modes, the flag of side 0, a kept leader and the running mark.
  game->SetAutomaticWithFow(0);
  Control::LeaderList kept;
  kept.Append(Company(oob::kMorrow));
  game->SetCommandControl(1, kept);
  game->aiRunning = true;
  game->ResetControl();
  EXPECT_FALSE(game->aiRunning);
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(game->ControlMode(side), kManualControl);
    EXPECT_FALSE(game->IsAutomaticWithFow(side));
    EXPECT_TRUE(game->manualLeaders[side].IsEmpty());
  }
}

// The turn state has moved on when the phase starts: the side phasing then is the one
// planned for. A computer side that begins its turn after the player's melee gets its plan.
TEST_F(ControlModesTest, AComputerSideBeginningItsTurnIsPlannedFor) {
  // Side 0 is still phasing, so this makes no plan yet; the order found below comes from the start
  // of the phase.
  game->SetAutomatic(1, false);
  StartPhase(1, kMovementPhase);
  EXPECT_EQ(Planned(1), std::vector<const Item*>{Company(oob::kSecondCompany)});
}

TEST_F(ControlModesTest, AManualSideBeginningItsTurnLosesItsOrdersAndIsNotPlannedFor) {
  game->SetAutomatic(1, false);
  // An order left on a manual side, which the start of its turn has to clear away.
  GiveOrder(oob::kFirstCompany);
  StartPhase(0, kMovementPhase);
  EXPECT_FALSE(game->orderLists.HasOrders(0));
  EXPECT_TRUE(game->orderQueue.IsEmpty());
}

// Within its turn a computer side that holds orders keeps them: only its summaries are
// refreshed. Without orders it is planned for.
TEST_F(ControlModesTest, WithinItsTurnAComputerSideWithOrdersIsNotPlannedAgain) {
  game->SetAutomatic(1, false);
  GiveOrder(oob::kSecondCompany);
  StartPhase(1, kDefensiveFirePhase);
  ASSERT_EQ(Planned(1), std::vector<const Item*>{Company(oob::kSecondCompany)});
  EXPECT_EQ(game->orderLists.orders[1].Head()->value.reason, kAiReasonNone) << "the order given, not a plan's";
  EXPECT_NE(game->orderLists.summaries.Find(Company(oob::kSecondCompany)), nullptr);

  // The same phase starts again with the orders gone. Nothing else differs from the first start,
  // so the missing orders are what brings on the plan.
  game->orderLists.ClearSide(1);
  StartPhase(1, kDefensiveFirePhase);
  ASSERT_EQ(Planned(1), std::vector<const Item*>{Company(oob::kSecondCompany)});
  EXPECT_EQ(game->orderLists.orders[1].Head()->value.reason, kAiReasonDefaultOrder);
}

TEST_F(ControlModesTest, SummarizingASideGivesTheMeanHexOfItsCombatUnits) {
  // The mean is taken for each coordinate: (2 + 4) / 2 = 3 and (4 + 6) / 2 = 5. Were Sir Aldric
  // counted at (2, 4) as well, the sums would be 8 and 14 over three units, and the hex would
  // differ.
  game->unitStacks[4][6].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kArchers)));
  // (2, 4) and (4, 6); the leader does not count.
  EXPECT_EQ(game->SummarizeSide(0), HexCoor(3, 5));
  game->unitStacks[9][4].Clear();
  EXPECT_EQ(game->SummarizeSide(1), kNoHex) << "no combat unit on the map";
  EXPECT_EQ(game->SummarizeSide(-1), kNoHex);
}

class ControlOpeningTest : public DemoScenarioTest {
protected:
  ControlOpeningTest() { SetLogFolder(logHome.Path().string()); }
  // The log folder is set through a free function and outlives the fixture, so it is put back for
  // later tests. This body runs before the member logHome is destroyed, so the setting does not go
  // on naming the temporary folder.
  ~ControlOpeningTest() override { SetLogFolder(GameHome()); }

  // Each array is indexed by side. The last one holds the flags for IsAutomaticWithFow, here set
  // for side 1 only.
  bool OpenAs(std::array<int, 2> modes) {
    std::istringstream in(ScenarioText("TarrowFord.scn"));
    CharString report;
    PhaseReportLists lists;
    return game->OpenScenario(in, report, lists, modes, {false, true});
  }

  std::filesystem::path OrderLog() const { return LogFilePath(LogDestination::AiLog); }

  void WriteOldLog() const {
    // An ofstream does not create missing folders; it would fail without a word and leave no old
    // log to test against. The unnamed stream below closes at the end of its statement, so the
    // text is on disk before the scenario opens.
    std::filesystem::create_directories(OrderLog().parent_path());
    std::ofstream(OrderLog()) << "an old game's orders\n";
  }

  TempFolder logHome;
};

// The Tarrow Company (side 0) moves first.
TEST_F(ControlOpeningTest, AComputerSideMovingFirstStartsANewOrderLogAndIsPlannedFor) {
  WriteOldLog();
  ASSERT_TRUE(OpenAs({kAutomaticControl, kManualControl})) << game->readErrorText;
  // Looks for the old text instead of expecting an empty file, since the plan made during the
  // opening may already have written to the new log.
  EXPECT_EQ(ReadWholeFile(OrderLog()).find("an old game's orders"), std::string::npos);
  EXPECT_TRUE(game->orderLists.HasOrders(0)) << "planned and passed down";
  EXPECT_EQ(game->ControlMode(0), kAutomaticControl);
  // Side 1 is manual and still has its flag: the opening takes the flags apart from the modes.
  EXPECT_TRUE(game->IsAutomaticWithFow(1));
}

TEST_F(ControlOpeningTest, AManualSideMovingFirstKeepsTheLogAndIsNotPlannedFor) {
  WriteOldLog();
  // Side 1 belongs to the computer but does not move first, so the opening must neither start a
  // new log nor add to the old one.
  ASSERT_TRUE(OpenAs({kManualControl, kAutomaticControl})) << game->readErrorText;
  EXPECT_EQ(ReadWholeFile(OrderLog()), "an old game's orders\n");
  EXPECT_TRUE(game->orderQueue.IsEmpty());
  EXPECT_FALSE(game->orderLists.HasOrders(0));
  EXPECT_EQ(game->ControlMode(1), kAutomaticControl);
}

TEST_F(ControlOpeningTest, AScenarioThatDoesNotOpenLeavesTheControlAsItWas) {
  game->SetAutomaticWithFow(1);
  // Only the first 200 characters are kept, so the reading breaks off partway.
  std::istringstream cutShort(ScenarioText("TarrowFord.scn").substr(0, 200));
  CharString report;
  PhaseReportLists lists;
  // The modes and flags asked for are the reverse of those in force on both sides, so applying any
  // of them before the reading has succeeded would fail one of the checks below.
  EXPECT_FALSE(game->OpenScenario(cutShort, report, lists, {kAutomaticControl, kManualControl}, {true, false}));
  EXPECT_EQ(game->ControlMode(0), kManualControl);
  EXPECT_EQ(game->ControlMode(1), kAutomaticControl);
  EXPECT_FALSE(game->IsAutomaticWithFow(0));
  EXPECT_TRUE(game->IsAutomaticWithFow(1));
}

// An enemy stack outside the holder's fort with its ladder against a breached wall makes
// that wall an objective of the holder's plan while the plan runs.
TEST_F(ControlOpeningTest, AnEnemyLadderAgainstABreachedWallMakesItAnObjective) {
  ASSERT_TRUE(Open(*game, "Greyfold.scn")) << game->readErrorText;
  const int holder = game->fortGroups[0].holderSide;
  ASSERT_TRUE(IsSide(holder));
  HexCoor wall;
  HexCoor outside;
  // None also stands for "not found yet". The break below leaves only the inner loop, so the outer
  // one tests this value to pass over the remaining members.
  HexDirection towardWall = HexDirection::None;
  for (const HexCoor member : game->fortGroups[0].members) {
    if (towardWall != HexDirection::None || !game->wallsA.At(member.x, member.y).Exists()) continue;
    for (const HexDirection d : {HexDirection::Up, HexDirection::UpRight, HexDirection::DownRight, HexDirection::Down,
                                 HexDirection::DownLeft, HexDirection::UpLeft}) {
      HexCoor next;
      if (game->grid.Neighbor(d, member.x, member.y, next) && !game->IsFortHex(next.x, next.y) &&
          game->unitStacks.At(next.x, next.y).IsEmpty()) {
        wall = member;
        outside = next;
        // The direction d leads from the wall outward, but the ladder stands on the outer hex and
        // needs the way back: Up becomes Down.
        towardWall = d.Opposite();
        break;
      }
    }
  }
  ASSERT_NE(towardWall, HexDirection::None) << "a wall with an empty hex outside it";
  // An enemy stack moves to the hex outside and sets its ladder against the broken wall.
  HexCoor enemyHex;
  // A default HexCoor means none found; both loops test it, so the first enemy stack ends the
  // search.
  for (int x = 0; x < game->grid.Width() && enemyHex == HexCoor(); ++x) {
    for (int y = 0; y < game->grid.Height() && enemyHex == HexCoor(); ++y) {
      if (game->HexSide(x, y, 0) == OtherSide(holder)) enemyHex = HexCoor(x, y);
    }
  }
  ASSERT_NE(enemyHex, HexCoor());
  // The stack is appended before its old hex is cleared, as clearing first would leave nothing to
  // move. The hex outside was chosen empty, so it now belongs to the enemy alone.
  game->unitStacks[outside.x][outside.y].AppendAll(game->unitStacks[enemyHex.x][enemyHex.y]);
  game->unitStacks[enemyHex.x][enemyHex.y].Clear();
  game->wallsA[wall.x][wall.y].value = 0;
  // Ladders are kept by the hex they stand on, not by the wall they lean against.
  game->ladders[outside.x][outside.y] = DirectionSet(towardWall.Value());
  ASSERT_EQ(game->HexSide(outside.x, outside.y, 0), OtherSide(holder));

  game->turnState.side = holder;
  game->PlanSide();
  int wallTargets = 0;
  for (const AiObjectiveTarget& target : game->objectiveTargets) {
    if (target.objective.kind != kThreatenedWallObjective) continue;
    EXPECT_EQ(target.hex, wall);
    EXPECT_EQ(target.objective.value[0], 1) << "a ladder's threat";
    ++wallTargets;
  }
  EXPECT_EQ(wallTargets, 1);
  // The target list still holds the wall after the plan while the map does not, so the two are
  // checked apart. The check relies on the order of the kinds: those a plan adds start at
  // kHeadquartersObjective.
  EXPECT_LT(game->objectives.At(wall.x, wall.y).kind, kHeadquartersObjective) << "gone once the plan is made";
}

// In a siege the fort's holder plans with its fort hexes as objectives of its own, looked
// at before the map's; they are gone from the map once the plan is made.
TEST_F(ControlOpeningTest, TheFortHoldersPlanLooksAtItsFortFirst) {
  ASSERT_TRUE(Open(*game, "Greyfold.scn")) << game->readErrorText;
  ASSERT_TRUE(game->GetPdtTable()->IsSiegeScenario());
  const int holder = game->fortGroups[0].holderSide;
  ASSERT_TRUE(IsSide(holder));
  game->turnState.side = holder;
  game->PlanSide();

  // Turns true at the first target that is not a fort's and stays so, which makes any later fort
  // target fail.
  bool mapObjectiveSeen = false;
  int fortTargets = 0;
  for (const AiObjectiveTarget& target : game->objectiveTargets) {
    if (IsFortObjectiveKind(target.objective.kind)) {
      EXPECT_FALSE(mapObjectiveSeen) << "a fort target after a map objective";
      // The holder of an objective is a nation, so it is turned into a side before comparing.
      EXPECT_EQ(Nations().NationSide(target.objective.holder), holder);
      ++fortTargets;
    } else {
      mapObjectiveSeen = true;
    }
  }
  // Without a single fort target the checks in the loop would have passed unused.
  EXPECT_GT(fortTargets, 0);
  for (int x = 0; x < game->grid.Width(); ++x) {
    for (int y = 0; y < game->grid.Height(); ++y) {
      EXPECT_LT(game->objectives.At(x, y).kind, kHeadquartersObjective) << x << ", " << y;
    }
  }
  // PlanSide called directly leaves its prime orders in the queue instead of passing them down, so
  // they can be counted: one for each of the holder's entries in Items().
  int organizations = 0;
  for (const Item* item : game->orderOfBattle->Items()) organizations += ItemSide(item) == holder ? 1 : 0;
  EXPECT_EQ(game->orderQueue.Count(), organizations);
}

}  // namespace
