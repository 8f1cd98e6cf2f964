/*
 * Fetches the password, salt and initialisation vector of encrypted map blocks and decrypts a
 * block with them. The two functions share no state: the caller passes what the first returns to
 * the second. A salt or vector that is not hexadecimal is logged and replaced, so reading the
 * secrets itself reports no failure.
 */
#include "kvb/src/Units/mapfile/MapDecryption.h"

#include <array>
#include <optional>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/platform/HexBytes.h"

namespace {

constexpr int kIterations = 20000;
constexpr std::size_t kKeyLength = 32;
constexpr const char* kSection = "MapFiles";

// The built-in values, used unless the settings name others. A block for these secrets can
// be made with "openssl enc -aes-256-cbc -pbkdf2 -iter 20000 -md sha256 -S <salt> -iv <iv>".
constexpr const char* kDefaultPassword = "Ferrowen Book I: the lay of the land";
constexpr const char* kDefaultSalt = "4f7a1c9e83d25b60";
// The 32 digits give 16 bytes, the length AES-CBC needs for its initialisation vector.
constexpr const char* kDefaultIv = "b3e05d8a217c4f96a0d3e8172c5b9f64";

std::vector<std::uint8_t> ReadHexSetting(const char* name, const char* builtIn) {
  const std::string text = ReadProfileString(kSection, name, builtIn);
  if (std::optional<std::vector<std::uint8_t>> bytes = HexToBytes(text)) return *bytes;
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
      "section \"%s\", value \"%s\": \"%s\" is not hexadecimal bytes; the built-in value is used", kSection, name,
      text.c_str());
  // Dereferenced without a test, so a built-in text must itself be valid hexadecimal.
  return *HexToBytes(builtIn);
}

}  // namespace

MapCipherSecrets ReadMapCipherSecrets() {
  return {ReadProfileString(kSection, "password", kDefaultPassword), ReadHexSetting("salt", kDefaultSalt),
          ReadHexSetting("iv", kDefaultIv)};
}

CryptoStatus DecryptWithPassword(std::string_view password, std::span<const std::uint8_t> salt,
                                 std::span<const std::uint8_t> iv, std::span<const std::uint8_t> encrypted,
                                 std::vector<std::uint8_t>& plain) {
  // Cleared first, so that a failed key derivation does not leave bytes of an earlier call.
  plain.clear();
  std::array<std::uint8_t, kKeyLength> key{};
  CryptoStatus status = DeriveKeyPbkdf2(password, salt, kIterations, key);
  if (status == CryptoStatus::Ok) status = AesCbcDecrypt(key, encrypted, iv, plain);
  // Both outcomes pass through here; an early return above would leave the key in memory.
  CleanseBytes(key);
  return status;
}
