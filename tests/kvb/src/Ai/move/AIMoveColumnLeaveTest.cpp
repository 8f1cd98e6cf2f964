#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/ColumnGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using columngame::ColumnTest;
using sharedops::kPost;

// The first company's column of march in one hex: the spearmen split into tail and head,
// the archers whole, the wagons; the enemy's militia 7 hexes off, beyond the reach of the
// threat check.
class LeaveColumnTest : public ColumnTest {
protected:
  static constexpr HexCoor kEnemy{11, 6};

  void Arrange(GameBuilder& b) {
    b.Unit(oob::kVane, kPost)
        .Unit(oob::kSpearmen, kPost, {.strength = 270, .state2 = kColumnOfMarch | kMarchChild})
        .Unit(oob::kSpearmen, kPost, {.strength = 270, .state2 = kColumnOfMarch | kMarchLeader})
        .Unit(oob::kArchers, kPost, {.state2 = kColumnOfMarch})
        .Unit(oob::kWagons, kPost, {.state2 = kColumnOfMarch})
        .Unit(oob::kMilitia, kEnemy);
  }
  void Prepare() {
    game->PrepareComputerTurn();
    game->scanHex = kPost;
  }
  UnitNode* Node(int position) const { return game->unitStacks.At(kPost.x, kPost.y).At(position); }
  // Each unit's column-of-march bits, top of the stack first.
  std::vector<std::uint32_t> MarchBits() const {
    std::vector<std::uint32_t> bits;
    for (const MapUnit& unit : game->unitStacks.At(kPost.x, kPost.y)) {
      bits.push_back(unit.state2 & (kColumnOfMarch | kMarchLeader | kMarchChild));
    }
    return bits;
  }
};

// Within the side's third distance limit every head of the hex leaves column of march, the
// wagons too; the spearmen's tail closes up into its head.
TEST_F(LeaveColumnTest, TheHeadsLeaveColumnOfMarchWithTheEnemyNear) {
  Arrange(builder);
  Build();
  Prepare();
  ASSERT_GT(game->EnemyDistance(kPost.x, kPost.y), 6);
  ASSERT_LE(game->EnemyDistance(kPost.x, kPost.y), game->AiDistanceLimit3(0));
  LinkedList<HexCoor> moved;
  ASSERT_TRUE(game->LeaveColumnOfMarchNearEnemy(Node(3), moved));
  EXPECT_EQ(StackPaths(*game, kPost),
            (std::vector<std::string>{oob::kVane, oob::kSpearmen, oob::kArchers, oob::kWagons}));
  EXPECT_EQ(UnitAt(kPost, 2).strength, 540);
  EXPECT_EQ(MarchBits(), (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(std::vector<HexCoor>(moved.begin(), moved.end()), std::vector<HexCoor>{kPost});
  EXPECT_EQ(Text(),
            "Changing column of march at (4, 6)\n"
            "    Tarrow Spearmen, \n    Holt Archers, \n    Tarrow Wagons, \n to hex at (4, 6) ");
}

// The column stays: out of the enemy's reach, for a tail or wagons, for a crossing, and in a
// scenario without columns of march.
TEST_F(LeaveColumnTest, TheColumnStaysUnlessTheEnemyIsNearAndTheHeadIsFree) {
  const struct {
    const char* what;
    int position;
    std::function<void(Control&)> change;
  } cases[] = {
      {"the enemy beyond the limit", 3, [](Control& g) { g.parameters.Set(kAiDistanceLimit3, 5); }},
      {"a tail", 2, [](Control&) {}},
      {"wagons", 5, [](Control&) {}},
      {"a crossing keeps its march order", 3,
       [](Control& g) {
         AiOrder crossing;
         crossing.organization = g.orderOfBattle->FindByPath(oob::kFirstCompany);
         crossing.type = kAiAttack;
         crossing.flags = kAiOrderCrossing;
         g.orderLists.AddOrder(crossing, 0);
       }},
      {"no columns of march in the scenario", 3,
       [](Control& g) { g.GetPdtTable()->marchModifiers.infantryThreshold[oob::kFerrowen] = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase([this](GameBuilder& b) { Arrange(b); });
    c.change(*game);
    Prepare();
    const std::vector<std::uint32_t> before = MarchBits();
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(game->LeaveColumnOfMarchNearEnemy(Node(c.position), moved));
    EXPECT_EQ(MarchBits(), before);
    EXPECT_TRUE(moved.IsEmpty());
  }
}

// The per-hex pass: the same change for the hex it is given, whatever the scan hex, but only
// for combat units.
TEST_F(LeaveColumnTest, AHexOfTheMapLeavesColumnOfMarchWithTheEnemyNear) {
  Arrange(builder);
  Build();
  game->PrepareComputerTurn();
  LinkedList<HexCoor> moved;
  bool emptied = true;
  ASSERT_TRUE(game->HexLeavesColumnOfMarch(kPost.x, kPost.y, moved, emptied));
  EXPECT_FALSE(emptied);
  EXPECT_EQ(MarchBits(), (std::vector<std::uint32_t>{0, 0, 0, kColumnOfMarch})) << "the wagons stay";
  EXPECT_EQ(std::vector<HexCoor>(moved.begin(), moved.end()), std::vector<HexCoor>{kPost});
  moved.Clear();
  EXPECT_FALSE(game->HexLeavesColumnOfMarch(kPost.x, kPost.y, moved, emptied)) << "no combat heads left";
  EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace
