/*
 * Keeps the sender's log pointer in step with the file: set only after a successful open, and
 * taken back before the stream closes.
 */
#include "kvb/src/remote/PbemLogFile.h"

#include "kvb/src/remote/ActionSender.h"

PbemLogFile::~PbemLogFile() { Close(); }

bool PbemLogFile::Create() {
  Close();
  return Open(std::ios::out | std::ios::trunc);
}

bool PbemLogFile::Reopen() {
  Close();
  return Open(std::ios::out | std::ios::app);
}

bool PbemLogFile::Close() {
  if (!log_.is_open()) return true;
  sender_.SetLog(nullptr);
  log_.close();
  // Read before clear(), which would wipe the failure.
  const bool closed = !log_.fail();
  log_.clear();
  return closed;
}

bool PbemLogFile::Open(std::ios::openmode mode) {
  log_.open(path_, mode | std::ios::binary);
  if (!log_.is_open()) {
    log_.clear();
    return false;
  }
  sender_.SetLog(&log_);
  return true;
}
