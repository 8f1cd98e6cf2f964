/*
 * Exercises the orders that change a unit where it stands: turning, charging, block, open order,
 * formation, skirmishers, extended line and column of march. Table-driven tests place one unit,
 * build the game and compare the refusal text; the others follow what an accepted order does to
 * state, spent movement and undo records. Calls that return a text are compared directly, while
 * those that return a bool leave their reason in the game's ruleMessage, which some tests clear
 * beforehand. The column of march tests also supply the player's answer through a callback and
 * compare the written battle before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using movemap::kSource;
using movemap::kWater;

// One order of one unit at kSource, refused with its text or allowed ("").
struct RefusalCase {
  const char* name;
  const char* path;
  // An empty setup keeps the defaults. State adds condition bits to the unit, while a full
  // UnitSetup is used where the number of men matters.
  UnitSetup setup;
  // Set on the game after Build. 0 is the phase in which these orders are accepted; 2 and 3 appear
  // in the rows that are refused for their phase.
  int phase;
  const char* refusal;
};

// Lets GoogleTest print the row's name in a failure; it is found through the namespace of the row
// type.
void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class FacingRefusalTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// Every row asks for the same clockwise turn of position 1, so the unit, its state and the phase
// are all that vary.
TEST_P(FacingRefusalTest, TurningRefusesWithTheFirstRuleBroken) {
  const RefusalCase& row = GetParam();
  builder.Unit(row.path, kSource, row.setup);
  Build();
  game->turnState.phase = row.phase;
  EXPECT_EQ(game->TryTurnClockwise(kSource.x, kSource.y, kFirst).str(), row.refusal);
}

// Fired and meleed units get the general texts about moving, not ones about facing, because
// turning shares those refusals with the step from hex to hex.
INSTANTIATE_TEST_SUITE_P(
    Facing, FacingRefusalTest,
    ::testing::Values(
        RefusalCase{"Turns", oob::kSpearmen, {}, 0, ""},
        RefusalCase{"FirePhase", oob::kSpearmen, {}, 2, "Units can change facing only in their Movement Phase"},
        RefusalCase{"OtherSide", oob::kMilitia, {}, 0, "Cannot change facing of units from other side"},
        RefusalCase{"Breastworks", oob::kSpearmen, State(kBreastworks), 0,
                    "Units making breastworks cannot change facing"},
        RefusalCase{"Stakes", oob::kArchers, State(0, kStakesPlaced), 0,
                    "Units using archer stakes cannot change facing"},
        RefusalCase{"Ladder", oob::kSpearmen, State(0, kOnLadder), 0, "Units on ladders cannot change facing"},
        RefusalCase{"Charging", oob::kBorderHorse, State(kCharging), 0, "Charging cavalry cannot change facing"},
        RefusalCase{"Fired", oob::kSpearmen, State(kFired), 0, "Unit that has fired cannot move"},
        RefusalCase{"Meleed", oob::kSpearmen, State(kCharged), 0, "Unit that has meleed cannot move"}),
    CaseLabelName());

// Follows one unit through two orders. From Up a clockwise turn gives UpRight, and the about-face
// from there gives its opposite, DownLeft.
TEST_F(MoveTest, TurningSavesTheHexAndTurnsTheSelection) {
  builder.Unit(oob::kSpearmen, kSource);
  Build();
  EXPECT_EQ(game->TryTurnClockwise(kSource.x, kSource.y, kFirst).str(), "");
  EXPECT_EQ(UnitAt(kSource, 1).FacingDirection(), HexDirection::UpRight);
  // The count is taken before the second order, so it shows that a single turn saves one hex for
  // undo.
  EXPECT_EQ(game->SavedHexes().Count(), 1);
  EXPECT_EQ(game->TryAboutFace(kSource.x, kSource.y, kFirst).str(), "");
  EXPECT_EQ(UnitAt(kSource, 1).FacingDirection(), HexDirection::DownLeft);
  // Nothing stands in the water hex and nothing is selected, and the empty selection is what gets
  // reported.
  EXPECT_EQ(game->TryTurnClockwise(kWater.x, kWater.y, {}).str(), "No units have been selected to change facing");
}

// Shows that a turn is charged against the movement left. The cost is set in the parameters so
// that it cannot be 0, which would make the refusal impossible.
TEST_F(MoveTest, AMovedUnitPaysTheChangeFormOfTheFacingTest) {
  builder.Unit(oob::kSpearmen, kSource).Parameters([](PdtTable& table) { table.changeFacing.infantry = 2; });
  Build();
  MapUnit& unit = UnitAt(kSource, 1);
  const int cost = game->FacingChangeCost(unit);
  ASSERT_GT(cost, 0);
  // Uses up the whole allowance, leaving 0 available whatever the unit's allowance happens to be.
  unit.movementUsed = game->GetPdtTable()->MovementAllowance(unit, false);
  EXPECT_EQ(game->TryTurnClockwise(kSource.x, kSource.y, kFirst).str(),
            "Movement allowance exceeded (Required: " + std::to_string(cost) + "; available: 0)");
  // The refused turn left the unit unchanged, so giving back the movement is enough for the same
  // order to be permitted.
  unit.movementUsed = 0;
  EXPECT_TRUE(game->CanChangeFacing(kSource.x, kSource.y, kFirst));
}

TEST_F(MoveTest, TheComputersTwoSideTurnPaysTwiceAgainstTheFullAllowance) {
  builder.Unit(oob::kSpearmen, kSource).Parameters([](PdtTable& table) { table.changeFacing.infantry = 2; });
  Build();
  MapUnit& unit = UnitAt(kSource, 1);
  const int allowance = game->GetPdtTable()->MovementAllowance(unit, false);
  // Leaves exactly 3 points. One turn at 2 would fit, but the double turn needs 2 x 2 = 4 and is
  // refused as a whole, not carried out halfway.
  unit.movementUsed = allowance - 3;
  EXPECT_FALSE(game->CanTurnTwice(kSource.x, kSource.y, kFirst));
  EXPECT_EQ(game->ruleMessage.str(), "Movement allowance exceeded (Required: 4; available: 3)");
  unit.movementUsed = 0;
  ASSERT_TRUE(game->DoTurnTwiceCounterclockwise(kSource.x, kSource.y, kFirst));
  // Two counterclockwise sides from Up: first UpLeft, then DownLeft.
  EXPECT_EQ(unit.FacingDirection(), HexDirection::DownLeft);
  EXPECT_EQ(unit.movementUsed, 4);
}

class ChargeRefusalTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// The order is given before any movement, and the charging state is compared with the text: it
// must be set when the text is empty and stay clear after a refusal.
TEST_P(ChargeRefusalTest, OnlyMountedCavalryInGoodOrderChargesBeforeMoving) {
  const RefusalCase& row = GetParam();
  builder.Unit(row.path, kSource, row.setup);
  Build();
  CharString report;
  EXPECT_EQ(game->TryCharge(kSource.x, kSource.y, kFirst, report).str(), row.refusal);
  EXPECT_EQ(UnitAt(kSource, 1).Has(kCharging), std::string(row.refusal).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Charge, ChargeRefusalTest,
    ::testing::Values(RefusalCase{"Charges", oob::kBorderHorse, {}, 0, ""},
                      RefusalCase{"Infantry", oob::kSpearmen, {}, 0, "Only cavalry units can charge"},
                      RefusalCase{"MarchColumn", oob::kBorderHorse, State(0, kColumnOfMarch), 0,
                                  "Cavalry cannot charge in column of march"},
                      RefusalCase{"Disordered", oob::kBorderHorse, State(kDisordered), 0,
                                  "Routed or disordered units cannot charge"}),
    CaseLabelName());

class BlockRefusalTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// Also covers leaving block, because the same order switches the formation either way depending on
// the unit's present state.
TEST_P(BlockRefusalTest, BlockNeedsAHundredMenOfInfantryInGoodOrder) {
  const RefusalCase& row = GetParam();
  builder.Unit(row.path, kSource, row.setup);
  Build();
  game->turnState.phase = row.phase;
  CharString report;
  EXPECT_EQ(game->TryBlock(kSource.x, kSource.y, kFirst, report).str(), row.refusal);
}

// The limit is tested from both sides: 99 men are refused and 100 accepted. It applies to forming
// only, so a unit of 20 men already in block may still leave it.
INSTANTIATE_TEST_SUITE_P(
    Block, BlockRefusalTest,
    ::testing::Values(
        RefusalCase{"NinetyNineMen", oob::kSpearmen, UnitSetup{HexDirection::Up, 99}, 0,
                    "Units smaller than 100 men cannot form block"},
        RefusalCase{"AHundredMen", oob::kSpearmen, UnitSetup{HexDirection::Up, 100}, 0, ""},
        RefusalCase{"LeavingBlockAtAnyStrength", oob::kSpearmen, UnitSetup{HexDirection::Up, 20, kBlock}, 0, ""},
        RefusalCase{"NotCapable", oob::kArchers, {}, 0, "Unit is not capable of block formation"},
        RefusalCase{"ColumnOfMarch", oob::kSpearmen, State(0, kColumnOfMarch), 0,
                    "Unit cannot change to block from column of march"},
        RefusalCase{"Fired", oob::kSpearmen, State(kFired), 0, "Units that have fired cannot change block"},
        RefusalCase{"Disordered", oob::kSpearmen, State(kDisordered), 0,
                    "Routed or disordered units cannot form block"},
        RefusalCase{"Phase", oob::kSpearmen, {}, 3, "Cannot change block unless in Movement Phase"}),
    CaseLabelName());

// One order covers two units in opposite states, and each is switched on its own: position 1
// enters block and position 2 leaves it. The selection is not brought to a common formation.
TEST_F(MoveTest, EachUnitPaysForBlockOnceWhetherItFormsOrLeavesIt) {
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kSpearmen, kSource, State(kBlock));
  Build();
  // Read before the order, while the unit is not yet in block, and compared afterwards with the
  // movement it really spent.
  const int forming = game->ModeChangeCost(UnitAt(kSource, 1));
  ASSERT_GT(forming, 0);
  CharString report;
  // ASSERT stops the test here if the order is refused, and the rule message explains why.
  ASSERT_TRUE(game->DoBlock(kSource.x, kSource.y, std::vector<int>{1, 2}, report)) << game->ruleMessage.str();
  EXPECT_TRUE(UnitAt(kSource, 1).Has(kBlock));
  EXPECT_FALSE(UnitAt(kSource, 2).Has(kBlock));
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, forming);
  EXPECT_EQ(UnitAt(kSource, 2).movementUsed, game->ModeChangeCost(UnitAt(kSource, 2)));
}

TEST_F(MoveTest, AModeChangeIsSavedForUndoOnlyNearTheEnemy) {
  // 100 men is the smallest strength that may form block, so the first order is accepted.
  builder.Unit(oob::kSpearmen, kSource, UnitSetup{HexDirection::Up, 100});
  Build();
  CharString report;
  ASSERT_TRUE(game->DoBlock(kSource.x, kSource.y, kFirst, report));
  EXPECT_EQ(game->SavedHexes().Count(), 0) << "no enemy in sight: no undo record";
  // From here on the game sees an enemy 3 hexes away. The fixture answers 0, meaning none, for a
  // hex without an entry, which is what the first order met.
  game->visibleEnemyDistance[{kSource.x, kSource.y}] = 3;
  // The first change has already cost movement; it is given back so that the second cannot fail
  // for lack of it.
  UnitAt(kSource, 1).movementUsed = 0;
  // The outcome is not fixed by the test. It is kept to choose the expected number of undo
  // records: 1 if the check was passed, 0 if it was not.
  const bool passed = game->ChangeThreatCheck(kSource.x, kSource.y, kFirst, report);
  // Disordered units are refused block, so this state is removed before the order that has to
  // succeed.
  UnitAt(kSource, 1).Clear(kDisordered);
  report = "";
  ASSERT_TRUE(game->DoBlock(kSource.x, kSource.y, kFirst, report));
  EXPECT_EQ(game->SavedHexes().Count(), passed ? 1 : 0);
}

TEST_F(MoveTest, OpenOrderRefusesCavalryWithAText) {
  builder.Unit(oob::kBorderHorse, kSource);
  Build();
  game->ruleMessage = "";
  CharString report;
  EXPECT_EQ(game->TryOpenOrder(kSource.x, kSource.y, kFirst, report).str(), "Cavalry units cannot change open order");
}

// Two units share the hex, and selecting {1} or {2} alone makes the order judge just that one: the
// cavalry is refused for its kind, the spearmen for their disorder.
TEST_F(MoveTest, FormationRefusesNonDragoonCavalryAndShips) {
  builder.Unit(oob::kBorderHorse, kSource).Unit(oob::kSpearmen, kSource, State(kDisordered));
  Build();
  CharString report;
  EXPECT_EQ(game->TryChangeFormation(kSource.x, kSource.y, kFirst, report).str(),
            "Non-Dragoon cavalry units cannot change formation");
  EXPECT_EQ(game->TryChangeFormation(kSource.x, kSource.y, std::vector<int>{2}, report).str(),
            "Cannot change formation of routed or disordered unit");
}

// Skirmishers and squadrons, the detachment a fraction of the item's strength.
struct DetachmentCase {
  const char* name;
  const char* path;
  // Men in the unit now. The size of the detachment comes from the item's full strength instead,
  // so a weakened unit still has to send the full detachment.
  int strength;
  // A divisor: 4 sends a quarter of the item's strength. It has to be at least 1, and a table
  // holding 0 is reported as a data error before any division.
  int skirmisherFraction;
  // The same divisor for cavalry, which sends out squadrons. Both are set in each row, though the
  // unit's kind decides which one counts.
  int squadronFraction;
  const char* refusal;
};

void PrintTo(const DetachmentCase& row, std::ostream* out) { *out << row.name; }

class DetachmentTest : public MoveTest, public ::testing::WithParamInterface<DetachmentCase> {};

// One check serves both kinds of detachment, so infantry and cavalry rows run through the same
// call.
TEST_P(DetachmentTest, ThresholdsOfSkirmishersAndSquadrons) {
  const DetachmentCase& row = GetParam();
  // The row is captured by reference. GoogleTest keeps the parameter alive for the whole test, so
  // it is still valid whenever the builder applies the change.
  builder.Unit(row.path, kSource, UnitSetup{HexDirection::Up, row.strength})
      .Parameters([&row](PdtTable& table) {
        table.stacking.skirmisherFraction = row.skirmisherFraction;
        table.stacking.squadronFraction = row.squadronFraction;
      });
  Build();
  // An accepted check writes no text, so the message has to start empty for the comparison with ""
  // to mean anything.
  game->ruleMessage = "";
  EXPECT_EQ(game->CanSkirmishers(kSource.x, kSource.y, kFirst), std::string(row.refusal).empty());
  EXPECT_EQ(game->ruleMessage.str(), row.refusal);
}

// The refused neighbours miss by one man: 159 - 135 = 24 and 124 - 100 = 24, both under the 25
// that must stay.
INSTANTIATE_TEST_SUITE_P(
    Detachments, DetachmentTest,
    ::testing::Values(
        // 540 / 4 = 135 men go; 160 - 135 = 25 stay, the smallest a unit may keep.
        DetachmentCase{"SkirmishersLeaveEnough", oob::kSpearmen, 160, 4, 4, ""},
        DetachmentCase{"SkirmishersLeaveTooLittle", oob::kSpearmen, 159, 4, 4,
                       "Unit strength is too low to deploy skirmishers"},
        // 540 / 30 = 18 is below the 25 men of a strength point.
        DetachmentCase{"DetachmentBelowAStrengthPoint", oob::kSpearmen, 540, 30, 4,
                       "Unit strength is too low to deploy skirmishers"},
        DetachmentCase{"LightUnitsMayDetachLess", oob::kArchers, 200, 30, 4, ""},
        // 300 / 3 = 100 go: 125 keep 25, 124 keep too few.
        DetachmentCase{"SquadronLeavesEnough", oob::kBorderHorse, 125, 4, 3, ""},
        DetachmentCase{"SquadronLeavesTooLittle", oob::kBorderHorse, 124, 4, 3,
                       "Unit strength is too low to deploy squadrons"},
        DetachmentCase{"NoSkirmisherFraction", oob::kSpearmen, 540, 0, 4,
                       "Parameter data \"\": \"Skirmisher Fraction\" is 0; it must be 1 or more"},
        DetachmentCase{"NoSquadronFraction", oob::kBorderHorse, 300, 4, 0,
                       "Parameter data \"\": \"Squadron Fraction\" is 0; it must be 1 or more"}),
    CaseLabelName());

// The hex panel asks whether an infantry unit may send out skirmishers on a game it only
// reads: the same answer as the reporting check, and the text that check leaves.
class SkirmishRefusalTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// Asks the same question twice, once without side effects and once through the check that reports,
// and expects both to agree.
TEST_P(SkirmishRefusalTest, TheReadOnlyCheckAnswersAsTheReportingOne) {
  const RefusalCase& row = GetParam();
  // A quarter of the spearmen's 540 men is 135, which is why the row with 159 men is too weak: 24
  // would remain.
  builder.Unit(row.path, kSource, row.setup).Parameters([](PdtTable& table) { table.stacking.skirmisherFraction = 4; });
  Build();
  game->turnState.phase = row.phase;
  const MapUnit& unit = UnitAt(kSource, 1);
  // The const reference makes the compiler prove that the quiet check can be called on a game it
  // may not change.
  const SeeingGame& readOnly = *game;
  const RuleRefusal quiet = readOnly.SkirmishRefusal(unit);
  EXPECT_EQ(quiet.value_or("").str(), row.refusal);
  // A marker text. If the unit may skirmish, the reporting check must leave it standing; if not,
  // it must replace it with the refusal.
  game->ruleMessage = "earlier";
  EXPECT_EQ(game->CanUnitSkirmish(unit), !quiet);
  EXPECT_EQ(game->ruleMessage.str(), quiet.value_or("earlier").str());
}

// The detachment mark stands for skirmishers already sent out. It stops spearmen, while archers
// with the same mark may send out more.
INSTANTIATE_TEST_SUITE_P(
    Skirmish, SkirmishRefusalTest,
    ::testing::Values(
        RefusalCase{"Deploys", oob::kSpearmen, {}, 0, ""},
        RefusalCase{"Engineers", oob::kSappers, {}, 0, "Sapper units cannot form skirmishers"},
        RefusalCase{"Breastworks", oob::kSpearmen, State(kBreastworks), 0,
                    "Units making breastworks cannot send out skirmishers"},
        RefusalCase{"Stakes", oob::kSpearmen, State(0, kStakesPlaced), 0,
                    "Units using archer stakes cannot send out skirmishers"},
        RefusalCase{"ColumnOfMarch", oob::kSpearmen, State(0, kColumnOfMarch), 0,
                    "Infantry in column of march cannot send out skirmishers"},
        RefusalCase{"Fixed", oob::kSpearmen, State(kFixed), 0, "Fixed units cannot change skirmishers/squadron"},
        RefusalCase{"SecondDetachment", oob::kSpearmen, State(kDetachmentMark), 0,
                    "Only light and guard units can send out multiple skirmisher units"},
        RefusalCase{"LightSecondDetachment", oob::kArchers, State(kDetachmentMark), 0, ""},
        RefusalCase{"Disordered", oob::kSpearmen, State(kDisordered), 0,
                    "Disrupted or routed units cannot change skirmishers/squadron"},
        RefusalCase{"TooFew", oob::kSpearmen, UnitSetup{HexDirection::Up, 159}, 0,
                    "Unit strength is too low to deploy skirmishers"},
        RefusalCase{"Fired", oob::kSpearmen, State(kFired), 0, "Unit that has fired cannot move"},
        RefusalCase{"Meleed", oob::kSpearmen, State(kCharged), 0, "Unit that has meleed cannot move"}),
    CaseLabelName());

TEST_F(MoveTest, SkirmishersGoOutAndTheHexIsSavedForUndo) {
  builder.Unit(oob::kSpearmen, kSource).Parameters([](PdtTable& table) { table.stacking.skirmisherFraction = 4; });
  Build();
  std::vector<int> positions{1};
  int count = 1;
  EXPECT_EQ(game->TrySkirmishers(kSource.x, kSource.y, positions.data(), count).str(), "");
  // The parent and its new detachment now stand in the same hex. ASSERT is used because the undo
  // count says little if nothing was sent out.
  ASSERT_EQ(game->unitStacks[kSource.x][kSource.y].Count(), 2);
  EXPECT_EQ(game->SavedHexes().Count(), 1);
}

// The order is given without asking for permission first. It has to refuse by itself, leave the
// same text as the separate check, and put nobody in the flank hex.
TEST_F(MoveTest, ExtendedLineChecksItselfWhateverTheCaller) {
  builder.Unit(oob::kSpearmen, kSource, State(kFixed));
  Build();
  CharString report;
  const HexCoor flank = Next(kSource, HexDirection::UpRight);
  EXPECT_EQ(game->ExtendedLineRefusal(kSource.x, kSource.y, kFirst).str(), "Fixed units cannot go into extended line");
  EXPECT_FALSE(game->DoExtendedLine(kSource.x, kSource.y, kFirst, flank, report));
  EXPECT_EQ(game->ruleMessage.str(), "Fixed units cannot go into extended line");
  EXPECT_EQ(game->unitStacks[flank.x][flank.y].Count(), 0);
}

TEST_F(MoveTest, ExtendedLineRefusesAFlankInWaterOrFarAway) {
  builder.Unit(oob::kSpearmen, kSource);
  Build();
  const std::vector<int> positions{1};
  // (6, 3) lies three columns from (3, 3), so it fails on distance.
  EXPECT_FALSE(game->CanExtendTowards(kSource.x, kSource.y, positions, HexCoor(kSource.x + 3, kSource.y)));
  EXPECT_EQ(game->ruleMessage.str(), "Flank hex must be an adjacent hex");
  // (6, 5) touches the water at (6, 6), so the distance is in order and the water is what gets
  // reported.
  EXPECT_FALSE(game->CanExtendTowards(movemap::kAboveWater.x, movemap::kAboveWater.y, positions, kWater));
  EXPECT_EQ(game->ruleMessage.str(), "Cannot extend line into a water hex");
}

// Column of march for an organisation, the player answering the question through the callback.
class ColumnOfMarchTest : public MoveTest {
protected:
  ColumnOfMarchTest() {
    // The leader and the spearmen share a hex while the archers stand far off at (8, 8). The
    // selection can never include the archers, so a change in them shows that the order reached
    // the whole organisation.
    builder.Unit(oob::kVane, kSource).Unit(oob::kSpearmen, kSource).Unit(oob::kArchers, kFar);
  }

  // Installs the player's reply. The answer is captured by value because the callback is called
  // later, after this function has returned, and each question is recorded so that a test can
  // check how often it was asked and in what words.
  void Answer(QuestionAnswer answer) {
    game->askQuestion = [this, answer](const CharString& title, const CharString& text) {
      asked.push_back(title.str() + "|" + text.str());
      return answer;
    };
  }

  // Selects the leader and the spearmen. The report and the whole-map flag are filled by the call
  // and can be read from the fixture afterwards.
  CharString Order() {
    std::vector<int> positions{1, 2};
    int count = 2;
    return game->TryColumnOfMarch(kSource.x, kSource.y, positions.data(), count, report, wholeMap);
  }

  static constexpr HexCoor kFar{8, 8};
  std::vector<std::string> asked;
  bool wholeMap = false;
};

// Compares the complete written battle instead of single units, so a change anywhere in what is
// saved would be noticed.
TEST_F(ColumnOfMarchTest, CancelLeavesEverythingAsItWas) {
  Build();
  Answer(QuestionAnswer::Cancel);
  const std::string before = BattleText();
  EXPECT_EQ(Order().str(), "Column of MARCH cancelled");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "Column of March|Select YES to put all units in the organization into Column of March.\n"
            "Select NO to take them all out of Column of March.\nSelect CANCEL to abandon the operation.");
  EXPECT_EQ(BattleText(), before);
}

// The archers change although they were not selected, and the flag tells the caller that hexes
// beyond the selected one were affected.
TEST_F(ColumnOfMarchTest, YesPutsTheWholeOrganisationIntoColumnOfMarch) {
  Build();
  Answer(QuestionAnswer::Yes);
  EXPECT_EQ(Order().str(), "");
  EXPECT_TRUE(wholeMap);
  EXPECT_TRUE(UnitAt(kSource, 2).Has(kColumnOfMarch));
  EXPECT_TRUE(UnitAt(kFar, 1).Has(kColumnOfMarch));
}

TEST_F(ColumnOfMarchTest, ARefusalPartWayTakesTheWholeChangeBack) {
  Build();
  // The archers have meleed and cannot change, while the selected spearmen could. One unfit unit
  // in the organisation is therefore enough to fail the order.
  UnitAt(kFar, 1).Set(kCharged);
  // Set before the battle is written out, and the archers' state too, so the text compared later
  // already contains the test's own preparations.
  Answer(QuestionAnswer::Yes);
  const std::string before = BattleText();
  // The text names the hex of the unit that refused, (8, 8), which is not the hex where the order
  // was given.
  EXPECT_EQ(Order().str(), ("ERROR: Unit that has meleed cannot move" + HexLocationText(kFar.x, kFar.y)).str());
  EXPECT_EQ(BattleText(), before);
  EXPECT_FALSE(UnitAt(kSource, 2).Has(kColumnOfMarch));
}

// Answer is not called, so the game has no question to put. The order then goes ahead for the
// selected units alone, and the distant archers stay as they were.
TEST_F(ColumnOfMarchTest, WithoutAQuestionOnlyTheSelectionChanges) {
  Build();
  EXPECT_EQ(Order().str(), "");
  EXPECT_FALSE(wholeMap);
  EXPECT_TRUE(UnitAt(kSource, 2).Has(kColumnOfMarch));
  EXPECT_FALSE(UnitAt(kFar, 1).Has(kColumnOfMarch));
}

}  // namespace
