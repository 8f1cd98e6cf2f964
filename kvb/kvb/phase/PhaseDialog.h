#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/timer.h>

class Control;

// The phase box: at each new phase the picture of the phase and the side whose player turn
// it is, with the current and the last turn's numbers. A left click, any key or, with
// auto-close on, one second closes it with OK; a right click switches auto-close, which
// stays with the box from one phase to the next. Escape, as on every dialog, cancels.
class PhaseDialog : public wxDialog {
public:
  static constexpr int kAutoCloseTimer = 2;
  static constexpr int kAutoCloseMs = 1000;

  PhaseDialog(wxWindow* parent, const Control& game);
  ~PhaseDialog() override;

  bool AutoCloses() const { return autoClose_; }
  bool HasPicture() const { return picture_.IsOk(); }
  // Ends the box with the code when it is shown modal.
  void Finish(int returnCode);

private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnRightClick();

  const Control& game_;
  wxBitmap picture_;
  wxFont font_;
  bool autoClose_ = false;
  wxTimer timer_;
};
