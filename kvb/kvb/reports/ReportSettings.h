#pragma once

class wxWindow;

// How the frame shows result reports: the window that owns them, whether they close by
// themselves, and after how long. The computer opponent's steps and the replays change
// them for a while and put them back. Every value keeps one saved copy, so a second
// change before the restore overwrites what the first saved.
class ReportSettings {
public:
  static constexpr int kDefaultInterval = 1500;

  explicit ReportSettings(wxWindow* frame) : parent_(frame), savedParent_(frame) {}

  // Saves the parent and the auto-close flag, takes the new parent, adds the new flag to
  // the current one and sets the interval.
  void Push(wxWindow* parent, bool autoClose, int interval);
  // Puts back the saved parent, flag and interval.
  void Pop();
  // Saves the current interval and sets the new one; 0 shows no result reports at all.
  int SetInterval(int milliseconds);
  void RestoreInterval();

  wxWindow* Parent() const { return parent_; }
  bool AutoClose() const { return autoClose_; }
  int Interval() const { return interval_; }
  // Result reports are shown at all.
  bool ShowsReports() const { return interval_ != 0; }

private:
  wxWindow* parent_;
  wxWindow* savedParent_;
  bool autoClose_ = false;
  bool savedAutoClose_ = false;
  int interval_ = kDefaultInterval;
  int savedInterval_ = kDefaultInterval;
};
