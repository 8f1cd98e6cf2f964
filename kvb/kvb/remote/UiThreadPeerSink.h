#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "kvb/src/remote/net/DirectPlayPeer.h"

class wxEvtHandler;

// Hands the network session's notices, made on the session's thread, to a window: each
// becomes a call of the handler on the user-interface thread, in the order they came, one at
// a time. A handler that opens a modal box runs the event loop: the notices that arrive then
// wait until it returns.
class UiThreadPeerSink : public PeerEventSink {
public:
  using Handler = std::function<void(PeerEvent)>;

  UiThreadPeerSink(wxEvtHandler& window, Handler handler) : window_(window), handler_(std::move(handler)) {}

  void Notify(PeerEvent event) override;

private:
  // On the user-interface thread.
  void Deliver(PeerEvent event);

  wxEvtHandler& window_;
  Handler handler_;
  std::deque<PeerEvent> waiting_;
  bool delivering_ = false;
};
