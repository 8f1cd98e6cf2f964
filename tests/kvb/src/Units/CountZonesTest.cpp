/*
 * Checks when an enemy unit's zone of control reaches a hex. A test puts units into the stack of a
 * neighbouring hex, sets hexside features or fort structures on the game, and compares InZone, the
 * real answer for side 1, with the expected one. The cases of a test share one game, so each must
 * overwrite or clear what the case before it left. The known zone is a second query that also
 * depends on what the asking side has found or spotted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "tests/kvb/src/Units/CountTestSupport.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

// Side 1 asks about hex (4, 4); the Ferrowen company of side 0 is its enemy.
constexpr HexCoor kHex{4, 4};
constexpr int kAskingSide = 1;

// A game whose units the asking side has not found, except in the hexes it was told of.
class HiddenUnitsGame : public Control {
public:
  // Both conditions must hold: a listed hex that is empty still answers false. The real zone does
  // not rest on this answer, since the tests expect zones from units in hexes that were never
  // listed.
  bool HasUnits(int x, int y) const override { return seen.contains({x, y}) && Control::HasUnits(x, y); }
  // Hexes as (x, y) pairs. The set starts empty, so at first every stack is hidden from HasUnits.
  std::set<std::pair<int, int>> seen;
};

// GoogleTest makes a new fixture for each test, so units, forts and spotting set by one test never
// reach the next.
class CountZonesTest : public ::testing::Test {
protected:
  // Gives the hex one step away. A failed expectation does not stop the test, so callers must name
  // a side that has a neighbour on the map.
  HexCoor NeighborOf(HexCoor hex, HexDirection direction) const {
    HexCoor neighbor;
    EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, neighbor));
    return neighbor;
  }
  // Makes a unit without placing it. The facing is written after the sample is made and so
  // replaces whatever facing the sample had; it is a set holding one direction.
  MapUnit Unit(const char* path, HexDirection facing, std::uint32_t state = 0, std::uint32_t state2 = 0) const {
    MapUnit unit = SampleUnit(*game, path, state, state2);
    unit.facing = DirectionSet(facing.Value());
    return unit;
  }
  // Replaces the whole stack of the hex. Without the Clear, units put there by an earlier case
  // would stay and could exert a zone of their own.
  void Put(HexCoor hex, std::initializer_list<MapUnit> units) {
    game->unitStacks[hex.x][hex.y].Clear();
    PutUnits(*game, hex.x, hex.y, units);
  }
  bool InZone(HexCoor hex = kHex) const { return game->IsInEnemyZoc(hex.x, hex.y, kAskingSide); }
  // A structure on the Up side with no access sides. A value of 0 makes it a breached one, which
  // the fort cases use.
  static FortStructure Standing(int value = 10) { return {DirectionSet(HexDirection::Up.Value()), {}, value}; }

  // Must stay declared before the game, because members are initialised in order and the game's
  // initialiser calls the builder.
  GameBuilder builder;
  std::unique_ptr<HiddenUnitsGame> game = builder.Map(9, 9).Build<HiddenUnitsGame>();
};

TEST_F(CountZonesTest, WhoExertsAZoneFromTheHexAbove) {
  // The hex lies Down from its neighbour above: a unit there reaches it through a front
  // side facing Down, or Down-Right (whose next side clockwise is Down), or in block.
  const HexDirection down = HexDirection::Down;
  const HexDirection up = HexDirection::Up;
  struct Case {
    const char* what;
    std::vector<MapUnit> units;
    bool inZone;
  };
  // A unit's front is its facing and the next side clockwise. Facing DownRight therefore covers
  // DownRight and Down and reaches the hex, while facing DownLeft covers DownLeft and UpLeft and
  // misses it. In block the facing does not matter. In the case of skirmishers before a line the
  // first unit exerts nothing, so the search must go on to the second.
  const std::vector<Case> cases = {
      {"a line facing the hex", {Unit(oob::kSpearmen, down)}, true},
      {"a line with the hex on its right front", {Unit(oob::kSpearmen, HexDirection::DownRight)}, true},
      {"a line with the hex on its left", {Unit(oob::kSpearmen, HexDirection::DownLeft)}, false},
      {"a line facing away", {Unit(oob::kSpearmen, up)}, false},
      {"a block facing away", {Unit(oob::kSpearmen, up, kBlock)}, true},
      {"a column facing the hex", {Unit(oob::kSpearmen, down, kTravel)}, true},
      {"skirmishers", {Unit(oob::kArchers, down, kSkirmish)}, false},
      {"routed troops", {Unit(oob::kSpearmen, down, kRouted)}, false},
      {"mounted horse", {Unit(oob::kBorderHorse, down, kTravel)}, true},
      {"unlimbered guns", {Unit(oob::kMangonel, down)}, true},
      {"limbered guns", {Unit(oob::kMangonel, down, kTravel)}, false},
      {"guns in column of march", {Unit(oob::kMangonel, down, 0, kColumnOfMarch)}, false},
      {"a leader", {Unit(oob::kVane, down)}, false},
      {"wagons", {Unit(oob::kWagons, down)}, false},
      {"skirmishers before a line", {Unit(oob::kArchers, down, kSkirmish), Unit(oob::kSpearmen, down)}, true},
      {"a friendly line", {Unit(oob::kMilitia, down)}, false},
      {"nobody", {}, false},
  };
  const HexCoor above = NeighborOf(kHex, up);
  for (const Case& c : cases) {
    // The stack is filled by hand here because Put takes an initializer_list and a case holds a
    // vector. The empty vector of the last case leaves the hex without units.
    game->unitStacks[above.x][above.y].Clear();
    for (const MapUnit& unit : c.units) game->unitStacks[above.x][above.y].Append(unit);
    EXPECT_EQ(InZone(), c.inZone) << c.what;
  }
}

TEST_F(CountZonesTest, AUnitReachesTheTwoNeighboursOfItsFrontFromEveryFacing) {
  // Both column parities: odd columns stand half a hex higher.
  for (const HexCoor centre : {HexCoor{4, 4}, HexCoor{5, 4}}) {
    // Runs through the six directions once: Next makes the direction invalid after the last one,
    // which ends the loop.
    for (HexDirection facing = HexDirection::Up; facing.IsValid(); facing.Next()) {
      Put(centre, {Unit(oob::kSpearmen, facing)});
      for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
        // Facing Up, for example, the zone must cover the Up and UpRight neighbours and none of
        // the other four.
        const bool front = d == facing || d == facing.Clockwise();
        EXPECT_EQ(InZone(NeighborOf(centre, d)), front)
            << "facing " << facing.Name().str() << ", neighbour " << d.Name().str() << " of column " << centre.x;
      }
      // The two centres are adjacent, and Put clears only the centre it fills. A unit left on (4,
      // 4) would throw its zone over neighbours of (5, 4) and spoil the second round.
      game->unitStacks[centre.x][centre.y].Clear();
    }
  }
}

TEST_F(CountZonesTest, HighGroundAndGatesOnTheHexsSideStopAZoneAndOtherFeaturesDoNot) {
  struct Case {
    HexsideFeature feature;
    bool inZone;
  };
  const Case cases[] = {
      {HexsideFeature::High, false}, {HexsideFeature::Gate, false},  {HexsideFeature::Wall, true},
      {HexsideFeature::Hedge, true}, {HexsideFeature::Stream, true}, {HexsideFeature::Fort, true},
  };
  Put(NeighborOf(kHex, HexDirection::Up), {Unit(oob::kSpearmen, HexDirection::Down)});
  for (const Case& c : cases) {
    MapCell& cell = game->grid.Cell(kHex.x, kHex.y);
    // A fresh cell drops the feature that the previous case left on the UpRight side.
    cell = MapCell();
    cell.SetFeature(HexDirection::Up, c.feature);
    EXPECT_EQ(InZone(), c.inZone) << HexsideFeatureName(c.feature).str();
    // The same feature moved to a side not shared with the enemy must let the zone through again,
    // which shows that the query looks at the one side between the two hexes. High on Up gives
    // false; High on UpRight gives true.
    cell.SetFeature(HexDirection::UpRight, c.feature);
    cell.ClearFeature(HexDirection::Up, c.feature);
    EXPECT_TRUE(InZone()) << HexsideFeatureName(c.feature).str() << " on another side";
  }
}

TEST_F(CountZonesTest, TheZoneOfTheEnemyOfThePhasingSideByDefault) {
  Put(NeighborOf(kHex, HexDirection::Up), {Unit(oob::kSpearmen, HexDirection::Down)});
  // Passing -1 asks for the side whose phase it is. With side 1 phasing, the spearmen of side 0
  // are the enemy and the hex is in their zone; with side 0 phasing the same unit is a friend.
  game->turnState.side = 1;
  EXPECT_TRUE(game->IsInEnemyZoc(kHex.x, kHex.y, -1));
  game->turnState.side = 0;
  EXPECT_FALSE(game->IsInEnemyZoc(kHex.x, kHex.y, -1)) << "its own units";
}

TEST_F(CountZonesTest, StandingFortsStopZonesExceptBetweenWallsAndOntoAGatesWall) {
  const HexCoor above = NeighborOf(kHex, HexDirection::Up);
  struct Case {
    const char* what;
    FortStructure hexWall;
    FortStructure hexGate;
    FortStructure aboveWall;
    FortStructure aboveTower;
    std::uint32_t defenders;  // state 2 of the asking side's unit in the hex
    bool inZone;
  };
  const FortStructure none;
  const FortStructure standing = Standing();
  const FortStructure breached = Standing(0);
  // A standing structure in just one of the two hexes stops the zone, and one in both lets it
  // through. A breached structure counts as none, so breached to standing is stopped again. A gate
  // hex has two levels: the zone from a standing wall or tower reaches defenders on the gate's
  // wall, but not those in the passage below.
  const std::vector<Case> cases = {
      {"no fort", none, none, none, none, 0, true},
      {"the hex is a standing wall", standing, none, none, none, kOnWall, false},
      {"the neighbour is a standing tower", none, none, none, standing, 0, false},
      {"wall to wall", standing, none, standing, none, kOnWall, true},
      {"wall to tower", standing, none, none, standing, kOnWall, true},
      {"the hex's wall is breached", breached, none, none, none, 0, true},
      {"the neighbour's wall is breached", none, none, breached, none, 0, true},
      {"breached wall to standing wall", breached, none, standing, none, kOnWall, false},
      {"from a wall onto a gate's wall", none, standing, standing, none, kOnWall, true},
      {"from a wall into a gate's passage", none, standing, standing, none, 0, false},
      {"from a tower onto a gate's wall", none, standing, none, standing, kOnWall, true},
  };
  for (const Case& c : cases) {
    // All four tables are written for every case, so an empty structure wipes out what the last
    // case built.
    game->wallsA[kHex.x][kHex.y] = c.hexWall;
    game->gates[kHex.x][kHex.y] = c.hexGate;
    game->wallsA[above.x][above.y] = c.aboveWall;
    game->towersA[above.x][above.y] = c.aboveTower;
    Put(kHex, {Unit(oob::kMilitia, HexDirection::Up, 0, c.defenders)});
    // The spearmen go on the wall only if the neighbour's structure stands; at a breach, whose
    // value is 0, they are on the ground.
    const bool aboveStands = c.aboveWall.value != 0 || c.aboveTower.value != 0;
    Put(above, {Unit(oob::kSpearmen, HexDirection::Down, 0, aboveStands ? std::uint32_t{kOnWall} : 0u)});
    EXPECT_EQ(InZone(), c.inZone) << c.what;
  }
}

TEST_F(CountZonesTest, AKnownZoneCountsOnlyUnitsFoundOrSeenFromAfar) {
  const HexCoor above = NeighborOf(kHex, HexDirection::Up);
  Put(above, {Unit(oob::kSpearmen, HexDirection::Down)});
  const auto known = [this] { return game->IsInEnemyZocKnown(kHex.x, kHex.y, kAskingSide); };
  EXPECT_TRUE(InZone());
  EXPECT_FALSE(known()) << "not found";
  // Level 1 is not enough for the known zone, level 2 is. The real zone ignores both.
  game->spotted[kAskingSide][above.x][above.y] = 1;
  EXPECT_FALSE(known()) << "spotted close but hidden from this side";
  game->spotted[kAskingSide][above.x][above.y] = 2;
  EXPECT_TRUE(known()) << "seen from afar";
  // Spotting is taken back first, so that the next answer rests on the found hex alone.
  game->spotted[kAskingSide][above.x][above.y] = 0;
  game->seen.insert({above.x, above.y});
  EXPECT_TRUE(known()) << "found";

  // The defenders of a gate's wall lie in the real zone of the fort beside them, but not
  // in the known one.
  game->gates[kHex.x][kHex.y] = Standing();
  game->wallsA[above.x][above.y] = Standing();
  Put(kHex, {Unit(oob::kMilitia, HexDirection::Up, 0, kOnWall)});
  EXPECT_TRUE(InZone());
  EXPECT_FALSE(known());
  // The gate is exchanged for a wall under the same defenders. The enemy hex is still in the seen
  // set, so the changed answer comes from the structure.
  game->gates[kHex.x][kHex.y] = FortStructure();
  game->wallsA[kHex.x][kHex.y] = Standing();
  EXPECT_TRUE(known()) << "wall to wall";
}

TEST_F(CountZonesTest, ZonesFollowTheHexsidesOfTheSmallMap) {
  // Harl Crossing: High ground on the Down and Down-Right sides of (0, 0) and the Down
  // side of (1, 0); a Gate on the Down side of the castle's hex (7, 8).
  ReadSampleMap("HarlCrossing", game->grid);
  // The tables were made for a 9 by 9 map, so they are allocated again once the new grid is read.
  // The case at (9, 9) would lie outside the old range of 0 to 8.
  game->AllocateHexTables();
  struct Case {
    HexCoor hex;
    HexDirection towardEnemy;
    bool inZone;
  };
  const Case cases[] = {
      {{0, 0}, HexDirection::Down, false},   {{0, 0}, HexDirection::DownRight, false},
      {{1, 0}, HexDirection::Down, false},   {{1, 0}, HexDirection::DownLeft, true},
      {{7, 8}, HexDirection::Down, false},   {{7, 8}, HexDirection::DownLeft, true},
      {{9, 9}, HexDirection::Up, true},
  };
  for (const Case& c : cases) {
    const HexCoor enemyHex = NeighborOf(c.hex, c.towardEnemy);
    // A block reaches every side whatever its facing, so the hexside alone decides each case.
    Put(enemyHex, {Unit(oob::kSpearmen, HexDirection::Up, kBlock)});
    EXPECT_EQ(InZone(c.hex), c.inZone) << c.hex.x << "," << c.hex.y << " " << c.towardEnemy.Name().str();
    // (1, 0) and (7, 8) are each asked about twice, and an enemy left from the first question
    // would still stand beside them at the second.
    game->unitStacks[enemyHex.x][enemyHex.y].Clear();
  }
}

// A path search keeps the zone answers while it runs, each side's and reach's apart; the
// next search asks afresh, so a unit that came between two searches counts in the second.
TEST_F(CountZonesTest, KeptZoneAnswersLastOneSearch) {
  const HexCoor above = NeighborOf(kHex, HexDirection::Up);
  {
    // The inner block ends this search before the unit arrives. If it were still alive, its kept
    // answer of false could be given again below.
    const Count::ZocMemo search(*game);
    EXPECT_FALSE(InZone());
  }
  Put(above, {Unit(oob::kSpearmen, HexDirection::Down)});
  const Count::ZocMemo search(*game);
  EXPECT_TRUE(InZone());
  // Asked of the same hex during the same search as the true answer above: a memo that mixed up
  // the real and the known zone, or the two sides, would return true here.
  EXPECT_FALSE(game->IsInEnemyZocKnown(kHex.x, kHex.y, kAskingSide)) << "a unit not found";
  EXPECT_FALSE(game->IsInEnemyZoc(kHex.x, kHex.y, 0)) << "the spearmen's own side";
}

}  // namespace
