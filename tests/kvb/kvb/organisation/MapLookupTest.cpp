#include "kvb/kvb/organisation/MapLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "tests/kvb/kvb/organisation/OrgSamples.h"

namespace {

using namespace org_samples;

// A game whose sides the computer may play with fog of war, and one of whose hexes may hide
// its units from the player.
class HiddenHexGame : public Control {
public:
  bool HasUnits(int x, int y) const override { return HexCoor(x, y) != hiddenHex && Control::HasUnits(x, y); }

  HexCoor hiddenHex;
};

// The 21st Brigade stands at (2, 3) under its leader; the 1st Brigade's leader at (8, 1) and
// its levies at (6, 5), while the contingent's own leader is off the map; a League unit at (10, 8).
class MapLookupTest : public ::testing::Test {
protected:
  const Item* At(const char* path) const { return ItemAt(*game, path); }

  GameBuilder builder;
  std::unique_ptr<HiddenHexGame> game = builder.OrderOfBattle(kOrderOfBattle)
                                            .Unit(kSpearmen21, {2, 3})
                                            .Unit(kWenlock, {2, 3})
                                            .Unit(kAshgrove, {8, 1})
                                            .Unit(kHoltLevies, {6, 5})
                                            .Unit(kFenwickMilitia, {10, 8})
                                            .Build<HiddenHexGame>();
};

// Where the lookup goes, with no refusal.
void ExpectGoes(const MapLookup& lookup, MapLookup::Go go, HexCoor hex = {}, int position = 0) {
  EXPECT_EQ(lookup.go, go);
  if (go != MapLookup::Go::kNowhere) {
    EXPECT_EQ(lookup.hex, hex);
  }
  if (go == MapLookup::Go::kUnit) {
    EXPECT_EQ(lookup.position, position);
  }
  EXPECT_EQ(lookup.message, "");
}

void ExpectRefusal(const MapLookup& lookup, const char* message, const char* caption) {
  EXPECT_EQ(lookup.go, MapLookup::Go::kNowhere);
  EXPECT_EQ(lookup.message, message);
  EXPECT_EQ(lookup.caption, caption);
}

TEST_F(MapLookupTest, AFoundUnitIsBroughtIntoViewAndAnOrganisationOnlyHighlighted) {
  const MapLookup unit = LookUpFoundItem(*game, At(kWenlock));
  ExpectGoes(unit, MapLookup::Go::kUnit, {2, 3}, 2);
  EXPECT_FALSE(unit.setHighlight);

  const MapLookup organisation = LookUpFoundItem(*game, At(kHoltContingent));
  ExpectGoes(organisation, MapLookup::Go::kNowhere);
  EXPECT_TRUE(organisation.setHighlight);
  EXPECT_EQ(organisation.highlighted, At(kHoltContingent));
}

TEST_F(MapLookupTest, FindRefusals) {
  struct Case {
    const char* name;
    const char* path;  // null: nothing found
    int fogSide;       // -1: neither
    HexCoor hiddenHex;
    const char* message;
    const char* caption;
    bool clearsHighlight;
  };
  const Case cases[] = {
      {"nothing found", nullptr, -1, {}, "Unable to find string in order-of-battle", "Find Error", true},
      {"an enemy under fog of war", kFenwickMilitia, 1, {}, "Cannot find enemy units under FOW", "Find FOW", true},
      {"an enemy organisation under fog of war", kLeagueBrigade, 1, {}, "Cannot find enemy units under FOW", "Find FOW", true},
      {"a unit off the map", kCaldmoorSpearmen, -1, {}, "Unable to find selected unit on map", "Find Error", false},
      {"a unit the player cannot see", kFenwickMilitia, -1, {10, 8}, "Unit is not visible at this time", "Find FOW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->SetAutomaticWithFow(0, c.fogSide == 0);
    game->SetAutomaticWithFow(1, c.fogSide == 1);
    game->hiddenHex = c.hiddenHex;
    const MapLookup lookup = LookUpFoundItem(*game, c.path ? At(c.path) : nullptr);
    ExpectRefusal(lookup, c.message, c.caption);
    EXPECT_EQ(lookup.setHighlight, c.clearsHighlight);
    EXPECT_EQ(lookup.highlighted, nullptr);
  }
}

// The commanding leader when it stands on the map, else the middle of the rectangle the
// organisation's units cover; the organisation is highlighted in every case.
TEST_F(MapLookupTest, AnOrganisationLeadsToItsLeaderElseTheMiddleOfItsUnits) {
  struct Case {
    const char* name;
    const char* path;
    MapLookup::Go go;
    HexCoor hex;
    int position;
    bool deselects;
  };
  const Case cases[] = {
      {"leader on the map", kBrigade21, MapLookup::Go::kUnit, {2, 3}, 2, false},
      {"leader off the map", kHoltContingent, MapLookup::Go::kHex, {7, 3}, 0, true},
      {"units of units", kFirstBattle, MapLookup::Go::kHex, {5, 3}, 0, true},
      {"nothing on the map", kCaldmoorCompany, MapLookup::Go::kNowhere, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapLookup lookup = LookUpOrganisation(*game, At(c.path));
    ExpectGoes(lookup, c.go, c.hex, c.position);
    EXPECT_EQ(lookup.deselect, c.deselects);
    EXPECT_TRUE(lookup.setHighlight);
    EXPECT_EQ(lookup.highlighted, At(c.path));
  }
}

TEST_F(MapLookupTest, AHiddenLeaderIsRefusedButStillHighlighted) {
  game->hiddenHex = {8, 1};
  const MapLookup lookup = LookUpOrganisation(*game, At(kBrigade1));
  ExpectRefusal(lookup, "Unit is not visible at this time", "Find FOW");
  EXPECT_EQ(lookup.highlighted, At(kBrigade1));
}

// The root and the nation nodes carry no organisation: every hex counts, so the map goes
// to its middle, and the highlight goes off.
TEST_F(MapLookupTest, NoOrganisationCentresTheWholeMap) {
  const MapLookup lookup = LookUpOrganisation(*game, nullptr);
  ExpectGoes(lookup, MapLookup::Go::kHex, {5, 4});
  EXPECT_TRUE(lookup.setHighlight);
  EXPECT_EQ(lookup.highlighted, nullptr);
}

}  // namespace
