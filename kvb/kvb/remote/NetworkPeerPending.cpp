// Until the network session is built every session start fails with its message; this file
// goes when the session's own CreateNetworkPeer arrives.
#include "kvb/src/remote/net/DirectPlayPeer.h"

std::unique_ptr<DirectPlayPeer> CreateNetworkPeer(PeerEventSink& /*owner*/, PeerSettings /*settings*/) {
  return nullptr;
}
