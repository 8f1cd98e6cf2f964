#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/ChargeGame.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace charge {
namespace {

// A second troop of horse for the first company; bowmen for the second, beside its wagons.
constexpr const char* kFenwickBowmen = "2.6";
constexpr HexCoor kBehindCharger{4, 9};

// Stands in for the interface: resolves the opportunity fire left pending as the test says.
struct FireOutcome : Callbackk {
  void Call() override {
    ++calls;
    if (onCall) onCall();
  }
  int calls = 0;
  std::function<void()> onCall;
};

// Takes the unit of the item off the hex, as a fire that destroyed it would.
void Destroy(ChargeProbe& g, HexCoor hex, const char* path) {
  const std::vector<std::string> paths = StackPaths(g, hex);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (paths[k] == path) {
      UnitStack& stack = g.unitStacks[hex.x][hex.y];
      stack.Remove(stack.At(static_cast<int>(k) + 1));
      return;
    }
  }
}

// The charge tests' map and noon, with the lancers and the bowmen, the longbow harming out
// to 3 hexes and every hex seen by both sides.
class ChargeWalkTest : public ChargeTest {
protected:
  static void ArrangeWalk(GameBuilder& b) {
    std::string units = fire::OrderOfBattleWith(
        fire::Company::Second, "\tS 30 0 4 1 Fenwick Wagons\n\tU 200 2 V 1 0 3 0 2 8 1 0 Fenwick Bowmen\n");
    units.insert(units.find("\tEnd\n"), "\tU 300 2 L 7 0 31 0 3 14 2 0 Border Lancers\n");
    b.OrderOfBattle(units).Parameters(LandCostsOne).Parameters(fire::LinesOfMen).Parameters([](PdtTable& table) {
      table.stacking.maxStacking = 1200;
    });
  }

  void BuildWalk(const GameBuilder& b) {
    game = Built(b);
    game->SeedChoices(11);
    for (int distance = 1; distance <= 3; ++distance) (*game->softDamage)[fire::kLongbow][0][distance] = 1.5;
    game->autoDefensiveFire.fill(2);
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) game->spotted[0][x][y] = game->spotted[1][x][y] = 1;
    }
    fireOutcome.calls = 0;
    fireOutcome.onCall = nullptr;
    game->moveState.tripFireNotify = &fireOutcome;
  }

  bool Charge(std::vector<int> positions, HexCoor target, LinkedList<HexCoor>& path) {
    Selection chargers(positions);
    return game->CarryOutCharge(kCharger.x, kCharger.y, chargers, target, path);
  }

  fire::FixedWeek week;
  FireOutcome fireOutcome;
};

// Opportunity fire at the declared charge breaks it when it leaves no unit, only the leader,
// or more than a quarter of the chargers shaken: false with an empty path, nobody moved.
TEST_F(ChargeWalkTest, FireAtTheDeclaredChargeBreaksIt) {
  const struct {
    const char* what;
    std::function<void(ChargeProbe&)> outcome;
    std::vector<std::string> left;
  } cases[] = {
      {"no unit left", [](ChargeProbe& g) { g.unitStacks[kCharger.x][kCharger.y].Clear(); }, {}},
      {"only the leader left", [](ChargeProbe& g) { Destroy(g, kCharger, oob::kBorderHorse); }, {oob::kVane}},
      {"the horsemen disordered",
       [](ChargeProbe& g) { UnitAt(g, kCharger).Set(kDisordered); },
       {oob::kBorderHorse, oob::kVane}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder b;
    ArrangeWalk(b);
    b.Unit(oob::kBorderHorse, kCharger, kMounted)
        .Unit(oob::kVane, kCharger)
        .Unit(oob::kMilitia, kFourAhead, kMilitiaFacingCharger)
        .Unit(kFenwickBowmen, kBehindCharger);
    BuildWalk(b);
    fireOutcome.onCall = [&] { c.outcome(*game); };
    LinkedList<HexCoor> path;
    EXPECT_FALSE(Charge({1, 2}, kFourAhead, path));
    EXPECT_EQ(fireOutcome.calls, 1);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(StackPaths(*game, kCharger), c.left);
  }
}

}  // namespace
}  // namespace charge
