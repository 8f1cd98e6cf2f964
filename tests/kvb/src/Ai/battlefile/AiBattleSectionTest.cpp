/*
 * Checks how the computer opponent's orders are saved in a battle file and read back, and what a
 * faulty section does to the running game. The fixture opens a demo scenario and fills both order
 * lists. Helpers cut the written battle just before the orders section, so a test can append a
 * section of its own and read the whole text. Sound text must write out again unchanged, entries
 * that name unusable items are dropped, and malformed text is refused. After a refused read the
 * game must hold what it held before, including values the file does not carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/battlefile/AiBattleSection.h"
#include "kvb/src/Ai/battlefile/BattleFileLine.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Tarrow Ford with orders for both companies; the second order of the phasing side is
// current and the computer scans (5, 6).
class AiSectionTest : public DemoScenarioTest {
protected:
  // Items 1, 1.2 and 1.3 belong to one side and 3 and 3.2 to the other, so the lists hold three
  // and two orders. The total of 5 that later tests expect comes from here.
  void SetUp() override {
    ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
    for (const char* path : {"1", "1.2", "1.3", "3", "3.2"}) {
      const Item* item = game->orderOfBattle->FindByPath(path);
      ASSERT_NE(item, nullptr) << path;
      AiOrder order(item, kAiAttack, HexCoor(10, 4), HexArea{2, 5, 3, 6}, MapUnit(), HexCoor(3, 4), kAiOrderCrossing,
                    kAiReasonNone);
      ASSERT_NE(game->orderLists.AddOrder(order, ItemSide(item)), nullptr) << path;
    }
    game->turnState.side = ItemSide(game->orderOfBattle->FindByPath("1"));
    game->currentOrder = game->orderLists.orders[game->turnState.side].At(2);
    game->scanHex = HexCoor(5, 6);
    // Taken once the orders are in place, since GameSectionsText counts back from the end of the
    // text by the number of orders.
    gameLines = LineCount(GameSectionsText());
  }

  // The movement step's line and the control section that end a battle with nothing
  // under way, both sides manual and nothing queued.
  static constexpr const char* kFreshBattleEnd = "-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n0\n";

  // The battle up to the end of the game's own sections.
  std::string GameSectionsText() const {
    const std::string all = Written(*game);
    std::size_t end = all.size();
    // The computer's section (two counts, the orders, the current order), the movement line
    // and the control section of two manual sides with nothing queued.
    const int sectionLines = 7 + game->orderLists.Count(0) + game->orderLists.Count(1);
    // Walks back one newline per pass. With five orders sectionLines is 12: two counts, five
    // orders, the current order, the movement line and three control lines. The first pass only
    // finds the newline that ends the text, so the loop needs 13 passes to reach the one that ends
    // the game's own sections. It holds only while both sides are manual and nothing is queued.
    for (int line = 0; line <= sectionLines; ++line) end = all.rfind('\n', end - 1);
    return all.substr(0, end + 1);
  }

  // The first written order line of a side.
  std::string OrderLine(int side) const {
    // Needs at least one order in the side's list, as it reads the head without a check.
    std::ostringstream line;
    game->orderLists.orders[side].Head()->value.Write(line, *game->orderOfBattle);
    return line.str();
  }

  // The section with its placeholders replaced by written order lines.
  std::string WithOrderLines(std::string section) const {
    // Replaces every occurrence, as a section may use a placeholder twice. The search goes on from
    // the start of the inserted line, which ends only because a written order line never contains
    // a placeholder.
    const auto replace = [&section](const std::string& placeholder, const std::string& line) {
      for (std::size_t at = section.find(placeholder); at != std::string::npos; at = section.find(placeholder, at)) {
        section.replace(at, placeholder.size(), line);
      }
    };
    replace("{side 1 order}", OrderLine(1));
    replace("{side 0 order}", OrderLine(0));
    const std::string first = OrderLine(0);
    // The flags are the last word of an order line, so cutting at the last space removes just
    // them.
    replace("{side 0 order without its flags}", first.substr(0, first.rfind(' ')));
    std::string typed = OrderLine(0);
    // The type is the second word, between the first and second spaces: a line that starts 1 3 10
    // becomes 1 77 10. The other fields stay valid, so the type alone can cause the refusal.
    const std::size_t typeAt = typed.find(' ') + 1;
    typed.replace(typeAt, typed.find(' ', typeAt) - typeAt, "77");
    replace("{side 0 order of type 77}", typed);
    return section;
  }

  // A new game read from the text; null when the read refuses it, with the reason.
  static std::unique_ptr<Control> ReadBack(const std::string& text, CharString& error) {
    auto reread = std::make_unique<Control>();
    std::istringstream in(text);
    return reread->ReadBattle(in, error, true) ? std::move(reread) : nullptr;
  }

  // An item of the order of battle that leads, of the side.
  Item* LeaderOfSide(int side) const {
    LinkedList<Item*> items;
    game->orderOfBattle->FindByName(CharString(""), items);
    for (Item* item : items) {
      if (MapUnit(item).IsLeader() && ItemSide(item) == side) return item;
    }
    return nullptr;
  }

  // The number of lines before the orders section. A fault on the section's line n is therefore
  // reported as line gameLines + n of the file.
  int gameLines = 0;
};

// The section's last line holds the current order's place in the phasing side's list, 0
// for none; the movement step's line follows it.
TEST_F(AiSectionTest, ABattleWithOrdersReadsBackEqual) {
  const int side = game->turnState.side;
  for (const int position : {0, 1, 2, 3}) {
    SCOPED_TRACE(position);
    // Positions count from 1 and 0 stands for no current order, in the file as well as in the
    // result of IndexOf below. Running from 0 to 3 covers none and each of the phasing side's
    // three orders.
    game->currentOrder = position == 0 ? nullptr : game->orderLists.orders[side].At(position);
    const std::string saved = Written(*game);
    const std::string sectionEnd = std::to_string(position) + " 5 6\n" + kFreshBattleEnd;
    EXPECT_EQ(saved.substr(saved.size() - sectionEnd.size()), sectionEnd);
    auto reread = std::make_unique<Control>();
    std::istringstream in(saved);
    CharString error;
    ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
    // Writing the reread game again compares everything the file carries in one step; the checks
    // after it make sure the orders were not lost on both sides of the comparison.
    EXPECT_EQ(Written(*reread), saved);
    EXPECT_EQ(reread->orderLists.Count(0) + reread->orderLists.Count(1), 5);
    EXPECT_EQ(reread->orderLists.orders[side].IndexOf(reread->currentOrder), position);
    EXPECT_EQ(reread->scanHex, HexCoor(5, 6));
  }
}

// AddOrder returns null for an order that the reader would refuse later: a second one for the same
// item, one of the other side's item, or one of no item. Keeping these out of the lists keeps a
// saved battle readable.
TEST_F(AiSectionTest, TheListsTakeOnlyOrdersThatReadBack) {
  const int side = ItemSide(game->orderOfBattle->FindByPath("1"));
  const struct {
    const char* what;
    const char* path;  // null for an order of no item
    int side;
  } refused[] = {
      {"a second order for an item", "1.2", side},
      {"an order of the other side's item", "3", side},
      {"an order of no item", nullptr, side},
  };
  for (const auto& attempt : refused) {
    AiOrder order;
    if (attempt.path) order.organization = game->orderOfBattle->FindByPath(attempt.path);
    EXPECT_EQ(game->orderLists.AddOrder(order, attempt.side), nullptr) << attempt.what;
  }
  AiOrder defend(game->orderOfBattle->FindByPath("1.3"), kAiDefend, HexCoor(3, 3), HexArea(), MapUnit(), kNoHex, 0,
                 kAiReasonNone);
  // Item 1.3 already has an order, so both calls must take that order's place instead of adding to
  // it; the total stays 5.
  ASSERT_NE(game->orderLists.ReplaceOrder(defend), nullptr);
  ASSERT_NE(game->orderLists.ReplaceOrderFront(defend), nullptr);
  ASSERT_EQ(game->orderLists.Count(0) + game->orderLists.Count(1), 5);

  const std::string saved = Written(*game);
  CharString error;
  const auto reread = ReadBack(saved, error);
  ASSERT_NE(reread, nullptr) << error;
  EXPECT_EQ(Written(*reread), saved);
}

TEST_F(AiSectionTest, ACurrentOrderPastTheListIsNone) {
  std::string text = GameSectionsText();
  // Both lists are empty, so position 7 points past the end. That reads as no current order, while
  // a negative position makes the read fail, as the NegativeCurrent case shows.
  text += std::string("0\n0\n7 -1 -1\n") + kFreshBattleEnd;
  auto reread = std::make_unique<Control>();
  std::istringstream in(text);
  CharString error;
  ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
  EXPECT_EQ(reread->currentOrder, nullptr);
}

TEST_F(AiSectionTest, AnOlderBattleWithoutTheSectionReadsWithoutOrders) {
  auto reread = std::make_unique<Control>();
  ASSERT_TRUE(Open(*reread, "TarrowFord.scn"));
  // The objective lines of the older version are shorter: this battle holds none.
  game->objectives.ForEach([](Objective& objective) { objective.Clear(); });
  std::string older = GameSectionsText();
  // The first line of a battle is its version. One version back, the reader must not expect the
  // orders section, so the text may end with the game's own sections.
  older.replace(0, older.find('\n'), std::to_string(kCurrentBattleVersion - 1));
  std::istringstream in(older);
  CharString error;
  ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
  EXPECT_EQ(reread->orderLists.Count(0) + reread->orderLists.Count(1), 0);
  EXPECT_EQ(reread->currentOrder, nullptr);
  EXPECT_EQ(reread->scanHex, HexCoor());
}

TEST_F(AiSectionTest, AnOrderWhosePathNamesNoItemIsDropped) {
  // The paths fail in different ways: no such item, a letter after the number, an empty last part,
  // a sign, and more parts than the order of battle has levels. Each one costs only its order; the
  // battle still reads.
  for (const char* path : {"9.9.9", "1x", "1.", "+1", "1.2.3.4.5.6.7.8"}) {
    std::string order = OrderLine(0);
    // The path is the first word of an order line, so the rest of the line stays as written and
    // valid.
    order.replace(0, order.find(' '), path);
    auto reread = std::make_unique<Control>();
    std::istringstream in(GameSectionsText() + "1\n" + order + "\n0\n0 -1 -1\n" + kFreshBattleEnd);
    CharString error;
    ASSERT_TRUE(reread->ReadBattle(in, error, true)) << path << ": " << error;
    EXPECT_EQ(reread->orderLists.Count(0), 0) << path;
  }
}

TEST_F(AiSectionTest, AnOrdersLeaderOfAnotherSideIsDropped) {
  AiOrder& order = game->orderLists.orders[0].Head()->value;
  Item* foreign = LeaderOfSide(1);
  Item* own = LeaderOfSide(0);
  ASSERT_NE(foreign, nullptr);
  ASSERT_NE(own, nullptr);
  // The order itself must survive in both passes; only a leader of the other side is taken off it.
  for (Item* leader : {own, foreign}) {
    order.SetLeader(MapUnit(leader), HexCoor(3, 4));
    auto reread = std::make_unique<Control>();
    std::istringstream in(Written(*game));
    CharString error;
    ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
    const AiOrder& read = reread->orderLists.orders[0].Head()->value;
    // Each game has its own order of battle, so the leader is looked up by its path in the reread
    // game; a pointer from the first game would never match.
    const Item* expected =
        leader == own ? reread->orderOfBattle->FindByPath(game->orderOfBattle->ItemPath(own).str()) : nullptr;
    EXPECT_EQ(read.leader.item, expected);
  }
}

TEST_F(AiSectionTest, TheCurrentOrderIsFoundPastADroppedOrder) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  const std::string aiLog = LogFilePath(LogDestination::AiLog);
  const int phasing = game->turnState.side;
  const auto line = [this](const char* path) {
    std::ostringstream text;
    game->orderLists.FindOrder(game->orderOfBattle->FindByPath(path))->value.Write(text, *game->orderOfBattle);
    return text.str();
  };
  std::string dropped = line("1.2");
  dropped.replace(0, dropped.find(' '), "9.9.9");
  const std::string phasingList = "3\n" + dropped + "\n" + line("1.2") + "\n" + line("1.3") + "\n";
  const struct {
    int written;
    // The number counts the lines as written, the dropped one included. Here 1 names the dropped
    // order and gives none, 2 gives item 1.2 although it is now first in the list, and 3 gives
    // 1.3. Both 0 and 4 give none.
    const char* current;  // the item path of the current order read; null for none
  } cases[] = {{1, nullptr}, {2, "1.2"}, {3, "1.3"}, {0, nullptr}, {4, nullptr}};
  for (const auto& c : cases) {
    // Side 0's list comes first in the file, so the empty list of the other side goes after or
    // before the phasing side's list.
    const std::string section = (phasing == 0 ? phasingList + "0\n" : "0\n" + phasingList) + std::to_string(c.written) +
                                " -1 -1\n" + kFreshBattleEnd;
    auto reread = std::make_unique<Control>();
    std::istringstream in(GameSectionsText() + section);
    CharString error;
    reread->readingFileName = "Ford.btl";
    ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
    const Item* expected = c.current ? reread->orderOfBattle->FindByPath(c.current) : nullptr;
    const Item* current = reread->currentOrder ? reread->currentOrder->value.organization : nullptr;
    EXPECT_EQ(current, expected) << "written as order " << c.written;
  }
  SetLogFolder("");
  std::ifstream log(aiLog);
  std::string first;
  std::getline(log, first);
  // The section's first line is side 0's count. If side 0 is phasing, its first order is on the
  // second line; otherwise side 0's count of 0 and side 1's count come first and the order is on
  // the third.
  const std::string where =
      "Ford.btl, line " + std::to_string(gameLines + (phasing == 0 ? 2 : 3)) + ": order 1 of side ";
  EXPECT_NE(first.find(where), std::string::npos) << first;
}

TEST_F(AiSectionTest, AGameSectionThatDoesNotReadKeepsTheOrdersAsTheyWere) {
  // What the file does not carry: the orders' script values, reasons and flank hexes, the
  // remembered target hexes and the proximity grids.
  AiOrder& second = game->orderLists.orders[1].Head()->value;
  second.scriptValue = 3;
  second.reason = kAiReasonScript;
  second.planHex1 = HexCoor(4, 4);
  game->targetHexGrid[2][3] = HexCoor(6, 6);
  game->PrepareComputerTurn();
  // Takes the enemy distance of every hex in a fixed order, so the grids before and after the
  // failed read can be compared as plain lists.
  const auto nearEnemy = [&] {
    std::vector<int> distances;
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) distances.push_back(game->EnemyDistance(x, y));
    }
    return distances;
  };
  const std::vector<int> enemyDistances = nearEnemy();
  // Makes sure the grid was really filled before the read. Without a distance of 0 somewhere, two
  // blank grids would compare equal and prove nothing.
  ASSERT_NE(std::count(enemyDistances.begin(), enemyDistances.end(), 0), 0) << "the enemy stands on the map";
  const std::string before = Written(*game);
  std::string text = before;
  // A version above the current one makes the read fail while the rest of the text stays sound.
  text.replace(0, text.find('\n'), std::to_string(kCurrentBattleVersion + 1));
  std::istringstream in(text);
  CharString error;
  EXPECT_FALSE(game->ReadBattle(in, error, true));
  EXPECT_EQ(Written(*game), before) << "the orders name items of the order of battle read back";
  EXPECT_EQ(game->orderLists.Count(0) + game->orderLists.Count(1), 5);
  // The head is fetched again instead of using the earlier reference, because a read may rebuild
  // the lists.
  const AiOrder& kept = game->orderLists.orders[1].Head()->value;
  EXPECT_EQ(kept.scriptValue, 3u);
  EXPECT_EQ(kept.reason, kAiReasonScript);
  EXPECT_EQ(kept.planHex1, HexCoor(4, 4));
  EXPECT_EQ(game->AiTargetHex(2, 3), HexCoor(6, 6));
  EXPECT_EQ(nearEnemy(), enemyDistances);
}

// The section read on its own over an order of battle whose item's nation the test
// chooses: the first side's list must not name an item of no side or of the other side.
TEST_F(AiSectionTest, AnOrderForAnItemOfNoSideOrOfTheOtherSideIsRefused) {
  const int otherNation = game->orderOfBattle->FindByPath("3")->Nation();
  ASSERT_EQ(Nations().NationSide(otherNation), 1);
  for (const auto& [nation, refusal] :
       {std::pair{kNoNation, "names an item of no side"}, std::pair{otherNation, "names an item of the other side"}}) {
    SCOPED_TRACE(refusal);
    // A small stand-alone order of battle with the single item 1, so its nation alone decides
    // which refusal comes back.
    FakeItems items;
    const AiOrder order(&items.Add("1", ItemKind::Level4, 100, nation), kAiAttack, HexCoor(10, 4), HexArea{2, 5, 3, 6},
                        MapUnit(), HexCoor(3, 4), kAiOrderCrossing, kAiReasonNone);
    std::ostringstream text;
    text << "1\n";
    order.Write(text, items);
    text << "\n0\n0 -1 -1\n";
    std::istringstream in(text.str());
    AiBattleSection section;
    std::string reason;
    EXPECT_FALSE(ReadAiBattleSection(in, AiSectionLimits{items, kCurrentBattleVersion, 20, 20, 1, "test.btl", nullptr}, section, reason));
    EXPECT_NE(reason.find(std::string("order 1 of side 0 ") + refusal), std::string::npos) << reason;
    // A refused order must not be left behind in the section handed to the caller.
    EXPECT_TRUE(section.orders[0].IsEmpty());
  }
}

TEST_F(AiSectionTest, AGameThatCannotBePutBackAfterAFailedReadIsLogged) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  const std::string errorLog = LogFilePath(LogDestination::ErrorLog);
  // Put past the lists, which refuse it: the game's own text then does not read back.
  AiOrder stray(game->orderOfBattle->FindByPath("3"), kAiAttack, HexCoor(3, 3), HexArea(), MapUnit(), kNoHex, 0,
                kAiReasonNone);
  // Append works on the bare list and skips the checks of AddOrder, which would turn this order
  // away. The read below fails on the version; putting the game back then fails too, on this
  // order, and the log must give both the failure and its reason.
  game->orderLists.orders[ItemSide(game->orderOfBattle->FindByPath("1"))].Append(stray);
  std::string text = Written(*game);
  text.replace(0, text.find('\n'), std::to_string(kCurrentBattleVersion + 1));
  std::istringstream in(text);
  CharString error;
  EXPECT_FALSE(game->ReadBattle(in, error, true));
  SetLogFolder("");
  // The log's path was taken before the folder was reset, so the file can still be found here.
  std::ifstream log(errorLog);
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("could not be put back whole"), std::string::npos) << logged;
  EXPECT_NE(logged.find("names an item of the other side"), std::string::npos) << logged;
}

TEST_F(AiSectionTest, AFailedReadOrOpenKeepsTheSummaries) {
  Item* leader = LeaderOfSide(0);
  ASSERT_NE(leader, nullptr);
  auto& summaries = game->orderLists.summaries;
  summaries.AddUnit(MapUnit(game->orderOfBattle->FindByPath("1.2")), {3, 4}, false);
  summaries.AddUnit(MapUnit(leader), {3, 5}, true);
  summaries.AddUnit(MapUnit(game->orderOfBattle->FindByPath("3.2")), {8, 2}, false);
  summaries.Get(game->orderOfBattle->FindByPath("1"));
  // Each summary as the paths of its items and its counts.
  const auto described = [this] {
    std::vector<std::string> lines;
    for (const AiOrgSummary& summary : game->orderLists.summaries.Summaries()) {
      lines.push_back(game->orderOfBattle->ItemPath(summary.organization).str() + " led by " +
                      game->orderOfBattle->ItemPath(summary.leader.item).str() + ": " +
                      std::to_string(summary.strength) + "/" + std::to_string(summary.subStrength) + " men, " +
                      std::to_string(summary.unitCount) + " units, marked " + std::to_string(summary.marked));
    }
    return lines;
  };
  const std::vector<std::string> before = described();
  // Guards the comparisons below: two empty lists would be equal whatever the failed read did.
  ASSERT_GE(before.size(), 2u);

  std::string battle = Written(*game);
  battle.replace(0, battle.find('\n'), std::to_string(kCurrentBattleVersion + 1));
  std::istringstream battleIn(battle);
  CharString error;
  EXPECT_FALSE(game->ReadBattle(battleIn, error, true));
  EXPECT_EQ(described(), before) << "after a battle that does not read";

  std::string scenario = ScenarioText("TarrowFord.scn");
  // A scenario also starts with its version, so the same change makes OpenScenario fail. The
  // summaries must outlive this way of failing as well.
  scenario.replace(0, scenario.find('\n'), std::to_string(kCurrentBattleVersion + 1));
  std::istringstream scenarioIn(scenario);
  CharString report;
  PhaseReportLists lists;
  EXPECT_FALSE(game->OpenScenario(scenarioIn, report, lists));
  EXPECT_EQ(described(), before) << "after a scenario that does not open";
}

// A hostile section: the text after the game's sections, the line of the fault counted
// from the section's first line, and the reason's words.
struct HostileSection {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters and digits.
  const char* name;
  std::string section;
  int line;
  const char* reason;
};

class HostileSectionTest : public AiSectionTest, public ::testing::WithParamInterface<HostileSection> {};

TEST_P(HostileSectionTest, IsRefusedWithItsLineAndTheGameStaysAsItWas) {
  const HostileSection& hostile = GetParam();
  const std::string before = Written(*game);
  std::istringstream in(GameSectionsText() + WithOrderLines(hostile.section));
  CharString error;
  EXPECT_FALSE(game->ReadBattle(in, error, true));
  const std::string expected = "line " + std::to_string(gameLines + hostile.line) + ": ";
  // The message must start with the line number, so the prefix is compared exactly; the reason may
  // stand anywhere after it.
  EXPECT_EQ(error.str().substr(0, expected.size()), expected) << error.str();
  EXPECT_NE(error.str().find(hostile.reason), std::string::npos) << error.str();
  EXPECT_EQ(Written(*game), before);
  // The written text already holds the current order's position; this checks that the pointer
  // itself leads into the list the game has now.
  EXPECT_EQ(game->orderLists.orders[game->turnState.side].IndexOf(game->currentOrder), 2);
}

// None of these sections carries the movement line or the control section after it, since the read
// must stop at the fault before it gets there. The cases move through the section in file order:
// the counts, the order lines, then the line with the current order and scan hex. OverlongLine is
// one character over the limit, the shortest line that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Sections, HostileSectionTest,
    ::testing::Values(
        // A battle of the version written that ends with the game's sections.
        HostileSection{"CutOff", "", 1, "the file ends before the computer opponent's orders"},
        HostileSection{"HugeCount", "2000000000\n", 1, "order count 2000000000 of side 0 is outside"},
        HostileSection{"NegativeCount", "0\n-1\n", 2, "order count -1 of side 1"},
        HostileSection{"CountNotANumber", "many\n", 1, "order count of side 0 is missing"},
        HostileSection{"OrderOfTheOtherSide", "1\n{side 1 order}\n0\n0 -1 -1\n", 2,
                       "names an item of the other side"},
        HostileSection{"OrderOfTheFirstSideInTheSecondsList", "0\n1\n{side 0 order}\n0 -1 -1\n", 3,
                       "order 1 of side 1 names an item of the other side"},
        HostileSection{"TwoOrdersOfOneItem", "2\n{side 0 order}\n{side 0 order}\n0\n0 -1 -1\n", 3,
                       "gives an item a second order"},
        HostileSection{"BadOrderType", "1\n{side 0 order of type 77}\n0\n0 -1 -1\n", 2, "order 1 of side 0"},
        HostileSection{"TruncatedOrder", "1\n1 3 10\n", 2, "order 1 of side 0"},
        // A field missing at a line's end must not be taken from the next line.
        HostileSection{"OrderWithoutItsFlags", "1\n{side 0 order without its flags}\n0\n0\n0 -1 -1\n", 2,
                       "order 1 of side 0: the order's flags are missing"},
        HostileSection{"OrderWithAWordLeftOver", "1\n{side 0 order} 1\n0\n0 -1 -1\n", 2,
                       "order 1 of side 0: the line has words after the order's flags"},
        HostileSection{"CountWithAWordLeftOver", "0 1\n{side 1 order}\n0 -1 -1\n", 1,
                       "order count line of side 0 has words after the count"},
        HostileSection{"OverlongLine", std::string(BattleFileLine::kMaxLength + 1, '0') + "\n0\n0 -1 -1\n", 1,
                       "the line is longer than"},
        HostileSection{"TruncatedCurrentLine", "0\n0\n1\n", 3, "current order and scan hex are missing"},
        HostileSection{"CurrentLineWithAWordLeftOver", "0\n0\n0 -1 -1 0\n", 3,
                       "current order line has words after the scan hex"},
        // A file that ends early names the line after its last.
        HostileSection{"NoCurrentLine", "0\n0\n", 3, "current order and scan hex are missing"},
        HostileSection{"NegativeCurrent", "0\n0\n-3 -1 -1\n", 3, "current order -3 is below 0"},
        HostileSection{"ScanHexOffTheMap", "0\n0\n0 500 2\n", 3, "scan hex 500,2 is not on the map"}),
    [](const ::testing::TestParamInfo<HostileSection>& info) { return std::string(info.param.name); });

}  // namespace
