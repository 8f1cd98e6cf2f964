#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// The control of both sides and the order queue, named by item paths.
struct ControlSeen {
  std::vector<int> modes;
  std::vector<bool> fogOfWar;
  std::vector<std::vector<std::string>> leaders;
  std::vector<std::string> queue;  // each order's organisation path, type and reason
  bool operator==(const ControlSeen&) const = default;
};

void PrintTo(const ControlSeen& seen, std::ostream* out) {
  for (int side = 0; side < 2; ++side) {
    *out << "side " << side << ": mode " << seen.modes[side] << " fog " << seen.fogOfWar[side] << " leaders";
    for (const std::string& path : seen.leaders[side]) *out << ' ' << path;
    *out << "; ";
  }
  *out << "queue";
  for (const std::string& order : seen.queue) *out << " [" << order << ']';
}

ControlSeen SeenControl(const Control& game) {
  ControlSeen seen;
  const auto path = [&game](const Item* item) { return game.orderOfBattle->ItemPath(item).str(); };
  for (int side = 0; side < 2; ++side) {
    seen.modes.push_back(game.ControlMode(side));
    seen.fogOfWar.push_back(game.IsAutomaticWithFow(side));
    seen.leaders.emplace_back();
    for (const Item* leader : game.manualLeaders[side]) seen.leaders.back().push_back(path(leader));
  }
  for (const AiOrder& order : game.orderQueue) {
    seen.queue.push_back(path(order.organization) + " " + std::to_string(order.type) + " " +
                         std::to_string(order.reason));
  }
  return seen;
}

// Tarrow Ford, both sides manual, with nothing queued.
class ControlSectionTest : public DemoScenarioTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
    ASSERT_EQ(game->ControlMode(game->turnState.side), kManualControl);
    for (int side = 0; side < 2; ++side) {
      ownLeader[side] = LeaderOfSide(side);
      ASSERT_NE(ownLeader[side], nullptr);
    }
  }

  // An item of the order of battle that leads, of the side.
  const Item* LeaderOfSide(int side) const {
    LinkedList<Item*> items;
    game->orderOfBattle->FindByName(CharString(""), items);
    for (const Item* item : items) {
      if (item->Kind() == ItemKind::Leader && ItemSide(item) == side) return item;
    }
    return nullptr;
  }

  std::string PathOf(const Item* item) const { return game->orderOfBattle->ItemPath(item).str(); }

  // An Attack order for the organisation at the path, with a reason the file does not keep.
  AiOrder OrderFor(const char* path) const {
    return AiOrder(game->orderOfBattle->FindByPath(path), kAiAttack, HexCoor(10, 4), HexArea{2, 5, 3, 6}, MapUnit(),
                   HexCoor(3, 4), kAiOrderCrossing, kAiReasonScript);
  }

  // The written line of an order.
  std::string OrderLine(const AiOrder& order) const {
    std::ostringstream line;
    order.Write(line, *game->orderOfBattle);
    return line.str();
  }

  // The battle the game writes now up to its control section, and that section.
  std::string BeforeControl() const {
    const std::string all = Written(*game);
    return all.substr(0, all.size() - ControlSection().size());
  }
  std::string ControlSection() const {
    std::string section;
    for (int side = 0; side < 2; ++side) {
      section += std::to_string(game->ControlMode(side)) + " " + (game->IsAutomaticWithFow(side) ? "1" : "0") + " " +
                 std::to_string(game->manualLeaders[side].Count()) + "\n";
      for (const Item* leader : game->manualLeaders[side]) section += "    " + PathOf(leader) + "\n";
    }
    section += std::to_string(game->orderQueue.Count()) + "\n";
    for (const AiOrder& order : game->orderQueue) section += OrderLine(order) + "\n";
    return section;
  }

  // A new game read from the text; null when the read refuses it, with the reason.
  static std::unique_ptr<Control> ReadBack(const std::string& text, CharString& error) {
    auto reread = std::make_unique<Control>();
    reread->SetPathNodeBudget(kRepeatableNodesPerMs);
    std::istringstream in(text);
    return reread->ReadBattle(in, error, true) ? std::move(reread) : nullptr;
  }

  // The control the refusal tests start from: side 0 under command control keeping a
  // leader, side 1 automatic with fog of war, two orders queued.
  void SetMixedControl() {
    game->controlMode = {kCommandControl, kAutomaticControl};
    game->SetFogOfWar(1, true);
    game->manualLeaders[0].Append(ownLeader[0]);
    game->orderQueue.Append(OrderFor("1"));
    game->orderQueue.Append(OrderFor("1.2"));
  }

  std::array<const Item*, 2> ownLeader{};
};

// Orders queued in one battle name its order of battle: a new scenario opened over it, or the
// control reset before a file is read, leaves nothing queued, and the next save writes none.
TEST_F(ControlSectionTest, ANewGameKeepsNoOrdersQueuedInTheBattleBefore) {
  const struct {
    const char* what;
    std::function<void(Control&)> reset;
  } cases[] = {
      {"a new scenario", [](Control& g) { ASSERT_TRUE(Open(g, "Veldmark.scn")) << g.readErrorText; }},
      {"the control reset", [](Control& g) { g.ResetControl(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMixedControl();
    ASSERT_EQ(game->orderQueue.Count(), 2);
    c.reset(*game);
    EXPECT_TRUE(game->orderQueue.IsEmpty());
    EXPECT_TRUE(Written(*game).ends_with("\n0\n")) << "the control section's queue count";
  }
}

// Every control mode writes its line, its leaders and the queue as the section's table says,
// and reads back into a fresh game the same.
TEST_F(ControlSectionTest, EveryControlModeAndTheQueueReadBackEqual) {
  const int other = 1 - game->turnState.side;
  const std::string leader = PathOf(ownLeader[other]);
  const std::string sideFirst = other == 0 ? "" : "0 0 0\n";
  const std::string sideLast = other == 0 ? "0 0 0\n" : "";
  const struct {
    const char* what;
    int mode;
    bool fog;
    bool leaders;
    bool queue;
    std::string section;  // {queue} for the two queued order lines
  } cases[] = {
      {"two manual sides", kManualControl, false, false, false, "0 0 0\n0 0 0\n0\n"},
      {"command control", kCommandControl, false, true, false,
       sideFirst + "1 0 1\n    " + leader + "\n" + sideLast + "0\n"},
      {"automatic", kAutomaticControl, false, false, true, sideFirst + "2 0 0\n" + sideLast + "2\n{queue}"},
      {"automatic with fog", kAutomaticControl, true, false, true, sideFirst + "2 1 0\n" + sideLast + "2\n{queue}"},
  };
  const std::string queueLines = OrderLine(OrderFor("1")) + "\n" + OrderLine(OrderFor("3")) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->controlMode[other] = c.mode;
    game->SetFogOfWar(other, c.fog);
    game->manualLeaders[other].Clear();
    if (c.leaders) game->manualLeaders[other].Append(ownLeader[other]);
    game->orderQueue.Clear();
    if (c.queue) {
      game->orderQueue.Append(OrderFor("1"));
      game->orderQueue.Append(OrderFor("3"));
    }
    std::string section = c.section;
    if (const auto at = section.find("{queue}"); at != std::string::npos) section.replace(at, 7, queueLines);
    const std::string saved = Written(*game);
    EXPECT_THAT(saved, EndsWith("\n-1 -1 -1 -1 -1 -1 0\n" + section));
    CharString error;
    const auto reread = ReadBack(saved, error);
    ASSERT_NE(reread, nullptr) << error;
    EXPECT_EQ(Written(*reread), saved);
    ControlSeen expected = SeenControl(*game);
    // The reason is not written: a queued order reads back with none.
    for (std::string& order : expected.queue) order.replace(order.rfind(' ') + 1, std::string::npos, "0");
    EXPECT_EQ(SeenControl(*reread), expected);
  }
}

// The computer's movement phase saved after some steps goes on in the game read from the
// file as in the game that wrote it: the read prepares the computer's turn and keeps the
// queue and the orders.
TEST_F(ControlSectionTest, AComputerSideSavedInMidPhaseGoesOnWithTheSameSteps) {
  game = std::make_unique<Control>();
  game->SetPathNodeBudget(kRepeatableNodesPerMs);
  ASSERT_TRUE(Open(*game, "Veldmark.scn")) << game->readErrorText;
  ASSERT_EQ(game->turnState.phase, kMovementPhase);
  const int side = game->turnState.side;
  game->SetAutomatic(side, false);
  TripFireShow noShow;
  auto phase = std::make_unique<ComputerMovePhase>(*game, noShow);
  LinkedList<HexCoor> moved;
  for (int step = 0; step < 3; ++step) ASSERT_NE(phase->Step(moved), "") << step;
  const std::string saved = Written(*game);
  CharString error;
  const auto reread = ReadBack(saved, error);
  ASSERT_NE(reread, nullptr) << error;
  EXPECT_EQ(Written(*reread), saved);
  EXPECT_EQ(reread->ControlMode(side), kAutomaticControl);
  EXPECT_FALSE(reread->orderLists.summaries.Summaries().IsEmpty()) << "the side's summaries are rebuilt";

  const auto nextSteps = [](Control& target, ComputerMovePhase& run) {
    ReseedRandom(11, Draw::General);
    std::vector<std::string> texts;
    LinkedList<HexCoor> hexes;
    for (int step = 0; step < 6; ++step) texts.push_back(run.Step(hexes).str());
    texts.push_back(Written(target));
    return texts;
  };
  const std::vector<std::string> original = nextSteps(*game, *phase);
  phase.reset();
  ComputerMovePhase resumed(*reread, noShow);
  EXPECT_EQ(nextSteps(*reread, resumed), original);
  EXPECT_NE(original.front(), "");
}

// A battle refused in the control section names the line and the reason and leaves the
// game, its control and queue included, as it was.
TEST_F(ControlSectionTest, ABadControlSectionIsRefusedAndChangesNothing) {
  SetMixedControl();
  const std::string order = OrderLine(OrderFor("1.3"));
  const std::string leader = PathOf(ownLeader[0]);
  const struct {
    std::string section;
    int line;  // the faulty line, counted from the section's first
    const char* reason;
  } cases[] = {
      {"3 0 0\n0 0 0\n0\n", 1, "the control mode 3 of side 0 is outside 0 to 2"},
      {"0 0 0\n-1 0 0\n0\n", 2, "the control mode -1 of side 1 is outside 0 to 2"},
      {"0 2 0\n0 0 0\n0\n", 1, "the fog-of-war flag 2 of side 0 is neither 0 nor 1"},
      {"0 0 99999\n0 0 0\n0\n", 1, "the leader count 99999 of side 0 is outside 0 to "},
      {"0 0\n0 0 0\n0\n", 1, "the control line of side 0 is missing or not three numbers"},
      {"0 0 x\n0 0 0\n0\n", 1, "the control line of side 0 is missing or not three numbers"},
      {"0 0 0 0\n0 0 0\n0\n", 1, "the control line of side 0 has words after the leader count"},
      {"1 0 1\n    " + leader + " 1\n0 0 0\n0\n", 2, "leader 1 of side 0: the line is not one path"},
      {"0 0 0\n0 0 0\n99999\n", 3, "the queued order count 99999 is outside 0 to "},
      {"0 0 0\n0 0 0\n1 1\n" + order + "\n", 3, "the queued order count line has words after the count"},
      {"0 0 0\n0 0 0\n1\n" + order + " 0\n", 4, "queued order 1: the line has words after the order's flags"},
      {"0 0 0\n0 0 0\n1\n1 x\n", 4, "queued order 1: "},
      {"0 0 0\n0 0 0\n2\n" + order + "\n", 5, "queued order 2: "},
      {"0 0 0\n0 0 0\n", 3, "the queued order count is missing or not a number"},
      {"1 0 2\n    " + leader + "\n", 3, "leader 2 of side 0: the line is not one path"},
      {"", 1, "the file ends before the control of the sides"},
  };
  const std::string battle = BeforeControl();
  const int firstLine = LineCount(battle) + 1;
  const std::string before = Written(*game);
  const ControlSeen control = SeenControl(*game);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    std::istringstream in(battle + c.section);
    CharString error;
    EXPECT_FALSE(game->ReadBattle(in, error, true));
    if (c.section.empty()) {
      EXPECT_THAT(error.str(), HasSubstr(c.reason));
    } else {
      EXPECT_THAT(error.str(), HasSubstr("line " + std::to_string(firstLine + c.line - 1) + ": " + c.reason));
    }
    EXPECT_EQ(Written(*game), before);
    EXPECT_EQ(SeenControl(*game), control) << "the queued orders keep the reasons the file does not carry";
  }
}

// A queued order of no organisation is not read back: after a failed read the orders that
// come back still get the reasons the file does not carry.
TEST_F(ControlSectionTest, AFailedReadPutsBackTheReasonsPastAnOrderOfNoOrganisation) {
  game->orderQueue.Append(AiOrder());
  game->orderQueue.Append(OrderFor("1"));
  std::istringstream in(BeforeControl() + "3 0 0\n0 0 0\n0\n");
  CharString error;
  ASSERT_FALSE(game->ReadBattle(in, error, true));
  ASSERT_EQ(game->orderQueue.Count(), 1);
  EXPECT_EQ(game->orderQueue.Head()->value.reason, kAiReasonScript);
}

// A battle of the version before the section ends after the movement line: both sides
// read as manual without fog of war, with no leaders kept and nothing queued.
TEST_F(ControlSectionTest, AnOlderBattleWithoutTheSectionReadsWithBothSidesManual) {
  std::string older = BeforeControl();
  older.replace(0, older.find('\n'), std::to_string(kCurrentBattleVersion - 1));
  SetMixedControl();
  std::istringstream in(older);
  CharString error;
  ASSERT_TRUE(game->ReadBattle(in, error, true)) << error;
  const ControlSeen seen = SeenControl(*game);
  EXPECT_EQ(seen, (ControlSeen{{0, 0}, {false, false}, {{}, {}}, {}}));
}

// A kept leader whose path names no item, names "0", names an item that does not lead or
// leads for the other side is dropped with a warning naming the file and line, and so is a
// queued order of no item; what is sound is kept.
TEST_F(ControlSectionTest, EntriesNamingNoLeaderOrNoOrganisationAreDropped) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  const std::string aiLog = LogFilePath(LogDestination::AiLog);
  std::string strayOrder = OrderLine(OrderFor("1.2"));
  strayOrder.replace(0, strayOrder.find(' '), "9.9.9");
  const std::string section = "1 0 5\n    9.9.9\n    0\n    1\n    " + PathOf(ownLeader[1]) + "\n    " +
                              PathOf(ownLeader[0]) + "\n0 0 0\n2\n" + strayOrder + "\n" + OrderLine(OrderFor("1.3")) +
                              "\n";
  const std::string battle = BeforeControl();
  const int firstLine = LineCount(battle) + 1;
  auto reread = std::make_unique<Control>();
  reread->readingFileName = "Ford.btl";
  std::istringstream in(battle + section);
  CharString error;
  ASSERT_TRUE(reread->ReadBattle(in, error, true)) << error;
  SetLogFolder("");
  EXPECT_EQ(SeenControl(*reread).leaders[0], std::vector<std::string>{PathOf(ownLeader[0])});
  EXPECT_EQ(SeenControl(*reread).queue, std::vector<std::string>{"1.3 3 0"});

  std::ifstream log(aiLog);
  const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  const auto line = [firstLine](int offset) { return "Ford.btl, line " + std::to_string(firstLine + offset) + ": "; };
  EXPECT_THAT(logged, HasSubstr(line(1) + "leader 1 of side 0 dropped: its path names no item"));
  EXPECT_THAT(logged, HasSubstr(line(2) + "leader 2 of side 0 dropped: its path names no item"));
  EXPECT_THAT(logged, HasSubstr(line(3) + "leader 3 of side 0 dropped: its path names an item that is no leader"));
  EXPECT_THAT(logged, HasSubstr(line(4) + "leader 4 of side 0 dropped: its path names a leader of another side"));
  EXPECT_THAT(logged, HasSubstr(line(8) + "queued order 1 dropped"));
}

}  // namespace
