/*
 * Tries one step per table row against the movement rules and compares the returned text word for
 * word with the row's expectation. A row first puts units, terrain and parameters into the
 * builder, then the fixture builds the game and lays down its map features, and after that the row
 * alters the built game, so a weaker bridge or a held gate overrides what the fixture set. Many
 * refused rows stand next to an accepted one that differs in a single condition, which shows which
 * condition decides. Rows that break two rules at once pin the order in which the rules are asked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using movemap::kSource;
using movemap::kUp;

// One move and the refusal it gets: the units are placed by the builder, the rest of the
// situation is set on the built game.
struct RefusalCase {
  // Free text with spaces and apostrophes. GoogleTest takes only letters, digits and underscores
  // in the name of a parameterised test and needs each name to be unique within the suite, so a
  // new row must not repeat an existing name.
  const char* name;
  // Runs before Build. The order of the Unit calls on one hex gives the positions: the first unit
  // placed there is position 1, the next is position 2, and the rows select by these numbers.
  std::function<void(GameBuilder&)> place;
  // Runs after Build, because the stacks, bridges, gates, objectives and turn state it touches
  // belong to the built game.
  std::function<void(SeeingGame&)> situation;
  // Usually the hex where the units were placed, but not by rule: the row with a source off the
  // map keeps its spearmen at kSource and starts the step at (-1, 3).
  HexCoor from;
  HexCoor to;
  // Counted from 1, in the order of selection. An empty list and a position beyond the stack, such
  // as 2 where one unit stands, get the same text. The last row passes {2, 1} to show that the
  // refusal comes from the unit listed first, not from the one lower in the stack.
  std::vector<int> positions;
  const char* refusal;  // "" for a move that is made
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Without it a failing row would be printed as raw bytes, since the struct holds
// callbacks and has no stream operator.
void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

// Stands in for a row that needs no change after Build. The test calls the callback without asking
// whether one is set, and calling an empty std::function would throw.
void Nothing(SeeingGame&) {}

// Hands back the builder it was given, so a row can go on chaining units, terrain or parameters.
// Called without a setup it gives the spearmen that the rows treat as standing in line;
// State(kTravel) puts them in column, which the ford, bridge, gate and wall rows depend on.
GameBuilder& Spearmen(GameBuilder& builder, HexCoor hex, UnitSetup setup = {}) {
  return builder.Unit(oob::kSpearmen, hex, setup);
}

using movemap::kAboveFord;
using movemap::kAboveWater;

// Each row gets its own fixture and game, so their order here has no effect on the results. Two
// rows fix the order of the rules by aiming at (8, 8), which is far from (3, 3): the wrong phase
// and the wrong side are both reported there, and not the missing adjacency. When a rule is added
// or moved in the sequence, these are the rows to look at first.
std::vector<RefusalCase> RefusalCases() {
  // The crossings show how close the pairs are. The ford at (6, 4) accepts one spearmen unit in
  // column, refuses the same unit in line, and refuses two units even when both are in column. The
  // bridge at (6, 2) carries a column at the fixture's value of 100 and refuses the same column
  // once the value is lowered to 10. The wall at (8, 4) can be climbed by a unit that is on the
  // ladder and whose ladder points Up; a ladder pointing Down, or a unit merely beside the ladder,
  // is refused with a different text.
  return {
      {"an empty selection", [](GameBuilder& b) { Spearmen(b, kSource); }, Nothing, kSource, kUp, {},
       "No units have been selected to move"},
      {"a position past the stack", [](GameBuilder& b) { Spearmen(b, kSource); }, Nothing, kSource, kUp, {2},
       "No units have been selected to move"},
      {"the Defensive Fire phase, before adjacency", [](GameBuilder& b) { Spearmen(b, kSource); },
       [](SeeingGame& g) { g.turnState.phase = 1; }, kSource, HexCoor(8, 8), {1},
       "Cannot move units unless in Movement Phase"},
      {"the Offensive Fire phase without fire and move", [](GameBuilder& b) { Spearmen(b, kSource); },
       [](SeeingGame& g) { g.turnState.phase = 2; }, kSource, kUp, {1}, "Cannot move units unless in Movement Phase"},
      {"the Melee phase without a charge", [](GameBuilder& b) { Spearmen(b, kSource); },
       [](SeeingGame& g) { g.turnState.phase = 3; }, kSource, kUp, {1}, "Cannot move units unless in Movement Phase"},
      {"the other side's units, before adjacency", [](GameBuilder& b) { b.Unit(oob::kMilitia, kSource); }, Nothing,
       kSource, HexCoor(8, 8), {1}, "Cannot move units from other side"},
      {"units on the wall and on the ground",
       [](GameBuilder& b) { Spearmen(b, kSource).Unit(oob::kArchers, kSource, State(0, kOnWall)); }, Nothing, kSource,
       kUp, {1, 2}, "Cannot move units on ground and wall at the same time"},
      {"a hex two away", [](GameBuilder& b) { Spearmen(b, kSource); }, Nothing, kSource, HexCoor(3, 5), {1},
       "Cannot move units to non-adjacent hex"},
      {"a step off the edge of the map", [](GameBuilder& b) { Spearmen(b, HexCoor(3, 0)); }, Nothing, HexCoor(3, 0),
       HexCoor(3, -1), {1}, "Cannot move off map"},
      {"a source off the map", [](GameBuilder& b) { Spearmen(b, kSource); }, Nothing, HexCoor(-1, 3), HexCoor(0, 3),
       {1}, "No units have been selected to move"},
      {"an enemy hex with fighting units", [](GameBuilder& b) { Spearmen(b, kSource).Unit(oob::kMilitia, kUp); },
       Nothing, kSource, kUp, {1}, "Cannot overrun or pushback enemy units in destination hex"},
      {"a blocked hex",
       [](GameBuilder& b) { Spearmen(b, kSource).Terrain(kUp, TerrainType::Blocked); }, Nothing, kSource, kUp, {1},
       "Cannot move units into blocked hex"},
      {"a bridge too weak", [](GameBuilder& b) { Spearmen(b, movemap::kBridgeApproach, State(kTravel)); },
       [](SeeingGame& g) { g.bridges[6][2].value = 10; }, HexCoor(5, 2), HexCoor(6, 2), {1},
       "Bridge too weak to support movement"},
      {"a column over the bridge by the road", [](GameBuilder& b) { Spearmen(b, HexCoor(5, 2), State(kTravel)); },
       Nothing, HexCoor(5, 2), HexCoor(6, 2), {1}, ""},
      {"two units into a ford",
       [](GameBuilder& b) { Spearmen(b, kAboveFord, State(kTravel)).Unit(oob::kArchers, kAboveFord, State(kTravel)); },
       Nothing, kAboveFord, HexCoor(6, 4), {1, 2},
       "Can only cross ford/bridge with a single unit in column and the destination hex must be empty"},
      {"a line into a ford", [](GameBuilder& b) { Spearmen(b, kAboveFord); }, Nothing, kAboveFord, HexCoor(6, 4), {1},
       "Can only cross ford/bridge with a single unit in column and the destination hex must be empty"},
      {"a column into a ford", [](GameBuilder& b) { Spearmen(b, kAboveFord, State(kTravel)); }, Nothing, kAboveFord,
       HexCoor(6, 4), {1}, ""},
      {"open water", [](GameBuilder& b) { Spearmen(b, kAboveWater, State(kTravel)); }, Nothing, kAboveWater,
       HexCoor(6, 6), {1}, "Crossing water without boats only possible by road movement across bridges or fords"},
      {"a leader into open water", [](GameBuilder& b) { b.Unit(oob::kVane, kAboveWater); }, Nothing, kAboveWater,
       HexCoor(6, 6), {1},
       "Leaders crossing water without another unit only possible by road movement across bridges or fords"},
      {"a line over the creek's bridge", [](GameBuilder& b) { Spearmen(b, movemap::kCreekNorth); }, Nothing,
       HexCoor(2, 7), HexCoor(2, 8), {1},
       "Can only cross hexside bridge with a single unit in column and the destination hex must be empty"},
      {"a column over the creek's bridge", [](GameBuilder& b) { Spearmen(b, movemap::kCreekNorth, State(kTravel)); },
       Nothing, HexCoor(2, 7), HexCoor(2, 8), {1}, ""},
      {"too many men for the friendly hex",
       [](GameBuilder& b) {
         // The limit applies to the men already in the destination together with those arriving,
         // so the row depends on spearmen and archers exceeding 600 between them. Changing either
         // strength in the test order of battle can turn this refusal into a success. The counter
         // limit is left alone so that it does not answer instead.
         Spearmen(b, kSource).Unit(oob::kArchers, kUp).Parameters([](PdtTable& t) { t.stacking.maxStacking = 600; });
       },
       Nothing, kSource, kUp, {1}, "Movement exceeds maximum stacking limitation"},
      {"too many counters for the friendly hex",
       [](GameBuilder& b) {
         // The archers are one counter and the arriving spearmen make it 1 + 1 = 2, over the limit
         // of 1. The limit on men stays as it was, so the text can come only from the counters.
         Spearmen(b, kSource).Unit(oob::kArchers, kUp).Parameters([](PdtTable& t) { t.stacking.maxCounters = 1; });
       },
       Nothing, kSource, kUp, {1}, "Movement exceeds maximum counter limitation"},
      {"an empty hex takes any number", [](GameBuilder& b) {
         Spearmen(b, kSource).Unit(oob::kArchers, kSource).Parameters([](PdtTable& t) { t.stacking.maxCounters = 2; });
       },
       Nothing, kSource, kUp, {1, 2}, ""},
      {"from one enemy zone into another",
       [](GameBuilder& b) { Spearmen(b, kSource).Unit(oob::kMilitia, HexCoor(4, 2), State(kBlock)); }, Nothing, kSource,
       kUp, {1}, "Cannot move units from enemy ZOC to enemy ZOC"},
      {"between zones under the weak zone rule",
       [](GameBuilder& b) { Spearmen(b, kSource).Unit(oob::kMilitia, HexCoor(4, 2), State(kBlock)); },
       [](SeeingGame& g) { g.SetRuleFlags({OptionalRule::WeakZoneOfControl}); }, kSource, kUp, {1}, ""},
      {"boats leaving a leader alone in the water",
       [](GameBuilder& b) { b.Unit(oob::kVane, movemap::kWater).Unit(oob::kSpearmen, movemap::kWater, State(kTravel | kEmbarked)); },
       Nothing, movemap::kWater, kAboveWater, {2}, "Cannot leave leaders behind in water hexes"},
      {"boats taking the leader along", [](GameBuilder& b) {
         // The leader is placed first and is position 1, the boats are position 2. Selecting {1,
         // 2} empties the water hex, while the row before selects {2} alone and is refused because
         // the leader would stay behind in the water.
         b.Unit(oob::kVane, movemap::kWater).Unit(oob::kSpearmen, movemap::kWater, State(kTravel | kEmbarked));
       },
       Nothing, movemap::kWater, kAboveWater, {1, 2}, ""},
      {"along the wall out of column", [](GameBuilder& b) { Spearmen(b, movemap::kWall, State(0, kOnWall)); }, Nothing,
       movemap::kWall, movemap::kGate, {1}, "Cannot move along a fort wall unless in Column"},
      {"along the wall in column", [](GameBuilder& b) { Spearmen(b, movemap::kWall, State(kTravel, kOnWall)); },
       Nothing, movemap::kWall, movemap::kGate, {1}, ""},
      {"down from the wall without a tower's stair",
       [](GameBuilder& b) { Spearmen(b, movemap::kWall, State(kTravel, kOnWall)); }, Nothing, movemap::kWall,
       HexCoor(8, 5), {1}, "Cannot move from on top of a fort wall"},
      {"a wall without a way up", [](GameBuilder& b) { Spearmen(b, HexCoor(8, 5), State(kTravel)); }, Nothing,
       HexCoor(8, 5), movemap::kWall, {1},
       "Cannot move to a fort wall unless on a Siege Tower, Ladder or the wall is destroyed"},
      {"a ladder set against another wall",
       [](GameBuilder& b) { Spearmen(b, HexCoor(8, 5), State(kTravel, kOnLadder)); },
       [](SeeingGame& g) { g.ladders[8][5] = DirectionSet(HexDirection::Down.Value()); }, HexCoor(8, 5),
       movemap::kWall, {1}, "The ladder is not deployed to this fort wall hex"},
      {"up the ladder", [](GameBuilder& b) { Spearmen(b, HexCoor(8, 5), State(kTravel, kOnLadder)); },
       [](SeeingGame& g) { g.ladders[8][5] = DirectionSet(HexDirection::Up.Value()); }, HexCoor(8, 5), movemap::kWall,
       {1}, ""},
      {"beside a ladder without climbing it", [](GameBuilder& b) { Spearmen(b, HexCoor(8, 5), State(kTravel)); },
       [](SeeingGame& g) { g.ladders[8][5] = DirectionSet(HexDirection::Up.Value()); }, HexCoor(8, 5), movemap::kWall,
       {1}, "Cannot move to a fort wall unless on a Siege Tower, Ladder or the wall is destroyed"},
      {"an occupied siege tower", [](GameBuilder& b) { b.Unit(oob::kSiegeTower, kSource, State(0, kOccupied)); },
       Nothing, kSource, kUp, {1}, "Cannot move an occupied siege tower"},
      {"a second siege tower into a hex",
       [](GameBuilder& b) { b.Unit(oob::kSiegeTower, kSource).Unit(oob::kSiegeTower, kUp); }, Nothing, kSource, kUp,
       {1}, "Cannot have more than one siege tower in a hex"},
      {"from inside a siege tower to a gate without an entrance",
       [](GameBuilder& b) {
         // The tower is position 1 and the spearmen inside it position 2, so {2} moves the men and
         // leaves the tower where it is. They stand at (9, 3), on the opposite side of the gate
         // from its entrance at (9, 5), and they are in column, so formation is not what stops
         // them.
         b.Unit(oob::kSiegeTower, HexCoor(9, 3)).Unit(oob::kSpearmen, HexCoor(9, 3), State(kTravel, kInTower));
       },
       Nothing, HexCoor(9, 3), movemap::kGate, {2}, "Cannot move to a fort gate from a Siege Tower"},
      {"a charge in the melee phase, its leader spent",
       [](GameBuilder& b) { b.Unit(oob::kVane, kSource).Unit(oob::kBorderHorse, kSource, State(kCharging)); },
       [](SeeingGame& g) {
         // Phase 3 is the Melee phase, in which an earlier row refuses ordinary spearmen. The
         // charging state of the horse is what opens the phase to this move, and the leader
         // selected with it goes along.
         g.turnState.phase = 3;
         // Position 1 is the leader. The 8 points it has already used do not hold up the charge it
         // accompanies.
         g.unitStacks[kSource.x][kSource.y].At(1)->value.movementUsed = 8;
         // The horse has 15 points used and may still take this step. Compare the row with spent
         // spearmen, where 6 used points leave 0 available and the step is refused.
         g.unitStacks[kSource.x][kSource.y].At(2)->value.movementUsed = 15;
       },
       kSource, kUp, {1, 2}, ""},
      {"a gate held shut by the enemy", [](GameBuilder& b) { Spearmen(b, HexCoor(9, 3), State(kTravel)); },
       [](SeeingGame& g) {
         // The objective lies on the gate hex itself, (9, 4). This row and the next give it the
         // same value, so the holder is the one thing that decides between them.
         g.objectives[9][4].value[0] = 5;
         // Taken from the militia's entry in the order of battle instead of a fixed number, so the
         // holder remains the mover's enemy if the nations are renumbered. The order of battle is
         // reached through the game, which is why this cannot be done in the placing step.
         g.objectives[9][4].holder = g.orderOfBattle->FindByPath(oob::kMilitia)->Nation();
       },
       HexCoor(9, 3), movemap::kGate, {1}, "Cannot move through closed fort gate"},
      {"a gate nobody holds is open to both sides",
       [](GameBuilder& b) { Spearmen(b, HexCoor(9, 3), State(kTravel)); },
       [](SeeingGame& g) {
         g.objectives[9][4].value[0] = 5;
         // With no nation as holder the gate does not count as shut, and the same column from the
         // same hex passes.
         g.objectives[9][4].holder = kNoNation;
       },
       HexCoor(9, 3), movemap::kGate, {1}, ""},
      {"a gate from its entrance in line", [](GameBuilder& b) { Spearmen(b, movemap::kGateApproach); }, Nothing,
       movemap::kGateApproach, movemap::kGate, {1}, "Cannot move through fort gate unless in Column"},
      {"a gate from its entrance while routed",
       [](GameBuilder& b) { Spearmen(b, movemap::kGateApproach, State(kTravel | kRouted)); }, Nothing,
       movemap::kGateApproach, movemap::kGate, {1}, "Cannot move through fort gate when routed"},
      {"unlimbered artillery", [](GameBuilder& b) { b.Unit(oob::kMangonel, kSource); }, Nothing, kSource, kUp, {1},
       "Artillery must be limbered to move"},
      {"a unit that fired", [](GameBuilder& b) { Spearmen(b, kSource, State(kFired)); }, Nothing, kSource, kUp, {1},
       "Unit that has fired cannot move"},
      {"a unit that meleed", [](GameBuilder& b) { Spearmen(b, kSource, State(kCharged)); }, Nothing, kSource, kUp, {1},
       "Unit that has meleed cannot move"},
      {"a fixed unit", [](GameBuilder& b) { Spearmen(b, kSource, State(kFixed)); }, Nothing, kSource, kUp, {1},
       "Fixed unit cannot move"},
      {"a captured gun", [](GameBuilder& b) { b.Unit(oob::kMangonel, kSource, State(kTravel | kUncrewed)); }, Nothing,
       kSource, kUp, {1}, "Uncrewed/Captured unit cannot move"},
      {"a unit making breastworks", [](GameBuilder& b) { Spearmen(b, kSource, State(kBreastworks)); }, Nothing,
       kSource, kUp, {1}, "Units making breastworks cannot move"},
      {"a unit behind its stakes", [](GameBuilder& b) { Spearmen(b, kSource, State(0, kStakesPlaced)); }, Nothing,
       kSource, kUp, {1}, "Units using archer stakes cannot move"},
      {"cavalry into a chateau",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kSource).Terrain(kUp, TerrainType::Chateau); }, Nothing, kSource,
       kUp, {1}, "Cavalry is not allowed to enter Chateau hexes"},
      {"limbered artillery into a chateau",
       [](GameBuilder& b) { b.Unit(oob::kMangonel, kSource, State(kTravel)).Terrain(kUp, TerrainType::Chateau); },
       Nothing, kSource, kUp, {1}, "Artillery is not allowed to enter Chateau hexes"},
      {"a side nobody may cross", [](GameBuilder& b) { Spearmen(b, kSource); },
       [](SeeingGame& g) {
         // The fixture's cost table gives this feature 0, and on a hexside 0 means no passage, not
         // a free one. The destination is Clear ground, so the side alone causes the refusal.
         g.grid.Cell(3, 3).SetFeature(HexDirection::Up, HexsideFeature::High);
         // The side belongs to (3, 3) and to (3, 2) alike and has to read the same from both, so
         // setting a feature is followed by mirroring it.
         g.grid.MirrorHexside(3, 3, HexDirection::Up);
       },
       kSource, kUp, {1}, "Unit is not allowed to make requested move"},
      {"a unit whose movement is spent", [](GameBuilder& b) { Spearmen(b, kSource); },
       [](SeeingGame& g) { g.unitStacks[3][3].At(1)->value.movementUsed = 6; }, kSource, kUp, {1},
       "Movement allowance exceeded (Required: 1; available: 0)"},
      {"a second supply wagon",
       [](GameBuilder& b) { b.Unit(oob::kWagons, kSource).Unit(oob::kWagons, kUp); }, Nothing, kSource, kUp, {1},
       "Cannot move supply unit into hex with another supply unit"},
      {"a charge turning aside",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kSource, State(kCharging)); }, Nothing, kSource, HexCoor(3, 4),
       {1}, "Cavalry cannot change facing during charge"},
      {"skirmishers leaving their parent",
       [](GameBuilder& b) { Spearmen(b, HexCoor(0, 3)).Unit(oob::kSpearmen, kSource, State(kSkirmish)); }, Nothing,
       kSource, HexCoor(4, 3), {1}, "Cannot move skirmishers further away from parent unit"},
      {"half a column of march alone",
       [](GameBuilder& b) { Spearmen(b, kSource, State(kTravel, kColumnOfMarch | kMarchLeader)); }, Nothing, kSource,
       kUp, {1}, "Move cancelled because column of MARCH other half not found"},
      {"the first selected unit refuses first",
       [](GameBuilder& b) { Spearmen(b, kSource, State(kFired)).Unit(oob::kArchers, kSource); },
       [](SeeingGame& g) { g.unitStacks[3][3].At(2)->value.movementUsed = 8; }, kSource, kUp, {2, 1},
       "Movement allowance exceeded (Required: 1; available: 0)"},
  };
}

// The fixture already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class MoveRefusalTest : public MoveTest, public ::testing::WithParamInterface<RefusalCase> {};

// The three steps cannot change places: the builder must be filled before Build reads it, and the
// game pointer is null until Build has run.
TEST_P(MoveRefusalTest, TheFirstRuleTheMoveBreaksGivesItsText) {
  const RefusalCase& row = GetParam();
  row.place(builder);
  Build();
  row.situation(*game);
  // An exact comparison, so a changed word in a rule's text fails here. TryStep separately expects
  // the moved flag to agree with the text, which means a row with "" also proves that the move was
  // reported as made.
  EXPECT_EQ(TryStep(row.from, row.to, row.positions).str(), row.refusal);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveRefusalTest, ::testing::ValuesIn(RefusalCases()), CaseLabelName());

}  // namespace
