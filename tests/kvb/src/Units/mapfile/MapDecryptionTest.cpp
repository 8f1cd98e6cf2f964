/*
 * Checks the decryption of map data: a password and salt give a key, and the key and
 * initialization vector decrypt AES-256-CBC blocks. The fixture reads the secrets from the
 * settings, keeps settings in memory and sends the log to a temporary folder, so its tests can
 * change and read both. Fixed data made by another tool serves as the reference, and damaged
 * variants of it must each end in a particular status. The two CryptoTest cases need no settings
 * and call the key derivation and the cipher directly.
 */
#include "kvb/src/Units/mapfile/MapDecryption.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

// 41 bytes, so padding adds 7 to fill three blocks of 16, the 48 bytes of kEncrypted.
const std::string kPlain = "Hex row 7: forest, road, river crossing.\n";

// Made with the built-in secrets by
//   printf 'Hex row 7: forest, road, river crossing.\n' |
//   openssl enc -aes-256-cbc -pbkdf2 -iter 20000 -md sha256 -S 4f7a1c9e83d25b60
//     -iv b3e05d8a217c4f96a0d3e8172c5b9f64 -pass 'pass:Ferrowen Book I: the lay of the land'
const Bytes kEncrypted = {
    0x0a, 0xf3, 0x9c, 0x53, 0xc8, 0xde, 0x16, 0x0b, 0x07, 0x34, 0xf1, 0x2b, 0x9a, 0xd9, 0x10, 0xbb,
    0xf1, 0xd5, 0x9e, 0x42, 0x25, 0x3a, 0x3d, 0xb2, 0x56, 0x3c, 0x75, 0xdf, 0xe8, 0xcd, 0xf6, 0x28,
    0x3f, 0x81, 0x88, 0xbe, 0xc5, 0x4f, 0x69, 0xe8, 0xda, 0x0d, 0x37, 0xa8, 0x46, 0x1e, 0xd3, 0xa9,
};

class MapDecryptionTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetLogFolder(folder_.Path().string());
    UseGameSettings(MakeMemorySettingsStore());
  }
  void TearDown() override { UseGameSettings(nullptr); }

  TempFolder folder_;
  // Read when the fixture is constructed, which GoogleTest does before SetUp. Settings that a test
  // writes later leave this copy as it was.
  MapCipherSecrets secrets_ = ReadMapCipherSecrets();
};

TEST_F(MapDecryptionTest, DecryptsABlockMadeByTheOpensslCommandLine) {
  Bytes plain;
  // Succeeds only if the hash, the round count, the key size and the padding all agree with the
  // command above; a difference in one of them gives other bytes.
  EXPECT_EQ(DecryptWithPassword(secrets_.password, secrets_.salt, secrets_.iv, kEncrypted, plain), CryptoStatus::Ok);
  EXPECT_EQ(std::string(plain.begin(), plain.end()), kPlain);
}

TEST_F(MapDecryptionTest, AWrongPasswordOrDamagedDataIsAFailureNeverGarbage) {
  Bytes damagedLastBlock = kEncrypted;
  // Byte 40 lies in the third and last block, bytes 32 to 47, whose decrypted end holds the
  // padding. One changed bit scrambles that whole block.
  damagedLastBlock[40] ^= 0x01;
  const Bytes shortIv(secrets_.iv.begin(), secrets_.iv.begin() + 8);
  // 47 bytes are not a multiple of the 16-byte block, so this is refused for its length and not
  // for its padding.
  const Bytes truncated(kEncrypted.begin(), kEncrypted.end() - 1);
  struct Case {
    const char* what;
    std::string password;
    Bytes iv;
    Bytes encrypted;
    CryptoStatus status;
  };
  for (const Case& c : {
           Case{"wrong password", "Ferrowen Book II", secrets_.iv, kEncrypted, CryptoStatus::BadPadding},
           Case{"damaged last block", secrets_.password, secrets_.iv, damagedLastBlock, CryptoStatus::BadPadding},
           Case{"partial block", secrets_.password, secrets_.iv, truncated, CryptoStatus::BadCipherTextLength},
           Case{"no data", secrets_.password, secrets_.iv, {}, CryptoStatus::BadCipherTextLength},
           Case{"short vector", secrets_.password, shortIv, kEncrypted, CryptoStatus::BadIvLength},
       }) {
    // Filled beforehand, so that the check for emptiness proves that a failure clears the output.
    Bytes plain = {1, 2, 3};
    EXPECT_EQ(DecryptWithPassword(c.password, secrets_.salt, c.iv, c.encrypted, plain), c.status) << c.what;
    EXPECT_THAT(plain, IsEmpty()) << c.what;
    EXPECT_NE(static_cast<int>(c.status), 0);
  }
}

TEST_F(MapDecryptionTest, TheSecretsComeFromTheSettingsWithTheBuiltInValuesAsDefaults) {
  EXPECT_EQ(secrets_.password, "Ferrowen Book I: the lay of the land");
  EXPECT_THAT(secrets_.salt, ElementsAreArray({0x4f, 0x7a, 0x1c, 0x9e, 0x83, 0xd2, 0x5b, 0x60}));
  EXPECT_EQ(secrets_.iv.size(), 16u);

  GameSettings().Write("MapFiles", "password", std::string("another"));
  // Two bytes replace the eight built-in ones: reading the settings does not insist on the default
  // length, and capital hex digits are accepted.
  GameSettings().Write("MapFiles", "salt", std::string("00FF"));
  // Unlike the password and salt, this value cannot be parsed, so only the vector falls back to
  // its default and the log names the rejected text.
  GameSettings().Write("MapFiles", "iv", std::string("not hex"));
  const MapCipherSecrets changed = ReadMapCipherSecrets();
  EXPECT_EQ(changed.password, "another");
  EXPECT_THAT(changed.salt, ElementsAreArray({0x00, 0xff}));
  EXPECT_EQ(changed.iv, secrets_.iv);
  EXPECT_THAT(ReadWholeFile(folder_ / "Logs" / "error.log"),
              HasSubstr("value \"iv\": \"not hex\" is not hexadecimal bytes; the built-in value is used"));
}

// The key derivation is standard PBKDF2-HMAC-SHA256: the published vector for "password",
// "salt" and one round.
TEST(CryptoTest, DerivesTheStandardPbkdf2Key) {
  const std::string salt = "salt";
  std::array<std::uint8_t, 32> key{};
  // The length of the key comes from the array, here 32 bytes.
  ASSERT_EQ(DeriveKeyPbkdf2("password", Bytes(salt.begin(), salt.end()), 1, key), CryptoStatus::Ok);
  EXPECT_THAT(key, ElementsAreArray({0x12, 0x0f, 0xb6, 0xcf, 0xfc, 0xf8, 0xb3, 0x2c, 0x43, 0xe7, 0x22,
                                     0x52, 0x56, 0xc4, 0xf8, 0x37, 0xa8, 0x65, 0x48, 0xc9, 0x2c, 0xcc,
                                     0x35, 0x48, 0x08, 0x05, 0x98, 0x7c, 0xb7, 0x0b, 0xe1, 0x7b}));
  CleanseBytes(key);
  EXPECT_THAT(key, ::testing::Each(0));
}

TEST(CryptoTest, AesRefusesAKeyOfTheWrongLength) {
  // Sixteen bytes would be a proper AES-128 key, so the refusal shows that the cipher is not
  // chosen by key length. Vector and data have valid lengths, which leaves the key as the only
  // reason to refuse.
  const Bytes key(16, 0x11);
  const Bytes iv(16, 0);
  Bytes plain;
  EXPECT_EQ(AesCbcDecrypt(key, kEncrypted, iv, plain), CryptoStatus::BadKeyLength);
}

}  // namespace
