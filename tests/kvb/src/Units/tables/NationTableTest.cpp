/*
 * Exercises a table of nations that hands out indices in the order of adding and looks nations up
 * by index or by file name. A bad index gives a neutral answer, and a full table or an unknown
 * name gives kNoNation. File names are the nation names with blanks turned into underscores.
 */
#include "kvb/src/Units/tables/NationTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NationTableTest, NoNationAnswersNeutralValues) {
  NationTable table;
  table.AddNation(0, "Ferrowen");
  // With one nation added, 1 is the first free index, 19 the last slot of the table and 20 lies
  // past it.
  for (int index : {-1, 1, 19, 20}) {
    EXPECT_EQ(table.NationName(index), "Unknown") << index;
    EXPECT_EQ(table.NationSide(index), -1) << index;
    EXPECT_EQ(table.NationRed(index), 0) << index;
  }
}

TEST(NationTableTest, KeepsNationsInTheOrderAddedWithTheirColours) {
  NationTable table;
  EXPECT_EQ(table.AddNation(0, "Ferrowen"), 0);
  EXPECT_EQ(table.AddNation(1, "Marcher League"), 1);
  table.SetNationRed(1, 40);
  table.SetNationGreen(1, 70);
  table.SetNationBlue(1, 170);
  EXPECT_EQ(table.NationCount(), 2);
  EXPECT_EQ(table.NationName(1), "Marcher League");
  EXPECT_EQ(table.NationSide(1), 1);
  EXPECT_EQ(table.NationRed(1), 40);
  EXPECT_EQ(table.NationGreen(1), 70);
  EXPECT_EQ(table.NationBlue(1), 170);
  // A colour that was not set reads as 0, and setting nation 1 leaves nation 0 alone.
  EXPECT_EQ(table.NationBlue(0), 0);
}

TEST(NationTableTest, HoldsTwentyNationsAndRefusesMore) {
  NationTable table;
  for (int i = 0; i < kMaxNations; ++i) EXPECT_EQ(table.AddNation(i % 2, "N" + std::to_string(i)), i);
  EXPECT_EQ(table.AddNation(0, "One too many"), kNoNation);
  EXPECT_EQ(table.NationCount(), kMaxNations);
  table.SetNationRed(kMaxNations, 5);  // ignored, not written past the table
  EXPECT_EQ(table.FindNationByFileName("One_too_many"), kNoNation);
}

TEST(NationTableTest, FileNamesTurnBlanksIntoUnderscoresAndBack) {
  NationTable table;
  table.AddNation(0, "Ferrowen");
  table.AddNation(0, "Order of the Vessary");
  EXPECT_EQ(table.NationFileName(1), "Order_of_the_Vessary");
  EXPECT_EQ(table.FindNationByFileName(table.NationFileName(1)), 1);
  // The lookup takes the name with blanks as well as with underscores, but it respects case and
  // does not drop a trailing underscore.
  EXPECT_EQ(table.FindNationByFileName("Order of the Vessary"), 1);
  EXPECT_EQ(table.FindNationByFileName("order_of_the_vessary"), kNoNation);
  EXPECT_EQ(table.FindNationByFileName("Ferrowen_"), kNoNation);
  EXPECT_EQ(table.NationFileName(-1), "Unknown");
}

TEST(NationTableTest, NamesAreCutAtTheirLimit) {
  NationTable table;
  // 300 characters exceed the limit, so the name is cut and the nation is still added.
  table.AddNation(0, std::string(300, 'x'));
  EXPECT_EQ(table.NationName(0).size(), NationTable::kMaxNameLength);
}

}  // namespace
