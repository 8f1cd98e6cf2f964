/*
 * Keeps one level of undo for the report settings, with Push and Pop sharing the interval's saved
 * copy with SetInterval: from 1500, Push with 500 and then SetInterval(0) make Pop restore 500.
 */
#include "kvb/kvb/reports/ReportSettings.h"

void ReportSettings::Push(wxWindow* parent, bool autoClose, int interval) {
  savedParent_ = parent_;
  savedAutoClose_ = autoClose_;
  parent_ = parent;
  autoClose_ = autoClose || autoClose_;
  SetInterval(interval);
}

void ReportSettings::Pop() {
  parent_ = savedParent_;
  autoClose_ = savedAutoClose_;
  RestoreInterval();
}

int ReportSettings::SetInterval(int milliseconds) {
  savedInterval_ = interval_;
  interval_ = milliseconds;
  return milliseconds;
}

void ReportSettings::RestoreInterval() { interval_ = savedInterval_; }
