#pragma once

#include <functional>
#include <memory>

#include "kvb/src/remote/net/DirectPlayPeer.h"

// Makes the network sessions the Modes menu opens; the tests put a session of their own in
// its place.
using PeerFactory = std::function<std::unique_ptr<DirectPlayPeer>(PeerEventSink&, PeerSettings)>;

// The factory sessions are made with from now on; an empty one restores the network's.
// Returns the one before.
PeerFactory InstallPeerFactory(PeerFactory factory);
std::unique_ptr<DirectPlayPeer> MakeNetworkPeer(PeerEventSink& owner, PeerSettings settings);
