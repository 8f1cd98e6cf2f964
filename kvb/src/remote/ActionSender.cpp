/*
 * Picks the carrier for each message and keeps the first failure until it is taken. In network
 * mode a general send becomes a send to player 0; otherwise the message is appended to the log.
 */
#include "kvb/src/remote/ActionSender.h"

#include <ostream>

#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/RemoteSession.h"

bool ActionSender::SendActionMessage(std::string_view message) {
  if (session_.IsNetworkMode()) return SendActionMessageTo(message, 0);
  if (log_ == nullptr) return Fail(send_error::kNoLog);
  if (AppendToActionLog(*log_, message)) return true;
  // A refused message leaves the stream as it was; a failed write leaves it failed.
  return Fail(*log_ ? send_error::kHoldsRecordEnd : send_error::kLogWriteFailed);
}

bool ActionSender::SendActionMessageTo(std::string_view message, std::uint32_t playerId) {
  if (transport_ == nullptr) return Fail(send_error::kNoTransport);
  if (transport_->SendTo(playerId, message)) return true;
  return Fail(send_error::kTransportFailed);
}

// Without a transport there is no session to tell, and unlike a send this leaves no pending error.
void ActionSender::PlayerEnteredGame(std::uint32_t playerId) {
  if (transport_ != nullptr) transport_->EnteredGame(playerId);
}

bool ActionSender::Fail(std::string_view why) {
  if (pendingError_.empty()) pendingError_ = why;
  return false;
}
