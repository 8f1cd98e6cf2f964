/*
 * Moves selected units from one hex to the hex below and checks stacking, facing, hexsides and the
 * use of walls, ladders and towers. The fixture builds a game from its builder, tests may then
 * place fort structures or adjust units in it, and Move runs MoveSelection and returns the
 * rewritten positions. A position refers to the source stack before the move and to the
 * destination stack after it. One test uses a recording game instead, to see which march partner
 * would be called along without moving it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

namespace {

using ::testing::ElementsAre;

constexpr HexCoor kFrom(3, 3);
constexpr HexCoor kTo(3, 4);  // below kFrom: a move Down

// The last value keeps the structure standing. Tests that need a broken gate or breached wall
// build the same structure with 0 there.
const FortStructure kStandingWall{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 300};

// A game object that records the march partners it is asked to bring along.
class MarchRecordingGame : public Control {
public:
  struct Call {
    HexCoor partner;
    HexCoor left;
  };

  // Overrides the virtual call that MoveSelection makes and does not forward it, so the partner
  // stays where it is and only the request is kept.
  void MoveMarchPartner(int partnerX, int partnerY, int leftX, int leftY, UnitNode*) override {
    calls.push_back({HexCoor(partnerX, partnerY), HexCoor(leftX, leftY)});
  }

  std::vector<Call> calls;
};

class StackMoveTest : public ::testing::Test {
protected:
  template <class Game = Control>
  void Build() {
    // The result is a pointer to the requested game type, and the move converts it to the base
    // pointer that the fixture holds. Builder calls made after this do not reach the built game.
    auto built = builder.Build<Game>();
    game = std::move(built);
  }

  // Moves the units at the positions and hands back the positions the move leaves.
  std::vector<int> Move(std::vector<int> positions, HexCoor from = kFrom, HexCoor to = kTo) {
    // The vector was passed by value, so the new positions are written into this copy and the
    // caller's selection stays as it was. An entry comes back as 0 if it moved no unit.
    game->MoveSelection(from.x, from.y, to.x, to.y, positions.data(), static_cast<int>(positions.size()));
    return positions;
  }

  // Returns a reference to the live unit, so tests can both read and alter it. The position must
  // exist, because the node is used without a check.
  MapUnit& UnitAt(HexCoor hex, int position) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  std::string PathAt(HexCoor hex, int position) {
    return game->orderOfBattle->ItemPath(UnitAt(hex, position).item).str();
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// The wagons already hold position 1, so the newcomers follow at 2, 3 and 4 in their old order.
// Only the newcomers are marked as moved.
TEST_F(StackMoveTest, MovedUnitsJoinBelowTheUnitsAlreadyThere) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kArchers, kFrom).Unit(oob::kBorderHorse, kFrom);
  builder.Unit(oob::kWagons, kTo);
  Build();
  EXPECT_THAT(Move({1, 2, 3}), ElementsAre(2, 3, 4));
  EXPECT_THAT(StackPaths(*game, kTo), ElementsAre(oob::kWagons, oob::kSpearmen, oob::kArchers, oob::kBorderHorse));
  EXPECT_TRUE(game->unitStacks[kFrom.x][kFrom.y].IsEmpty());
  for (int position = 2; position <= 4; ++position) EXPECT_TRUE(UnitAt(kTo, position).Has(kMoved));
  EXPECT_FALSE(UnitAt(kTo, 1).Has(kMoved));
}

// Each unit is put on top of the one before, which reverses the pair. The spearmen enter at 1 and
// are pushed down to 2 by the archers, so the earlier entry has to be corrected after the later
// unit arrives.
TEST_F(StackMoveTest, UnitsPassingAStandingGateGoOnTopAndTheirPositionsFollowThem) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kArchers, kFrom).Unit(oob::kWagons, kTo);
  Build();
  game->gates[kTo.x][kTo.y] = kStandingWall;
  const std::vector<int> positions = Move({1, 2});
  EXPECT_THAT(StackPaths(*game, kTo), ElementsAre(oob::kArchers, oob::kSpearmen, oob::kWagons));
  EXPECT_EQ(PathAt(kTo, positions[0]), oob::kSpearmen);
  EXPECT_EQ(PathAt(kTo, positions[1]), oob::kArchers);
}

// With 0 as its last value the gate no longer counts as standing, and the ordinary rule of joining
// at the bottom applies.
TEST_F(StackMoveTest, ABrokenGateLetsUnitsJoinAtTheBottom) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kWagons, kTo);
  Build();
  game->gates[kTo.x][kTo.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 0};
  EXPECT_THAT(Move({1}), ElementsAre(2));
}

TEST_F(StackMoveTest, ASiegeTowerGoesOnTopOfAnyStack) {
  builder.Unit(oob::kSiegeTower, kFrom).Unit(oob::kWagons, kTo).Unit(oob::kArchers, kTo);
  Build();
  EXPECT_THAT(Move({1}), ElementsAre(1));
  EXPECT_THAT(StackPaths(*game, kTo), ElementsAre(oob::kSiegeTower, oob::kWagons, oob::kArchers));
}

// Position 5 names nobody, the second 1 is a repeat and 0 is no position, so only one entry moves
// a unit. Positions are resolved against the original stack: once the spearmen have left, the
// archers stand first, and the repeated 1 must not take them.
TEST_F(StackMoveTest, PositionsThatNameNoUnitOrAUnitTwiceMoveItOnce) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kArchers, kFrom).Unit(oob::kWagons, kTo);
  Build();
  EXPECT_THAT(Move({5, 1, 1, 0}), ElementsAre(0, 2, 0, 0));
  EXPECT_THAT(StackPaths(*game, kFrom), ElementsAre(oob::kArchers));
  EXPECT_THAT(StackPaths(*game, kTo), ElementsAre(oob::kWagons, oob::kSpearmen));
}

// Queries off the map have to give an empty answer instead of indexing outside the hex arrays. A
// move there returns position 0 and leaves the unit in its hex.
TEST_F(StackMoveTest, NoHexOffTheMapHoldsAnythingAndNothingMovesThere) {
  builder.Unit(oob::kSpearmen, kFrom);
  Build();
  EXPECT_FALSE(game->HasUnits(-1, -1));
  EXPECT_FALSE(game->IsGateStanding(-1, -1));
  EXPECT_FALSE(game->IsFortHex(12, 0));
  EXPECT_EQ(game->HexLadder(-1, -1), DirectionSet(HexDirection::None.Value()));
  EXPECT_THAT(Move({1}, kFrom, HexCoor(-1, -1)), ElementsAre(0));
  EXPECT_THAT(StackPaths(*game, kFrom), ElementsAre(oob::kSpearmen));
}

// All units start facing Up and move Down, so a turned unit is easy to tell from one that kept its
// front. The sappers show that moving also ends repairs and mining.
TEST_F(StackMoveTest, UnitsInColumnLeadersAndShipsTurnTowardTheMove) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kBorderHorse, kFrom).Unit(oob::kVane, kFrom);
  builder.Unit(oob::kHeron, kFrom).Unit(oob::kSappers, kFrom, {.state = kRepairing, .state2 = kMining});
  Build();
  Move({1, 2, 3, 4, 5});
  EXPECT_EQ(UnitAt(kTo, 1).FacingDirection(), HexDirection::Up) << "formed infantry keeps its front";
  EXPECT_EQ(UnitAt(kTo, 2).FacingDirection(), HexDirection::Down);
  EXPECT_EQ(UnitAt(kTo, 3).FacingDirection(), HexDirection::Down);
  EXPECT_EQ(UnitAt(kTo, 4).FacingDirection(), HexDirection::Down);
  EXPECT_FALSE(UnitAt(kTo, 5).Has(kRepairing));
  EXPECT_FALSE(UnitAt(kTo, 5).Has(kMining));
}

// A set with one direction is replaced by the direction of the move, and None leaves it alone. The
// set built from 3 also comes back unchanged, although a real direction is given.
TEST_F(StackMoveTest, TurningTowardAMoveTakesItsDirection) {
  const DirectionSet up(HexDirection::Up.Value());
  EXPECT_EQ(Forces::TurnToward(up, HexDirection::DownRight), DirectionSet(HexDirection::DownRight.Value()));
  EXPECT_EQ(Forces::TurnToward(up, HexDirection::None), up);
  EXPECT_EQ(Forces::TurnToward(DirectionSet(3), HexDirection::Down), DirectionSet(3));
}

// The leader and the spearmen can both hold Up because leaders are counted apart from other units.
// The remaining four then spread out so that no two of them share a side.
TEST_F(StackMoveTest, EnteringUnitsSpreadOverTheHexsidesNearTheirFront) {
  builder.Unit(oob::kVane, kFrom).Unit(oob::kSpearmen, kFrom).Unit(oob::kMilitia, kFrom);
  builder.Unit(oob::kBorderHorse, kFrom).Unit(oob::kCrossbows, kFrom);
  Build();
  Move({1, 2, 3, 4, 5});
  struct Expected {
    const char* path;
    HexDirection place;
  } expected[] = {
      {oob::kVane, HexDirection::Up},          // leaders take places of their own
      {oob::kSpearmen, HexDirection::Up},      // formed infantry: its front, then behind
      {oob::kMilitia, HexDirection::Down},
      {oob::kBorderHorse, HexDirection::UpLeft},  // four units: either side of the front first
      {oob::kCrossbows, HexDirection::UpRight},
  };
  // The destination was empty, so the units stand there in selection order and the table can be
  // read by index.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(PathAt(kTo, i + 1), expected[i].path);
    EXPECT_EQ(UnitAt(kTo, i + 1).place, DirectionSet(expected[i].place.Value())) << expected[i].path;
  }
}

// Places held are the union of the places of one class, whatever bits a file gave them.
TEST_F(StackMoveTest, NewcomersAvoidEveryHexsideTheirClassHolds) {
  builder.Unit(oob::kVane, kTo).Unit(oob::kSpearmen, kTo).Unit(oob::kMilitia, kTo).Unit(oob::kArchers, kTo);
  Build();
  const auto sides = [](std::initializer_list<HexDirection> directions) {
    DirectionSet set;
    for (HexDirection direction : directions) set.Add(direction);
    return set;
  };
  // The places given by Build are overwritten to make a known pattern. The militia holds None and
  // so adds nothing to the union.
  UnitAt(kTo, 1).place = sides({HexDirection::Down});
  UnitAt(kTo, 2).place = sides({HexDirection::Up, HexDirection::UpRight});
  UnitAt(kTo, 3).place = DirectionSet(HexDirection::None.Value());
  UnitAt(kTo, 4).place = sides({HexDirection::DownLeft});
  // The flag chooses the class: true collects the sides held by leaders, false those held by the
  // other units.
  EXPECT_EQ(game->PlacesInHex(kTo.x, kTo.y, true), sides({HexDirection::Down}));
  EXPECT_EQ(game->PlacesInHex(kTo.x, kTo.y, false), sides({HexDirection::Up, HexDirection::UpRight, HexDirection::DownLeft}));

  // This unit is never put into the stack. Its front, Up, is held by other spearmen, while Down is
  // held only by the leader and is therefore free to it.
  MapUnit spearmen(game->orderOfBattle->FindByPath(oob::kSpearmen));
  game->SetTrailDirection(spearmen, kTo.x, kTo.y);
  EXPECT_EQ(spearmen.place, sides({HexDirection::Down})) << "formed infantry: its front, then behind";

  MapUnit horse(game->orderOfBattle->FindByPath(oob::kBorderHorse));
  // Facing UpRight puts its back at DownLeft, which the archers hold. One step counter-clockwise
  // from there is Down, held only by the leader, so the horse takes it.
  horse.facing = sides({HexDirection::UpRight});
  MapUnit* entering[] = {&horse};
  game->AssignPlaces(entering, kTo.x, kTo.y, true);
  EXPECT_EQ(horse.place, sides({HexDirection::Down})) << "its back is taken: the next side counter-clockwise";
}

// The unit leaves its hex and appears in the eliminated list still tied to the same order of
// battle item.
TEST_F(StackMoveTest, AnEliminatedUnitGoesToTheEliminatedList) {
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kArchers, kFrom);
  Build();
  game->EliminateUnit(kFrom.x, kFrom.y, game->unitStacks[kFrom.x][kFrom.y].At(1));
  EXPECT_THAT(StackPaths(*game, kFrom), ElementsAre(oob::kArchers));
  ASSERT_EQ(game->eliminatedUnits.Count(), 1);
  EXPECT_EQ(game->eliminatedUnits.At(1)->value.item, game->orderOfBattle->FindByPath(oob::kSpearmen));
}

// A unit in column of march split in two: the leading half brings the other after it.
TEST_F(StackMoveTest, TheLeadingHalfOfAMarchBringsItsPartnerFromAnotherHex) {
  struct Case {
    const char* name;
    HexCoor leader;
    HexCoor child;
    // Selects which half is moved. When it is the following half, its leader stands elsewhere and
    // must not be called along.
    bool moveChild;
    bool columnMove;
    bool partnerCalled;
  } cases[] = {
      {"partner behind", kFrom, HexCoor(3, 2), false, false, true},
      {"partner in the destination", kFrom, kTo, false, false, false},
      {"partner in the hex left", kFrom, kFrom, false, false, false},
      {"a column moves itself", kFrom, HexCoor(3, 2), false, true, false},
      {"the following half alone", HexCoor(3, 5), kFrom, true, false, false},
  };
  for (const Case& c : cases) {
    GameBuilder march;
    march.Unit(oob::kSpearmen, c.leader, {.state2 = kColumnOfMarch | kMarchLeader});
    march.Unit(oob::kSpearmen, c.child, {.state2 = kColumnOfMarch | kMarchChild});
    auto recording = march.Build<MarchRecordingGame>();
    recording->columnMoveFlag = c.columnMove;
    const UnitStack& source = recording->unitStacks[kFrom.x][kFrom.y];
    // The leader is added first, so it has position 1 even in the row where both halves share the
    // hex; the following half would be last.
    int position = c.moveChild ? source.Count() : 1;
    recording->MoveSelection(kFrom.x, kFrom.y, kTo.x, kTo.y, &position, 1);

    // The moving item is noted whichever half moves, even if no partner is called. The found flag
    // is set just when the leading half is the one moving.
    EXPECT_EQ(recording->movingMarchItem, recording->orderOfBattle->FindByPath(oob::kSpearmen)) << c.name;
    EXPECT_EQ(recording->partnerFound, !c.moveChild) << c.name;
    // This has to be an assertion that stops the test, since the lines below read the first
    // recorded call.
    ASSERT_EQ(recording->calls.size(), c.partnerCalled ? 1u : 0u) << c.name;
    if (c.partnerCalled) {
      EXPECT_EQ(recording->calls[0].partner, c.child);
      // The partner is sent to the hex the leader has just left, so the halves stay one behind the
      // other.
      EXPECT_EQ(recording->calls[0].left, kFrom);
    }
  }
}

// The fort rules of siege titles for units entering and leaving walls, ladders and towers.
TEST_F(StackMoveTest, UnitsEnteringStandingWallsGoUpOnThem) {
  // The archers carry the flag for staying on the ground. It makes them pass the gate instead of
  // climbing, and it is used up by that one move.
  builder.Unit(oob::kSpearmen, kFrom).Unit(oob::kVane, kFrom).Unit(oob::kArchers, kFrom, {.state2 = kStayOnGround});
  Build();
  game->wallsA[kTo.x][kTo.y] = kStandingWall;
  Move({1, 2, 3});
  EXPECT_TRUE(UnitAt(kTo, 1).Has(kOnWall));
  EXPECT_TRUE(UnitAt(kTo, 2).Has(kOnWall));
  EXPECT_FALSE(UnitAt(kTo, 2).Has(kTravel)) << "a leader on a wall leaves its column";
  EXPECT_FALSE(UnitAt(kTo, 3).Has(kOnWall)) << "passing the gate";
  EXPECT_FALSE(UnitAt(kTo, 3).Has(kStayOnGround));

  // The way back enters a wall whose last value is 0. The spearmen arrive with the wall flag set
  // and must lose it there.
  game->wallsA[kFrom.x][kFrom.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 0};
  Move({1}, kTo, kFrom);
  EXPECT_FALSE(UnitAt(kFrom, 1).Has(kOnWall)) << "a breached wall is climbed no more";
}

// Two columns reach one ladder, and the first to arrive takes it. The militia is in neither group,
// being no leader and not in travel formation.
TEST_F(StackMoveTest, ColumnsClimbALadderOneAtATimeWhileLeadersMayJoin) {
  builder.Unit(oob::kSpearmen, kFrom, {.state = kTravel}).Unit(oob::kArchers, kFrom, {.state = kTravel});
  builder.Unit(oob::kVane, kFrom).Unit(oob::kMilitia, kFrom);
  Build();
  // Leaders are built in travel formation. Clearing it shows that a leader may climb without being
  // in column.
  UnitAt(kFrom, 3).Clear(kTravel);
  game->ladders[kTo.x][kTo.y] = DirectionSet(HexDirection::Down.Value());
  Move({1, 2, 3, 4});
  EXPECT_TRUE(UnitAt(kTo, 1).Has(kOnLadder));
  EXPECT_FALSE(UnitAt(kTo, 2).Has(kOnLadder)) << "the ladder is taken";
  EXPECT_TRUE(UnitAt(kTo, 3).Has(kOnLadder)) << "a leader may join";
  EXPECT_FALSE(UnitAt(kTo, 4).Has(kOnLadder)) << "formed infantry does not climb";
}

// Two units in travel formation stay behind and either could climb. The ladder goes to the one
// lower in the stack, which is also turned to face it.
TEST_F(StackMoveTest, AUnitLeavingALadderHandsItOn) {
  builder.Unit(oob::kSpearmen, kFrom, {.state = kTravel, .state2 = kOnLadder});
  builder.Unit(oob::kArchers, kFrom, {.state = kTravel}).Unit(oob::kMilitia, kFrom, {.state = kTravel});
  Build();
  game->ladders[kFrom.x][kFrom.y] = DirectionSet(HexDirection::UpRight.Value());
  Move({1});
  EXPECT_FALSE(UnitAt(kTo, 1).Has(kOnLadder));
  EXPECT_FALSE(UnitAt(kFrom, 1).Has(kOnLadder));
  EXPECT_TRUE(UnitAt(kFrom, 2).Has(kOnLadder)) << "the last unit that may climb";
  EXPECT_EQ(UnitAt(kFrom, 2).FacingDirection(), HexDirection::UpRight);
}

// The tower lands on top of the stack and turns with the move, and only then does it face the
// wall. The units it takes in were already waiting in the hex and are turned to its direction.
TEST_F(StackMoveTest, ASiegeTowerFacingAWallTakesInAColumnAndALeader) {
  builder.Unit(oob::kSiegeTower, kFrom);
  builder.Unit(oob::kSpearmen, kTo, {.state = kTravel}).Unit(oob::kVane, kTo).Unit(oob::kArchers, kTo);
  Build();
  // Before the tower arrives the leader is second; afterwards everyone waiting is one position
  // lower. Without travel formation he can enter only by the rule for leaders.
  UnitAt(kTo, 2).Clear(kTravel);
  game->wallsA[3][5] = kStandingWall;  // below kTo, which the tower will face
  Move({1});
  const MapUnit& tower = UnitAt(kTo, 1);
  EXPECT_EQ(tower.FacingDirection(), HexDirection::Down);
  EXPECT_TRUE(tower.Has(kOccupied));
  EXPECT_TRUE(UnitAt(kTo, 2).Has(kInTower));
  EXPECT_EQ(UnitAt(kTo, 2).FacingDirection(), HexDirection::Down);
  EXPECT_TRUE(UnitAt(kTo, 3).Has(kInTower));
  EXPECT_FALSE(UnitAt(kTo, 4).Has(kInTower)) << "formed infantry stays outside";
}

// Runs twice, with and without a column ready to replace the unit that leaves. The tower keeps its
// occupied mark only if somebody takes over.
TEST_F(StackMoveTest, ASiegeTowerLeftEmptyIsTakenOverOrEmptied) {
  for (const bool replacement : {true, false}) {
    GameBuilder tower;
    tower.Unit(oob::kSiegeTower, kFrom, {.facing = HexDirection::DownLeft, .state2 = kOccupied});
    tower.Unit(oob::kSpearmen, kFrom, {.state = kTravel, .state2 = kInTower});
    if (replacement) tower.Unit(oob::kArchers, kFrom, {.state = kTravel});
    game = tower.Build();
    Move({2});
    EXPECT_FALSE(UnitAt(kTo, 1).Has(kInTower));
    EXPECT_EQ(UnitAt(kFrom, 1).Has(kOccupied), replacement);
    if (!replacement) continue;
    // The archers were third and became second when the spearmen left. They enter the tower and
    // take over its facing, DownLeft.
    EXPECT_TRUE(UnitAt(kFrom, 2).Has(kInTower));
    EXPECT_EQ(UnitAt(kFrom, 2).FacingDirection(), HexDirection::DownLeft);
  }
}

}  // namespace
