/*
 * Tests a reversible shift of printable characters by the characters of a key. A scrambler
 * remembers its place in the key between calls, so the result of Encode or Decode depends on what
 * the same object has processed before. The tests that decode with a key therefore use a fresh
 * object with the same key, and texts come back in the order they were encoded. A refused key
 * leaves the previous one in force.
 */
#include "kvb/src/remote/PbemScrambler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives a scrambler standing at the key's first character. The key must be printable, or the
// expectation here fails.
PbemScrambler Keyed(std::string_view key) {
  PbemScrambler scrambler;
  EXPECT_TRUE(scrambler.SetKey(key));
  return scrambler;
}

struct ScramblerCase {
  const char* name;
  std::string key;
  std::string text;
  std::string encoded;  // worked by hand from the shifts
};

// Shifts by the key's codes, '_' by 96, 0 after the key's last character; the sum wraps
// into 32..126 ((v - 32) mod 95 + 32); characters outside 32..126 pass and take no shift.
const std::vector<ScramblerCase> kScramblerCases = {
    {"EmptyText", "A", "", ""},
    {"TildeByBangWraps", "!", "~", "@"},              // 126 + 33 = 159 -> (127 mod 95) + 32 = 64 '@'
    {"BlankByBlank", " ", " ", "@"},                  // 32 + 32 = 64 '@'
    {"UnderscoreShiftsLikeBacktick", "_", "A", "B"},  // 65 + 96 = 161 -> (129 mod 95) + 32 = 66 'B'
    {"BacktickShiftsTheSame", "`", "A", "B"},
    {"KeyEndShiftsByZero", "  ", "AAAA", "aaAa"},               // 32, 32, 0, 32: "aa", then 'A' unchanged, then 'a'
    {"ControlCharactersTakeNoShift", " ", "\tA\nA", "\ta\nA"},  // blank, then the key's end (0)
    {"HighBytesAndDelTakeNoShift", " ",
     "\x80\xff\x7f"
     "A",
     "\x80\xff\x7f"
     "a"},
    {"TildeByUnderscoreBecomesABlank", "_", "~", " "},  // 126 + 96 = 222 -> (190 mod 95) + 32 = 32
    {"HighestSum", "~", "~", ">"},                      // 126 + 126 = 252 -> (220 mod 95) + 32 = 62 '>'
};

class PbemScramblerEncodeTest : public testing::TestWithParam<ScramblerCase> {};

TEST_P(PbemScramblerEncodeTest, EncodesAsWorkedAndDecodesBack) {
  const ScramblerCase& c = GetParam();
  // Encoder and decoder are two objects, because encoding moves the key position and decoding has
  // to begin at the first character.
  PbemScrambler encoder = Keyed(c.key);
  EXPECT_EQ(encoder.Encode(c.text), c.encoded);
  PbemScrambler decoder = Keyed(c.key);
  // Decode works in place, so it gets a copy of the expected text.
  std::string decoded = c.encoded;
  decoder.Decode(decoded);
  EXPECT_EQ(decoded, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, PbemScramblerEncodeTest, testing::ValuesIn(kScramblerCases),
                         [](const testing::TestParamInfo<ScramblerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PbemScramblerTest, EveryByteValueComesBackUnderEveryKeyCharacter) {
  std::string all;
  // The counter is an int, since a char never reaches 256 and the loop would not end.
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  for (int keyCode = 32; keyCode <= 126; ++keyCode) {
    // Nine characters plus the zero shift at the key's end make a cycle of ten.
    const std::string key = std::string("Halvmoor") + static_cast<char>(keyCode);
    PbemScrambler encoder = Keyed(key);
    const std::string first = encoder.Encode(all);
    // Of the 256 values the 95 in 32..126 move the key on, and 95 mod 10 = 5, so this call starts
    // at the sixth key character.
    const std::string second = encoder.Encode(all);  // the key position has moved on
    PbemScrambler decoder = Keyed(key);
    std::string firstBack = first;
    std::string secondBack = second;
    decoder.Decode(firstBack);
    decoder.Decode(secondBack);
    ASSERT_EQ(firstBack, all) << "key " << keyCode;
    ASSERT_EQ(secondBack, all) << "key " << keyCode;
  }
}

TEST(PbemScramblerTest, TextsComeBackOnlyInTheOrderTheyWereScrambled) {
  PbemScrambler encoder = Keyed("Halvmoor Dusk V");
  const std::string first = encoder.Encode("first line of the state");
  // The key has 15 characters, so its cycle is 16 long. The 23 characters of the first text leave
  // the position at 7, and this text starts with 'r' instead of 'H'.
  const std::string second = encoder.Encode("second line");

  PbemScrambler inOrder = Keyed("Halvmoor Dusk V");
  std::string a = first;
  std::string b = second;
  inOrder.Decode(a);
  inOrder.Decode(b);
  EXPECT_EQ(a, "first line of the state");
  EXPECT_EQ(b, "second line");

  PbemScrambler swapped = Keyed("Halvmoor Dusk V");
  std::string b2 = second;
  // Decoding starts with 'H' here: 's' was encoded by 'r' as 115 + 114 = 229 -> (197 mod 95) + 32
  // = 39, and taking 72 from that wraps to 62, '>'.
  swapped.Decode(b2);
  EXPECT_NE(b2, "second line");

  // A key set again starts from its first character.
  PbemScrambler moved = Keyed("Halvmoor Dusk V");
  moved.Encode("some text before");
  ASSERT_TRUE(moved.SetKey("Halvmoor Dusk V"));
  std::string again = first;
  moved.Decode(again);
  EXPECT_EQ(again, "first line of the state");
}

TEST(PbemScramblerTest, AnEmptyKeyScramblesNothing) {
  PbemScrambler scrambler;
  EXPECT_EQ(scrambler.Encode("plain ~ text"), "plain ~ text");
  std::string text = "plain ~ text";
  scrambler.Decode(text);
  EXPECT_EQ(text, "plain ~ text");
}

TEST(PbemScramblerTest, AKeyWithCharactersOutsideThePrintableOnesIsRefused) {
  PbemScrambler scrambler = Keyed("ab");
  // The last key needs its length given, because a view made from the bare literal would stop at
  // the zero byte.
  for (const std::string_view key : {std::string_view("a\tb"), std::string_view("a\x7f"), std::string_view("\xe9t\xe9"),
                                     std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(scrambler.SetKey(key)) << key;
  }
  // Both sides give "CD": 65 + 97 = 162 -> (130 mod 95) + 32 = 67 for the first 'A', and one more
  // for the second under 'b'.
  EXPECT_EQ(scrambler.Encode("AA"), Keyed("ab").Encode("AA"));  // the old key stays
}

}  // namespace
