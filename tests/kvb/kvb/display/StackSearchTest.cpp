#include "kvb/kvb/display/StackSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/support/GameBuilder.h"

namespace {

// The Movement phase of Ferrowen in network play: the stack at kForeign holds only another
// player's unit, the stack at kShared one of his and one of the local player's, and the
// stack at kLocal only the local player's.
class StackSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.Unit(oob::kSpearmen, kForeign)
        .Unit(oob::kArchers, kShared)
        .Unit(oob::kBorderHorse, kShared)
        .Unit(oob::kSappers, kLocal);
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->turnState.date.hour = 12;
    othersUnits = {game->unitStacks[kForeign.x][kForeign.y].Head()->value.item,
                   game->unitStacks[kShared.x][kShared.y].Head()->value.item};
  }

  bool IsCommandingHex(HexCoor hex) const {
    return CommandsAnyUnit(game->unitStacks.At(hex.x, hex.y),
                           [this](const MapUnit& unit) { return !othersUnits.contains(unit.item); });
  }

  // The hexes a run of searches stops at, until one finds no hex.
  std::vector<HexCoor> Walk(StackDirection direction) {
    std::vector<HexCoor> hexes;
    for (int i = 0; i < 20; ++i) {
      const StackSearchResult result =
          SearchStack(*game, direction, true, [this](HexCoor hex) { return IsCommandingHex(hex); });
      if (result.found == HexCoor()) break;
      hexes.push_back(result.found);
    }
    return hexes;
  }

  static constexpr HexCoor kForeign{0, 0};
  static constexpr HexCoor kShared{4, 5};
  static constexpr HexCoor kLocal{11, 9};
  GameBuilder builder;
  std::unique_ptr<Control> game;
  std::set<const Item*> othersUnits;
};

TEST_F(StackSearchTest, SkipsOnlyStacksWithNoneOfThePlayersUnits) {
  EXPECT_FALSE(IsCommandingHex(kForeign));
  EXPECT_TRUE(IsCommandingHex(kShared));
  EXPECT_EQ(Walk(StackDirection::Next), (std::vector<HexCoor>{kShared, kLocal}));
  EXPECT_EQ(game->stackCursor, HexCoor());
}

TEST_F(StackSearchTest, PreviousWalksBackAndEndsAtTheMapsStart) {
  EXPECT_EQ(Walk(StackDirection::Previous), (std::vector<HexCoor>{kLocal, kShared}));
}

TEST_F(StackSearchTest, TellsWhenTheCursorLeavesAHex) {
  // From no hex there is no old mark to remove.
  StackSearchResult first = SearchStack(*game, StackDirection::Next, true, [](HexCoor) { return true; });
  EXPECT_EQ(first.from, HexCoor());
  EXPECT_FALSE(first.LeftHex());
  EXPECT_EQ(first.found, kForeign);
  const StackSearchResult second = SearchStack(*game, StackDirection::Next, true, [](HexCoor) { return true; });
  EXPECT_EQ(second.from, kForeign);
  EXPECT_TRUE(second.LeftHex());
  // The end of the walk leaves the last hex too.
  SearchStack(*game, StackDirection::Next, true, [](HexCoor) { return true; });
  const StackSearchResult end = SearchStack(*game, StackDirection::Next, true, [](HexCoor) { return true; });
  EXPECT_EQ(end.from, kLocal);
  EXPECT_EQ(end.found, HexCoor());
  EXPECT_TRUE(end.LeftHex());
}

TEST_F(StackSearchTest, NothingToConsiderOnceEveryUnitHasMoved) {
  for (const HexCoor hex : {kForeign, kShared, kLocal}) {
    for (MapUnit& unit : game->unitStacks[hex.x][hex.y]) unit.movementUsed = 1;
  }
  EXPECT_TRUE(Walk(StackDirection::Next).empty());
}

}  // namespace
