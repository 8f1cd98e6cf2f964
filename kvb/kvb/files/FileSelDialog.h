#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "kvb/src/remote/ModemMode.h"
#include "kvb/kvb/files/FileList.h"

class wxListBox;
class wxTextCtrl;

// "File Selection Dialog": chooses the play mode and the scenario or saved battle to start
// with, showing the selected file's title, turns, designer and description. While an old
// game is chosen the "Saves" folder is looked at every second, so files that another
// program adds or deletes come and go in the list.
class FileSelDialog : public wxDialog {
public:
  enum Control : int {
    kNew = 101,
    kOldByName = 102,
    kOldByDate = 103,
    kNormal = 104,
    kDirectPlayHost = 105,
    kDirectPlayCaller = 106,
    kPlayByEmail = 107,
    kHotSeat = 108,
    kFiles = 109,
    kTitle = 110,
    kDesigner = 111,
    kDescription = 112,
    kDelete = 113,
    kTurns = 114,
    kPbemFolder = 115,
    kHelp = 9,
  };
  static constexpr int kFolderWatchTimer = 1;
  static constexpr int kFolderWatchInterval = 1000;

  explicit FileSelDialog(wxWindow* parent);

  // The results, read after the dialog has closed.
  bool NewScenario() const { return status_ == FileStatus::New; }
  ModemMode Mode() const { return mode_; }
  const std::string& FileName() const { return fileName_; }

  // Looks at the folder now, as the timer does.
  void WatchFolder();

private:
  void Build();
  void OnStatus(int id);
  void OnMode(int id);
  void FillList();
  void ShowSelection();
  void OnDelete();
  void OnPbemFolder();
  void StartOrStopWatch();
  bool OldGame() const { return status_ != FileStatus::New; }
  wxTextCtrl* Field(int id) const;

  FileStatus status_ = FileStatus::New;
  ModemMode mode_ = ModemMode::None;
  std::string fileName_;
  std::vector<ListedFile> listed_;
  wxListBox* list_ = nullptr;
  wxTimer watch_;
};
