/*
 * Reads the session's port from the settings and falls back, with a logged warning, to the default
 * that PeerSettings holds.
 */
#include "kvb/src/remote/NetworkPortSetting.h"

#include <limits>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "kvb/src/remote/net/DirectPlayPeer.h"

std::uint16_t ReadNetworkPort() {
  const std::uint16_t defaultPort = PeerSettings{}.port;
  const std::uint32_t port = ReadRegistryDword(kNetworkSettingsSection, kNetworkPortSetting, defaultPort);
  // Checked at 32 bits, before the cast: 65616 would otherwise be cut to 80 and pass as a port.
  if (port >= 1 && port <= std::numeric_limits<std::uint16_t>::max()) return static_cast<std::uint16_t>(port);
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
      "section \"%s\", value \"%s\": %u is no port from 1 to 65535; port %u is used", kNetworkSettingsSection,
      kNetworkPortSetting, static_cast<unsigned>(port), static_cast<unsigned>(defaultPort));
  return defaultPort;
}
