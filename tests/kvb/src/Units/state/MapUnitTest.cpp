/*
 * Checks how a map unit takes its starting values from an order of battle item, how its formation
 * methods change it, and how it is written to and read from a line of text. The fixture builds a
 * game whose order of battle resolves item paths, and the unit keeps a pointer to the item found.
 * Formation and condition live as bits in two state words, which the toggles change and the trait
 * and command questions consult. Reading depends on the file version and on the global engine
 * variant, so cases that change the variant put it back.
 */
#include "kvb/src/Units/state/MapUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/support/GameBuilder.h"

namespace {

// GoogleTest makes a new fixture object for each test, so changes to one game do not carry over
// into the next.
class MapUnitTest : public ::testing::Test {
protected:
  // Both state words are overwritten after construction, which also drops the starting travel bit.
  // A unit of kVane made here is therefore not in travel formation unless the caller passes
  // kTravel, while strength, facing and mining direction keep what the constructor gave them.
  MapUnit Unit(const char* path, std::uint32_t state = 0, std::uint32_t state2 = 0) const {
    MapUnit unit(ItemAt(path));
    unit.state = state;
    unit.state2 = state2;
    return unit;
  }

  Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  GameBuilder builder;
  // Declared after builder because members are initialised in declaration order and this one calls
  // Build() on it.
  std::unique_ptr<Control> game = builder.Build();
};

TEST_F(MapUnitTest, ANewUnitIsAtFullStrengthInItsItemsStartingFormation) {
  struct Case {
    const char* path;
    int strength;
    bool travel;
  } cases[] = {
      {oob::kVane, 20, true},       {oob::kSpearmen, 540, false}, {oob::kBorderHorse, 300, true},
      {oob::kWagons, 30, true},     {oob::kArchers, 200, false},  {oob::kMangonel, 2, false},
  };
  for (const Case& c : cases) {
    // Constructed directly and not through Unit(), which would wipe the travel bit under test.
    const MapUnit unit(ItemAt(c.path));
    EXPECT_EQ(unit.strength, c.strength) << c.path;
    EXPECT_EQ(unit.Has(kTravel), c.travel) << c.path;
    EXPECT_EQ(unit.facing, DirectionSet(HexDirection::Up.Value()));
    EXPECT_EQ(unit.place, DirectionSet(HexDirection::Up.Value()));
    EXPECT_EQ(unit.miningDirection, HexDirection::Up);
    // With the travel bit masked out, nothing else may be set in the first state word.
    EXPECT_EQ(unit.state & ~static_cast<std::uint32_t>(kTravel), 0u);
  }
  // A unit without an item has no mining direction, whereas one made from an item starts with Up.
  const MapUnit empty;
  EXPECT_EQ(empty.item, nullptr);
  EXPECT_EQ(empty.miningDirection, HexDirection::None);
}

// One row per kind of item: what the trait questions answer for a fresh unit of it.
TEST_F(MapUnitTest, TraitsFollowTheItemsKindAndArm) {
  // Being a gun, being artillery and being a combat unit are separate answers: kMangonel is all
  // three, but kHeron is a gun and neither of the others.
  struct Case {
    const char* path;
    bool combat, gun, artillery, infantry, cavalry, mounted, leaderOrWagon;
  } cases[] = {
      {oob::kVane, false, false, false, false, false, false, true},
      {oob::kSpearmen, true, false, false, true, false, false, false},
      {oob::kBorderHorse, true, false, false, false, true, true, false},
      {oob::kMangonel, true, true, true, false, false, false, false},
      {oob::kWagons, false, false, false, false, false, false, true},
      {oob::kHeron, false, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const MapUnit unit(ItemAt(c.path));
    EXPECT_EQ(IsCombatUnit(unit), c.combat) << c.path;
    EXPECT_EQ(IsGun(unit), c.gun) << c.path;
    EXPECT_EQ(IsArtillery(unit), c.artillery) << c.path;
    EXPECT_EQ(IsInfantry(unit), c.infantry) << c.path;
    EXPECT_EQ(IsCavalry(unit), c.cavalry) << c.path;
    EXPECT_EQ(IsMountedCavalry(unit), c.mounted) << c.path;
    // Needs no column of its own, because cavalry that is not mounted is by definition dismounted.
    EXPECT_EQ(IsDismountedCavalry(unit), c.cavalry && !c.mounted) << c.path;
    EXPECT_EQ(IsLeaderOrWagon(unit), c.leaderOrWagon) << c.path;
  }
  // The trait questions must cope with a null item: they fall back to no arm, the lowest kind and
  // plain refusals.
  const MapUnit unknown;
  EXPECT_EQ(ArmOf(unknown), kNoArm);
  EXPECT_EQ(KindOf(unknown), ItemKind::Level0);
  EXPECT_FALSE(IsGun(unknown) || IsLeaderOrWagon(unknown) || HasWeaponLetter(unknown, 'P'));
  EXPECT_TRUE(HasWeaponLetter(Unit(oob::kSiegeTower), 'P'));
  EXPECT_FALSE(HasWeaponLetter(Unit(oob::kSpearmen), 'P'));
}

// Each formation change, from a starting state, changes only the bits it names.
TEST_F(MapUnitTest, FormationChangesSetAndClearTheirBits) {
  // The newly disordered mark records a change, not a condition. SetDisordered(true) sets it on a
  // unit in good order but not on one already disordered, and SetDisordered(false) clears it while
  // still disordering the unit.
  struct Case {
    const char* name;
    const char* path;
    std::uint32_t state;
    std::uint32_t state2;
    // A callable lets one table drive methods of different names and run each against its own
    // starting bits.
    std::function<void(MapUnit&)> change;
    // Whole words are compared, so a stray bit fails the row as surely as a missing one. Toggling
    // twice need not restore the start: kMilitia enters the column of march from travel, extended
    // line and block with the first word at 0, and leaves it with only kTravel. kSpearmen asking
    // for open order do not get it, yet still lose their block.
    std::uint32_t expectedState;
    std::uint32_t expectedState2;
  } cases[] = {
      {"about face stops work", oob::kSappers, kRepairing | kFired, kMining, [](MapUnit& u) { u.AboutFace(); },
       kFired, 0},
      {"disordered anew", oob::kSpearmen, 0, 0, [](MapUnit& u) { u.SetDisordered(true); }, kDisordered,
       kNewlyDisordered},
      {"disordered again", oob::kSpearmen, kDisordered, 0, [](MapUnit& u) { u.SetDisordered(true); }, kDisordered,
       0},
      {"disordered quietly", oob::kSpearmen, 0, kNewlyDisordered, [](MapUnit& u) { u.SetDisordered(false); },
       kDisordered, 0},
      {"block formed", oob::kSpearmen, kTravel, kColumnOfMarch | kMarchLeader, [](MapUnit& u) { u.ToggleBlock(); },
       kBlock, 0},
      {"block left", oob::kSpearmen, kBlock, 0, [](MapUnit& u) { u.ToggleBlock(); }, kTravel, 0},
      {"march formed", oob::kMilitia, kTravel | kExtendedLine | kBlock, kOpenOrder,
       [](MapUnit& u) { u.ToggleColumnOfMarch(); }, 0, kColumnOfMarch},
      {"march left", oob::kMilitia, kExtendedLine, kColumnOfMarch | kMarchChild | kOpenOrder,
       [](MapUnit& u) { u.ToggleColumnOfMarch(); }, kTravel, 0},
      {"dragoons dismount into open order", oob::kCrossbows, kTravel | kBlock, 0,
       [](MapUnit& u) { u.ToggleTravel(); }, 0, kOpenOrder},
      {"horse dismounts", oob::kBorderHorse, kTravel, 0, [](MapUnit& u) { u.ToggleTravel(); }, 0, 0},
      {"column formed", oob::kMilitia, kBlock, kOpenOrder, [](MapUnit& u) { u.ToggleTravel(); }, kTravel, 0},
      {"open order taken", oob::kMilitia, kTravel | kBlock, 0, [](MapUnit& u) { u.ToggleOpenOrder(); }, 0,
       kOpenOrder},
      {"no open order for spearmen", oob::kSpearmen, kTravel | kBlock, 0, [](MapUnit& u) { u.ToggleOpenOrder(); },
       kTravel, 0},
      {"open order left", oob::kMilitia, 0, kOpenOrder, [](MapUnit& u) { u.ToggleOpenOrder(); }, 0, 0},
      {"ladder put up", oob::kSpearmen, kTravel, kHasLadder, [](MapUnit& u) { u.ClimbLadder(); }, kTravel,
       kOnLadder},
      {"no ladder to put up", oob::kSpearmen, 0, 0, [](MapUnit& u) { u.ClimbLadder(); }, 0, 0},
  };
  for (const Case& c : cases) {
    MapUnit unit = Unit(c.path, c.state, c.state2);
    c.change(unit);
    EXPECT_EQ(unit.state, c.expectedState) << c.name;
    EXPECT_EQ(unit.state2, c.expectedState2) << c.name;
  }
}

TEST_F(MapUnitTest, TurningChangesTheFacingByOneOrThreeSides) {
  MapUnit unit = Unit(oob::kSpearmen);
  unit.TurnClockwise();
  EXPECT_EQ(unit.FacingDirection(), HexDirection::UpRight);
  unit.TurnCounterClockwise();
  // Starting from Up, one step clockwise gives UpRight and two steps back pass Up to reach UpLeft.
  // The about face then goes three of the six sides on, through Up and UpRight to DownRight.
  unit.TurnCounterClockwise();
  EXPECT_EQ(unit.FacingDirection(), HexDirection::UpLeft);
  unit.AboutFace();
  EXPECT_EQ(unit.FacingDirection(), HexDirection::DownRight);
}

TEST_F(MapUnitTest, OnlyEngineersMine) {
  MapUnit sappers = Unit(oob::kSappers);
  sappers.ToggleMining(HexDirection::DownLeft);
  EXPECT_TRUE(sappers.Has(kMining));
  EXPECT_EQ(sappers.miningDirection, HexDirection::DownLeft);
  // The second call ends the work whatever direction it names, so Up is not stored and the
  // direction becomes None.
  sappers.ToggleMining(HexDirection::Up);
  EXPECT_FALSE(sappers.Has(kMining));
  EXPECT_EQ(sappers.miningDirection, HexDirection::None);
  // With no mining under way, a toggle without a direction must not start any.
  sappers.ToggleMining(HexDirection::None);
  EXPECT_FALSE(sappers.Has(kMining));

  MapUnit spearmen = Unit(oob::kSpearmen);
  spearmen.ToggleMining(HexDirection::Down);
  EXPECT_FALSE(spearmen.Has(kMining));
  // The refused call leaves the direction the constructor set, not the Down it was given.
  EXPECT_EQ(spearmen.miningDirection, HexDirection::Up);
}

TEST_F(MapUnitTest, FormedInfantryStandsInLine) {
  EXPECT_TRUE(Unit(oob::kSpearmen).IsFormedInfantry());
  // Disorder and block do not break the line, while the four rows below each add a single bit that
  // does.
  EXPECT_TRUE(Unit(oob::kSpearmen, kDisordered | kBlock).IsFormedInfantry());
  EXPECT_FALSE(Unit(oob::kSpearmen, kTravel).IsFormedInfantry());
  EXPECT_FALSE(Unit(oob::kSpearmen, kSkirmish).IsFormedInfantry());
  EXPECT_FALSE(Unit(oob::kSpearmen, kRouted).IsFormedInfantry());
  EXPECT_FALSE(Unit(oob::kSpearmen, 0, kColumnOfMarch).IsFormedInfantry());
  // The state is 0 as in the first row, so here it is the arm alone that decides.
  EXPECT_FALSE(Unit(oob::kBorderHorse, 0).IsFormedInfantry());
  EXPECT_FALSE(MapUnit().IsFormedInfantry());
}

TEST_F(MapUnitTest, ALeaderCommandsTheOrganisationItLeads) {
  const MapUnit vane = Unit(oob::kVane);
  const MapUnit morrow = Unit(oob::kMorrow);
  Item* spearmen = ItemAt(oob::kSpearmen);
  Item* firstCompany = ItemAt(oob::kFirstCompany);
  EXPECT_TRUE(vane.IsCommander());
  // A leader answers with the organisation its item hangs under, and so do the spearmen beside it.
  // That shared parent is what puts them under this leader's command.
  EXPECT_EQ(vane.Organization(), firstCompany);
  EXPECT_EQ(Unit(oob::kSpearmen).Organization(), firstCompany);
  EXPECT_EQ(Unit(oob::kFirstCompany).Organization(), firstCompany) << "an item without parent is its own";
  EXPECT_TRUE(vane.Commands(spearmen));
  EXPECT_TRUE(vane.CommandsOrganization(firstCompany));
  // The ancestor question looks strictly upwards: the company is above the spearmen, so it counts
  // for them, but not for itself.
  EXPECT_TRUE(vane.CommandsAncestorOf(spearmen));
  EXPECT_FALSE(vane.CommandsAncestorOf(firstCompany)) << "an organisation is not its own ancestor";
  EXPECT_FALSE(morrow.Commands(spearmen));
  EXPECT_FALSE(morrow.CommandsAncestorOf(spearmen));
  EXPECT_FALSE(Unit(oob::kSpearmen).Commands(spearmen)) << "only leaders command";
  EXPECT_EQ(vane.Rating(), 3);
  EXPECT_FALSE(MapUnit().IsCommander());
  EXPECT_EQ(MapUnit().Organization(), nullptr);
}

TEST_F(MapUnitTest, AReplacementLeaderIsNamelessWithTheLowestRating) {
  // The same item rates 3 without this flag, so the flag overrides both the item's rating and its
  // name but leaves the unit a commander.
  const MapUnit reserve = Unit(oob::kVane, kReplacementLeader);
  EXPECT_EQ(reserve.Rating(), 1);
  EXPECT_TRUE(reserve.IsCommander());
  EXPECT_EQ(reserve.DisplayName(), "Reserve Leader");
  // The reserve name depends on the engine variant at the time of the call, so the same unit is
  // asked twice. The old value goes back before the remaining names are checked.
  const int variant = engineVariant;
  engineVariant = kHorseArtilleryEngineVariant;
  EXPECT_EQ(reserve.DisplayName(), "Col. Anonymous");
  engineVariant = variant;
  EXPECT_EQ(Unit(oob::kVane).DisplayName(), "Sir Aldric Vane");
  // The flag renames leaders only; other units keep the name of their item.
  EXPECT_EQ(Unit(oob::kSpearmen, kReplacementLeader).DisplayName(), "Tarrow Spearmen");
  EXPECT_EQ(MapUnit().DisplayName(), "None");
  EXPECT_EQ(MapUnit().Rating(), 1);
}

TEST_F(MapUnitTest, AUnitReadsBackThroughTheOrderOfBattle) {
  MapUnit unit = Unit(oob::kArchers, kDisordered | kCommittedToAttack, kOnWall);
  unit.strength = 150;
  unit.facing = DirectionSet(HexDirection::Down.Value());
  unit.load = 2;
  std::ostringstream out;
  unit.Write(out, *game->orderOfBattle);
  // After the path come facing 8 for Down, place 1 for Up, strength, fatigue, movement used,
  // weapon ready, the two state words and the mining direction. The first word holds 4096 for
  // kDisordered alone: kCommittedToAttack is not written, and neither is load.
  EXPECT_EQ(out.str(), "1.3 8 1 150 0 0 0 4096 16 1");

  std::istringstream in(out.str());
  MapUnit read;
  std::string error;
  // An ASSERT, because the checks below mean nothing if the line was not read.
  ASSERT_TRUE(read.Read(in, *game->orderOfBattle, 16, error)) << error;
  EXPECT_EQ(read.item, unit.item);
  EXPECT_EQ(read.strength, 150);
  EXPECT_EQ(read.state, static_cast<std::uint32_t>(kDisordered));
  EXPECT_EQ(read.load, 0);

  // The other fields are well formed, so the unknown path alone causes the refusal.
  std::istringstream remote("7.7 1 1 10 0 0 0 0 0 64");
  EXPECT_FALSE(read.Read(remote, *game->orderOfBattle, 16));
}

TEST_F(MapUnitTest, ReadStrengthsAreBroughtWithinTheItems) {
  // Strength 0 stands for full strength, so kSpearmen read with 0 get 540 and kVane gets 20. Above
  // full, 600 is cut to 540, and below zero, -5 becomes 0. The leader's 35 is kept although a new
  // one has 20, so the upper limit does not apply to it.
  struct Case {
    const char* path;
    int strength;
    int expected;
  } cases[] = {
      {oob::kSpearmen, 0, 540},   {oob::kSpearmen, 600, 540}, {oob::kSpearmen, 300, 300},
      {oob::kSpearmen, -5, 0},    {oob::kVane, 35, 35},       {oob::kVane, 0, 20},
  };
  for (const Case& c : cases) {
    // 64 is the direction None, given here for facing and place; the read has to turn both into
    // Up, since a unit always faces somewhere.
    std::istringstream in(std::string(c.path) + " 64 64 " + std::to_string(c.strength) + " 0 0 0 0 0 64");
    MapUnit unit;
    std::string error;
    ASSERT_TRUE(unit.Read(in, *game->orderOfBattle, 16, error)) << c.path << " " << error;
    EXPECT_EQ(unit.strength, c.expected) << c.path << " read with " << c.strength;
    EXPECT_EQ(unit.facing, DirectionSet(HexDirection::Up.Value())) << "None faces Up";
    EXPECT_EQ(unit.place, DirectionSet(HexDirection::Up.Value()));
  }
}

// The second state word came with version 10, in siege titles with version 4; the
// mining direction with version 11.
TEST_F(MapUnitTest, OlderFilesReadTheFieldsTheyCarry) {
  struct Case {
    int variant;
    int version;
    std::uint32_t state2;
    HexDirection mining;
    // What the read must leave in the stream, which shows how many fields it took. At version 9
    // the second state word and the mining direction both remain, as "4096 4"; at version 10 only
    // the "4" does.
    const char* rest;
  } cases[] = {
      {2, 9, 0, HexDirection::Up, "4096 4"},
      {kSiegeEngineVariant, 3, 0, HexDirection::Up, "4096 4"},
      {2, 10, 4096, HexDirection::Up, "4"},
      {kSiegeEngineVariant, 4, 4096, HexDirection::Up, "4"},
      {2, 11, 4096, HexDirection::DownRight, ""},
  };
  const int variant = engineVariant;
  for (const Case& c : cases) {
    engineVariant = c.variant;
    // One full line serves all the cases, so differences in the result come only from variant and
    // version.
    std::istringstream in("1.2 1 1 100 0 0 0 0 4096 4");
    MapUnit unit(ItemAt(oob::kSpearmen));
    std::string error;
    ASSERT_TRUE(unit.Read(in, *game->orderOfBattle, c.version, error)) << error;
    EXPECT_EQ(unit.state2, c.state2) << "variant " << c.variant << ", version " << c.version;
    EXPECT_EQ(unit.miningDirection, c.mining) << "variant " << c.variant << ", version " << c.version;
    std::string rest;
    // Skipping blanks first lets the expected texts start at the next field; when the line is used
    // up, rest stays empty.
    std::getline(in >> std::ws, rest);
    EXPECT_EQ(rest, c.rest) << "variant " << c.variant << ", version " << c.version;
  }
  engineVariant = variant;
}

// Fatigue, movement used and weapon ready values from a file stay within a bound that
// keeps the rules' sums of them inside an int; one beyond it refuses the line.
TEST_F(MapUnitTest, CountersBeyondTheirBoundAreRefused) {
  struct Case {
    const char* counters;  // fatigue, movement used, weapon ready
    const char* error;     // "" when the line reads
  } cases[] = {
      {"1000000 0 0", ""},
      {"-1000000 1000000 -1000000", ""},
      {"-2147483648 0 0", "ID 1.2: the fatigue -2147483648 is outside -1000000 to 1000000"},
      {"1000001 0 0", "ID 1.2: the fatigue 1000001 is outside -1000000 to 1000000"},
      {"0 -1000001 0", "ID 1.2: the movement used -1000001 is outside -1000000 to 1000000"},
      {"0 0 2147483647", "ID 1.2: the weapon ready value 2147483647 is outside -1000000 to 1000000"},
  };
  for (const Case& c : cases) {
    std::istringstream in(std::string("1.2 1 1 100 ") + c.counters + " 0 0 64");
    MapUnit unit;
    std::string error;
    // The expected result follows from the error column: an empty text means the line must be
    // accepted. The first two rows sit exactly on the bound, which is inclusive at both ends.
    EXPECT_EQ(unit.Read(in, *game->orderOfBattle, 16, error), *c.error == '\0') << c.counters;
    EXPECT_EQ(error, c.error) << c.counters;
  }
}

TEST_F(MapUnitTest, AnOrganisationCannotStandOnTheMap) {
  // The path resolves to an existing item, so it is the kind of item that refuses the line, not
  // the lookup.
  std::istringstream in("1 1 1 100 0 0 0 0 0 64");
  MapUnit unit;
  std::string error;
  EXPECT_FALSE(unit.Read(in, *game->orderOfBattle, 16, error));
  EXPECT_EQ(error, "ID 1 is an Organization and cannot be placed on the map");
}

TEST_F(MapUnitTest, HostileItemPathsAreRefused) {
  // Valid remaining fields, so only the path can fail. "1.3x" begins with a real path, which shows
  // that the whole word has to match.
  const std::string fields = " 8 1 150 0 0 0 4096 16 1";
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {"1.3x", "names no item"},
      {"1.3.1", "names no item"},
      {" +1.3", "names no item"},
      {std::string(kMaxItemPathLength + 1, '1'), "is too long for an item path"},
      {std::string(100000, '1'), "is too long for an item path"},
  };
  for (const auto& c : cases) {
    // ReadOrBlank must not mistake a bad path for a blank entry, so both readers have to give the
    // same refusal.
    for (const bool blankAllowed : {false, true}) {
      std::istringstream in(c.path + fields);
      MapUnit unit;
      std::string error;
      const bool read = blankAllowed ? unit.ReadOrBlank(in, *game->orderOfBattle, 16, error)
                                     : unit.Read(in, *game->orderOfBattle, 16, error);
      EXPECT_FALSE(read) << c.path.substr(0, 20);
      // Output is cut short because the longest path has 100000 characters.
      EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 200);
    }
  }
}

TEST_F(MapUnitTest, ShipArcsAndCombatSeedsTakeTheUnitsOwnValues) {
  const MapUnit heron = Unit(oob::kHeron);
  EXPECT_TRUE(IsInShipFireArc(heron, 4, 4, 3, 4, 10, 10));
  // Differs from the call above only in the third and fourth numbers, so the answer turns on them
  // and not on the ship.
  EXPECT_FALSE(IsInShipFireArc(heron, 4, 4, 4, 2, 10, 10));
  EXPECT_FALSE(IsInShipFireArc(Unit(oob::kSpearmen), 4, 4, 3, 4, 10, 10));
  EXPECT_FALSE(IsInShipFireArc(MapUnit(), 4, 4, 3, 4, 10, 10));

  MapUnit archers = Unit(oob::kArchers, kDisordered);
  archers.fatigue = 120;
  // Passing the unit must equal spelling out its name, strength 200, fatigue 120 and first state
  // word, with the same five numbers after them. Strength is not set above because the archers
  // start at 200.
  EXPECT_EQ(CombatSeed(archers, 1, 2, 3, 4, 5),
            CombatSeed(CombatSeedUnit{"Holt Archers", 200, 120, kDisordered}, 1, 2, 3, 4, 5));
}

}  // namespace
