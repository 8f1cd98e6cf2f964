#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the computer's formation and mode changes: the first side's units stand at
// the post, the enemy along its row to the east.
namespace formation {

inline constexpr HexCoor kPost{4, 6};

// Foot of the first company that may take open order.
inline constexpr const char* kRangers = "1.9";
inline constexpr const char* kRangersLine = "\tU 600 2 T 9 0 9 0 3 6 2 0 Tarrow Rangers\n";

// The hex the given number of hexes east of the post, on its row.
constexpr HexCoor East(int distance) { return HexCoor(kPost.x + distance, kPost.y); }

// The first side moves at noon on a map where every land step costs 1, wide enough for the
// enemy to stand 15 hexes east of the post along its row.
inline void Arrange(GameBuilder& builder) {
  builder.Map(20, 12)
      .OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, kRangersLine))
      .Parameters(LandCostsOne)
      .Parameters(fire::LinesOfMen);
}

// The game built, the enemy's distances measured and the post scanned.
inline std::unique_ptr<Control> Ready(const GameBuilder& builder) {
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  game->turnState.phase = kMovementPhase;
  AtHour(*game, 12);
  game->PrepareComputerTurn();
  game->scanHex = kPost;
  return game;
}

inline MapUnit& UnitAt(Control& game, HexCoor hex, int position = 1) {
  return game.unitStacks[hex.x][hex.y].At(position)->value;
}

inline std::string Text(const Control& game) { return game.moveState.stepText.str(); }

inline UnitNode* NodeAt(Control& game, HexCoor hex, int position = 1) {
  return game.unitStacks[hex.x][hex.y].At(position);
}

// Runs an action in place at the post and checks what it reports: that it acted exactly
// when it has a step text, and then that the post is the one hex it touched.
inline void ExpectActionAtPost(Control& game, const std::function<bool(LinkedList<HexCoor>&)>& act,
                               const std::string& text) {
  LinkedList<HexCoor> moved;
  const bool acts = !text.empty();
  EXPECT_EQ(act(moved), acts);
  EXPECT_EQ(Text(game), text);
  EXPECT_EQ(Hexes(moved), acts ? std::vector<HexCoor>{kPost} : std::vector<HexCoor>{});
}

// The first company takes an order of the type.
inline void GiveCompanyOrder(Control& game, int type) {
  AiOrder order;
  order.organization = game.orderOfBattle->FindByPath(oob::kFirstCompany);
  order.type = type;
  game.orderLists.AddOrder(order, 0);
}

}  // namespace formation
