/*
 * Plays the records of an action log through the dispatcher, one for each Step, numbering them for
 * error messages. Reaching the end or failing does not close the log: session and game stay in
 * replay until Close or the destructor.
 */
#include "kvb/src/remote/LogReplay.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionLog.h"
#include "kvb/src/remote/RemoteSession.h"

namespace {

void SetReplaying(RemoteSession& session, Control& game, bool replaying) {
  session.replaying = replaying;
  game.replaying = replaying;
}

}  // namespace

bool LogReplay::Open(const std::filesystem::path& log) {
  Close();
  log_.open(log, std::ios::binary);
  if (!log_.is_open()) {
    log_.clear();
    return false;
  }
  records_ = 0;
  dispatcher_.Pacing().Start();
  SetReplaying(session_, game_, true);
  return true;
}

ReplayStep LogReplay::Step() {
  if (!IsOpen()) return {};
  std::string record;
  const LogRecordRead read = ReadLogRecord(log_, record);
  // Counted before use, so the first record is number 1.
  const std::string name = "record " + std::to_string(++records_);
  if (read == LogRecordRead::TooLong) {
    return {ReplayStepStatus::Failed, 0,
            name + " is longer than " + std::to_string(kMaxLogRecordLength) + " characters"};
  }
  // The records before it were played; the rest of the log is missing.
  if (read == LogRecordRead::CutShort) {
    return {ReplayStepStatus::Failed, 0, "the action log was cut short: it ends inside " + name};
  }
  // An empty record ends the replay just as the end of the log does, with the default status
  // Ended.
  if (read != LogRecordRead::Record || record.empty()) return {};
  const DispatchResult result = dispatcher_.DispatchActionMessage(record, MessageOrigin::Log());
  if (result.status == DispatchStatus::Refused) return {ReplayStepStatus::Failed, 0, name + ": " + result.reason};
  return {ReplayStepStatus::Dispatched, result.pause, {}};
}

ReplayStep LogReplay::RunToEnd() {
  ReplayStep step = Step();
  while (step.status == ReplayStepStatus::Dispatched) step = Step();
  return step;
}

void LogReplay::Close() {
  // Without an open log the replaying flags are left alone, so Close can be called repeatedly, as
  // Open and the destructor do.
  if (!IsOpen()) return;
  log_.close();
  log_.clear();
  SetReplaying(session_, game_, false);
}
