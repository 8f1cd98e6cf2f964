/*
 * Keeps one process-wide factory for network sessions: a session is made through the installed
 * factory when there is one, else through CreateNetworkPeer().
 */
#include "kvb/kvb/remote/PeerFactory.h"

#include <utility>

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
PeerFactory& InstalledFactory() {
  static PeerFactory factory;
  return factory;
}

}  // namespace

PeerFactory InstallPeerFactory(PeerFactory factory) { return std::exchange(InstalledFactory(), std::move(factory)); }

std::unique_ptr<DirectPlayPeer> MakeNetworkPeer(PeerEventSink& owner, PeerSettings settings) {
  if (const PeerFactory& factory = InstalledFactory()) return factory(owner, std::move(settings));
  return CreateNetworkPeer(owner, std::move(settings));
}
