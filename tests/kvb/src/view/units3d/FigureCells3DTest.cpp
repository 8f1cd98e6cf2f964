// Which figure and base cells show a unit in the 3D zooms, the sheet rows they count from,
// and where the units of a hex stand: tables of units without a display.
#include "kvb/src/view/units3d/FigureCells3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/units3d/FigurePlaces3D.h"
#include "tests/kvb/src/view/units/UnitTestArmy.h"
#include "tests/kvb/src/view/units3d/GeneratedFigureArt.h"

namespace {

class FigureCells3DTest : public ::testing::Test {
protected:
  FigureCells3DTest() {
    builder_.Map(6, 6).OrderOfBattle(kUnitTestArmy);
    game_ = builder_.Build();
  }

  MapUnit Unit(const std::string& path, HexDirection facing, std::uint32_t state = 0, std::uint32_t state2 = 0) {
    MapUnit unit = FormedUnit(*game_, path, facing);
    unit.state = state;
    unit.state2 = state2;
    return unit;
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST(FigureSheetsTest, MeasuredRowsLocateTheBlocksAfterTheIcons) {
  const FigureArt art = GeneratedFigureArt();
  // a: 26 gun rows and 26 weapon letters; b: 18 rows of two icons, then four rows of two
  // nations; c and e: 36 icon rows, then seven nations; g: 43 ship rows, then the boats.
  EXPECT_EQ(art.rows, (FigureRowOffsets{51, 18, 36, 36, 43}));
  EXPECT_EQ(MeasureFigureSheets({}, 1, 7), (FigureRowOffsets{-1, -4, -7, -7, -7}));
  // A sheet one row short of its nations leaves the routed infantry without a row.
  std::array<int, kFigureTypeCount> shortC{};
  shortC[2] = 6 * 80;
  EXPECT_LT(MeasureFigureSheets(shortC, 1, 7).extraC, 0);
}

TEST_F(FigureCells3DTest, FigureTypeAndCellByArmAndFormation) {
  const FigureArt art = GeneratedFigureArt();
  using D = HexDirection;
  struct Case {
    const char* name;
    MapUnit unit;
    int type;
    int cell;
  };
  // Spearmen: nation 0, icon 1; knights and outriders: icon 31; guns icon 20: mangonel weapon
  // M, trebuchet O, bombard A; the wagons and leaders of nation 0; the ship Heron icon 40;
  // pikes nation 4, icon 9.
  const std::vector<Case> cases{
      {"line facing Down", Unit(army::kSpearmen, D::Down), 2, 3 + 18},
      {"column", Unit(army::kSpearmen, D::Up, kTravel), 2, 18 + 6},
      {"block", Unit(army::kSpearmen, D::UpLeft, kBlock), 2, 5 + 18 + 12},
      {"mining", Unit(army::kSpearmen, D::UpLeft, 0, kMining), 2, 18 + 14},
      {"skirmishers", Unit(army::kSpearmen, D::UpRight, kSkirmish), 4, 1 + 6},
      {"routed line of nation 4", Unit(army::kPikes, D::Down, kRouted), 2, 3 + 18 * (4 + 36)},
      {"routed skirmishers", Unit(army::kSpearmen, D::Down, kRouted | kSkirmish), 4, 3 + 6 * 36},
      {"mounted", Unit(army::kKnights, D::DownRight, kTravel), 1, 2 + 6 * 31},
      {"dismounted", Unit(army::kKnights, D::DownRight), 2, 2 + 18 * 31},
      // Routed cavalry stands in the rows after the mounted icons, mounted or not.
      {"routed cavalry of nation 4", Unit(army::kOutriders, D::Up, kRouted), 1, 6 * 4 + 12 * 18},
      {"mangonel crewed, first nations", Unit(army::kMangonel, D::Down), 0, 3 + 12 + 36},
      {"mangonel limbered", Unit(army::kMangonel, D::Down, kTravel), 0, 3 + 36},
      {"trebuchet uncrewed", Unit(army::kTrebuchet, D::Up, kUncrewed), 0, 72},
      {"engine of nation 4", Unit(army::kEngine, D::Up), 0, 6 + 36},
      {"bombard, letter A", Unit(army::kBombard, D::Up), 0, 6 * 20},
      {"bombard uncrewed, row of A", Unit(army::kBombard, D::Up, kUncrewed), 0, 6 * (51 - 25)},
      {"leader mounted", Unit(army::kVane, D::Down, kTravel), 5, 3},
      {"leader on foot, nation 4", Unit(army::kMorrow, D::Down), 5, 3 + 12 * 4 + 6},
      {"wagons", Unit(army::kWagons, D::DownLeft), 3, 4},
      {"ship", Unit(army::kHeron, D::Down), 6, 3 + 6 * 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitSpriteType(c.unit, false, true), c.type) << c.name;
    EXPECT_EQ(UnitSpriteCell(c.unit, false, art), c.cell) << c.name;
  }
  // A boat: the embarked spearmen on water, in the boat rows by nation.
  const MapUnit embarked = Unit(army::kSpearmen, D::Down, kEmbarked);
  EXPECT_EQ(UnitSpriteType(embarked, true, true), 6);
  EXPECT_EQ(UnitSpriteCell(embarked, true, art), 3 + 6 * 43);
  // Outside siege titles a limbered gun stands on the wagon sheet.
  EXPECT_EQ(UnitSpriteType(Unit(army::kMangonel, D::Down, kTravel), false, false), 3);
}

// Every unit of the army, in every formation, facing and kind of title, finds its figure
// in the sheets the art generator paints: no cell past the end of its sheet.
TEST_F(FigureCells3DTest, EveryFigureCellLiesInItsGeneratedSheet) {
  const std::vector<std::string> units{army::kVane,      army::kSpearmen,  army::kBowmen,    army::kSappers,
                                       army::kKnights,   army::kDragoons,  army::kMangonel,  army::kSpringald,
                                       army::kTrebuchet, army::kBombard,   army::kWagons,    army::kMorrow,
                                       army::kPikes,     army::kOutriders, army::kEngine,    army::kHeron};
  const std::vector<std::uint32_t> states{0,        kTravel,   kBlock,   kSkirmish, kRouted, kRouted | kSkirmish,
                                          kUncrewed, kUncrewed | kTravel};
  for (const bool siegeTitle : {true, false}) {
    FigureArt art = GeneratedFigureArt();
    art.siegeTitle = siegeTitle;
    for (const std::string& path : units) {
      for (const std::uint32_t state : states) {
        for (int d = 0; d < 6; ++d) {
          const MapUnit unit = Unit(path, HexDirection(1 << d), state);
          const int type = UnitSpriteType(unit, false, siegeTitle);
          const int cell = UnitSpriteCell(unit, false, art);
          EXPECT_NE(cell, kNoCell) << path << " state " << state << " siege " << siegeTitle;
          EXPECT_LT(cell, FigureSheetRows(type, kArtNations) * FiguresPerRow(type))
              << path << " state " << state << " siege " << siegeTitle << " sheet " << type;
        }
      }
    }
  }
}

TEST_F(FigureCells3DTest, MissingRowsAndGunsWithoutAWeaponDrawNothing) {
  FigureArt missing = GeneratedFigureArt();
  missing.rows = MeasureFigureSheets({}, 1, 7);
  using D = HexDirection;
  for (const MapUnit& unit : {Unit(army::kSpearmen, D::Down, kRouted), Unit(army::kSpearmen, D::Down, kRouted | kSkirmish),
                              Unit(army::kKnights, D::Down, kRouted), Unit(army::kBombard, D::Down, kUncrewed)}) {
    EXPECT_EQ(UnitSpriteCell(unit, false, missing), kNoCell) << unit.item->Name().str();
  }
  EXPECT_EQ(UnitSpriteCell(Unit(army::kSpearmen, D::Down), true, missing), kNoCell);
  // Cells that count from the icon alone stay.
  EXPECT_EQ(UnitSpriteCell(Unit(army::kSpearmen, D::Down), false, missing), 3 + 18);

}

// An uncrewed gun stands in the row of its weapon letter; a gun whose weapon has no record
// has no letter and draws nothing, crewed or not it keeps its icon row otherwise.
TEST(FigureCellsWithoutWeaponTest, UncrewedGunWithoutAWeaponRecordDrawsNothing) {
  GameBuilder builder;
  builder.Map(4, 4).OrderOfBattle(
      "3\nFerrowen B First Company\n\tBegin\n\tL 20 3 12 8 Sir Aldric Vane\n"
      "\tU 2 2 A 99 0 20 0 1 4 2 0 Nameless Gun\n\tEnd\n");
  const std::unique_ptr<Control> game = builder.Build();
  MapUnit gun = FormedUnit(*game, "1.2", HexDirection::Down);
  ASSERT_EQ(gun.item->Weapon(), nullptr);
  FigureArt art = GeneratedFigureArt();
  EXPECT_EQ(UnitSpriteCell(gun, false, art), 3 + 6 * 20);
  gun.Set(kUncrewed);
  EXPECT_EQ(UnitSpriteCell(gun, false, art), kNoCell);
  art.siegeTitle = false;
  EXPECT_EQ(UnitSpriteCell(gun, false, art), kNoCell);
  art.title3DVariant = 0;
  art.rows.lastA = -1;
  EXPECT_EQ(UnitSpriteCell(gun, false, art), kNoCell);
}

TEST_F(FigureCells3DTest, BaseTypeCellAndOffset) {
  using D = HexDirection;
  struct Case {
    const char* name;
    MapUnit unit;
    int type;
    MapPoint offset4;  // at zoom 4
  };
  const std::vector<Case> cases{
      {"leader facing Up-Right", Unit(army::kVane, D::UpRight), 0, {-6, -24}},
      {"wagons", Unit(army::kWagons, D::Up), 1, {0, -22}},
      {"ship facing Down-Left", Unit(army::kHeron, D::DownLeft), 6, {6, -24}},
      {"skirmishers", Unit(army::kSpearmen, D::Up, kSkirmish), 5, {0, -20}},
      {"routed", Unit(army::kSpearmen, D::Up, kRouted), 0, {0, -18}},
      {"column", Unit(army::kSpearmen, D::Up, kTravel), 4, {0, -18}},
      {"block", Unit(army::kSpearmen, D::Up, kBlock), 3, {0, -12}},
      {"line", Unit(army::kSpearmen, D::Up), 2, {0, -18}},
      {"mounted", Unit(army::kKnights, D::DownLeft, kTravel), 0, {-6, -28}},
      {"dismounted", Unit(army::kKnights, D::Up), 2, {0, -28}},
      {"limbered facing Down-Left", Unit(army::kMangonel, D::DownLeft, kTravel), 1, {4, -22}},
      {"limbered facing Up-Right", Unit(army::kMangonel, D::UpRight, kTravel), 1, {-4, -22}},
      {"unlimbered", Unit(army::kMangonel, D::UpRight), 0, {-6, -20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseSpriteType(c.unit), c.type) << c.name;
    EXPECT_EQ(BaseOffset(c.unit, 4), c.offset4) << c.name;
    EXPECT_EQ(BaseOffset(c.unit, 3), (MapPoint{c.offset4.x / 2, c.offset4.y / 2})) << c.name;
  }
}

TEST_F(FigureCells3DTest, BaseCellsByNationMarkSelectionAndSwitches) {
  using D = HexDirection;
  const MapUnit spearmen = Unit(army::kSpearmen, D::Down);  // nation 0, facing 3: f = 0
  const MapUnit pikes = Unit(army::kPikes, D::DownLeft);     // nation 4, facing 4: f = 1
  const BaseLook shown;
  const BaseLook alternative{true, true, true};
  const BaseLook noBases{true, false, false};
  const BaseLook unitsOff{false, true, false};
  struct Case {
    const MapUnit* unit;
    int mark;
    bool selected;
    BaseLook look;
    int cell;
  };
  const std::vector<Case> cases{
      {&spearmen, 0, false, shown, 6},
      {&spearmen, 0, true, shown, 12},
      {&spearmen, 1, false, shown, 18},
      {&spearmen, 2, false, shown, 18 + 102},
      {&spearmen, 1, false, alternative, 18 + 102},
      {&pikes, 0, false, shown, 1 + 6 + 3 * 2 * 8},
      {&pikes, 2, true, shown, 1 + 6 + 3 * 2 * 9 + 12 + 102},
      {&spearmen, 0, false, noBases, 3},
      {&spearmen, 1, false, noBases, 0},
      {&spearmen, 2, false, noBases, 102},
      // With units off every occupied place shows a tinted base.
      {&spearmen, 0, false, unitsOff, 0},
      {&spearmen, 0, false, BaseLook{false, true, true}, 102},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseSpriteCell(*c.unit, 7, c.mark, c.selected, c.look), c.cell)
        << c.unit->item->Name().str() << " mark " << c.mark << " selected " << c.selected;
  }
  // Every cell lies in the generated sheet.
  EXPECT_LT(BaseSpriteCell(Unit(army::kPikes, D::DownRight), 7, 2, true, shown), BaseSheetRows(7) * kBasesPerRow);
}

TEST_F(FigureCells3DTest, WallOffsets) {
  const MapUnit gun = Unit(army::kMangonel, HexDirection::Up);
  const MapUnit foot = Unit(army::kSpearmen, HexDirection::Up);
  const int downLeft = HexDirection::DownLeft.Value();
  const int up = HexDirection::Up.Value();
  EXPECT_EQ(WallOffset(foot, {0, false}, 3), (MapPoint{0, -22}));
  EXPECT_EQ(WallOffset(foot, {HexDirection::None.Value(), true}, 4), (MapPoint{0, -36}));
  EXPECT_EQ(WallOffset(gun, {downLeft, true}, 3), (MapPoint{-5, -18}));
  EXPECT_EQ(WallOffset(gun, {up, false}, 4), (MapPoint{10, -36}));
  EXPECT_EQ(WallOffset(foot, {up, false}, 4), (MapPoint{0, -36}));
  EXPECT_EQ(WallOffset(gun, {up | downLeft, true}, 3), (MapPoint{0, -18}));
}

TEST_F(FigureCells3DTest, PlacesFromBackToFront) {
  LinkedList<MapUnit> stack;
  const auto add = [&](const std::string& path, HexDirection place, std::uint32_t state2 = 0) {
    MapUnit unit = Unit(path, HexDirection::Up, 0, state2);
    unit.place = DirectionSet(place.Value());
    stack.Append(unit);
  };
  add(army::kSpearmen, HexDirection::Down);       // 1: replaced by 3
  add(army::kBowmen, HexDirection::None);         // 2: not drawn, still counted
  add(army::kGuards, HexDirection::Down);         // 3
  add(army::kVane, HexDirection::Up, kOnWall);    // 4: a leader on the wall: leader room 3
  add(army::kHeron, HexDirection::DownLeft);      // 5: a ship: unit room 0
  add(army::kKnights, HexDirection::UpLeft);      // 6
  add(army::kLordGrey, HexDirection::UpLeft);     // 7
  const std::vector<PlacedFigure> figures = FiguresByPlace(stack);
  std::vector<std::tuple<int, int, bool>> got;
  for (const PlacedFigure& f : figures) got.emplace_back(f.position, f.place, f.leader);
  const std::vector<std::tuple<int, int, bool>> expected{{5, 0, false}, {6, 5, false}, {7, 5, true}, {4, 3, true}, {3, 3, false}};
  EXPECT_EQ(got, expected);
}

}  // namespace
