#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/Objective.h"
#include "tests/kvb/src/Ai/control/DistributionGame.h"

namespace {

constexpr HexCoor kFlankDestination{8, 5};

// The Tarrow Division's flanks around (8, 5) once that hex is held: seven hexes wide
// (3 * 5 / 2), t = 3 and v = 4; for an extreme attack 3 * 7 / 4 = 5 wide, t = 2, v = 3.
class FlankHexesTest : public ::testing::Test {
protected:
  // The spearmen make the division one of land forces.
  FlankHexesTest() { ArmyGame(builder).Unit("1.2.1.1", {0, 0}); }

  void Build() {
    game = builder.Build<DistributionProbe>();
    game->turnState.side = 0;
    game->SummarizeSide(0);
  }

  DistributionProbe::Flanks Flanks(int type, HexCoor centre) {
    AiOrder order = game->DefaultOrder(game->orderOfBattle->FindByPath(army::kTarrowDivision));
    order.SetOrder(type, kFlankDestination, kAiReasonAttack, 0);
    LinkedList<HexCoor> assigned;
    assigned.Append(kFlankDestination);
    return game->FlankHexes(order, centre, assigned);
  }

  GameBuilder builder;
  std::unique_ptr<DistributionProbe> game;
};

struct FlankCase {
  const char* name;
  HexCoor centre;  // sets the octant toward (8, 5)
  int type;
  HexCoor left;
  HexCoor right;
};

TEST_F(FlankHexesTest, TheOffsetsFollowTheOctantAndTheOrdersKind) {
  Build();
  const FlankCase cases[] = {
      {"octant 0, attack", {8, 9}, kAiAttack, {1, 5}, {11, 1}},
      {"octant 0, defence", {8, 9}, kAiDefend, {5, 9}, {15, 5}},
      {"octant 0, extreme attack", {8, 9}, kAiAttackExtreme, {3, 5}, {10, 2}},
      {"octant 5, attack, clamped north", {2, 5}, kAiAttack, {8, 0}, {12, 8}},
      {"octant 5, defence, clamped south", {2, 5}, kAiDefend, {4, 2}, {8, 11}},
      {"octant 2, attack", {10, 1}, kAiAttack, {11, 9}, {1, 5}},
      {"octant 2, defence", {10, 1}, kAiDefend, {15, 5}, {5, 1}},
  };
  for (const FlankCase& c : cases) {
    const DistributionProbe::Flanks flanks = Flanks(c.type, c.centre);
    EXPECT_EQ(flanks.left, c.left) << c.name;
    EXPECT_EQ(flanks.right, c.right) << c.name;
  }
}

// A flank in marsh, on water for land forces, or cut off from the centre, and both flanks
// of a destination the side keeps whatever its orders say, become the destination.
TEST_F(FlankHexesTest, UnfitFlankHexesBecomeTheDestination) {
  builder.Terrain({1, 5}, TerrainType::Marsh).Terrain({11, 1}, TerrainType::Water);
  Build();
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor next;
    if (game->grid.Neighbor(d, 15, 5, next)) game->grid.Cell(next.x, next.y).terrain = TerrainType::Water;
  }
  const DistributionProbe::Flanks attack = Flanks(kAiAttack, {8, 9});
  EXPECT_EQ(attack.left, kFlankDestination) << "marsh";
  EXPECT_EQ(attack.right, kFlankDestination) << "water";
  const DistributionProbe::Flanks defence = Flanks(kAiDefend, {8, 9});
  EXPECT_EQ(defence.left, HexCoor(5, 9));
  EXPECT_EQ(defence.right, kFlankDestination) << "no path into the ring of water";

  game->objectives.Allocate(game->grid.Width(), game->grid.Height());
  Objective& kept = game->objectives[kFlankDestination.x][kFlankDestination.y];
  kept.kind = kPointObjective;
  kept.holder = oob::kFerrowen;
  kept.value = {-1, 0};
  const DistributionProbe::Flanks held = Flanks(kAiDefend, {8, 9});
  EXPECT_EQ(held.left, kFlankDestination);
  EXPECT_EQ(held.right, kFlankDestination);
}

struct ExtremeCase {
  int octant;
  HexCoor left;
  HexCoor right;
};

// Of (8, 5) and the held hexes, the most extreme by the octant's measures; on equal
// measures the hex found first stays.
TEST(ExtremeAssignedHexesTest, TheMostExtremeHeldHexesBoundTheFlanks) {
  LinkedList<HexCoor> assigned;
  for (const HexCoor hex : {HexCoor(6, 6), HexCoor(9, 3), HexCoor(10, 7)}) assigned.Append(hex);
  const ExtremeCase cases[] = {
      {0, {6, 6}, {10, 7}},  // least x + y (12 twice: the first), greatest x
      {3, {10, 7}, {6, 6}},  // greatest x + y, least x
      {5, {6, 6}, {9, 3}},   // greatest y - x, least y
      {6, {9, 3}, {10, 7}},  // least y - x, greatest y
  };
  for (const ExtremeCase& c : cases) {
    const DistributionProbe::Flanks extremes = DistributionProbe::ExtremeAssignedHexes(c.octant, kFlankDestination, assigned);
    EXPECT_EQ(extremes.left, c.left) << "octant " << c.octant;
    EXPECT_EQ(extremes.right, c.right) << "octant " << c.octant;
  }
  const DistributionProbe::Flanks none = DistributionProbe::ExtremeAssignedHexes(0, kFlankDestination, {});
  EXPECT_EQ(none.left, kFlankDestination);
  EXPECT_EQ(none.right, kFlankDestination);
}

}  // namespace
