/*
 * Checks the questions a game answers about the units in a hex, about a selection of them, and
 * about whether formations would mix, plus the lookup of an item's unit node and the search for
 * enemy horse next door. The two largest tests are tables: a row pairs a member-function pointer
 * with a stack or a list of positions and the expected answer, and one loop runs the rows. The
 * fixture builds a new 4 by 4 game for each test, and its helpers make units with exact state
 * bits. Rows of one table share that game, so what differs between them has to be cleared and set
 * again inside the loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

using HexTest = bool (Changes::*)(int, int) const;
using SelectionTest = bool (Changes::*)(int, int, std::span<const int>) const;

// The helpers look their items up in the game's order of battle, so they work only once the game
// member exists. Kind comes from the item and formation from the state bits, which is why a few
// paths are enough for all the samples.
class StackPredicatesTest : public ::testing::Test {
protected:

  MapUnit Leader() { return SampleUnit(*game, oob::kVane); }
  // Line has no bit of its own: a unit with neither kTravel nor kBlock set counts as being in
  // line.
  MapUnit Line() { return SampleUnit(*game, oob::kSpearmen); }
  MapUnit Column() { return SampleUnit(*game, oob::kSpearmen, kTravel); }
  MapUnit Block() { return SampleUnit(*game, oob::kSpearmen, kBlock); }
  // Both bits are set because kSkirmish without kTravel still counts as a unit in line, as a
  // HexHasUnitInLine row shows. The default strength of 50 is the largest that stays a mere screen
  // at the threshold of 400 used further down.
  MapUnit Skirmishers(int strength = 50) { return SampleUnit(*game, oob::kSpearmen, kSkirmish | kTravel, 0, strength); }
  MapUnit Mounted() { return SampleUnit(*game, oob::kBorderHorse, kTravel); }
  // Same item as Mounted; the missing kTravel is all that dismounts it. Gun and Limbered differ in
  // the same way.
  MapUnit Dismounted() { return SampleUnit(*game, oob::kBorderHorse); }
  MapUnit Gun() { return SampleUnit(*game, oob::kMangonel); }
  MapUnit Limbered() { return SampleUnit(*game, oob::kMangonel, kTravel); }
  MapUnit Wagon() { return SampleUnit(*game, oob::kWagons); }
  MapUnit Ship() { return SampleUnit(*game, oob::kHeron); }
  // The unit is taken by value and the bits are ORed in, so the argument stays as it was and
  // formation bits survive: With(Column(), kCharging) is still in kTravel. Bits can be added this
  // way but not removed.
  static MapUnit With(MapUnit unit, std::uint32_t state, std::uint32_t state2 = 0) {
    unit.state |= state;
    unit.state2 |= state2;
    return unit;
  }

  // Fresh stack in hex (1, 1), then the test.
  bool AskHex(HexTest test, const std::vector<MapUnit>& units) {
    // Units left by the row before would change the answer, and a row with no units would not be
    // testing an empty hex.
    game->unitStacks[1][1].Clear();
    for (const MapUnit& unit : units) game->unitStacks[1][1].Append(unit);
    // The pointer names a member of Changes and is applied to a Control, which works because
    // Control derives from Changes.
    return ((*game).*test)(1, 1);
  }

  // Must stay declared before game: members are initialised in declaration order, and the
  // initialiser of game calls builder.
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Map(4, 4).Build();
};

// The name is printed when a row fails and is what identifies it, since the loop reports the same
// source line for each row.
struct HexCase {
  const char* name;
  HexTest test;
  std::vector<MapUnit> units;
  bool expected;
};

// The questions differ in whom they overlook. CombatUnitsAreAllGuns passes over leaders, wagons
// and skirmishers; NonLeadersAreAllGuns passes over leaders and skirmishers but fails on a wagon;
// AllUnitsAreGuns fails even on a leader. An empty hex gives false for CombatUnitsAreAllGuns and
// HexHasOnlyMountedCavalry, so "all" there also demands at least one.
TEST_F(StackPredicatesTest, HexTests) {
  // kOnWall belongs to the second state word, hence the 0 before it; given as the first argument
  // it would set an unrelated flag.
  const MapUnit onWall = With(Line(), 0, kOnWall);
  // In the mixing rows ground and wall are judged apart: line and column mix on one level, but not
  // with the column on the wall. Formed foot mixes with mounted horse and not with dismounted, and
  // block goes with column. Even 400 skirmishers beside mounted horse give false here, although
  // ClassifyHexFormations with a threshold of 400 takes 51 of them for formed foot.
  const std::vector<HexCase> cases = {
      {"guns among support", &Changes::CombatUnitsAreAllGuns, {Leader(), Wagon(), Skirmishers(), Gun()}, true},
      {"guns with infantry", &Changes::CombatUnitsAreAllGuns, {Gun(), Line()}, false},
      {"empty hex of guns", &Changes::CombatUnitsAreAllGuns, {}, false},
      {"non-leaders guns with a wagon", &Changes::NonLeadersAreAllGuns, {Gun(), Wagon()}, false},
      {"non-leaders guns", &Changes::NonLeadersAreAllGuns, {Leader(), Skirmishers(), Gun()}, true},
      {"all guns", &Changes::AllUnitsAreGuns, {Gun(), Limbered()}, true},
      {"guns and a leader", &Changes::AllUnitsAreGuns, {Gun(), Leader()}, false},
      {"all in block", &Changes::HexAllInBlock, {Leader(), Block()}, true},
      {"block and line", &Changes::HexAllInBlock, {Block(), Line()}, false},
      {"mounted with screen", &Changes::HexIsInBlockOrMounted, {Mounted(), Skirmishers(), Gun(), Leader()}, true},
      {"mounted with line", &Changes::HexIsInBlockOrMounted, {Mounted(), Line()}, false},
      {"block with screen", &Changes::HexIsInBlock, {Block(), Skirmishers()}, true},
      {"mounted is no block", &Changes::HexIsInBlock, {Mounted()}, false},
      {"formed troops", &Changes::HexHasOnlyFormedTroops, {Line(), Leader()}, true},
      {"formed troops and a gun", &Changes::HexHasOnlyFormedTroops, {Line(), Gun()}, false},
      {"routed troops", &Changes::HexHasOnlyFormedTroops, {With(Line(), kRouted)}, false},
      {"only supply", &Changes::HexHasOnlySupply, {Leader(), Wagon()}, true},
      {"supply and line", &Changes::HexHasOnlySupply, {Wagon(), Line()}, false},
      {"only leaders", &Changes::HexHasOnlyLeaders, {Leader(), Leader()}, true},
      {"leader and wagon", &Changes::HexHasOnlyLeaders, {Leader(), Wagon()}, false},
      {"mounted with guns", &Changes::HexHasOnlyMountedCavalry, {Mounted(), Gun(), Leader()}, true},
      {"mounted and dismounted", &Changes::HexHasOnlyMountedCavalry, {Mounted(), Dismounted()}, false},
      {"empty hex of cavalry", &Changes::HexHasOnlyMountedCavalry, {}, false},
      {"all on wall", &Changes::HexAllOnWall, {onWall, With(Leader(), 0, kOnWall)}, true},
      {"partly on wall", &Changes::HexAllOnWall, {onWall, Line()}, false},
      {"all off wall", &Changes::HexAllOffWall, {Line(), Gun()}, true},
      {"one on wall", &Changes::HexAllOffWall, {Line(), onWall}, false},
      {"open order", &Changes::HexAllInOpenOrder, {Leader(), Skirmishers(), With(Line(), 0, kOpenOrder)}, true},
      {"close order", &Changes::HexAllInOpenOrder, {Line()}, false},
      {"skirmishers in clear", &Changes::HexHasOnlySkirmishersOutsideChateau, {Skirmishers(), Leader()}, true},
      {"skirmishers and line", &Changes::HexHasOnlySkirmishersOutsideChateau, {Skirmishers(), Line()}, false},
      {"all skirmishers", &Changes::HexAllSkirmishers, {Leader(), Skirmishers()}, true},
      {"skirmishers and wagon", &Changes::HexAllSkirmishers, {Wagon(), Skirmishers()}, false},
      {"leader and wagon are not artillery", &Changes::HexHasOnlyArtilleryOrSupply, {Leader(), Wagon()}, false},
      {"guns and wagons", &Changes::HexHasOnlyArtilleryOrSupply, {Gun(), Wagon()}, true},
      {"uncrewed", &Changes::HexAllUncrewed, {With(Gun(), kUncrewed)}, true},
      {"partly crewed", &Changes::HexAllUncrewed, {With(Gun(), kUncrewed), Gun()}, false},
      {"attacking", &Changes::HexHasAttackingUnit, {Line(), With(Line(), kCommittedToAttack)}, true},
      {"not attacking", &Changes::HexHasAttackingUnit, {Line()}, false},
      {"dismounted in line", &Changes::HexHasUnitInLine, {Dismounted()}, true},
      {"skirmishers out of column are in line", &Changes::HexHasUnitInLine, {SampleUnit(*game, oob::kSpearmen, kSkirmish)},
       true},
      {"column and block", &Changes::HexHasUnitInLine, {Column(), Block(), Mounted()}, false},
      {"mounted", &Changes::HexHasMountedCavalry, {Line(), Mounted()}, true},
      {"dismounted", &Changes::HexHasMountedCavalry, {Dismounted()}, false},
      {"skirmishers", &Changes::HexHasSkirmishers, {Line(), Skirmishers()}, true},
      {"deployed guns", &Changes::HexHasDeployedArtillery, {Gun()}, true},
      {"limbered and uncrewed guns", &Changes::HexHasDeployedArtillery, {Limbered(), With(Gun(), kUncrewed)}, false},
      {"skirmishers and mounted", &Changes::HexHasSkirmishersAndMountedCavalry, {Skirmishers(), Mounted()}, true},
      {"skirmishers alone", &Changes::HexHasSkirmishersAndMountedCavalry, {Skirmishers()}, false},
      {"line and column mix", &Changes::HexHasMixedFormations, {Line(), Column()}, true},
      {"line and column on two levels", &Changes::HexHasMixedFormations, {Line(), With(Column(), 0, kOnWall)}, false},
      {"formed foot and mounted mix", &Changes::HexHasMixedFormations, {Block(), Mounted()}, true},
      {"formed foot and dismounted", &Changes::HexHasMixedFormations, {Line(), Dismounted()}, false},
      {"block and column", &Changes::HexHasMixedFormations, {Block(), Column()}, false},
      {"skirmishers and mounted do not mix", &Changes::HexHasMixedFormations, {Skirmishers(400), Mounted()}, false},
  };
  // EXPECT_EQ lets the loop go on after a failure, so one run shows all the rows that are wrong.
  for (const HexCase& c : cases) EXPECT_EQ(AskHex(c.test, c.units), c.expected) << c.name;
}

// The chateau turns the answer to false only if skirmishers are present: a leader and a wagon
// still give true. The same skirmishers and leader give true in HexTests, where the terrain is
// left as built.
TEST_F(StackPredicatesTest, SkirmishersCountAsInAChateauOnlyWhenThereAreSome) {
  // AskHex clears the stack but not the terrain, so both questions are asked of a chateau.
  game->grid.Cell(1, 1).terrain = TerrainType::Chateau;
  EXPECT_TRUE(AskHex(&Changes::HexHasOnlySkirmishersOutsideChateau, {Leader(), Wagon()}));
  EXPECT_FALSE(AskHex(&Changes::HexHasOnlySkirmishersOutsideChateau, {Skirmishers(), Leader()}));
}

// The last argument tells whether guns in travel count. Hex (1, 1) holds a limbered gun of side 0,
// so the answer for side 0 turns from false to true with it. The side asked about is the gun's
// own: the militia there belong to side 1 but are no artillery, so side 1 gets false.
TEST_F(StackPredicatesTest, ArtilleryOfASideOutOfTravelOrInAnyFormation) {
  PutUnits(*game, 1, 1, {Limbered(), SampleUnit(*game, oob::kMilitia)});
  PutUnits(*game, 2, 1, {Gun()});
  EXPECT_FALSE(game->HexHasArtilleryOfSide(1, 1, 0, false));
  EXPECT_TRUE(game->HexHasArtilleryOfSide(1, 1, 0, true));
  EXPECT_FALSE(game->HexHasArtilleryOfSide(1, 1, 1, true));
  EXPECT_TRUE(game->HexHasArtilleryOfSide(2, 1, 0, false));
  EXPECT_FALSE(game->HexHasArtilleryOfSide(0, 0, 0, true));
}

// Positions count from 1, as UnitStack::At does, and reach the test as a span over this vector, so
// the row must outlive the call.
struct SelectionCase {
  const char* name;
  SelectionTest test;
  std::vector<int> positions;
  bool expected;
};

// The stack of hex (1, 1): 1 leader, 2 line, 3 charging column, 4 mounted, 5 disordered
// line on the wall, 6 wagon, 7 skirmishers, 8 gun, 9 ship, 10 charging leader in a
// tower, 11 infantry in column of march with a ladder, 12 line in extended line.
TEST_F(StackPredicatesTest, SelectionTests) {
  // Put up once, because the questions are const members and leave the stack alone. The rows refer
  // to units by position, so a new unit belongs at the end; inserted earlier, it would shift the
  // meaning of later numbers.
  PutUnits(*game, 1, 1,
           {Leader(), Line(), With(Column(), kCharging), Mounted(), With(Line(), kDisordered, kOnWall), Wagon(),
            Skirmishers(), Gun(), Ship(), With(Leader(), kCharging, kInTower),
            SampleUnit(*game, oob::kSpearmen, 0, kColumnOfMarch | kHasLadder), With(Line(), kExtendedLine)});
  // Leaders are often passed over but cannot always carry the answer: {1, 3} charges because of
  // the column, while {1, 10} does not, though leader 10 has kCharging itself. For travel
  // formation leaders alone are enough, and for the tower they are judged like others, so {10, 1}
  // fails. An empty selection gives true for AllSelectedSupportOrGuns but false for
  // AllSelectedCharging, SelectionMixesLevels and AnySelectedArtillery.
  const std::vector<SelectionCase> cases = {
      {"support and guns", &Changes::AllSelectedSupportOrGuns, {1, 6, 7, 8}, true},
      {"support and line", &Changes::AllSelectedSupportOrGuns, {1, 2}, false},
      {"empty selection of support", &Changes::AllSelectedSupportOrGuns, {}, true},
      {"charging with leaders", &Changes::AllSelectedCharging, {1, 3}, true},
      {"charging and not", &Changes::AllSelectedCharging, {2, 3}, false},
      {"only leaders do not charge", &Changes::AllSelectedCharging, {1, 10}, false},
      {"empty selection charges not", &Changes::AllSelectedCharging, {}, false},
      {"disrupted among others", &Changes::AllSelectedDisrupted, {5, 1, 6}, true},
      {"good order", &Changes::AllSelectedDisrupted, {2, 5}, false},
      {"extended line among others", &Changes::AllSelectedInExtendedLine, {12, 1}, true},
      {"not extended", &Changes::AllSelectedInExtendedLine, {12, 2}, false},
      {"leaders only are in travel", &Changes::AllSelectedInTravelFormation, {1, 10}, true},
      {"column in travel", &Changes::AllSelectedInTravelFormation, {3, 4}, true},
      {"line is not", &Changes::AllSelectedInTravelFormation, {3, 2}, false},
      {"column of march", &Changes::AllSelectedInColumnOfMarch, {11, 1}, true},
      {"column is not of march", &Changes::AllSelectedInColumnOfMarch, {3}, false},
      {"in tower", &Changes::AllSelectedInTower, {10}, true},
      {"not all in tower", &Changes::AllSelectedInTower, {10, 1}, false},
      {"mount wall", &Changes::AllSelectedCanMountWall, {3, 11, 1}, true},
      {"cavalry cannot mount", &Changes::AllSelectedCanMountWall, {4}, false},
      {"enter breach", &Changes::AllSelectedCanEnterBreach, {3, 1, 10}, true},
      {"line cannot enter", &Changes::AllSelectedCanEnterBreach, {2}, false},
      {"leaders", &Changes::AllSelectedLeaders, {1, 10}, true},
      {"not only leaders", &Changes::AllSelectedLeaders, {1, 2}, false},
      {"on wall", &Changes::AllSelectedOnWall, {5}, true},
      {"mixed levels", &Changes::SelectionMixesLevels, {5, 2}, true},
      {"one level", &Changes::SelectionMixesLevels, {2, 3}, false},
      {"empty selection mixes no level", &Changes::SelectionMixesLevels, {}, false},
      {"skirmishers and leaders", &Changes::AllSelectedSkirmishers, {7, 1}, true},
      {"open order", &Changes::AllSelectedInOpenOrder, {2}, false},
      {"artillery", &Changes::AnySelectedArtillery, {2, 8}, true},
      {"empty selection has no artillery", &Changes::AnySelectedArtillery, {}, false},
      {"disordered infantry", &Changes::AnySelectedInfantryDisordered, {5}, true},
      {"ladder", &Changes::AnySelectedHasLadder, {2, 11}, true},
      {"mounted", &Changes::AnySelectedMountedCavalry, {2, 4}, true},
      {"ship", &Changes::AnySelectedShip, {9}, true},
      {"no ship", &Changes::AnySelectedShip, {8}, false},
      {"supply", &Changes::AnySelectedSupply, {6}, true},
      {"positions past the stack name nobody", &Changes::AnySelectedSupply, {40}, false},
  };
  // Position 40 lies beyond the twelve units and simply matches nobody, so a selection may hold
  // stale numbers without upsetting AnySelectedSupply.
  for (const SelectionCase& c : cases) EXPECT_EQ(((*game).*c.test)(1, 1, c.positions), c.expected) << c.name;
}

// With a threshold of 400 the limit is 400 / 8 = 50, and it must be exceeded: 50 stays a screen,
// 51 is formed foot. Strengths are added up over the hex before the comparison, so 30 + 21 = 51
// counts and 25 + 25 = 50 does not.
TEST_F(StackPredicatesTest, SkirmishersBecomeFormedFootPastAnEighthOfTheThreshold) {
  struct Case {
    std::vector<int> strengths;
    bool formed;
  };
  for (const Case& c : {Case{{50}, false}, Case{{51}, true}, Case{{30, 21}, true}, Case{{25, 25}, false}}) {
    game->unitStacks[1][1].Clear();
    for (const int strength : c.strengths) PutUnits(*game, 1, 1, {Skirmishers(strength)});
    EXPECT_EQ(game->ClassifyHexFormations(1, 1, 400).formedFoot[0], c.formed) << c.strengths.size();
    // The horse is only asked about and never joins the stack. Its answer follows formedFoot
    // because mounted horse mixes with formed foot but not with a screen.
    EXPECT_EQ(game->UnitWouldMixFormations(Mounted(), 1, 1, 400), c.formed) << c.strengths.size();
    // A threshold of 0 turns the counting off. Taken as a plain limit it would do the opposite,
    // since any skirmisher at all exceeds an eighth of 0.
    EXPECT_FALSE(game->ClassifyHexFormations(1, 1, 0).formedFoot[0]);
  }
}

// Selected units are compared with those in the destination that stand on the same level. The
// ground line of position 1 mixes with the ground column in (2, 1), and an empty selection mixes
// with nothing.
TEST_F(StackPredicatesTest, ASelectionMixesWithTheDestinationOnItsLevel) {
  PutUnits(*game, 1, 1, {Line(), With(Column(), 0, kOnWall), Mounted()});
  PutUnits(*game, 2, 1, {Column()});
  PutUnits(*game, 0, 0, {With(Line(), 0, kOnWall)});
  EXPECT_TRUE(game->SelectionWouldMixFormations(1, 1, std::vector<int>{1}, 2, 1, 0));
  EXPECT_FALSE(game->SelectionWouldMixFormations(1, 1, std::vector<int>{2}, 2, 1, 0));
  // Column and line again, this time both on the wall.
  EXPECT_TRUE(game->SelectionWouldMixFormations(1, 1, std::vector<int>{2}, 0, 0, 0));
  // Horse and formed foot would mix on one level, but the horse is on the ground and the line on
  // the wall.
  EXPECT_FALSE(game->SelectionWouldMixFormations(1, 1, std::vector<int>{3}, 0, 0, 0));
  EXPECT_FALSE(game->SelectionWouldMixFormations(1, 1, std::vector<int>{}, 2, 1, 0));
}

// Skirmishers and a kSquadron unit share their item with the whole unit. They stand first in the
// stack, so a search by item alone would stop at positions 1 and 2 instead of reaching 3 and 4.
TEST_F(StackPredicatesTest, TheUnitNodeOfAnItemIsNeitherDetachmentNorSquadron) {
  PutUnits(*game, 1, 1, {Skirmishers(), SampleUnit(*game, oob::kBorderHorse, kSquadron), Line(), Dismounted()});
  EXPECT_EQ(game->FindUnitNode(game->orderOfBattle->FindByPath(oob::kSpearmen), 1, 1), game->unitStacks[1][1].At(3));
  EXPECT_EQ(game->FindUnitNode(game->orderOfBattle->FindByPath(oob::kBorderHorse), 1, 1), game->unitStacks[1][1].At(4));
  // The item exists in the order of battle, but no unit of it is in the hex.
  EXPECT_EQ(game->FindUnitNode(game->orderOfBattle->FindByPath(oob::kMangonel), 1, 1), nullptr);
}

// Being next door is not enough: the horse must be mounted, hostile and able to cross the hexside.
// A creek bars it unless a road crosses or the ground is frozen, while a gate bars it even with a
// road.
TEST_F(StackPredicatesTest, EnemyHorseNextDoorCountsWhereItMayChargeAcrossTheHexside) {
  struct Case {
    const char* name;
    MapUnit horse;
    HexCoor at;                         // (1, 2) is the neighbour Down of (1, 1)
    std::vector<HexsideFeature> sides;  // on the side Down of (1, 1)
    int groundState;
    bool expected;
  };
  // This item counts as enemy cavalry with kTravel set and not without it, which the first two
  // rows compare.
  const MapUnit leagueHorse = SampleUnit(*game, oob::kCrossbows, kTravel);
  const std::vector<Case> cases = {
      {"mounted enemy below", leagueHorse, {1, 2}, {}, kUnfrozenGround, true},
      {"dismounted enemy", SampleUnit(*game, oob::kCrossbows), {1, 2}, {}, kUnfrozenGround, false},
      {"friendly horse", Mounted(), {1, 2}, {}, kUnfrozenGround, false},
      {"two hexes away", leagueHorse, {1, 3}, {}, kUnfrozenGround, false},
      {"behind a creek", leagueHorse, {1, 2}, {HexsideFeature::Creek}, kUnfrozenGround, false},
      {"a road crosses the creek", leagueHorse, {1, 2}, {HexsideFeature::Creek, HexsideFeature::Road}, kUnfrozenGround,
       true},
      {"the creek is frozen", leagueHorse, {1, 2}, {HexsideFeature::Creek}, kFrozenGround, true},
      {"up a slope", leagueHorse, {1, 2}, {HexsideFeature::High}, kUnfrozenGround, false},
      {"through a gate", leagueHorse, {1, 2}, {HexsideFeature::Gate, HexsideFeature::Road}, kUnfrozenGround,
       false},
  };
  // Friend and enemy are told apart by the acting side, so Mounted(), of side 0, is friendly here.
  game->turnState.side = 0;
  for (const Case& c : cases) {
    // A row puts its horse in either of these hexes; one left in (1, 2) would answer for the rows
    // after it.
    game->unitStacks[1][2].Clear();
    game->unitStacks[1][3].Clear();
    PutUnits(*game, c.at.x, c.at.y, {c.horse});
    // SetFeature adds to what is there, so without this reset the road over the creek would still
    // be in place for the frozen creek row.
    game->grid.Cell(1, 1).features = {};
    for (const HexsideFeature feature : c.sides) game->grid.Cell(1, 1).SetFeature(HexDirection::Down, feature);
    game->groundState = c.groundState;
    EXPECT_EQ(game->IsAdjacentToEnemyCavalry(1, 1), c.expected) << c.name;
  }
}

}  // namespace
