#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

// Two divisions of Ferrowen (side 0), the first of three brigades, the second of one, and
// the Fenwick Company of the Marcher League (side 1). Each brigade has a leader and a
// company of spearmen; the builder places them as the test asks.
namespace queue_oob {
inline constexpr const char* kFirstDivision = "1";
inline constexpr const char* kTarrow = "1.1";  // leads the first division
inline constexpr const char* kNorthBrigade = "1.2";
inline constexpr const char* kNorthLeader = "1.2.1";
inline constexpr const char* kNorthSpearmen = "1.2.2";
inline constexpr const char* kCentreBrigade = "1.3";
inline constexpr const char* kCentreLeader = "1.3.1";
inline constexpr const char* kCentreSpearmen = "1.3.2";
inline constexpr const char* kSouthBrigade = "1.4";
inline constexpr const char* kSouthLeader = "1.4.1";
inline constexpr const char* kSouthSpearmen = "1.4.2";
inline constexpr const char* kSecondDivision = "2";
inline constexpr const char* kGale = "2.1";  // leads the second division
inline constexpr const char* kReserveBrigade = "2.2";
inline constexpr const char* kReserveLeader = "2.2.1";
inline constexpr const char* kReserveSpearmen = "2.2.2";
inline constexpr const char* kFenwickCompany = "3";
inline constexpr const char* kMorrow = "3.1";
inline constexpr const char* kMilitia = "3.2";

inline std::string Brigade(const std::string& name, const std::string& leader) {
  return "\tB " + name + "\n\t\tBegin\n\t\tL 20 3 12 8 " + leader + "\n\t\tU 540 3 I 9 0 1 0 3 6 2 1 " + name +
         " Spearmen\n\t\tEnd\n";
}

inline std::string OrderOfBattleText() {
  return "3\n"
         "Ferrowen D First Division\n\tBegin\n\tL 20 3 12 8 Lord Edric Tarrow\n" +
         Brigade("North Brigade", "Sir Orm Hale") + Brigade("Centre Brigade", "Sir Bren Ash") +
         Brigade("South Brigade", "Sir Cael Dunn") +
         "\tEnd\n"
         "Ferrowen D Second Division\n\tBegin\n\tL 20 3 12 8 Lord Wystan Gale\n" +
         Brigade("Reserve Brigade", "Sir Penn Rook") +
         "\tEnd\n" + kFenwickMilitiaCompanyText;
}
}  // namespace queue_oob

// The computer plays Ferrowen in its Movement phase; the units stand where the test put
// them with Place before calling Build.
class OrderQueueFixture {
public:
  OrderQueueFixture() { builder.OrderOfBattle(queue_oob::OrderOfBattleText()).Parameters(LandCostsOne); }

  template <class Game = Control>
  void Build() {
    auto built = builder.Build<Game>();
    game = std::move(built);
    game->objectives.Allocate(game->grid.Width(), game->grid.Height());
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->SummarizeSide(0);
    // The flank choosers break ties with the general generator.
    ReseedRandom(17, Draw::General);
  }

  const Item* At(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  // An order for the organisation from its summary, as the planner makes them.
  AiOrder OrderFor(const char* path, int type, HexCoor destination) const {
    const Item* organization = At(path);
    const AiOrgSummary summary = game->orderLists.summaries.Peek(organization);
    return AiOrder(organization, type, destination, summary.area, summary.leader, summary.leaderHex, 0,
                   kAiReasonNone);
  }

  // The names of the organisations of the side's orders, in list order.
  std::vector<std::string> OrderNames(int side) const {
    std::vector<std::string> names;
    for (const AiOrder& order : *game->orderLists.SideList(side)) names.push_back(order.organization->Name().str());
    return names;
  }

  const AiOrder* StoredOrder(const char* path) const {
    const AiOrderLists::OrderNode* node = game->orderLists.FindOrder(At(path));
    return node ? &node->value : nullptr;
  }

  bool Process() {
    AiOrder order;
    LinkedList<AiOrder> subOrders;
    return game->ProcessOrderQueue(order, subOrders);
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};
