/*
 * Checks the text the order log writes, by logging an order and reading the log file back. Two
 * global levels choose the form of the line: the computer opponent's level gives a compact line
 * and the trace level a full one. The fixture sends the log to a temporary folder and prepares one
 * attack order at 12:00. The remaining tests cover the names and letters used in the lines, and
 * that logging leaves the order summaries unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The list follows the numeric values of the item kinds, so its order matters. Kinds 8 and 9 share
// the name Ship, and 10, one past the list, gives a question mark.
TEST(OrderLogNamesTest, EveryItemKindHasAName) {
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
  // The levels and the log folder are globals that outlive the fixture, so a raised level left
  // here would make later tests write lines they do not expect.
  ~OrderLogTest() override {
    _loglevel = 0;
    _ai_loglevel = 0;
    SetLogFolder("");
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Members are built in this order: the game's initialiser needs the builder, and the constructor
  // body needs the folder, the game and the order.
  TempFolder home;
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  AiOrder order;
};

// Level 3 is below the trace level of 4, so the single line comes from the computer opponent's
// level alone.
TEST_F(OrderLogTest, TheComputerOpponentsLevelWritesOneCompactLine) {
  _loglevel = 3;
  _ai_loglevel = 1;
  game->LogOrders("Move", order);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("12:00 Move : SA "));
  // The order's own place is printed as -01/-01, and the destination 7,3 is padded to 007/003.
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

TEST_F(OrderLogTest, BelowBothLevelsNothingIsWritten) {
  game->LogOrders("Move", order);
  EXPECT_TRUE(LogLines().empty());
}

// Each row sets up the same hex anew and logs once more; the file keeps growing, so only its last
// line belongs to the row. A value of 0 prints N even for an exit objective, and a gate prints G
// in place of the objective's own letter.
TEST_F(OrderLogTest, TheCompactLineNamesTheObjectiveAtTheDestination) {
  _ai_loglevel = 1;
  game->objectives.Allocate(game->grid.Width(), game->grid.Height());
  const struct {
    int kind;  // as files store it, beyond the four kinds the rules name
    int value;
    bool gate;
    const char* expected;
  } cases[] = {
      {kExitObjective, 10, false, "E(0010)"}, {4, 7, false, "A(0007)"},  {5, 7, false, "L(0007)"},
      {6, 7, false, "B(0007)"},               {7, 7, false, "W(0007)"},  {kPointObjective, 25, false, "O(0025)"},
      {kExitObjective, 0, false, "N(0000)"},  {kExitObjective, 3, true, "G(0003)"},
  };
  for (const auto& c : cases) {
    Objective& objective = game->objectives[7][3];
    objective.kind = c.kind;
    // The second value is the negative of the first, so printing the wrong one of the pair would
    // show: 10 must appear as 0010.
    objective.value = {c.value, -c.value};
    game->gates[7][3] = c.gate ? FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 100}
                               : FortStructure{};
    game->LogOrders("Move", order);
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), HasSubstr(std::string("-> 007/003 ") + c.expected)) << c.kind << " " << c.value;
  }
}

// This test has no fixture, so it resets the level and the log folder itself.
TEST(OrderLogSiegeTest, LoggingLeavesTheSummariesAsTheyAre) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  GameBuilder siege;
  siege.Parameters([](PdtTable& table) { table.siege.active = 1; });
  std::unique_ptr<Control> game = siege.Build();
  // Only the spearmen have a summary: the company's is merged from it for the order's place.
  game->orderLists.summaries.Get(game->orderOfBattle->FindByPath(oob::kSpearmen))
      .AddUnit(MapUnit(game->orderOfBattle->FindByPath(oob::kSpearmen)), {3, 4}, false);
  AiOrder order;
  order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
  order.destination = HexCoor(7, 3);
  // Lists the organisations in their stored order, so a summary added, removed or moved by the
  // logging makes the two lists differ.
  const auto summaries = [&game] {
    std::vector<const Item*> listed;
    for (const AiOrgSummary& summary : game->orderLists.summaries.Summaries()) listed.push_back(summary.organization);
    return listed;
  };
  const std::vector<const Item*> before = summaries();
  _loglevel = 4;
  game->LogOrders("Move", order);
  _loglevel = 0;
  EXPECT_EQ(summaries(), before);
  std::ifstream in(LogFilePath(LogDestination::AiLog));
  std::string line;
  std::getline(in, line);
  SetLogFolder("");
  // The company has no summary of its own, so its place 3,4 can only come from the one of its
  // spearmen.
  EXPECT_THAT(line, HasSubstr("Loc [3,4] Dest [7,3]"));
}

}  // namespace
