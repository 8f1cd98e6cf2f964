#include "kvb/kvb/organisation/OrgTreeRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "tests/kvb/kvb/organisation/OrgSamples.h"

namespace {

using namespace org_samples;

// A row as "label < parent label", the root without a parent.
std::vector<std::string> Outline(const std::vector<OrgTreeRow>& rows) {
  std::vector<std::string> lines;
  for (const OrgTreeRow& row : rows) lines.push_back(row.parent < 0 ? row.label : row.label + " < " + rows[row.parent].label);
  return lines;
}

class OrgTreeRowsTest : public ::testing::Test {
protected:
  std::vector<OrgTreeRow> Rows(bool grouped, bool excludeSide0 = false, bool excludeSide1 = false) const {
    OrgTreeFilter filter;
    filter.groupByNation = grouped;
    filter.excludedSides = {excludeSide0, excludeSide1};
    return OrgTreeRows(*game->orderOfBattle, Nations(), "Organizations", filter);
  }
  const Item& At(const char* path) const { return *ItemAt(*game, path); }

  GameBuilder builder;
  std::unique_ptr<Control> game = builder.OrderOfBattle(kOrderOfBattle).Build();
};

// Only organisations get nodes, in tree order; leaders, units and the depots do not.
TEST_F(OrgTreeRowsTest, ListsTheOrganisationsInTreeOrderUnderTheRoot) {
  const std::vector<OrgTreeRow> rows = Rows(false);
  EXPECT_EQ(Outline(rows), (std::vector<std::string>{
                               "Organizations",
                               "Host of the Crown < Organizations",
                               "First Battle < Host of the Crown",
                               "21st Brigade < First Battle",
                               "Holt Contingent < First Battle",
                               "1st Brigade < Holt Contingent",
                               "Caldmoor Company < Organizations",
                               "Host of the League < Organizations",
                               "League Division < Host of the League",
                               "League Brigade < League Division",
                           }));
  EXPECT_EQ(rows[0].kind, OrgTreeRow::Kind::kRoot);
  EXPECT_EQ(rows[0].item, nullptr);
  EXPECT_EQ(rows[5].kind, OrgTreeRow::Kind::kOrganisation);
  EXPECT_EQ(rows[5].item, &At(kBrigade1));
}

// Nations without a top-level organisation have no node: Holt Reach only lends a
// contingent, Dunrake has only a depot, the Order of the Vessary and the Isle of Orrin nothing.
TEST_F(OrgTreeRowsTest, GroupedByNationOnlyNationsWithOrganisationsHaveNodes) {
  const std::vector<OrgTreeRow> rows = Rows(true);
  EXPECT_EQ(Outline(rows), (std::vector<std::string>{
                               "Organizations",
                               "Ferrowen < Organizations",
                               "Caldmoor < Organizations",
                               "Marcher League < Organizations",
                               "Host of the Crown < Ferrowen",
                               "First Battle < Host of the Crown",
                               "21st Brigade < First Battle",
                               "Holt Contingent < First Battle",
                               "1st Brigade < Holt Contingent",
                               "Caldmoor Company < Caldmoor",
                               "Host of the League < Marcher League",
                               "League Division < Host of the League",
                               "League Brigade < League Division",
                           }));
  EXPECT_EQ(rows[2].kind, OrgTreeRow::Kind::kNation);
  EXPECT_EQ(rows[2].nation, 2);
  EXPECT_EQ(rows[2].item, nullptr);
}

// An excluded side loses every organisation of its nations at any depth, and with them
// the nodes of its nations.
TEST_F(OrgTreeRowsTest, AnExcludedSideLosesItsOrganisationsAndNations) {
  const auto sideOf = [](const OrgTreeRow& row) {
    return Nations().NationSide(row.item ? row.item->Nation() : row.nation);
  };
  for (const int excluded : {0, 1}) {
    SCOPED_TRACE(excluded);
    const std::vector<OrgTreeRow> rows = Rows(true, excluded == 0, excluded == 1);
    ASSERT_GT(rows.size(), 1u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NE(sideOf(rows[i]), excluded) << rows[i].label;
  }
  EXPECT_EQ(Outline(Rows(true, false, true)).back(), "Caldmoor Company < Caldmoor");
  EXPECT_EQ(Outline(Rows(false, true, true)), std::vector<std::string>{"Organizations"});
}

// A node shows its kind, unless it is a contingent of another nation than its parent, or a
// top-level organisation in a tree without nation nodes: then its nation's flag.
TEST_F(OrgTreeRowsTest, ImagesShowTheKindUnderTheOwnNationElseTheFlag) {
  struct Case {
    const char* path;
    bool grouped;
    int image;
  };
  const int ferrowenFlag = 10 + 0;
  const int holtFlag = 10 + 1;
  const int caldmoorFlag = 10 + 2;
  const Case cases[] = {
      {kCrownHost, true, 0},          {kCrownHost, false, ferrowenFlag},
      {kFirstBattle, true, 2},        {kFirstBattle, false, 2},
      {kHoltContingent, true, holtFlag}, {kHoltContingent, false, holtFlag},
      {kBrigade1, false, 4},          {kCaldmoorCompany, true, 4},
      {kCaldmoorCompany, false, caldmoorFlag},
  };
  for (const Case& c : cases) EXPECT_EQ(OrgImageIndex(At(c.path), c.grouped), c.image) << c.path << " grouped " << c.grouped;
  EXPECT_EQ(NationImageIndex(4), 14);
}

}  // namespace
