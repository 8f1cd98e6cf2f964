#pragma once

#include <functional>

#include "kvb/src/remote/net/DirectPlayPeer.h"

class wxEvtHandler;

// Hands the network session's notices, made on the session's thread, to a window: each
// becomes a call of the handler on the user-interface thread, in the order they came.
class UiThreadPeerSink : public PeerEventSink {
public:
  using Handler = std::function<void(PeerEvent)>;

  UiThreadPeerSink(wxEvtHandler& window, Handler handler) : window_(window), handler_(std::move(handler)) {}

  void Notify(PeerEvent event) override;

private:
  wxEvtHandler& window_;
  Handler handler_;
};
