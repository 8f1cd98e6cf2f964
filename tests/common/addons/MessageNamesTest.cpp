/*
 * Checks how long file names are shortened for messages: the two ends stay, three dots replace the
 * middle, and no UTF-8 character is split. IsWholeUtf8 is the judge for the last rule, applied to
 * names whose characters fall at shifting offsets.
 */
#include "common/addons/MessageNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether every multi-byte character of the text is whole.
bool IsWholeUtf8(const std::string& text) {
  std::size_t expected = 0;  // continuation bytes still owed
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    // Catches both faults at once: a continuation byte nobody asked for, and a new character while
    // bytes are still owed. For C3 A9 the first byte sets expected to 1 and the second brings it
    // back to 0.
    if (continuation != (expected > 0)) return false;
    if (continuation) {
      --expected;
    } else if (byte >= 0xF0) {
      expected = 3;
    } else if (byte >= 0xE0) {
      expected = 2;
    } else if (byte >= 0xC0) {
      expected = 1;
    }
  }
  return expected == 0;
}

TEST(MessageNamesTest, AShortNameIsShownWholeAndALongOneByItsEnds) {
  EXPECT_EQ(ShownName("Maps/Field.map"), "Maps/Field.map");
  EXPECT_EQ(QuotedName("Field.map"), "\"Field.map\"");
  const std::string exact(kMaxShownNameLength, 'a');
  EXPECT_EQ(ShownName(exact), exact);

  const std::string name = "Maps/" + std::string(20000000, 'n') + ".map";
  const std::string shown = ShownName(name);
  EXPECT_LE(shown.size(), kMaxShownNameLength);
  // Each end keeps 58 bytes, 5 + 53 and 54 + 4, which makes 119 with the dots. The quotes of
  // QuotedName come on top of the limit.
  EXPECT_EQ(shown, "Maps/" + std::string(53, 'n') + "..." + std::string(54, 'n') + ".map");
  EXPECT_EQ(QuotedName(name), '"' + shown + '"');
}

// Cuts at every offset of two- and four-byte characters keep each character whole.
TEST(MessageNamesTest, ACutNeverSplitsACharacter) {
  for (const std::string character : {"\xC3\xA9", "\xF0\x9F\x97\xBA"}) {
    // Leads of 0 to 3 bytes shift a four-byte character through every offset against the cut.
    for (std::size_t lead = 0; lead < 4; ++lead) {
      std::string name(lead, 'x');
      while (name.size() < 3 * kMaxShownNameLength) name += character;
      const std::string shown = ShownName(name);
      EXPECT_TRUE(IsWholeUtf8(shown)) << lead << ": " << shown;
      EXPECT_LE(shown.size(), kMaxShownNameLength);
      EXPECT_NE(shown.find("..."), std::string::npos);
    }
  }
}

}  // namespace
