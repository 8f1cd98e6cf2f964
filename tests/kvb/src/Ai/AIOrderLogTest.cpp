/*
 * Checks the names the order log gives to item kinds and what LogOrders writes to the computer
 * opponent's log at different log levels. The fixture sends the logs to a temporary folder and
 * builds a game with one attack order. A test then sets the global levels, logs the order and
 * reads the file back. The destructor resets the levels and the folder, as these globals outlive a
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/AI.h"
#include "kvb/src/Ai/OrderLogNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

TEST(OrderLogNamesTest, EveryItemKindHasAName) {
  // The index is the kind's number, so Ship stands twice, for kinds 8 and 9; 10 is the first value
  // without a name.
  const std::vector<std::string> expected = {"Army",   "Wing", "Corps",  "Division", "Brigade",
                                             "Leader", "Unit", "Supply", "Ship",     "Ship"};
  for (int kind = 0; kind < static_cast<int>(expected.size()); ++kind) {
    EXPECT_EQ(ItemKindLogName(static_cast<ItemKind>(kind)), expected[kind]) << kind;
  }
  EXPECT_STREQ(ItemKindLogName(static_cast<ItemKind>(10)), "?");
}

class OrderLogTest : public ::testing::Test {
protected:
  OrderLogTest() {
    SetLogFolder(home.Path().string());
    order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
    order.type = kAiAttack;
    order.destination = HexCoor(7, 3);
    game->turnState.date.hour = 12;
    game->turnState.date.minute = 0;
  }
  ~OrderLogTest() override {
    _loglevel = 0;
    _ai_loglevel = 0;
    SetLogFolder("");
  }

  // A log file that was never created gives an empty list, because getline fails at once on a
  // stream that did not open.
  std::vector<std::string> LogLines() const {
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder home;
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  AiOrder order;
};

TEST_F(OrderLogTest, TheComputerOpponentsLevelWritesOneCompactLine) {
  _loglevel = 3;
  _ai_loglevel = 1;
  game->LogOrders("Move", order);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("12:00 Move : SA "));
  // The compact line pads the destination (7, 3) to three digits; the full line prints it as 7,3.
  EXPECT_THAT(lines[0], HasSubstr("A-(----) (--) -01/-01 -> 007/003"));
}

TEST_F(OrderLogTest, TheTraceLevelWritesTheFullLine) {
  _loglevel = 4;
  game->LogOrders("Move", order);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("AI::LogOrders: Turn [1] Side ["));
  EXPECT_THAT(lines[0], HasSubstr("Step [Move] Org ["));
  EXPECT_THAT(lines[0], HasSubstr("Dest [7,3] Type [A-] Flags [----]"));
}

// Relies on both levels being 0, which the fixture's destructor restores after the tests that
// raise them.
TEST_F(OrderLogTest, BelowBothLevelsNothingIsWritten) {
  game->LogOrders("Move", order);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
