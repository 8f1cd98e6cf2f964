#include "kvb/kvb/remote/UiThreadPeerSink.h"

#include <algorithm>

#include <wx/event.h>

#include "kvb/kvb/remote/SessionNoticeSink.h"

std::unique_ptr<SessionNoticeSink> UiThreadPeerSink::NewSession() {
  return std::make_unique<SessionNoticeSink>(*this, ++newest_);
}

void UiThreadPeerSink::Serve(const SessionNoticeSink& session) {
  served_ = session.Session();
  // The notices it made while it opened are handed on once the window has taken it in.
  window_.CallAfter([this] { DeliverWaiting(); });
}

void UiThreadPeerSink::ServeNone() {
  const unsigned closed = std::exchange(served_, 0);
  std::erase_if(waiting_, [closed](const Notice& notice) { return notice.session == closed; });
}

// Queuing an event is the window library's thread-safe way into the window's event loop.
void UiThreadPeerSink::Notify(unsigned session, PeerEvent event) {
  window_.CallAfter([this, session, event] { Deliver({session, event}); });
}

void UiThreadPeerSink::Deliver(Notice notice) {
  waiting_.push_back(notice);
  DeliverWaiting();
}

void UiThreadPeerSink::DeliverWaiting() {
  if (delivering_) return;
  delivering_ = true;
  for (std::optional<PeerEvent> next = NextDue(); next; next = NextDue()) handler_(*next);
  delivering_ = false;
}

std::optional<PeerEvent> UiThreadPeerSink::NextDue() {
  std::erase_if(waiting_,
                [this](const Notice& notice) { return notice.session != served_ && notice.session != newest_; });
  const auto due = std::find_if(waiting_.begin(), waiting_.end(),
                                [this](const Notice& notice) { return notice.session == served_; });
  if (due == waiting_.end()) return std::nullopt;
  const PeerEvent event = due->event;
  waiting_.erase(due);
  return event;
}
