#include "kvb/kvb/remote/UiThreadPeerSink.h"

#include <wx/event.h>

// Queuing an event is the window library's thread-safe way into the window's event loop.
void UiThreadPeerSink::Notify(PeerEvent event) {
  window_.CallAfter([this, event] { handler_(event); });
}
