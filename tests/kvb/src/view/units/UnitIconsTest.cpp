/*
 * Checks which icon cell a unit gets, in three layers: the plain icon of its type, the siege icon
 * that depends on the title, and the final index that also weighs state, facing, panel and style.
 * The fixture builds one game from the shared test army and forms a new unit for each table row,
 * so one row's state can't leak into the next. Rows with a game id put a TitleScope in force
 * before they form their unit. The type icon test sets no title of its own and runs under the one
 * in force around it.
 */
#include "kvb/src/view/units/UnitIcons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "tests/kvb/src/view/units/UnitTestArmy.h"
#include "tests/support/TitleScope.h"

namespace {

// Game ids: 9 this title (siege rules, engine variant 1), 13 a title of the ranged letter
// table (variant 4), 0 a plain title (variant 2), 22 another siege title.
constexpr int kRangedTitle = 13;
constexpr int kPlainTitle = 0;

class UnitIconsTest : public ::testing::Test {
protected:
  UnitIconsTest() : game_(builder_.OrderOfBattle(kUnitTestArmy).Build()) {}

  // Up is the default because it adds nothing to an icon: spearmen facing Up show 96 and facing
  // Down 99. Rows that don't care about facing can thus expect the base number itself.
  MapUnit Unit(const std::string& path, HexDirection facing = HexDirection::Up) { return FormedUnit(*game_, path, facing); }

  // Must stay declared before game_: members are initialised in order of declaration, and the
  // constructor calls Build on this builder to make game_.
  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

struct IconCase {
  const char* path;
  bool detailed;
  // Off 1 only in the two heron rows, which expect 162 at zoom 0 and 186 at zoom 2. Those rows
  // differ in detailed too.
  int zoom;
  int icon;
};

// Without detail the arm alone decides: 96 for foot, 108 for horse, 120 for guns. With detail some
// traits move the unit to a block of its own, as guards from 96 to 192, while others keep the
// arm's icon, as light horse at 108. Base icons lie at least 12 apart, which leaves room for six
// facings in line and six in column.
TEST_F(UnitIconsTest, TypeIconsByArmAndTraits) {
  const IconCase cases[] = {
      {army::kSpearmen, false, 1, 96},   {army::kSpearmen, true, 1, 96},     {army::kGuards, true, 1, 192},
      {army::kLightFoot, true, 1, 204},  {army::kLevies, true, 1, 216},      {army::kSappers, true, 1, 228},
      {army::kGuards, false, 1, 96},     {army::kMangonel, false, 1, 120},   {army::kMangonel, true, 1, 276},
      {army::kSpringald, true, 1, 120},  {army::kTrebuchet, true, 1, 300},   {army::kRam, false, 1, 120},
      {army::kRam, true, 1, 288},        {army::kKnights, false, 1, 108},    {army::kKnights, true, 1, 240},
      {army::kLightHorse, true, 1, 108}, {army::kRaiders, true, 1, 252},     {army::kDragoons, true, 1, 264},
      {army::kHeron, true, 0, 162},      {army::kHeron, false, 2, 186},      {army::kWagons, true, 1, 96},
  };
  for (const IconCase& c : cases) {
    EXPECT_EQ(UnitTypeIcon(Unit(c.path), c.detailed, c.zoom), c.icon) << c.path << " detailed " << c.detailed;
  }
}

struct SiegeCase {
  int gameId;
  const char* path;
  int icon;
};

// The same unit can change icon with the title: the mangonel shows 360 under the first game id and
// 120 under 13, the sappers 96 and 276. A new letter in one title's table therefore needs its row
// under that title.
TEST_F(UnitIconsTest, SiegeIconsByTitleLetterAndNation) {
  const SiegeCase cases[] = {
      // Other game ids: the first nations and the later ones.
      {kFerrowenGameId, army::kBowmen, 516},      {kFerrowenGameId, army::kPikes, 516},
      {kFerrowenGameId, army::kCrossbows, 468},   {kFerrowenGameId, army::kKnights, 192},
      {kFerrowenGameId, army::kLightHorse, 204},  {kFerrowenGameId, army::kOutriders, 420},
      {kFerrowenGameId, army::kMangonel, 360},    {kFerrowenGameId, army::kEngine, 564},
      {kFerrowenGameId, army::kTrebuchet, 336},   {kFerrowenGameId, army::kSpringald, 372},
      {kFerrowenGameId, army::kHeron, 510},
      // Game ids 13 and 23.
      {kRangedTitle, army::kSappers, 276},   {kRangedTitle, army::kLightHorse, 204},
      {kRangedTitle, army::kKnights, 108},   {kRangedTitle, army::kMangonel, 120},
      {kRangedTitle, army::kSpringald, 372}, {kRangedTitle, army::kBombard, 384},
      // Letters the tables do not list give the plain arm icon, never the hidden-units mark.
      {kFerrowenGameId, army::kSpearmen, 96},     {kFerrowenGameId, army::kSappers, 96},
      {kFerrowenGameId, army::kRaiders, 108},     {kFerrowenGameId, army::kBombard, 120},
      {kFerrowenGameId, army::kRam, 120},         {kRangedTitle, army::kSpearmen, 300},  {kRangedTitle, army::kLightFoot, 96},
  };
  for (const SiegeCase& c : cases) {
    // SiegeUnitIcon takes no title argument, so the scope is the only way the row's game id
    // reaches it. It has to live until the icon has been asked for.
    const TitleScope title(c.gameId);
    EXPECT_EQ(SiegeUnitIcon(Unit(c.path)), c.icon) << "game id " << c.gameId << " " << c.path;
  }
}

// A unit's state on the map, and the icon it shows.
struct StateCase {
  const char* what;
  int gameId;
  const char* path;
  HexDirection facing;
  std::uint32_t state;
  // A second word of flags, separate from state: march column, open order and mining belong here,
  // while rout, block and skirmish go in state. Mining needs both, kBlock in state and kMining
  // here.
  std::uint32_t state2;
  bool detailed;
  // True for the unit panel, false for the map. A routed unit shows 134 in the panel and 92 on the
  // map.
  bool panel;
  // 0 is the picture style, 1 the symbol style and 2 the block style. Open order has its own icon
  // only in the last: facing Down it gives 309 there and the ordinary line icon 99 in style 1.
  int style;
  int icon;
};

// Ordinary icons are a base plus an offset: siege bowmen start at 516, Down adds 3 for 519, and
// the column adds 6 more for 525. Rout, block, skirmish and a missing crew replace the icon with a
// mark instead. Mining takes precedence over the block mark, so sappers facing Down give 96 + 3 =
// 99 and not 90.
TEST_F(UnitIconsTest, IconIndexOfAUnitsState) {
  const HexDirection up = HexDirection::Up;
  const HexDirection down = HexDirection::Down;
  const StateCase cases[] = {
      {"wagons", kPlainTitle, army::kWagons, up, 0, 0, true, false, 1, 133},
      {"civilians", kPlainTitle, army::kCamp, up, 0, 0, true, false, 1, 89},
      {"column of march facing down", kPlainTitle, army::kSpearmen, down, 0, kColumnOfMarch, false, false, 1, 105},
      {"line facing down", kPlainTitle, army::kSpearmen, down, 0, 0, false, false, 1, 99},
      {"routed on the map", kPlainTitle, army::kKnights, up, kRouted, 0, true, false, 1, 92},
      {"routed in the panel", kPlainTitle, army::kKnights, up, kRouted, 0, true, true, 1, 134},
      {"skirmish on the map", kPlainTitle, army::kLightFoot, up, kSkirmish, 0, true, false, 1, 91},
      {"skirmish in the panel", kPlainTitle, army::kLightFoot, up, kSkirmish, 0, true, true, 1, 137},
      {"block", kPlainTitle, army::kSpearmen, up, kBlock, 0, true, false, 1, 90},
      {"open order in block style", kPlainTitle, army::kSpearmen, down, 0, kOpenOrder, true, false, 2, 309},
      {"open order in symbol style", kPlainTitle, army::kSpearmen, down, 0, kOpenOrder, true, false, 1, 99},
      {"uncrewed gun", kPlainTitle, army::kMangonel, up, kUncrewed, 0, true, false, 1, 93},
      {"limbered gun", kPlainTitle, army::kMangonel, up, kTravel, 0, true, false, 1, 282},
      {"mounted cavalry", kPlainTitle, army::kKnights, up, kTravel, 0, true, false, 1, 246},
      {"brigade commander, detailed", kPlainTitle, army::kVane, up, 0, 0, true, false, 1, 316},
      {"division commander, detailed", kPlainTitle, army::kLordGrey, up, 0, 0, true, false, 1, 315},
      {"division commander, plain", kPlainTitle, army::kLordGrey, up, 0, 0, false, false, 1, 317},
      {"routed leader", kPlainTitle, army::kVane, up, kRouted, 0, true, false, 1, 92},
      // Engine variant 1 in the symbol style draws the siege art off the siege titles too.
      {"siege art commander", 22, army::kVane, up, 0, 0, true, true, 1, 616},
      {"siege art in the panel", kFerrowenGameId, army::kBowmen, up, 0, 0, true, true, 0, 516},
      // This title's map: siege icons, leaders by nation.
      {"siege leader", kFerrowenGameId, army::kMorrow, up, 0, 0, true, false, 0, 616},
      {"siege routed", kFerrowenGameId, army::kBowmen, up, kRouted, 0, true, false, 0, 92},
      {"siege bowmen facing down", kFerrowenGameId, army::kBowmen, down, 0, 0, true, false, 0, 519},
      {"siege bowmen in column", kFerrowenGameId, army::kBowmen, down, kTravel, 0, true, false, 0, 525},
      {"siege sappers mining", kFerrowenGameId, army::kSappers, down, kBlock, kMining, true, false, 0, 99},
      {"siege block", kFerrowenGameId, army::kBowmen, up, kBlock, 0, true, false, 0, 90},
      {"siege skirmish", kFerrowenGameId, army::kBowmen, up, kSkirmish, 0, true, false, 0, 91},
      {"siege uncrewed", kFerrowenGameId, army::kMangonel, up, kUncrewed, 0, true, false, 0, 93},
      {"siege spearmen, weapon not listed", kFerrowenGameId, army::kSpearmen, down, 0, 0, true, false, 0, 99},
  };
  for (const StateCase& c : cases) {
    const TitleScope title(c.gameId);
    MapUnit unit = Unit(c.path, c.facing);
    // Overwrites whatever state the unit was formed with, so a row with 0 really tests a unit
    // without flags.
    unit.state = c.state;
    unit.state2 = c.state2;
    EXPECT_EQ(UnitIconIndex(unit, c.detailed, c.panel, 1, c.style), c.icon) << c.what;
  }
}

TEST_F(UnitIconsTest, AUnitWithoutOneFacingKeepsTheBaseIcon) {
  const TitleScope title(kPlainTitle);
  MapUnit unit = Unit(army::kSpearmen);
  // The facing is a set of directions and may hold none. No offset can then be worked out, so the
  // icon stays at 96.
  unit.facing = DirectionSet(HexDirection::None.Value());
  EXPECT_EQ(UnitIconIndex(unit, false, false, 1, 1), 96);
}

}  // namespace
