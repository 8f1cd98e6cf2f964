#include "kvb/kvb/ai/LeaderRows.h"

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "tests/support/GameBuilder.h"

namespace {

// The host of the builder's texts: a host over a wing over companies for Side A, a company for
// Side B.
constexpr const char* kDuke = "1.1";
constexpr const char* kMarshal = "1.2.1";
constexpr const char* kWenlock = "1.2.2.1";
constexpr const char* kMenAtArms = "1.2.2.2";
constexpr const char* kMirren = "1.2.3.1";
constexpr const char* kMorrow = "2.1";

class LeaderRowsTest : public ::testing::Test {
protected:
  std::unique_ptr<Control> Build() { return builder.OrderOfBattle(kHostOfTheCrownText).Build(); }
  static Item* ItemOf(const Control& game, const char* path) { return game.orderOfBattle->FindByPath(path); }

  GameBuilder builder;
};

TEST_F(LeaderRowsTest, EachSideListsItsOwnLeadersInTreeOrder) {
  const auto game = Build();
  EXPECT_EQ(SideLeaders(*game, 0), (std::vector<Item*>{ItemOf(*game, kDuke), ItemOf(*game, kMarshal),
                                                       ItemOf(*game, kWenlock), ItemOf(*game, kMirren)}));
  EXPECT_EQ(SideLeaders(*game, 1), (std::vector<Item*>{ItemOf(*game, kMorrow)}));
}

// The text names the organisation above the leader, indented by its depth below the top; a
// brigade's leader is pictured on foot, the leaders above mounted.
TEST_F(LeaderRowsTest, RowsIndentByDepthAndMountAllButBrigadeLeaders) {
  const auto game = Build();
  const struct {
    const char* path;
    const char* text;
    bool mounted;
  } cases[] = {
      {kDuke, "Duke Osric Ferrow, Host of the Crown", true},
      {kMarshal, "  Marshal Edda Corvane, Right Wing", true},
      {kWenlock, "    Sir Piers Wenlock, Roe's Company", false},
      {kMorrow, "Captain Hale Morrow, Fenwick Company", false},
  };
  for (const auto& c : cases) {
    const MapUnit unit = LeaderRowUnit(ItemOf(*game, c.path));
    EXPECT_EQ(LeaderRowText(unit), c.text);
    EXPECT_EQ(unit.Has(kTravel), c.mounted) << c.path;
  }
}

// A leader counts as present on the map, among the scheduled reinforcements and among the
// phasing side's arrived groups; the other side's arrived groups do not count.
TEST_F(LeaderRowsTest, LeadersNeitherOnTheMapNorExpectedAreAbsent) {
  enum class Place { Map, Scheduled, ArrivedForPhasingSide, ArrivedForOtherSide, Nowhere };
  const struct {
    Place place;
    bool absent;
  } cases[] = {
      {Place::Map, false},
      {Place::Scheduled, false},
      {Place::ArrivedForPhasingSide, false},
      {Place::ArrivedForOtherSide, true},
      {Place::Nowhere, true},
  };
  for (const auto& c : cases) {
    GameBuilder placed;
    placed.OrderOfBattle(kHostOfTheCrownText).Unit(kMenAtArms, {2, 2});
    if (c.place == Place::Map) placed.Unit(kWenlock, {3, 3});
    const auto game = placed.Build();
    game->turnState.side = 0;
    UnitGroup group;
    group.units.Append(MapUnit(ItemOf(*game, kMenAtArms)));
    group.units.Append(MapUnit(ItemOf(*game, kWenlock)));
    if (c.place == Place::Scheduled) {
      ReinforcementEntry entry;
      entry.group = group;
      game->reinforcements.Append(entry);
    }
    if (c.place == Place::ArrivedForPhasingSide) game->arrivedGroups[0].Append(group);
    if (c.place == Place::ArrivedForOtherSide) game->arrivedGroups[1].Append(group);

    const MapUnit rows[] = {LeaderRowUnit(ItemOf(*game, kWenlock)), LeaderRowUnit(ItemOf(*game, kDuke))};
    EXPECT_EQ(AbsentLeaders(*game, rows), (std::vector<bool>{c.absent, true})) << static_cast<int>(c.place);
  }
}

}  // namespace
