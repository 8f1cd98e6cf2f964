/*
 * Checks how a loaded order of battle is searched and what its items answer. The fixture reads
 * Veldmark.oob before each test, and At turns a dotted path into an item, so the expected values
 * are tied to positions and counts in that data file. Where a rule needs a special arrangement, a
 * test replaces the tree with a short text through ReadText. Pointers taken from the tree must not
 * be kept across such a read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/SupplyType.h"
#include "tests/kvb/src/Units/oob/OobTestSupport.h"

namespace {

std::vector<std::string> Names(const LinkedList<Item*>& list) {
  std::vector<std::string> names;
  for (Item* item : list) names.push_back(item->Name().str());
  return names;
}

int TotalStrength(const LinkedList<Item*>& list) {
  int total = 0;
  for (Item* item : list) total += item->Strength();
  return total;
}

// The playable battle: two armies of about forty items each.
class OrderOfBattleTest : public FerrowenTitleTest {
protected:
  // The base class has to run first, since the file names nations that must already be in the
  // table. If the file cannot be read, the fatal failure keeps the test body from running.
  void SetUp() override {
    FerrowenTitleTest::SetUp();
    ASSERT_TRUE(oob.ReadFile(OobDataFile("Veldmark.oob"), error)) << error;
  }

  Item& At(const char* path) {
    Item* item = oob.FindByPath(path);
    // Throwing ends the test with the path in its message, where a null pointer would crash it.
    if (!item) throw std::runtime_error(std::string("no item at ") + path);
    return *item;
  }
};

TEST_F(OrderOfBattleTest, PathsNameItemsAndItemsGiveTheirPaths) {
  struct Case {
    const char* path;
    const char* name;
    ItemKind kind;
    const char* parentPath;  // "0" at the top
  };
  // Steps count from 1, and dropping the last one gives the parent: "1.2.2.2.2.3" lies under
  // "1.2.2.2.2". A top-level item has no parent, and its parent's path reads "0".
  const Case cases[] = {
      {"1", "Host of the Crown", ItemKind::Level0, "0"},
      {"1.1", "Duke Osric Ferrow", ItemKind::Leader, "1"},
      {"1.2.2", "Vanward Battle", ItemKind::Level2, "1.2"},
      {"1.2.2.2.2.3", "Ferrow Spearmen", ItemKind::Unit, "1.2.2.2.2"},
      {"1.2.2.2.5", "Vanward Baggage", ItemKind::Supply, "1.2.2.2"},
      {"1.2.3", "Holt Reach Contingent", ItemKind::Level3, "1.2"},
      {"1.3.4", "Ferrowen River Flotilla", ItemKind::Ship, "1.3"},
      {"2", "Ferrowen Supply Depot", ItemKind::Supply, "0"},
      {"3.2.2.2.3.2", "League Guard", ItemKind::Unit, "3.2.2.2.3"},
      {"3.3.3.3", "Orrin Longboats", ItemKind::ShallowShip, "3.3.3"},
      {"4", "League Supply Depot", ItemKind::Supply, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Item& item = At(c.path);
    EXPECT_EQ(item.Name(), c.name);
    EXPECT_EQ(item.Kind(), c.kind);
    EXPECT_EQ(oob.ItemPath(&item), c.path);
    EXPECT_EQ(oob.ItemPath(item.Parent()), c.parentPath);
  }
}

TEST_F(OrderOfBattleTest, PathsThatNameNothing) {
  // A path is read whole: nothing may follow it, nor go on below an item that holds nothing.
  for (const char* path :
       {"0",    "",           "5",  "9",  "1.9", "1.0",  "1.-1",          "-1",  "x",          "1..2", "1.2.x",
        "1.2x", "3 and more", "1.", "+1", " 1",  "1.+2", "1.2.2.2.2.2.7", "2.1", "99999999999"}) {
    // Some of these fail for their position and others for their form. The tree has four top-level
    // items, so "5" is past the end, and "2.1" goes below a depot. The form is wrong in "+1", " 1"
    // and "1.", and "99999999999" does not fit a 32-bit integer.
    EXPECT_EQ(oob.FindByPath(path), nullptr) << '"' << path << '"';
  }
  // The path without its final 7 does resolve, so the longer one above fails at its last step and
  // not earlier.
  EXPECT_EQ(oob.FindByPath("1.2.2.2.2.2"), &At("1.2.2.2.2.2"));

  OrderOfBattle other;
  CharString otherError;
  ASSERT_TRUE(other.ReadFile(OobDataFile("TarrowFord.oob"), otherError)) << otherError;
  // An item of another tree gets "0", the same answer as a null pointer, even though it has a path
  // in its own tree.
  EXPECT_EQ(oob.ItemPath(other.Items().Head()->value), "0");
  EXPECT_EQ(oob.ItemPath(nullptr), "0");
}

TEST_F(OrderOfBattleTest, CommandersAndAncestors) {
  // A leader is a commander but has none himself, as "1.1" shows. A unit beside a leader reports
  // no commander either: the question is answered for organisations, by the leader they hold.
  struct Case {
    const char* path;
    const char* commander;  // "" when it has none
    bool isCommander;
    bool hasLeader;
  };
  const Case cases[] = {
      {"1", "Duke Osric Ferrow", false, true},
      {"1.1", "", true, false},
      {"1.2.2.2.2", "Sir Piers Wenlock", false, true},
      {"1.2.2.2.2.2", "", false, false},
      {"3.3.3", "Captain Ewan Tarry", false, true},
      {"2", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Item& item = At(c.path);
    const Item* commander = item.Commander();
    EXPECT_EQ(commander ? commander->Name().str() : "", c.commander);
    EXPECT_EQ(item.IsCommander(), c.isCommander);
    EXPECT_EQ(item.HasLeader(), c.hasLeader);
  }
  EXPECT_TRUE(At("1").IsAncestorOf(&At("1.2.2.2.3.2")));
  // An item counts as its own ancestor.
  EXPECT_TRUE(At("1.2.2").IsAncestorOf(&At("1.2.2")));
  EXPECT_FALSE(At("1.2.2.2.3.2").IsAncestorOf(&At("1.2.2.2.3")));
  EXPECT_FALSE(At("1").IsAncestorOf(&At("3.2")));
  EXPECT_FALSE(At("1").IsAncestorOf(nullptr));
}

TEST_F(OrderOfBattleTest, UnitValuesAndStrengths) {
  // Organisations answer 0 to these questions and do not add up their members: "1.2" has strength
  // 0 although units stand below it. Totals have to be summed over CollectUnits, as at the end of
  // this test.
  struct Case {
    const char* path;
    int strength;
    int rating;
    int movement;
    int arm;
    int victoryPoints;
  };
  const Case cases[] = {
      {"1.1", 40, 4, 10, kNoArm, 0},                 // leader
      {"1.2.2.2.3.2", 480, 3, 6, kArmInfantry, 4},     // foot knights with a rating bonus
      {"1.2.2.2.4", 2, 3, 2, kArmArtillery, 3},        // trebuchet
      {"1.3.2.5", 2, 3, 10, kArmSecondArtillery, 2},    // springalds
      {"1.3.2.3", 280, 2, 14, kArmCavalry, 2},         // light horse
      {"1.3.4", 120, 2, 6, kNoArm, 10},              // flotilla
      {"2", 100, 0, 2, kNoArm, 5},                   // supply depot
      {"1.2", 0, 0, 0, kNoArm, 0},                   // an organisation has no values of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Item& item = At(c.path);
    EXPECT_EQ(item.Strength(), c.strength);
    EXPECT_EQ(item.Rating(), c.rating);
    EXPECT_EQ(item.MovementAllowance(), c.movement);
    EXPECT_EQ(item.Arm(), c.arm);
    EXPECT_EQ(item.VictoryPoints(), c.victoryPoints);
  }
  EXPECT_TRUE(At("1.2.2.2.3.2").HasRatingBonus());
  EXPECT_EQ(At("1.3.4").ShipCount(), 3);
  EXPECT_EQ(At("1.3.4").IconIndex(), 40);

  LinkedList<Item*> units;
  At("1.2.2.2.2").CollectUnits(units);
  // The sum is 1215. Leaders are collected along with the units, so their strength belongs in it.
  EXPECT_EQ(TotalStrength(units), 15 + 520 + 500 + 180);
}

TEST_F(OrderOfBattleTest, WholeTreeCollections) {
  LinkedList<Item*> list;
  list.Append(nullptr);  // the collections empty the list first
  oob.CollectOrganizations(list);
  EXPECT_EQ(list.Count(), 20);
  EXPECT_EQ(Names(list).front(), "Host of the Crown");
  EXPECT_EQ(Names(list)[4], "Roe's Company");

  oob.CollectUnits(list);
  EXPECT_EQ(list.Count(), 61);
  EXPECT_EQ(Names(list).front(), "Duke Osric Ferrow");
  EXPECT_EQ(Names(list).back(), "League Supply Depot");

  oob.FindByName("", list);
  // The 81 items are the 20 organisations and the 61 others, so the two collections together cover
  // the tree without overlap.
  EXPECT_EQ(list.Count(), 81);
  oob.FindByName("gUaRd", list);
  // The search ignores case and matches inside a word, which is why "Royal Bodyguard" is found.
  // The results keep the order of the tree.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Crown Guard", "Royal Bodyguard", "League Guard"}));
}

TEST_F(OrderOfBattleTest, LeadersOfASide) {
  LinkedList<Item*> leaders;
  // The first argument is a side, not a nation.
  oob.Items().At(1)->value->CollectLeaders(0, leaders);
  EXPECT_EQ(leaders.Count(), 10);
  // Names gives a vector that counts from 0, unlike At on the list, so this is the seventh leader.
  EXPECT_EQ(Names(leaders)[6], "Lord Bram Holloway");  // Holt Reach fights on the same side

  LinkedList<Item*> none;
  // Item 1 fights for side 0 and item 3 for side 1, so asking each for the other side's leaders
  // must yield nobody.
  oob.Items().At(1)->value->CollectLeaders(1, none);
  oob.Items().At(3)->value->CollectLeaders(0, none);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(OrderOfBattleTest, LeadersAreNotSoughtInsideTheOtherSidesOrganisations) {
  // Turncoat belongs to side 0 but stands in a brigade of side 1. The search for side 0 stops at
  // that brigade, and he is not found. The underscore stands for the space in the nation's name.
  ASSERT_TRUE(ReadText("3\nMarcher_League B Fenwick\n\tBegin\n\tFerrowen L 20 3 12 8 Turncoat\n\tEnd\n"
                       "Ferrowen B Tarrow\n\tBegin\n\tEnd\n"))
      << error;
  LinkedList<Item*> leaders;
  oob.Items().At(1)->value->CollectLeaders(0, leaders);
  EXPECT_TRUE(leaders.IsEmpty());
  EXPECT_EQ(oob.Items().At(2)->value->Commander(), nullptr);
  EXPECT_FALSE(oob.Items().At(2)->value->HasLeader());
}

TEST_F(OrderOfBattleTest, NationsSeenSupplyAndMixedSides) {
  EXPECT_EQ(oob.SupplyOf(kFerrowen), &At("2"));
  EXPECT_EQ(oob.SupplyOf(kMarcherLeague), &At("4"));
  EXPECT_EQ(oob.SupplyOf(kCaldmoor), nullptr);
  // A nation index outside the table gives null and is not an error.
  EXPECT_EQ(oob.SupplyOf(-1), nullptr);
  for (int nation : {kFerrowen, kHoltReach, kCaldmoor, kMarcherLeague, kDunrake, kOrrin}) {
    EXPECT_TRUE(oob.NationSeen(nation)) << nation;
  }
  EXPECT_FALSE(oob.NationSeen(kVessary));
  EXPECT_TRUE(oob.SideMixedNations(0));
  EXPECT_TRUE(oob.SideMixedNations(1));

  // A new read must rebuild the record of nations: Dunrake was seen in the first file and must be
  // gone after this one.
  ASSERT_TRUE(oob.ReadFile(OobDataFile("TarrowFord.oob"), error)) << error;
  EXPECT_TRUE(oob.SideMixedNations(0));
  EXPECT_FALSE(oob.SideMixedNations(1));
  EXPECT_FALSE(oob.NationSeen(kDunrake));
}

TEST_F(OrderOfBattleTest, TheLastTopLevelSupplyOfANationIsItsSupply) {
  // "Inner" lies inside a brigade and does not count, and "Last" replaces "First" because it comes
  // later at the top level.
  ASSERT_TRUE(ReadText("3\nCaldmoor S 10 0 3 1 First\nCaldmoor B Brigade\n\tBegin\n\tS 20 0 3 1 Inner\n\tEnd\n"
                       "Caldmoor S 30 0 3 1 Last\n"))
      << error;
  ASSERT_NE(oob.SupplyOf(kCaldmoor), nullptr);
  EXPECT_EQ(oob.SupplyOf(kCaldmoor)->Name(), "Last");
  oob.Clear();
  // Clear has to drop the remembered supply and the nations seen along with the items, or SupplyOf
  // would return a pointer to an item that is gone.
  EXPECT_EQ(oob.SupplyOf(kCaldmoor), nullptr);
  EXPECT_FALSE(oob.NationSeen(kCaldmoor));
  EXPECT_TRUE(oob.Items().IsEmpty());
}

}  // namespace
