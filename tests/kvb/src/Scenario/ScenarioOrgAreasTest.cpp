#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "tests/support/GameBuilder.h"

namespace {

// A division of two companies, one led and one without a leader, against one enemy company.
constexpr const char* kDivisionOob =
    "3\n"
    "Ferrowen D First Division\n"
    "\tBegin\n"
    "\tL 25 3 3 8 Earl Tomas Hurle\n"
    "\tB Roe's Company\n"
    "\t\tBegin\n"
    "\t\tL 15 2 5 8 Sir Piers Wenlock\n"
    "\t\tU 500 3 N 9 0 1 0 3 6 2 1 Ferrow Spearmen\n"
    "\t\tU 180 2 V 1 0 3 0 2 8 1 0 Wenlock Longbowmen\n"
    "\t\tEnd\n"
    "\tB Crown Guard\n"
    "\t\tBegin\n"
    "\t\tU 480 3 F 11 0 4 2 5 6 4 1 Crown Foot Knights\n"
    "\t\tU 460 3 E 12 0 4 1 4 6 3 1 Royal Bodyguard\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tEnd\n";

constexpr const char* kDivision = "1";
constexpr const char* kHurle = "1.1";  // commands the division
constexpr const char* kRoesCompany = "1.2";
constexpr const char* kWenlock = "1.2.1";  // commands Roe's company
constexpr const char* kSpearmen = "1.2.2";
constexpr const char* kLongbowmen = "1.2.3";
constexpr const char* kCrownGuard = "1.3";
constexpr const char* kFootKnights = "1.3.1";
constexpr const char* kBodyguard = "1.3.2";
constexpr const char* kFenwickCompany = "2";
constexpr const char* kMorrow = "2.1";
constexpr const char* kMilitia = "2.2";

// 1 June 1900, long after the years of this title's default dates.
GameDateTime At(int hour, int minute = 0) { return GameDateTime(1900, 6, 1, hour, minute); }

class ScenarioOrgAreasTest : public ::testing::Test {
protected:
  ScenarioOrgAreasTest() { builder_.OrderOfBattle(kDivisionOob); }

  void Build() { game_ = builder_.Build(); }

  const Item* ItemAt(const std::string& path) const {
    const Item* item = game_->orderOfBattle->FindByPath(path);
    if (!item) throw std::invalid_argument("no item " + path);
    return item;
  }

  AiScriptOrder Order(const char* path, GameDateTime time, HexCoor hex = {}) const {
    AiScriptOrder order;
    order.item = path ? game_->orderOfBattle->FindByPath(path) : nullptr;
    order.time = time;
    order.hex = hex;
    return order;
  }

  // Makes the orders the game's only script.
  void Script(const std::vector<AiScriptOrder>& orders) {
    AiScript script;
    for (const AiScriptOrder& order : orders) script.orders.Append(order);
    game_->aiScripts.assign(1, script);
  }

  void Schedule(HexCoor hex, const std::vector<const char*>& paths) {
    ReinforcementEntry entry;
    entry.group.hex = hex;
    for (const char* path : paths) entry.group.units.Append(MapUnit(game_->orderOfBattle->FindByPath(path)));
    game_->reinforcements.Append(entry);
  }

  // The areas of the game's script, filled.
  LinkedList<OrgArea> Areas() const {
    LinkedList<OrgArea> areas;
    game_->CollectOrgAreas(0, areas);
    game_->FinishOrgAreas(areas);
    return areas;
  }

  const OrgArea& AreaOf(const LinkedList<OrgArea>& areas, const char* path) const {
    for (const OrgArea& area : areas) {
      if (area.organization == ItemAt(path)) return area;
    }
    throw std::invalid_argument(std::string("no area for ") + path);
  }

  std::vector<const Item*> Organizations(const LinkedList<OrgArea>& areas) const {
    std::vector<const Item*> organizations;
    for (const OrgArea& area : areas) organizations.push_back(area.organization);
    return organizations;
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST_F(ScenarioOrgAreasTest, EachSidesOrganisationsStartAtTheirCommanderOrTheCentreOfTheirUnits) {
  builder_.Unit(kWenlock, {4, 4})
      .Unit(kSpearmen, {2, 2})
      .Unit(kLongbowmen, {6, 6})
      .Unit(kFootKnights, {8, 1})
      .Unit(kBodyguard, {10, 3})
      .Unit(kMorrow, {7, 8})
      .Unit(kMilitia, {11, 9});
  Build();
  Script({Order(kCrownGuard, At(8)), Order(kFenwickCompany, At(8)), Order(nullptr, At(8)), Order(kRoesCompany, At(9)),
          Order(kCrownGuard, At(10)), Order(kDivision, At(10)), Order(kSpearmen, At(11))});
  const LinkedList<OrgArea> areas = Areas();

  // One area per organisation named, in the order first met; an order naming nothing adds none.
  EXPECT_EQ(Organizations(areas), (std::vector<const Item*>{ItemAt(kCrownGuard), ItemAt(kFenwickCompany),
                                                            ItemAt(kRoesCompany), ItemAt(kDivision),
                                                            ItemAt(kSpearmen)}));
  // A company without a leader starts from the centre of its units.
  EXPECT_EQ(AreaOf(areas, kCrownGuard).area, (HexArea{8, 10, 1, 3}));
  EXPECT_EQ(AreaOf(areas, kCrownGuard).lastHex, HexCoor(-1, -1));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kCrownGuard), areas), HexCoor(9, 2));
  // The enemy company holds only its own side's hexes and starts at its commander.
  EXPECT_EQ(AreaOf(areas, kFenwickCompany).area, (HexArea{7, 11, 8, 9}));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kFenwickCompany), areas), HexCoor(7, 8));
  EXPECT_EQ(AreaOf(areas, kRoesCompany).area, (HexArea{2, 6, 2, 6}));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kRoesCompany), areas), HexCoor(4, 4));
  // The division holds both companies; its commanding leader is not on the map, so the last
  // commanding leader under it, the company's, gives the start.
  EXPECT_EQ(AreaOf(areas, kDivision).area, (HexArea{2, 10, 1, 6}));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kDivision), areas), HexCoor(4, 4));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kSpearmen), areas), HexCoor(2, 2));
  // An organisation the script does not name has no area.
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kMilitia), areas), HexCoor(-1, -1));
}

TEST_F(ScenarioOrgAreasTest, ReinforcementsWidenTheAreasAndALeaderStillToArriveGivesTheStart) {
  builder_.Unit(kWenlock, {4, 4}).Unit(kSpearmen, {2, 2});
  Build();
  Schedule({0, 9}, {kHurle, kFootKnights});
  Schedule({11, 0}, {kBodyguard});
  // A schedule changed in memory to a hex off the map adds nothing.
  Schedule({40, 40}, {kLongbowmen});
  Script({Order(kDivision, At(8)), Order(kRoesCompany, At(8)), Order(kCrownGuard, At(8)),
          Order(kFenwickCompany, At(8))});
  const LinkedList<OrgArea> areas = Areas();

  EXPECT_EQ(AreaOf(areas, kDivision).area, (HexArea{0, 11, 0, 9}));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kDivision), areas), HexCoor(0, 9));
  EXPECT_EQ(AreaOf(areas, kRoesCompany).area, (HexArea{2, 4, 2, 4}));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kRoesCompany), areas), HexCoor(4, 4));
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kCrownGuard), areas), HexCoor(5, 4));
  // Neither on the map nor scheduled: an empty area and no start.
  EXPECT_TRUE(AreaOf(areas, kFenwickCompany).area.IsEmpty());
  EXPECT_EQ(Scenario::OrgAreaHex(ItemAt(kFenwickCompany), areas), HexCoor(-1, -1));
}

TEST_F(ScenarioOrgAreasTest, AScriptIndexThatNamesNoScriptGivesNoAreasAndNoLegs) {
  builder_.Unit(kSpearmen, {2, 2});
  Build();
  Script({Order(kDivision, At(8), {5, 5}), Order(kDivision, At(9), {6, 6})});
  const AiScriptOrder second = Order(kDivision, At(9));
  for (int index : {-1, 1, 1000}) {
    LinkedList<OrgArea> areas;
    game_->CollectOrgAreas(index, areas);
    EXPECT_TRUE(areas.IsEmpty()) << index;
    EXPECT_EQ(game_->LatestOrgHex(index, second), HexCoor(-1, -1)) << index;
    EXPECT_EQ(game_->LatestOrgTime(index, Order(kDivision, At(8))), Scenario::NoLaterOrgTime()) << index;
  }
  EXPECT_EQ(game_->LatestOrgHex(0, second), HexCoor(5, 5));
}

TEST_F(ScenarioOrgAreasTest, LegsStartFromTheLatestEarlierOrderAndEndAtTheNextLaterOne) {
  Build();
  const std::vector<AiScriptOrder> orders = {
      Order(kDivision, At(8), {5, 5}),        // 0
      Order(kDivision, At(9), {6, 5}),        // 1
      Order(kDivision, At(9), {7, 5}),        // 2
      Order(kDivision, At(10), {8, 5}),       // 3
      Order(kRoesCompany, At(8, 30), {2, 2}), // 4
      Order(kRoesCompany, At(11), {3, 3}),    // 5
      Order(kCrownGuard, At(12), {40, 3}),    // 6: off the map
      Order(kCrownGuard, At(13), {4, 4}),     // 7
      Order(kFenwickCompany, At(10), {9, 9}), // 8
  };
  Script(orders);
  const GameDateTime none = Scenario::NoLaterOrgTime();
  struct Leg {
    HexCoor start;
    GameDateTime until;
  };
  const Leg legs[] = {
      {{-1, -1}, At(9)},   // the first order of the division has no start of its own
      {{5, 5}, At(10)},    // not the company's order at 8:30: a division does not follow its companies
      {{5, 5}, At(10)},    // an order at the same time is not earlier, nor later
      {{7, 5}, none},      // of two orders at 9:00 the later listed; the companies' later orders do not end it
      {{5, 5}, At(9)},     // a company follows its division's orders
      {{8, 5}, none},
      {{8, 5}, At(13)},    // the time of a later order counts wherever it points
      {{8, 5}, none},      // an earlier order off the map is no start
      {{-1, -1}, none},    // the other side's orders are not its own
  };
  for (std::size_t i = 0; i < orders.size(); ++i) {
    EXPECT_EQ(game_->LatestOrgHex(0, orders[i]), legs[i].start) << "order " << i;
    EXPECT_EQ(game_->LatestOrgTime(0, orders[i]), legs[i].until) << "order " << i;
  }
  EXPECT_EQ(none.Fault(), "");
  EXPECT_LT(At(23, 59), none);
}

}  // namespace
