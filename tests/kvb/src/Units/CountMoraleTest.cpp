/*
 * Checks the morale side of the game: a unit's effective morale, the cover of its flanks, the
 * leadership within its reach, the formations in its hex, the enemy threat to a hex and the chance
 * of failing against it. The fixture loads one order of battle and each test lays units from it on
 * the map around kMoraleHex. The order within a hex matters, because the unit measured is often
 * read back from the head of its stack. The fail percentage builds on the two other results,
 * setting a unit's morale against the threat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/state/HexBridge.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

// The dotted paths follow the formation tree. Units under 1.2.2 share a company and those under
// 1.2.3 form another, which is what the leader and mixed-organisation cases turn on. Paths under 1
// belong to side 0, those under 2 to side 1.
constexpr const char* kDuke = "1.1";
constexpr const char* kMarshal = "1.2.1";
constexpr const char* kPiers = "1.2.2.1";        // rating 4, commands Roe's Company
constexpr const char* kMenAtArms = "1.2.2.2";    // rating 3
constexpr const char* kFootKnights = "1.2.2.3";  // rating 3 with the bonus
constexpr const char* kRoesMangonel = "1.2.2.4";
constexpr const char* kMirren = "1.2.3.1";  // rating 5, commands another company
constexpr const char* kBodyguard = "1.2.3.2";
constexpr const char* kGuardHorse = "1.2.3.3";  // cavalry, 300
constexpr const char* kMilitia = "2.2";         // infantry, 600, rating 2

constexpr HexCoor kMoraleHex{4, 4};

// A unit standing with others in its hex, and its effective morale with the bonus.
struct MoraleCase {
  const char* what;
  MapUnit unit;
  std::vector<MapUnit> others;
  int morale;
};

class CountMoraleTest : public ::testing::Test {
protected:
  CountMoraleTest() {
    // Day runs from 6:00 to 20:00. The clock starts at noon, so night plays no part unless a test
    // sets another hour.
    game->GetPdtTable()->time = {6, 0, 20, 0, 1};
    SetClock(12);
  }

  void SetClock(int hour) {
    game->turnState.date.hour = hour;
    game->turnState.date.minute = 0;
  }
  MapUnit Unit(const char* path, std::uint32_t state = 0, std::uint32_t state2 = 0, int strength = -1) const {
    return SampleUnit(*game, path, state, state2, strength);
  }
  // Works on its own copy of the unit, so the caller's unit keeps its facing.
  static MapUnit Facing(MapUnit unit, HexDirection facing) {
    unit.facing = DirectionSet(facing.Value());
    return unit;
  }
  HexCoor NeighborOf(HexCoor hex, HexDirection direction) const {
    HexCoor neighbor;
    EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, neighbor));
    return neighbor;
  }
  // Appends in list order, so the first unit put into an empty hex becomes its head.
  void Put(HexCoor hex, const std::vector<MapUnit>& units) {
    for (const MapUnit& unit : units) game->unitStacks[hex.x][hex.y].Append(unit);
  }
  // Empties the unit stacks only. Terrain, bridges, clock and rule flags stay as they are, so a
  // test that changes them between cases has to set them back itself.
  void ClearMap() {
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) game->unitStacks[x][y].Clear();
    }
  }
  // The unit, put alone at the head of the hex, facing Up, with the other units after it.
  int Morale(const MapUnit& unit, const std::vector<MapUnit>& others = {}, bool withBonus = true) {
    ClearMap();
    // The unit goes in before the others because Head() below picks out the first one as the unit
    // to measure.
    Put(kMoraleHex, {unit});
    Put(kMoraleHex, others);
    return game->EffectiveMorale(game->unitStacks[kMoraleHex.x][kMoraleHex.y].Head()->value, kMoraleHex.x, kMoraleHex.y, withBonus);
  }

  GameBuilder builder;
  // Must stay below builder, which it uses while the fixture is being constructed.
  std::unique_ptr<Control> game = builder.Map(9, 9).OrderOfBattle(kHostOfTheCrownText).Build();
};

// Starting from 3, a leader in the hex adds 1; low ammunition, disorder and skirmishing cost 1
// each, and being fired upon costs 2. Running out of ammunition costs no more than running low.
// Fatigue costs 1 for each full 300, so 299 is free and 600 costs 2. Together the worst row gives
// 3 - 2 - 1 - 1 = -1, which is held at 0. A leader counts only if he and the unit are both on the
// wall or both off it.
TEST_F(CountMoraleTest, EffectiveMoraleFromRatingStateAndSurroundings) {
  const MapUnit men = Unit(kMenAtArms);  // rating 3
  const auto withFatigue = [&](int fatigue) {
    MapUnit tired = men;
    tired.fatigue = fatigue;
    return tired;
  };
  const std::vector<MoraleCase> cases = {
      {"its rating", men, {}, 3},
      {"a leader beside it", men, {Unit(kMirren)}, 4},
      {"a leader on the wall above it", men, {Unit(kMirren, 0, kOnWall)}, 3},
      {"on the wall with the leader", Unit(kMenAtArms, 0, kOnWall), {Unit(kMirren, 0, kOnWall)}, 4},
      {"low on ammunition", Unit(kMenAtArms, kLowAmmo), {}, 2},
      {"out of ammunition", Unit(kMenAtArms, kLowAmmo | kNoAmmo), {}, 2},
      {"fatigue 299", withFatigue(299), {}, 3},
      {"fatigue 300", withFatigue(300), {}, 2},
      {"fatigue 599", withFatigue(599), {}, 2},
      {"fatigue 600", withFatigue(600), {}, 1},
      {"fired upon", Unit(kMenAtArms, kFiredUpon), {}, 1},
      {"disordered", Unit(kMenAtArms, kDisordered), {}, 2},
      {"skirmishing", Unit(kMenAtArms, kSkirmish), {}, 2},
      {"never below 0", Unit(kMenAtArms, kFiredUpon | kDisordered | kNoAmmo), {}, 0},
      {"the rating bonus", Unit(kFootKnights), {}, 5},
      {"no bonus for skirmishers", Unit(kFootKnights, kSkirmish), {}, 2},
      {"another company without its rule", men, {Unit(kBodyguard)}, 3},
  };
  for (const MoraleCase& c : cases) EXPECT_EQ(Morale(c.unit, c.others), c.morale) << c.what;

  EXPECT_EQ(Morale(Unit(kFootKnights), {}, false), 3) << "the bonus left out";
  // The bonus is read from the table: with 4 the foot knights reach 3 + 4 = 7, where they had 3 +
  // 2 = 5 before.
  game->GetPdtTable()->fireModifiers.fanaticism = 4;
  EXPECT_EQ(Morale(Unit(kFootKnights)), 7);
}

TEST_F(CountMoraleTest, NightCostsTwoAndTwilightNothing) {
  struct Case {
    int hour;
    int morale;
  };
  // The hours sit on both sides of each limit. 6 is already day and 20 is already night, so the
  // morale of 3 drops to 1 at 5 and at 20 but not at 6 or 19.
  const Case cases[] = {{5, 1}, {6, 3}, {12, 3}, {19, 3}, {20, 1}, {23, 1}};
  for (const Case& c : cases) {
    SetClock(c.hour);
    EXPECT_EQ(Morale(Unit(kMenAtArms)), c.morale) << c.hour << ":00";
  }
}

TEST_F(CountMoraleTest, MixedOrganisationsCostOneUnderTheirRule) {
  // With this rule off, the same bodyguard beside the men-at-arms costs nothing, as the last row
  // of the first test shows. With it on, a line of another company on the same level costs 1.
  game->ruleFlags = {OptionalRule::MixedOrganizationPenalty};
  const std::vector<MoraleCase> cases = {
      {"a line of another company", Unit(kMenAtArms), {Unit(kBodyguard)}, 2},
      {"a line of its own company", Unit(kMenAtArms), {Unit(kFootKnights)}, 3},
      {"another company's line on the wall", Unit(kMenAtArms), {Unit(kBodyguard, 0, kOnWall)}, 3},
      {"another company's skirmishers", Unit(kMenAtArms), {Unit(kBodyguard, kSkirmish)}, 3},
  };
  for (const MoraleCase& c : cases) EXPECT_EQ(Morale(c.unit, c.others), c.morale) << c.what;
}

// One friendly unit of fighting strength is needed in each of the two flank hexes. Skirmishers,
// leaders and routed troops do not count by themselves, but a line standing with skirmishers is
// enough.
TEST_F(CountMoraleTest, FlanksAreCoveredByFriendsWithFightingStrengthOnBothSides) {
  // Facing Up, the flanks are the Up-Left and the Down-Right neighbours.
  const HexCoor left = NeighborOf(kMoraleHex, HexDirection::UpLeft);
  const HexCoor right = NeighborOf(kMoraleHex, HexDirection::DownRight);
  struct Case {
    const char* what;
    std::vector<MapUnit> leftUnits;
    std::vector<MapUnit> rightUnits;
    bool covered;
  };
  const std::vector<Case> cases = {
      {"friends on both flanks", {Unit(kBodyguard)}, {Unit(kFootKnights)}, true},
      {"friends on one flank", {Unit(kBodyguard)}, {}, false},
      {"guns count", {Unit(kRoesMangonel)}, {Unit(kBodyguard)}, true},
      {"skirmishers do not", {Unit(kBodyguard, kSkirmish)}, {Unit(kFootKnights)}, false},
      {"skirmishers with a line", {Unit(kBodyguard, kSkirmish), Unit(kFootKnights)}, {Unit(kMenAtArms)}, true},
      {"a leader alone does not", {Unit(kDuke)}, {Unit(kFootKnights)}, false},
      {"routed friends do not", {Unit(kBodyguard, kRouted)}, {Unit(kFootKnights)}, false},
      {"the enemy does not", {Unit(kMilitia)}, {Unit(kFootKnights)}, false},
  };
  for (const Case& c : cases) {
    ClearMap();
    Put(kMoraleHex, {Unit(kMenAtArms)});
    Put(left, c.leftUnits);
    Put(right, c.rightUnits);
    const MapUnit& unit = game->unitStacks[kMoraleHex.x][kMoraleHex.y].Head()->value;
    EXPECT_EQ(game->AreFlanksCovered(unit, kMoraleHex.x, kMoraleHex.y), c.covered) << c.what;

    // The cover is asked for first, with the rule off, since it does not depend on it. The rule
    // only lets cover count towards morale: 3 becomes 4 with both flanks covered and stays 3
    // otherwise.
    game->ruleFlags = {OptionalRule::FlankMoraleModifier};
    EXPECT_EQ(game->EffectiveMorale(unit, kMoraleHex.x, kMoraleHex.y, true), c.covered ? 4 : 3) << c.what;
    // Turned off again so the next row also starts without the rule.
    game->ruleFlags = OptionalRules();
  }
  // Both flanks hold line troops here, so only the asking unit's own skirmish state can make the
  // answer false.
  ClearMap();
  Put(left, {Unit(kBodyguard)});
  Put(right, {Unit(kBodyguard)});
  EXPECT_FALSE(game->AreFlanksCovered(Unit(kMenAtArms, kSkirmish), kMoraleHex.x, kMoraleHex.y)) << "skirmishers have no flanks";
}

// Leaders are taken in stack order against the rating reached so far: a better one replaces it, an
// equal one above adds 1 and a lower one changes nothing. From 3, the marshal (3) makes 4 and the
// duke (4) then equals that and makes 5. The other way round the duke makes 4 and the marshal adds
// nothing.
TEST_F(CountMoraleTest, LeadershipInReachRaisesTheUnitsOwnRating) {
  struct Case {
    const char* what;
    std::vector<MapUnit> inHex;     // after the unit
    std::vector<MapUnit> next;      // in the hex above
    int hour;
    int rating;
  };
  const MapUnit duke = Unit(kDuke);        // 4, the host
  const MapUnit marshal = Unit(kMarshal);  // 3, the wing
  const MapUnit piers = Unit(kPiers);      // 4, its company
  // At night the result is halved and rounded up, so 3 and 4 both give 2. In the row with the
  // captain in the hex and the duke next to it, a duke who counted would raise 4 to 5 and the half
  // to 3; the expected 2 shows that he is ignored.
  const std::vector<Case> cases = {
      {"alone", {}, {}, 12, 3},
      {"its captain", {piers}, {}, 12, 4},
      {"a leader of another company", {Unit(kMirren)}, {}, 12, 3},
      {"an equal leader above adds one", {marshal}, {}, 12, 4},
      {"a better leader replaces it", {duke}, {}, 12, 4},
      {"the marshal, then the duke", {marshal, duke}, {}, 12, 5},
      {"the duke, then the marshal", {duke, marshal}, {}, 12, 4},
      {"the marshal next to it", {}, {marshal}, 12, 4},
      {"its captain next to it is no higher echelon", {}, {piers}, 12, 3},
      {"a next hex the enemy holds", {}, {Unit(kMilitia), marshal}, 12, 3},
      {"at night: half, rounded up", {marshal}, {}, 23, 2},
      {"at night nobody next to it", {piers}, {duke}, 23, 2},
      {"at night alone", {}, {}, 23, 2},
  };
  const HexCoor above = NeighborOf(kMoraleHex, HexDirection::Up);
  for (const Case& c : cases) {
    ClearMap();
    // Set for every row, because some rows are at night and the clock would otherwise carry over.
    SetClock(c.hour);
    Put(kMoraleHex, {Unit(kMenAtArms)});
    Put(kMoraleHex, c.inHex);
    Put(above, c.next);
    const MapUnit& unit = game->unitStacks[kMoraleHex.x][kMoraleHex.y].Head()->value;
    EXPECT_EQ(game->LeaderRatingInReach(unit, kMoraleHex.x, kMoraleHex.y), c.rating) << c.what;
  }
}

TEST_F(CountMoraleTest, FormationLevelsOfTheHexsUnits) {
  const MapUnit men = Unit(kMenAtArms);
  const int company = static_cast<int>(men.item->Parent()->Kind());
  // Keeps company - 1, used below, from going negative.
  ASSERT_GT(company, 0);
  Put(kMoraleHex, {men});
  // With the last argument false only the exact level matches. With true, higher echelons match
  // too, and these have the smaller numbers: asking for company + 1 finds the company, asking for
  // company - 1 does not.
  EXPECT_TRUE(game->HexHasFormationLevel(kMoraleHex.x, kMoraleHex.y, company, false));
  EXPECT_FALSE(game->HexHasFormationLevel(kMoraleHex.x, kMoraleHex.y, company - 1, false));
  EXPECT_FALSE(game->HexHasFormationLevel(kMoraleHex.x, kMoraleHex.y, company + 1, false));
  EXPECT_TRUE(game->HexHasFormationLevel(kMoraleHex.x, kMoraleHex.y, company + 1, true)) << "a higher echelon than asked";
  EXPECT_FALSE(game->HexHasFormationLevel(kMoraleHex.x, kMoraleHex.y, company - 1, true));
  EXPECT_FALSE(game->HexHasFormationLevel(kMoraleHex.x + 1, kMoraleHex.y, company, true)) << "an empty hex";
}

// Each unit's blocks of 50 men are truncated before they are added. Two units of 149 give 2 + 2 =
// 4, while 298 men in one unit give 5.
TEST_F(CountMoraleTest, ThreatSumsTheEnemyWithinSixHexesUnitByUnit) {
  // The Militia of side 1 stands in the hex; side 0 threatens it from below, facing Up.
  const auto below = [](int distance) { return HexCoor{kMoraleHex.x, kMoraleHex.y + distance}; };
  struct Case {
    const char* what;
    std::vector<std::pair<HexCoor, MapUnit>> threats;
    int threat;
    int cavalryThreat;
  };
  const std::vector<Case> cases = {
      {"none", {}, 0, 0},
      {"540 men next to it", {{below(1), Unit(kMenAtArms, 0, 0, 540)}}, 10, 0},
      {"two of 149 truncate each", {{below(1), Unit(kMenAtArms, 0, 0, 149)}, {below(1), Unit(kBodyguard, 0, 0, 149)}}, 4, 0},
      {"298 in one", {{below(1), Unit(kMenAtArms, 0, 0, 298)}}, 5, 0},
      {"horse at 2 and 4", {{below(2), Unit(kGuardHorse, kTravel)}, {below(4), Unit(kGuardHorse, kTravel)}}, 15, 15},
      {"guns at 3 and foot at 2", {{below(3), Unit(kRoesMangonel)}, {below(2), Unit(kMenAtArms)}}, 2 + 5, 0},
      {"foot facing away", {{below(1), Facing(Unit(kMenAtArms), HexDirection::Down)}}, 0, 0},
      {"a skirmisher fires all round", {{below(1), Facing(Unit(kMenAtArms, kSkirmish, 0, 100), HexDirection::Down)}}, 2, 0},
      {"a block fires all round", {{below(1), Facing(Unit(kMenAtArms, kBlock, 0, 100), HexDirection::Down)}}, 2, 0},
      {"beyond six hexes", {{below(7), Unit(kGuardHorse, kTravel)}}, 0, 0},
      {"routed foot", {{below(1), Unit(kMenAtArms, kRouted)}}, 0, 0},
      {"friends", {{below(1), Unit(kMilitia)}}, 0, 0},
  };
  for (const Case& c : cases) {
    ClearMap();
    Put(kMoraleHex, {Unit(kMilitia)});
    for (const auto& [hex, unit] : c.threats) Put(hex, {unit});
    // The third argument is the side under threat, whose own units are left out. The last one
    // limits the sum to cavalry, which is why foot and guns give 0 in the second call.
    EXPECT_EQ(game->ThreatAtHex(kMoraleHex.x, kMoraleHex.y, 1, false), c.threat) << c.what;
    EXPECT_EQ(game->ThreatAtHex(kMoraleHex.x, kMoraleHex.y, 1, true), c.cavalryThreat) << c.what;
  }

  // The men-at-arms stand next to the hex and face it, so nothing but their side keeps them out of
  // the sum.
  ClearMap();
  Put(below(1), {Unit(kMenAtArms)});
  EXPECT_EQ(game->ThreatAtHex(kMoraleHex.x, kMoraleHex.y, 0, false), 0) << "the asking side's own units";
}

// The share that holds is 25 x morale / (25 x morale + threat), truncated to a whole percent, and
// the rest fails. Disordered, morale 1 against threat 10 gives trunc(100 x 25 / 35) = 71, so 29
// fail. At morale 0 nothing holds and the result is 100. Troops on a wall, in a tower, on a ladder
// or in water are exempt and get 0.
TEST_F(CountMoraleTest, ThreatFailPercentOfTheMoraleAgainstTheThreat) {
  const HexCoor below{kMoraleHex.x, kMoraleHex.y + 1};
  struct Case {
    const char* what;
    MapUnit unit;
    std::function<void()> setUp;
    int percent;
  };
  const std::vector<Case> cases = {
      // Morale 2 against threat 10: 100 - trunc(100 x 50 / 60).
      {"in the open", Unit(kMilitia), [] {}, 17},
      {"disordered, morale 1", Unit(kMilitia, kDisordered), [] {}, 29},
      {"fired upon, morale 0", Unit(kMilitia, kFiredUpon), [] {}, 100},
      {"on a wall", Unit(kMilitia, 0, kOnWall), [] {}, 0},
      {"in a tower", Unit(kMilitia, 0, kInTower), [] {}, 0},
      {"on a ladder", Unit(kMilitia, 0, kOnLadder), [] {}, 0},
      {"in water", Unit(kMilitia), [this] { game->grid.Cell(kMoraleHex.x, kMoraleHex.y).terrain = TerrainType::Water; }, 0},
      {"on a broken bridge", Unit(kMilitia),
       [this] {
         game->grid.Cell(kMoraleHex.x, kMoraleHex.y).terrain = TerrainType::Water;
         // A bridge in the hex lifts the exemption for water even with its strength at 0, so the
         // result is the 17 of open ground.
         game->bridges[kMoraleHex.x][kMoraleHex.y] = {DirectionSet(HexDirection::Up.Value()), 0};
       },
       17},
  };
  for (const Case& c : cases) {
    ClearMap();
    // ClearMap does not touch terrain or bridges, so the water and bridge of an earlier row are
    // undone here. This has to come before setUp, which would otherwise lose its changes.
    game->grid.Cell(kMoraleHex.x, kMoraleHex.y).terrain = TerrainType::Clear;
    game->bridges[kMoraleHex.x][kMoraleHex.y] = HexBridge();
    c.setUp();
    Put(kMoraleHex, {c.unit});
    // 540 men next to the hex make a threat of trunc(540 / 50) = 10, the figure behind every
    // percentage in the table.
    Put(below, {Unit(kMenAtArms, 0, 0, 540)});
    EXPECT_EQ(game->ThreatFailPercent(c.unit, kMoraleHex.x, kMoraleHex.y, 1), c.percent) << c.what;
  }
  ClearMap();
  EXPECT_EQ(game->ThreatFailPercent(Unit(kMilitia), kMoraleHex.x, kMoraleHex.y, 1), 0) << "no threat";

  // Morale 3, not 5 with the bonus, against the Militia's threat of 12.
  Put(below, {Unit(kMilitia)});
  // 75 / 87 holds 86 percent, which leaves 14. With the bonus included, morale 5 would give 125 /
  // 137, or 91 percent, and leave 9.
  EXPECT_EQ(game->ThreatFailPercent(Unit(kFootKnights), kMoraleHex.x, kMoraleHex.y, 0), 14);
}

}  // namespace
