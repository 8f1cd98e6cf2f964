#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/Ai/move/TripFireGame.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the path moves: a game on a map where every land step costs 1, the first
// side in its Movement phase at noon, whose enemy distances a test may set; the enemy
// has bowmen to place where opportunity fire should meet the move.
namespace pathgame {

// The game with the enemy's distances a test may set; unset, the game's own answer.
class PathProbe : public Control {
public:
  using Distances = std::function<int(int x, int y)>;
  int EnemyDistance(int x, int y) const override { return enemy ? enemy(x, y) : Control::EnemyDistance(x, y); }
  int EnemyCavalryMoveDistance(int x, int y) const override {
    return cavalry ? cavalry(x, y) : Control::EnemyCavalryMoveDistance(x, y);
  }
  int EnemyFootMoveDistance(int x, int y) const override {
    return foot ? foot(x, y) : Control::EnemyFootMoveDistance(x, y);
  }
  int EnemyArtilleryMoveDistance(int x, int y) const override {
    return artillery ? artillery(x, y) : Control::EnemyArtilleryMoveDistance(x, y);
  }
  Distances cavalry;
  Distances foot;
  Distances artillery;
  Distances enemy;
};

// Enemy militia at the top of column 4 and Ferrowen's units below it: the enemy distance
// of (4, y) is y - 1.
inline constexpr HexCoor kEnemy{4, 1};

// The militia at kEnemy, facing down column 4.
inline void PlaceMilitia(GameBuilder& b) { b.Unit(oob::kMilitia, kEnemy, {.facing = HexDirection::Down}); }
// Enemy bowmen facing down column 4 from (4, 4): opportunity fire meets units at (4, 5).
inline void PlaceBowmen(GameBuilder& b) { b.Unit(tripfire::kBowmen, {4, 4}, {.facing = HexDirection::Down}); }
// Units committed to the attack draw opportunity fire at one hex for sure.
inline constexpr std::uint32_t kAttacking = kCommittedToAttack;

// Every land step costs 1, every rank of men shares the front, and the enemy has bowmen.
inline void ArrangePathGame(GameBuilder& builder) {
  builder.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, tripfire::kBowmenLine))
      .Parameters(LandCostsOne)
      .Parameters(fire::LinesOfMen);
}

// The first side moves at noon on a map where every land step costs 1. The cases' lambdas reach the game and the
// selection through the fixture, so they are public.
class PathMoveTest : public ::testing::Test {
public:
  using Place = std::function<void(GameBuilder&)>;
  using Arrange = std::function<void(PathMoveTest&)>;

  PathMoveTest() { ArrangePathGame(builder); }

  void Build() { Build(builder); }
  void Build(const GameBuilder& from) {
    game = from.Build<PathProbe>();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
  }
  // The game of a table's case: the units it places, then its changes to the built game;
  // the selection is the first unit of the start hex.
  void BuildCase(const Place& place, const Arrange& arrange) {
    GameBuilder each;
    ArrangePathGame(each);
    place(each);
    Build(each);
    path.Clear();
    selection = Selection{1};
    if (arrange) arrange(*this);
  }
  // Opportunity fire meets the moving units; a fire wipes out the stack it is aimed at.
  void ArmTripFire() {
    tripfire::Arm(*game, recorder);
    recorder.onCall = [this] {
      const HexCoor target = game->TripFire::targetHex;
      game->unitStacks[target.x][target.y].Clear();
    };
  }
  // One opportunity fire wiped the selection out in the hex, and the step text ends saying so.
  void ExpectWipedOutAt(HexCoor hex) const {
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_TRUE(StackPaths(*game, hex).empty());
    const std::string tail = " Eliminated at (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ") ";
    EXPECT_TRUE(Text().ends_with(tail)) << Text();
  }
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  std::string Text() const { return game->moveState.stepText.str(); }
  // The feature on the hexside of the hex in the direction, on both of its hexes.
  void Hexside(HexCoor hex, HexDirection side, HexsideFeature feature) {
    game->grid.Cell(hex.x, hex.y).SetFeature(side, feature);
    HexCoor other;
    if (game->grid.Neighbor(side, hex.x, hex.y, other))
      game->grid.Cell(other.x, other.y).SetFeature(side.Opposite(), feature);
  }
  void Road(HexCoor hex, HexDirection side) { Hexside(hex, side, HexsideFeature::Road); }
  // The moving side plays with fog of war, and the enemy has spotted none of its hexes.
  void HideFromTheEnemy() {
    game->SetAutomaticWithFow(0, true);
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) game->spotted[1][x][y] = 0;
    }
  }
  // The first company attacks under an order with the flags.
  void GiveCompanyOrder(std::uint32_t flags) {
    AiOrder order;
    order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
    order.type = kAiAttack;
    order.flags = flags;
    game->orderLists.AddOrder(order, 0);
  }
  // A standing wall on the hex's Down side: a fort hex that a way up the column leaves freely.
  void StandingWall(HexCoor hex) {
    game->wallsA[hex.x][hex.y] = FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), 100};
  }

  fire::FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<PathProbe> game;
  tripfire::TripFireRecorder recorder;
  LinkedList<HexCoor> path;
  Selection selection{1};
};

}  // namespace pathgame
