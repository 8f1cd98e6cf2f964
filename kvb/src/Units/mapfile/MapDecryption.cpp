#include "kvb/src/Units/mapfile/MapDecryption.h"

#include <array>
#include <optional>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"

namespace {

constexpr int kIterations = 20000;
constexpr std::size_t kKeyLength = 32;
constexpr const char* kSection = "MapFiles";

// The built-in values, used unless the settings name others. A block for these secrets can
// be made with "openssl enc -aes-256-cbc -pbkdf2 -iter 20000 -md sha256 -S <salt> -iv <iv>".
constexpr const char* kDefaultPassword = "Ferrowen Book I: the lay of the land";
constexpr const char* kDefaultSalt = "4f7a1c9e83d25b60";
constexpr const char* kDefaultIv = "b3e05d8a217c4f96a0d3e8172c5b9f64";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::vector<std::uint8_t> ReadHexSetting(const char* name, const char* builtIn) {
  const std::string text = ReadProfileString(kSection, name, builtIn);
  if (std::optional<std::vector<std::uint8_t>> bytes = ParseHex(text)) return *bytes;
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
      "section \"%s\", value \"%s\": \"%s\" is not hexadecimal bytes; the built-in value is used", kSection, name,
      text.c_str());
  return *ParseHex(builtIn);
}

}  // namespace

MapCipherSecrets ReadMapCipherSecrets() {
  return {ReadProfileString(kSection, "password", kDefaultPassword), ReadHexSetting("salt", kDefaultSalt),
          ReadHexSetting("iv", kDefaultIv)};
}

CryptoStatus DecryptWithPassword(std::string_view password, std::span<const std::uint8_t> salt,
                                 std::span<const std::uint8_t> iv, std::span<const std::uint8_t> encrypted,
                                 std::vector<std::uint8_t>& plain) {
  plain.clear();
  std::array<std::uint8_t, kKeyLength> key{};
  CryptoStatus status = DeriveKeyPbkdf2(password, salt, kIterations, key);
  if (status == CryptoStatus::Ok) status = AesCbcDecrypt(key, encrypted, iv, plain);
  CleanseBytes(key);
  return status;
}
