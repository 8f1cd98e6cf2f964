/*
 * Tests the round trip and the refusals of an enciphered section made of a side digit, a newline
 * and the game state. EncipherNetworkBattle builds the bytes in memory, and DecipherNetworkBattle
 * reads them from a stream, giving either a battle or a reason. The key covers the side line as
 * well as the state.
 */
#include "kvb/src/remote/NetworkBattleSection.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "kvb/src/remote/TurnFile.h"

namespace {

// The tab, the newlines and the byte 0xE9 must all count as text. The hex escape stops at the r,
// which is no hex digit.
const std::string kBattle = "Battle of the ford\n12 7\n\tK\xe9rn's riders\n";

std::optional<NetworkBattle> Decipher(const std::string& bytes, std::string_view key, std::string& why) {
  std::istringstream in(bytes);
  return DecipherNetworkBattle(in, key, why);
}

TEST(NetworkBattleSectionTest, ReadsBackWithTheKeyThatEncipheredIt) {
  for (const std::string_view key : {std::string_view(""), std::string_view("k"), std::string_view("a longer key")}) {
    const std::string bytes = EncipherNetworkBattle(1, kBattle, key);
    // The two extra bytes are the side digit and its newline; enciphering keeps the length.
    EXPECT_EQ(bytes.size(), 2 + kBattle.size());
    EXPECT_EQ(bytes == "1\n" + kBattle, key.empty()) << key;
    std::string why;
    const std::optional<NetworkBattle> battle = Decipher(bytes, key, why);
    ASSERT_TRUE(battle) << why;
    EXPECT_EQ(battle->localSide, 1);
    EXPECT_EQ(battle->gameState, kBattle);
  }
}

// A key character equal to the text's character there enciphers it as a zero byte.
TEST(NetworkBattleSectionTest, ZeroBytesInTheEncipheredSectionReadLikeAnyOther) {
  const std::string bytes = EncipherNetworkBattle(0, "Bo", "0\nBo");
  EXPECT_EQ(bytes, std::string(4, '\0'));
  std::string why;
  const std::optional<NetworkBattle> battle = Decipher(bytes, "0\nBo", why);
  ASSERT_TRUE(battle) << why;
  EXPECT_EQ(battle->localSide, 0);
  EXPECT_EQ(battle->gameState, "Bo");
}

TEST(NetworkBattleSectionTest, RefusesAWrongKeyASideThatIsNoSideAndHugeInput) {
  struct Case {
    std::string bytes;
    std::string key;
    const char* reason;
  };
  // The side must be one exact digit, so "01" is refused although its value is 1, and a lone "1"
  // lacks the newline. "byte 2" counts from zero over the whole input: digit, newline, then 0x7F.
  const Case cases[] = {
      {EncipherNetworkBattle(0, kBattle, "right key"), "wrong key", "the network key is wrong"},
      {EncipherNetworkBattle(0, kBattle, "right key"), "", "the network key is wrong"},
      {"2\n" + kBattle, "", "line 1: the side is not 0 or 1"},
      {"01\n" + kBattle, "", "line 1: the side is not 0 or 1"},
      {"1", "", "line 1: the side is not 0 or 1"},
      {"0\n\x7f", "", "byte 2 is no text"},
      {std::string(kMaxTurnFileSize + 1, ' '), "", "larger than"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(Decipher(c.bytes, c.key, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
