#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "kvb/src/remote/net/DirectPlayPeer.h"

class SessionNoticeSink;
class wxEvtHandler;

// Hands the network sessions' notices, made on the sessions' threads, to a window: each
// becomes a call of the handler on the user-interface thread, in the order they came, one at
// a time. A handler that opens a modal box runs the event loop: the notices that arrive then
// wait until it returns.
//
// Each session stamps its notices with its own number (see NewSession), and the handler
// hears only those of the session it serves: a closed session's notices still on their way
// would otherwise be taken for the next session's. A session still opening may notify
// before it is served; its notices wait for it.
class UiThreadPeerSink {
public:
  using Handler = std::function<void(PeerEvent)>;

  UiThreadPeerSink(wxEvtHandler& window, Handler handler) : window_(window), handler_(std::move(handler)) {}

  // The sink of a session about to open, with the next number. It must outlive the session.
  std::unique_ptr<SessionNoticeSink> NewSession();
  // The handler serves the session from now on; the notices of any other are dropped.
  void Serve(const SessionNoticeSink& session);
  // The served session is closed: the handler serves none.
  void ServeNone();
  // From any thread.
  void Notify(unsigned session, PeerEvent event);

private:
  struct Notice {
    unsigned session;
    PeerEvent event;
  };

  // On the user-interface thread.
  void Deliver(Notice notice);
  void DeliverWaiting();
  // The served session's first waiting notice, taken off the queue; the notices of sessions
  // neither served nor opening are dropped on the way.
  std::optional<PeerEvent> NextDue();

  wxEvtHandler& window_;
  Handler handler_;
  std::deque<Notice> waiting_;
  bool delivering_ = false;
  unsigned newest_ = 0;  // the last session made, the only one that may still be opening
  unsigned served_ = 0;  // none when 0; sessions count from 1
};
