#include "kvb/kvb/organisation/FindResults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "tests/kvb/kvb/organisation/OrgSamples.h"

namespace {

using namespace org_samples;

class FindResultsTest : public ::testing::Test {
protected:
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < results.Count(); ++row) rows.push_back(results.RowText(row));
    return rows;
  }
  const OrderOfBattle& Oob() const { return *game->orderOfBattle; }

  GameBuilder builder;
  std::unique_ptr<Control> game = builder.OrderOfBattle(kOrderOfBattle).Build();
  FindResults results;
};

// Leaders, units and organisations alike, in tree order, letter case ignored.
TEST_F(FindResultsTest, ASearchListsEveryItemWhoseNameHoldsTheText) {
  results.Search(Oob(), "SPEARMEN");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ferrow Spearmen", "Ferrow Spearmen", "Caldmoor Spearmen"}));
  results.Search(Oob(), "brigade");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"21st Brigade", "1st Brigade", "League Brigade"}));
  EXPECT_EQ(results.ItemAt(1), ItemAt(*game, kBrigade1));
  EXPECT_EQ(results.ItemAt(3), nullptr);
  EXPECT_EQ(results.ItemAt(-1), nullptr);
}

// Only the edit box's first line counts, and only as much of it as a search reads; an empty
// text clears what an earlier search listed.
TEST_F(FindResultsTest, TheSearchReadsTheFirstLineOfTheEditBox) {
  results.Search(Oob(), "Holt\r\nLeague");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Holt Contingent", "Holt Levies"}));
  results.Search(Oob(), "");
  EXPECT_EQ(results.Count(), 0);
  results.Search(Oob(), "\nHolt");
  EXPECT_EQ(results.Count(), 0);
  EXPECT_EQ(FindResults::SearchText(std::string(100, 'x')).size(), FindResults::kMaxTextLength);
}

// OK stands for the row the player picked, even when an earlier item's name holds the
// picked name ("21st Brigade" holds "1st Brigade") or equals it; once the player types
// another text, the first item whose name holds that text.
TEST_F(FindResultsTest, OkStandsForThePickedRowWhileTheEditBoxShowsIt) {
  struct Case {
    const char* search;
    int picked;
    const char* editText;  // null: the picked row's text
    const char* expected;  // a path; null for no item
  };
  const Case cases[] = {
      {"Brigade", 1, nullptr, kBrigade1},
      {"Brigade", 0, nullptr, kBrigade21},
      {"Spearmen", 1, nullptr, kSpearmen1},
      {"Spearmen", 0, nullptr, kSpearmen21},
      {"Brigade", 1, "Caldmoor", kCaldmoorCompany},
      {"Brigade", -1, "1st Brigade", kBrigade21},
      {"Brigade", 1, "1st Brigade\nmore", kBrigade1},
      {"Brigade", 1, "Nobody", nullptr},
      {"Brigade", 1, "", nullptr},
  };
  for (const Case& c : cases) {
    results.Search(Oob(), c.search);
    const std::string editText = c.editText ? c.editText : results.RowText(c.picked);
    const Item* expected = c.expected ? ItemAt(*game, c.expected) : nullptr;
    EXPECT_EQ(results.Chosen(Oob(), editText, c.picked), expected)
        << c.search << ", row " << c.picked << ", edit box \"" << editText << "\"";
  }
}

}  // namespace
