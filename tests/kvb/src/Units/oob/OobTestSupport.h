#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/TitleTable.h"

class Item;

// A test that runs with this title's nations and engine values and puts the
// previous values back afterwards.
class FerrowenTitleTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the rest of the test under another engine variant and game id.
  void UseTitleValues(int variant, int game);

  // Reads an order-of-battle text into `oob`; the error text is kept in `error`.
  bool ReadText(const std::string& text);
  // The text of `oob` as the writer gives it.
  std::string WrittenText() const;

  OrderOfBattle oob;
  CharString error;

private:
  int savedVariant_ = 0;
  int savedGameId_ = 0;
};

// Nation indices of this title's table, in the order of its built-in row.
enum FerrowenNation : int {
  kFerrowen = 0,
  kHoltReach = 1,
  kCaldmoor = 2,
  kVessary = 3,
  kMarcherLeague = 4,
  kDunrake = 5,
  kOrrin = 6,
};

// The order-of-battle files and the data folder of the project's game home.
std::filesystem::path OobDataFile(const std::string& name);
std::filesystem::path DataFolder();

// Everything an item answers about itself, in one line: two items that describe
// alike are alike to every caller.
std::string Describe(const Item& item);
// Every item of the tree, one described line each, indented by depth.
std::string DescribeTree(const OrderOfBattle& oob);
