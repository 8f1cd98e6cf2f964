/*
 * Supplies the key for scrambled turn files: the one from the settings if it passes the check,
 * else the built-in one with a logged warning.
 */
#include "kvb/src/remote/PbemFixedKey.h"

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "kvb/src/remote/PbemScrambler.h"

bool IsValidPbemFixedKey(std::string_view key) {
  // The length test also keeps out an empty key, which IsUsableKey accepts.
  return key.size() == kPbemFixedKeyLength && PbemScrambler::IsUsableKey(key);
}

std::string ReadPbemFixedKey() {
  const std::string defaultKey(kDefaultPbemFixedKey);
  std::string key = ReadProfileString(kPbemSettingsSection, kPbemFixedKeySetting, defaultKey);
  if (IsValidPbemFixedKey(key)) return key;
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
      "section \"%s\", value \"%s\": \"%s\" is not %zu printable characters; the built-in key is used",
      kPbemSettingsSection, kPbemFixedKeySetting, key.c_str(), kPbemFixedKeyLength);
  return defaultKey;
}
