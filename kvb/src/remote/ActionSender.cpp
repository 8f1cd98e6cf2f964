#include "kvb/src/remote/ActionSender.h"

#include <ostream>

#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/RemoteSession.h"

bool ActionSender::SendActionMessage(std::string_view message) {
  if (session_.IsNetworkMode()) return SendActionMessageTo(message, 0);
  lastError_.clear();
  if (log_ == nullptr) {
    lastError_ = send_error::kNoLog;
    return false;
  }
  if (AppendToActionLog(*log_, message)) return true;
  // A refused message leaves the stream as it was; a failed write leaves it failed.
  lastError_ = *log_ ? send_error::kHoldsRecordEnd : send_error::kLogWriteFailed;
  return false;
}

bool ActionSender::SendActionMessageTo(std::string_view message, std::uint32_t playerId) {
  lastError_.clear();
  if (transport_ == nullptr) {
    lastError_ = send_error::kNoTransport;
    return false;
  }
  if (transport_->SendTo(playerId, message)) return true;
  lastError_ = send_error::kTransportFailed;
  return false;
}
