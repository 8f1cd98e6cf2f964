/*
 * Checks how report text is made ready for its window: line breaks widened, the last one dropped,
 * the length limited.
 */
#include "kvb/kvb/reports/ReportText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportTextTest, LineFeedsBecomePairsAndTheLastOneIsDropped) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\n", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"a\n\n", "a\r\n"}, {"\n", ""}, {"", ""}, {"\n\nx", "\r\n\r\nx"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReportWindowText(text), expected) << text;
}

// A line break needs two characters. After capacity - 1 characters it would end one past the limit
// and is left out whole; after capacity - 2 it just fits.
TEST(ReportTextTest, ALongTextIsCutAtTheCapacityWithoutSplittingALineBreak) {
  const std::string full(kReportTextCapacity, 'x');
  const std::string almost(kReportTextCapacity - 1, 'x');
  const std::string twoShort(kReportTextCapacity - 2, 'x');
  EXPECT_EQ(ReportWindowText(full + "yz"), full);
  EXPECT_EQ(ReportWindowText(almost + "\nz"), almost) << "the pair would not fit";
  EXPECT_EQ(ReportWindowText(twoShort + "\nz"), twoShort + "\r\n");
  EXPECT_EQ(ReportWindowText(std::string(20000, '\n') + "z").size(), kReportTextCapacity);
}

}  // namespace
