#pragma once

#include "kvb/src/remote/net/DirectPlayPeer.h"

class UiThreadPeerSink;

// The sink of one network session: it passes the session's notices to the window's sink,
// stamped with the session's number.
class SessionNoticeSink : public PeerEventSink {
public:
  SessionNoticeSink(UiThreadPeerSink& window, unsigned session) : window_(window), session_(session) {}

  void Notify(PeerEvent event) override;
  unsigned Session() const { return session_; }

private:
  UiThreadPeerSink& window_;
  unsigned session_;
};
