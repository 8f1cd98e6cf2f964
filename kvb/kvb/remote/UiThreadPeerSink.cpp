#include "kvb/kvb/remote/UiThreadPeerSink.h"

#include <wx/event.h>

// Queuing an event is the window library's thread-safe way into the window's event loop.
void UiThreadPeerSink::Notify(PeerEvent event) {
  window_.CallAfter([this, event] { Deliver(event); });
}

void UiThreadPeerSink::Deliver(PeerEvent event) {
  waiting_.push_back(event);
  if (delivering_) return;
  delivering_ = true;
  while (!waiting_.empty()) {
    const PeerEvent next = waiting_.front();
    waiting_.pop_front();
    handler_(next);
  }
  delivering_ = false;
}
