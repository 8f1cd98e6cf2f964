/*
 * Checks how a unit, its state and the ground under it become the letter of a sound class, and
 * when a hex counts as cavalry in a melee. The table tests build a fresh small game for each row,
 * with the units in one hex, and then ask about the top unit or about the hex. SCOPED_TRACE names
 * the row in a failure, since the rows of a test share one EXPECT line.
 */
#include "kvb/kvb/SoundClasses.h"

#include <gtest/gtest.h>

#include "kvb/kvb/SoundTable.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr HexCoor kHex{3, 3};

// Rows that fit two rules fix the order of the rules: an embarked leader on water is 'B' and not
// 'L', and skirmishing cavalry is 'C' and not 'S'. Being embarked counts only on unfrozen water or
// shallows, so the same spearmen are 'I' on frozen water or on land.
TEST(SoundClassesTest, MovementClassIsTheFirstRuleThatFitsTheUnit) {
  struct Case {
    const char* name;
    const char* path;
    std::uint32_t state;
    TerrainType terrain;
    bool frozen;
    char expected;
  };
  const Case cases[] = {
      {"ship", oob::kHeron, 0, TerrainType::Water, false, 'G'},
      {"embarked on water", oob::kSpearmen, kEmbarked, TerrainType::Water, false, 'B'},
      {"embarked on shallow water", oob::kSpearmen, kEmbarked, TerrainType::Shallow, false, 'B'},
      {"embarked leader on water", oob::kVane, kEmbarked, TerrainType::Water, false, 'B'},
      {"embarked on frozen water", oob::kSpearmen, kEmbarked, TerrainType::Water, true, 'I'},
      {"embarked on land", oob::kSpearmen, kEmbarked, TerrainType::Clear, false, 'I'},
      {"leader", oob::kVane, 0, TerrainType::Clear, false, 'L'},
      {"wagons", oob::kWagons, 0, TerrainType::Clear, false, 'U'},
      {"gun", oob::kMangonel, 0, TerrainType::Clear, false, 'A'},
      {"cavalry", oob::kBorderHorse, 0, TerrainType::Clear, false, 'C'},
      {"skirmishing cavalry", oob::kBorderHorse, kSkirmish, TerrainType::Clear, false, 'C'},
      {"skirmishers", oob::kArchers, kSkirmish, TerrainType::Clear, false, 'S'},
      {"infantry", oob::kSpearmen, 0, TerrainType::Clear, false, 'I'},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameBuilder builder;
    builder.Terrain(kHex, test.terrain).Unit(test.path, kHex, {.state = test.state});
    const std::unique_ptr<Control> game = builder.Build();
    if (test.frozen) game->groundState = kFrozenGround;
    EXPECT_EQ(MovementSoundClass(*game, kHex.x, kHex.y, TopUnit(*game, kHex)), test.expected);
  }
}

// A class in the table wins over the unit's own: skirmishing archers are 'S' with the default
// table but 'X' with byType. No value means that the unit has no weapon to sound.
TEST(SoundClassesTest, WeaponClassComesFromTheTableElseFromTheUnit) {
  SoundTable byType;
  byType.classLetters['A' - 'A'] = 'X';  // the archers' longbows
  struct Case {
    const char* name;
    // Held by reference, so both tables are declared before the cases and outlive them.
    const SoundTable& table;
    const char* path;
    std::uint32_t state;
    std::optional<char> expected;
  };
  const SoundTable defaults;
  const Case cases[] = {
      {"skirmishers, no class for the type", defaults, oob::kArchers, kSkirmish, 'S'},
      {"gun, no class for the type", defaults, oob::kMangonel, 0, 'A'},
      {"infantry, no class for the type", defaults, oob::kSpearmen, 0, 'I'},
      {"skirmishers whose type has a class", byType, oob::kArchers, kSkirmish, 'X'},
      {"leader without a weapon", defaults, oob::kVane, 0, std::nullopt},
      {"wagons without a weapon", defaults, oob::kWagons, 0, std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameBuilder builder;
    builder.Unit(test.path, kHex, {.state = test.state});
    const std::unique_ptr<Control> game = builder.Build();
    EXPECT_EQ(WeaponSoundClass(test.table, TopUnit(*game, kHex)), test.expected);
  }
}

// A leader is no combat unit, so it does not spoil a mounted hex. Alone it still gives true, while
// a hex without units gives false.
TEST(SoundClassesTest, AHexMeleesAsCavalryWhenEveryCombatUnitInItIsMounted) {
  struct Case {
    const char* name;
    std::vector<const char*> paths;
    bool dismountLast;
    bool expected;
  };
  const Case cases[] = {
      {"mounted cavalry and a leader", {oob::kBorderHorse, oob::kVane}, false, true},
      {"two mounted cavalry", {oob::kBorderHorse, oob::kCrossbows}, false, true},
      {"one of them dismounted", {oob::kBorderHorse, oob::kCrossbows}, true, false},
      {"cavalry and infantry", {oob::kBorderHorse, oob::kSpearmen}, false, false},
      {"a leader alone", {oob::kVane}, false, true},
      {"no units", {}, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameBuilder builder;
    for (const char* path : test.paths) builder.Unit(path, kHex);
    const std::unique_ptr<Control> game = builder.Build();
    // Only the unit at the head of the stack is dismounted; one such unit is enough to turn the
    // answer for the whole hex.
    if (test.dismountLast) game->unitStacks[kHex.x][kHex.y].Head()->value.Clear(kTravel);
    EXPECT_EQ(IsCavalryMeleeHex(*game, kHex.x, kHex.y), test.expected);
  }
  GameBuilder builder;
  const std::unique_ptr<Control> game = builder.Build();
  // A hex off the map must give false, like an empty one.
  EXPECT_FALSE(IsCavalryMeleeHex(*game, -1, -1));
}

}  // namespace
