/*
 * Moves League units into a hex held by Ferrowen and checks what becomes of the leaders, wagons
 * and guns found there. TryStep returns the refusal text, empty when the step succeeds, while
 * report collects the captures in words. The tests then compare the stack, the withdrawn and
 * eliminated lists and the supply points with that report. Some call the capture routines
 * directly, without a moving unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"

namespace {

using movemap::kSource;
using movemap::kUp;

// Two companies, and wagons of the League's own that captured wagons become.
constexpr const char* kOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tL 20 3 12 8 Sir Aldric Vane\n"
    "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\tU 2 2 A 13 0 20 0 1 4 2 0 Tarrow Mangonel\n"
    "\tS 30 0 4 1 Tarrow Wagons\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tU 300 2 D 3 0 32 0 3 12 2 0 Fenwick Mounted Crossbows\n"
    "\tEnd\n"
    "Marcher_League S 30 0 4 1 Fenwick Wagons\n";
constexpr const char* kVane = "1.1";
constexpr const char* kSpearmen = "1.2";
constexpr const char* kMangonel = "1.3";
constexpr const char* kWagons = "1.4";
constexpr const char* kMorrow = "2.1";
constexpr const char* kMilitia = "2.2";
constexpr const char* kCrossbows = "2.3";
// The wagons stand outside both companies as the third top-level item, so their path has no second
// part.
constexpr const char* kLeagueWagons = "3";

// A strength of 0 leaves the item's own in place: a mangonel set up with Strength(0, kUncrewed) is
// still reported as 2 pieces.
UnitSetup Strength(int strength, std::uint32_t state = 0) { return UnitSetup{HexDirection::Up, strength, state, 0}; }

// The League moves: its units go up the map into the Ferrowen hex kUp.
class CaptureTest : public MoveTest {
protected:
  CaptureTest() { builder.OrderOfBattle(kOrderOfBattle); }
  // The side is set after the base Build because the game does not exist before it. Side 1 is the
  // League, the second nation in the text.
  void Build() {
    MoveTest::Build();
    game->turnState.side = 1;
  }
};

TEST_F(CaptureTest, TheReportNamesTheCapturedLeaderThenTheWagonsInStackOrder) {
  builder.Unit(kMilitia, kSource).Unit(kVane, kUp).Unit(kWagons, kUp, Strength(6)).Unit(kWagons, kUp, Strength(4));
  Build();
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
  // Captured wagons keep half their strength: 6 becomes 3 and 4 becomes 2. In the stack they now
  // carry the League's item path and stand ahead of the militia that took them.
  EXPECT_EQ(report.str(), "Sir Aldric Vane / 3 Supply / 2 Supply");
  EXPECT_EQ(StackPaths(*game, kUp), (std::vector<std::string>{kLeagueWagons, kLeagueWagons, kMilitia}));
  EXPECT_EQ(UnitAt(kUp, 1).movementUsed, 2) << "half the wagon's allowance";
  ASSERT_EQ(game->withdrawnUnits.Count(), 1);
  EXPECT_EQ(game->withdrawnUnits.At(1)->value.value, 2) << "booked as captured";
}

TEST_F(CaptureTest, GunsCapturedByAChargeStayWithoutCrewAndTheirAmmunitionChangesHands) {
  builder.Unit(kCrossbows, kSource, Strength(0, kCharging)).Unit(kMangonel, kUp).Unit(kMangonel, kUp);
  Build();
  const int ferrowen = game->orderOfBattle->FindByPath(kMangonel)->Nation();
  const int league = game->orderOfBattle->FindByPath(kMilitia)->Nation();
  game->supplyPoints[ferrowen] = 100;
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
  // Two guns of 2 pieces each are reported as one sum. Unlike wagons they keep their Ferrowen path
  // after capture.
  EXPECT_EQ(report.str(), "4 Pieces");
  EXPECT_EQ(StackPaths(*game, kUp), (std::vector<std::string>{kMangonel, kMangonel, kCrossbows}));
  const MapUnit& gun = UnitAt(kUp, 1);
  EXPECT_TRUE(gun.Has(kUncrewed) && gun.Has(kFired));
  // Ammunition is moved, not created: whatever the League gains, Ferrowen loses, and the total
  // stays at 100.
  EXPECT_EQ(game->supplyPoints[ferrowen] + game->supplyPoints[league], 100);
  EXPECT_GT(game->supplyPoints[league], 0);
}

TEST_F(CaptureTest, ALeaderAndAnUncrewedGunAreOverrunByOneUnitButNotByLeadersAlone) {
  builder.Unit(kMorrow, kSource).Unit(kMilitia, kSource).Unit(kVane, kUp).Unit(kMangonel, kUp, Strength(0, kUncrewed));
  Build();
  // Position 1 is the leader alone. The refusal leaves both hexes as they were, so the militia at
  // position 2 can try the same step next.
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Cannot overrun or pushback enemy units in destination hex");
  EXPECT_EQ(TryStep(kSource, kUp, {2}).str(), "");
  EXPECT_EQ(report.str(), "Sir Aldric Vane / 2 Pieces");
}

// A charge stopped by skirmishers changes the game by the chargers' spent movement alone.
TEST_F(CaptureTest, AChargeStoppedBySkirmishersSpendsTheChargersMovementAndNothingElse) {
  builder.Unit(kCrossbows, kSource, Strength(100, kCharging))
      .Unit(kMangonel, kUp)
      .Unit(kSpearmen, kUp, Strength(200, kSkirmish));
  Build();
  // Builds the expected result first: the movement is marked as spent, the whole battle is saved
  // as text, and the movement is reset. The reset must come before the step, or the charge would
  // start with nothing left to spend.
  UnitAt(kSource, 1).movementUsed = game->GetPdtTable()->MovementAllowance(UnitAt(kSource, 1), false);
  const std::string stopped = BattleText();
  UnitAt(kSource, 1).movementUsed = 0;

  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Charge stopped");
  EXPECT_EQ(report.str(), "Cavalry stopped by presence of skirmishers in hex");
  EXPECT_EQ(BattleText(), stopped);
}

TEST_F(CaptureTest, RetreatingUnitsRemoveWhatTheyCannotKeep) {
  builder.Unit(kVane, kUp).Unit(kWagons, kUp, Strength(1)).Unit(kMangonel, kUp);
  Build();
  const int league = game->orderOfBattle->FindByPath(kMilitia)->Nation();
  game->CaptureNonCombatants(kUp.x, kUp.y, league);
  EXPECT_EQ(StackPaths(*game, kUp), std::vector<std::string>{kLeagueWagons});
  // Halving 1 in whole numbers would give 0, so a lone wagon is an exception to the rule seen
  // above.
  EXPECT_EQ(UnitAt(kUp, 1).strength, 1) << "a wagon of one keeps one";
  EXPECT_EQ(game->eliminatedUnits.Count(), 1) << "the gun";
}

TEST_F(CaptureTest, WagonsANationCannotUseAreTaken) {
  builder.Unit(kMorrow, kUp).Unit(kLeagueWagons, kUp);
  Build();
  // The roles are reversed here, with Ferrowen capturing, so the side set by the fixture is
  // replaced. The text names only the leader, although the wagons leave the hex as well.
  game->turnState.side = 0;
  const int ferrowen = game->orderOfBattle->FindByPath(kVane)->Nation();
  CharString capture;
  game->CaptureHexContents(kUp.x, kUp.y, capture, ferrowen);
  EXPECT_EQ(capture.str(), "Captain Hale Morrow");
  EXPECT_TRUE(game->unitStacks[kUp.x][kUp.y].IsEmpty());
}

TEST_F(CaptureTest, AMouseMoveGoesOnIntoAnOverrunWhileEveryMoverHasMovementLeft) {
  builder.Unit(kMilitia, kSource).Unit(kVane, kUp);
  Build();
  const int positions[] = {1};
  EXPECT_TRUE(game->CanContinueMoving(kSource.x, kSource.y, kUp.x, kUp.y, positions));
  // 6 is the militia's full allowance, so the same move that was just permitted is now refused.
  UnitAt(kSource, 1).movementUsed = 6;
  EXPECT_FALSE(game->CanContinueMoving(kSource.x, kSource.y, kUp.x, kUp.y, positions));
  EXPECT_EQ(game->ruleMessage.str(), "Movement allowance exceeded");
  // The movement is still spent, yet the message is about the overrun, so the destination is
  // judged before the allowance.
  EXPECT_FALSE(game->CanContinueMoving(kSource.x, kSource.y, 8, 8, positions));
  EXPECT_EQ(game->ruleMessage.str(), "Cannot overrun or pushback enemy units in destination hex");
}

}  // namespace
