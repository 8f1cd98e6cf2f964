#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"
#include "tests/support/TitleScope.h"

// Short names of the six directions for the tables of cases.
inline constexpr HexDirection kUp = HexDirection::Up;
inline constexpr HexDirection kUpRight = HexDirection::UpRight;
inline constexpr HexDirection kDownRight = HexDirection::DownRight;
inline constexpr HexDirection kDown = HexDirection::Down;
inline constexpr HexDirection kDownLeft = HexDirection::DownLeft;
inline constexpr HexDirection kUpLeft = HexDirection::UpLeft;

// The kinds of unit the tests move and stack.
enum class TestMover { LineInfantry, ColumnInfantry, Cavalry, DismountedCavalry, Artillery, Wagon, Leader };

// A game on the small sample map that shows every terrain and hexside feature, with a
// parameter table whose movement costs differ by class, and units made to order.
class CountTest : public ::testing::Test {
protected:
  CountTest();

  PdtTable& Table() { return *game->GetPdtTable(); }
  // A unit of the mover kind whose item lives as long as the test.
  MapUnit MakeUnit(TestMover mover, int strength = 500);
  FakeItem& MakeItem(ItemKind kind, int strength, int arm, int allowance, int nation = 0);
  // Puts the unit at the end of the hex's stack.
  MapUnit& Place(int x, int y, const MapUnit& unit);

  TitleScope title;
  std::unique_ptr<Control> game = std::make_unique<Control>();

private:
  std::vector<std::unique_ptr<FakeItem>> items_;
};

// Reads the named map source of tools/maps into the grid.
void ReadSampleMap(const std::string& name, HexGrid& grid);
