#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/FormationGame.h"

namespace formation {

// Selection changes of the path moves: the whole selection takes travel formation with its
// leaders marked, or nothing changes while a deployed unit would stay behind.
TEST(FormationChoice, ASelectionTakesTravelFormationOnlyWithNobodyLeftDeployed) {
  for (const bool archersStay : {false, true}) {
    SCOPED_TRACE(archersStay ? "archers left deployed" : "alone");
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost);
    if (archersStay) builder.Unit(oob::kArchers, kPost);
    std::unique_ptr<Control> game = Ready(builder);
    int selection[] = {1, 2};
    EXPECT_EQ(game->SelectionIntoTravelFormation(kPost.x, kPost.y, selection, true), !archersStay);
    EXPECT_EQ(UnitAt(*game, kPost, 2).Has(kTravel), !archersStay);
    EXPECT_EQ(UnitAt(*game, kPost, 1).Has(kAiMark), !archersStay);
    EXPECT_EQ(Text(*game), archersStay ? "" : "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n ");
  }
}

// The organisation's deployed units of the hex take travel formation with the selected one
// and its leaders mount; a change of the selected unit alone is left to the selection.
TEST(FormationChoice, TheOrganisationTakesTravelFormationAroundTheSelectedUnit) {
  for (const bool archersToo : {true, false}) {
    SCOPED_TRACE(archersToo ? "with the archers" : "the spearmen alone");
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, East(8));
    if (archersToo) builder.Unit(oob::kArchers, kPost);
    std::unique_ptr<Control> game = Ready(builder);
    UnitAt(*game, kPost, 1).Clear(kTravel);
    int spearmen[] = {2};
    EXPECT_EQ(game->OrganizationIntoTravelFormation(kPost.x, kPost.y, spearmen, false), archersToo);
    EXPECT_TRUE(UnitAt(*game, kPost, 1).Has(kTravel)) << "the leader mounts";
    EXPECT_EQ(UnitAt(*game, kPost, 2).Has(kTravel), archersToo);
    EXPECT_EQ(Text(*game),
              archersToo ? "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n    Holt Archers, \n " : "");
  }
}

// The selected unit's own organisation takes travel formation with it, not the companies
// under that organisation: the men-at-arms of the host stand with a company of the host's
// own, whose foot knights stay deployed.
TEST(FormationChoice, AnOrganisationsSubordinateCompaniesKeepTheirFormation) {
  GameBuilder builder;
  builder.Map(20, 12)
      .OrderOfBattle(std::string("3\nFerrowen A Host of the Crown\n\tBegin\n\tL 40 4 1 10 Duke Osric Ferrow\n"
                                 "\tU 520 3 I 11 0 1 0 3 6 2 1 Ferrow Men-at-Arms\n"
                                 "\tB Roe's Company\n\t\tBegin\n\t\tL 15 4 5 8 Sir Piers Wenlock\n"
                                 "\t\tU 480 -3 F 11 0 4 2 5 6 4 1 Crown Foot Knights\n\t\tEnd\n\tEnd\n") +
                     kFenwickMilitiaCompanyText)
      .Parameters(LandCostsOne)
      .Parameters(fire::LinesOfMen)
      .Unit("1.2", kPost)
      .Unit("1.3.2", kPost)
      .Unit("2.2", East(8));
  std::unique_ptr<Control> game = Ready(builder);
  ASSERT_FALSE(UnitAt(*game, kPost, 1).Has(kTravel));
  ASSERT_FALSE(UnitAt(*game, kPost, 2).Has(kTravel));
  const int menAtArms[] = {1};
  EXPECT_FALSE(game->OrganizationIntoTravelFormation(kPost.x, kPost.y, menAtArms, false))
      << "the men-at-arms alone are the selection's own change";
  EXPECT_FALSE(UnitAt(*game, kPost, 2).Has(kTravel)) << "the foot knights";
}

TEST(FormationChoice, SelectedFootOpensOrderAndLeadersStayOutOfFormationChanges) {
  GameBuilder builder;
  Arrange(builder);
  builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost).Unit(kRangers, kPost);
  std::unique_ptr<Control> game = Ready(builder);
  int both[] = {2, 3};
  EXPECT_FALSE(game->SelectionIntoOpenOrder(kPost.x, kPost.y, both)) << "the spearmen may not open order";
  int rangers[] = {3};
  EXPECT_TRUE(game->SelectionIntoOpenOrder(kPost.x, kPost.y, rangers));
  EXPECT_TRUE(UnitAt(*game, kPost, 3).Has(kOpenOrder));
  EXPECT_EQ(Text(*game), "Changing into open order at (4, 6)\n    Tarrow Rangers, \n ");

  int leaderAndSpearmen[] = {1, 2};
  const bool mounted = UnitAt(*game, kPost, 1).Has(kTravel);
  CharString report;
  EXPECT_TRUE(game->ChangeSelectionFormation(kPost.x, kPost.y, leaderAndSpearmen, report));
  EXPECT_TRUE(UnitAt(*game, kPost, 2).Has(kTravel));
  EXPECT_EQ(UnitAt(*game, kPost, 1).Has(kTravel), mounted) << "the leader is left as he was";
}

// Foot at full strength sends out skirmishers; engineers never do.
TEST(FormationChoice, FootAtFullStrengthDeploysSkirmishers) {
  GameBuilder builder;
  Arrange(builder);
  builder.Parameters([](PdtTable& table) { table.stacking.skirmisherFraction = 4; })
      .Unit(kRangers, kPost)
      .Unit(oob::kSappers, kPost)
      .Unit(oob::kMilitia, East(4));
  std::unique_ptr<Control> game = Ready(builder);
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->DeploySkirmishers(2, moved));
  EXPECT_EQ(Text(*game), "");
  EXPECT_TRUE(game->DeploySkirmishers(1, moved));
  EXPECT_EQ(Text(*game), "Deploying skirmishers at (4, 6)\n    Tarrow Rangers");
  EXPECT_EQ(Hexes(moved), std::vector<HexCoor>{kPost});
}

// A light unit strays when it is farther from its order's leader than the close range,
// unless the order attacks at all costs.
TEST(FormationChoice, ALightUnitStraysFarFromItsLeader) {
  GameBuilder builder;
  Arrange(builder);
  builder.Unit(oob::kArchers, kPost).Unit(oob::kSpearmen, kPost);
  std::unique_ptr<Control> game = Ready(builder);
  const MapUnit& archers = UnitAt(*game, kPost, 1);
  const MapUnit& spearmen = UnitAt(*game, kPost, 2);
  const struct {
    const char* what;
    const MapUnit& unit;
    HexCoor leaderHex;
    int type;
    bool strays;
  } cases[] = {
      {"light, 11 hexes off", archers, HexCoor(15, 6), kAiAttack, true},
      {"light, 10 hexes off", archers, HexCoor(14, 6), kAiAttack, false},
      {"light, no leader hex", archers, HexCoor(), kAiAttack, false},
      {"light, attacking at all costs", archers, HexCoor(15, 6), kAiAttackExtreme, false},
      {"not light", spearmen, HexCoor(15, 6), kAiAttack, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AiOrder order;
    order.leaderHex = c.leaderHex;
    order.type = c.type;
    EXPECT_EQ(game->IsStrayLightUnit(order, c.unit, kPost.x, kPost.y), c.strays);
  }
}

}  // namespace formation
