/*
 * Checks that a side key's hash survives the trip through its text form, that it matches the key
 * it was made from and not near misses, and that malformed texts give no hash. Make and Parse both
 * return an optional, so a test asserts it before using the value. The text holds four parts
 * joined by dollar signs: scheme, rounds, salt in hex and digest in hex.
 */
#include "kvb/src/remote/SideKeyHash.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SideKeyHashTest, AHashMatchesItsKeyOnlyAndKeepsTheKeyOutOfItsText) {
  const std::optional<SideKeyHash> hash = SideKeyHash::Make("ravens at dusk");
  ASSERT_TRUE(hash);
  const std::string text = hash->Text();
  EXPECT_EQ(text.find("ravens"), std::string::npos);
  EXPECT_TRUE(text.starts_with("pbkdf2-sha256$100000$")) << text;

  // Matching is tried on the parsed copy, so the text alone has to carry all that a check needs.
  const std::optional<SideKeyHash> read = SideKeyHash::Parse(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Text(), text);
  EXPECT_TRUE(read->Matches("ravens at dusk"));
  for (const char* wrong : {"", "ravens at dus", "ravens at duskk", "Ravens at dusk"}) {
    EXPECT_FALSE(read->Matches(wrong)) << wrong;
  }
}

TEST(SideKeyHashTest, EachHashHasAFreshSalt) {
  const std::optional<SideKeyHash> first = SideKeyHash::Make("same key");
  const std::optional<SideKeyHash> second = SideKeyHash::Make("same key");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Text(), second->Text());
  EXPECT_TRUE(second->Matches("same key"));
}

// A hash with rounds of its own, worked out by an independent PBKDF2-HMAC-SHA256 (Python's
// hashlib) for the key "ravens", salt bytes 0 to 15 and 1,000 rounds.
TEST(SideKeyHashTest, AHashWithOtherRoundsIsCheckedWithThem) {
  const std::optional<SideKeyHash> hash = SideKeyHash::Parse(
      "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
      "becdded67039893a302123c626ae9d8b75ca4abf14e774530a368a47f0e2195c");
  ASSERT_TRUE(hash);
  EXPECT_TRUE(hash->Matches("ravens"));
  EXPECT_FALSE(hash->Matches("raven"));
}

TEST(SideKeyHashTest, TextsThatAreNoHashAreRefused) {
  // 32 hex digits stand for 16 salt bytes and 64 for a 32-byte SHA-256 digest. Texts built on
  // these parts fail for the one thing they change: substr(2) leaves 30 salt digits, the added
  // "00" makes 66 digest digits, and the final "g" keeps the length at 64 but is no hex digit.
  const std::string salt(32, 'a');
  const std::string digest(64, 'b');
  const std::string tooManyRounds = std::to_string(SideKeyHash::kMaxIterations + 1);
  for (const std::string& text : {
           std::string(""),
           std::string("my secret key"),
           "pbkdf2-sha1$100000$" + salt + "$" + digest,
           "pbkdf2-sha256$0$" + salt + "$" + digest,
           "pbkdf2-sha256$-5$" + salt + "$" + digest,
           "pbkdf2-sha256$" + tooManyRounds + "$" + salt + "$" + digest,
           "pbkdf2-sha256$99999999999999$" + salt + "$" + digest,
           "pbkdf2-sha256$100000$" + salt.substr(2) + "$" + digest,
           "pbkdf2-sha256$100000$" + salt + "$" + digest + "00",
           "pbkdf2-sha256$100000$" + salt + "$" + digest.substr(1) + "g",
           "pbkdf2-sha256$100000$" + salt + "$" + digest + "$",
           "pbkdf2-sha256$100000$" + salt,
           "pbkdf2-sha256$1e5$" + salt + "$" + digest,
       }) {
    EXPECT_FALSE(SideKeyHash::Parse(text)) << text;
  }
}

}  // namespace
