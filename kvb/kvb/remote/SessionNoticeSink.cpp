/*
 * Passes each notice on with the session's number, on the thread that made it.
 */
#include "kvb/kvb/remote/SessionNoticeSink.h"

#include "kvb/kvb/remote/UiThreadPeerSink.h"

void SessionNoticeSink::Notify(PeerEvent event) { window_.Notify(session_, event); }
