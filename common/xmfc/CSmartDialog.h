#pragma once

#include <span>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "common/xmfc/DialogPlacement.h"

// What a dialog remembers of its placement between runs.
enum DialogRemember : int {
  kRememberPosition = 1,
  kRememberSize = 2,
};

// Moves the window back onto the work area of the monitor that holds it (the primary one
// when none does), right, bottom, left and top edges in that order; a resizable window
// also gives up what still sticks out, down to its minimum size.
void KeepOnMonitor(wxWindow* window, const wxRect& rect);

// Forgets every dialog's remembered placement (the Settings menu's "Clear Settings...").
bool ClearDialogPreferences();

// The base of the program's dialogs. A dialog first opens at a chosen place in its
// parent's client area, remembers its position and size in the settings section
// "DialogPreferences" under its template name (its window name, for example
// "ORDERDIALOG_POS_X"), keeps itself on the monitor, and lets its controls move and grow
// with it when it is resizable.
//
// A modal dialog saves its placement when the player finishes moving or resizing it and
// when it is closed from its title bar, not when OK or Cancel ends it; a modeless dialog
// also saves on OK and Cancel and when it is destroyed while visible.
class CSmartDialog : public wxDialog {
public:
  static constexpr const char* kSection = "DialogPreferences";
  // How long the window must rest after a move or resize before it counts as finished.
  static constexpr int kSettleMilliseconds = 400;

  // The fractions place the dialog in the parent's free client space (0 top or left,
  // 1 bottom or right); rememberFlags holds DialogRemember bits.
  CSmartDialog(const std::string& templateName, wxWindow* parent, float verticalFraction, float horizontalFraction,
               int rememberFlags, const wxString& title = wxEmptyString, long style = wxDEFAULT_DIALOG_STYLE);
  // For a dialog whose window is made later with Create; its window name is its template name.
  CSmartDialog(float verticalFraction, float horizontalFraction, int rememberFlags);
  ~CSmartDialog() override;

  // Before the first showing the dialog takes its first place; every showing then
  // restores the remembered placement.
  bool Show(bool show = true) override;
  bool Destroy() override;

  void RestorePlacement();
  void SavePlacement();
  int ReadProfileInt(const std::string& key, int defaultValue) const;
  void WriteProfileInt(const std::string& key, int value) const;
  std::string ProfileKey(const std::string& key) const;

  // Registers controls that follow the dialog when it is resized; sharing holds
  // LayoutSharing bits.
  void AddLayoutControls(std::span<const LayoutEntry> entries, int sharing);

  bool IsInitialised() const { return initialised_; }
  const wxPoint& PlacedPosition() const { return placed_; }
  const wxSize& InitialSize() const { return initialSize_; }

protected:
  // Takes the first place and the size limits; derived dialogs that extend it call it first.
  virtual void OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // The player has finished moving or resizing the dialog.
  virtual void OnExitSizeMove();

  // Size limits for resizing: the minimum defaults to the initial size; a maximum of 0
  // (the default) sets none.
  void SetMinimumSize(const wxSize& size) { minimumSize_ = size; }
  void SetMaximumSize(const wxSize& size) { maximumSize_ = size; }

private:
  struct LaidOutControl {
    wxWindow* control;
    PixelRect initial;
    LayoutShare share;
  };

  void BindHandlers();
  void OnCloseWindow(wxCloseEvent& event);
  void OnResized(wxSizeEvent& event);
  void OnMoved(wxMoveEvent& event);
  void OnDisplayChanged(wxDisplayChangedEvent& event);
  void RestartSettleTimer();
  wxRect ParentClientArea() const;
  void ApplySizeLimits();

  float verticalFraction_;
  float horizontalFraction_;
  int rememberFlags_;
  bool initialised_ = false;
  wxPoint placed_;
  wxSize initialSize_;
  wxSize minimumSize_;
  wxSize maximumSize_;
  wxRect lastPlacement_;  // as last restored or saved: an unchanged window is not saved again
  wxSize layoutClientSize_;
  std::vector<LaidOutControl> layout_;
  wxTimer settleTimer_;
};
