#pragma once

#include <memory>

#include <wx/statusbr.h>

#include "kvb/src/remote/ControlIcon.h"

class ControlIconSheet;

// The main window's status bar: the status line in a pane that takes the bar's width, the
// current hex as "(column, row)" in a pane 50 pixels wide (wider when the font needs it), and in remote play an icon at
// the right end of the status line that says who has control.
class MapStatus : public wxStatusBar {
public:
  // The control icon values the remote-play layer sets.
  using enum control_icon::Value;
  static constexpr int kHexPaneWidth = 50;

  explicit MapStatus(wxWindow* frame);
  ~MapStatus() override;

  void SetHexText(int column, int row);
  // Shows the icon of the value from the next paint on; 0 shows none.
  void SetControlIcon(int value);
  int ControlIconValue() const { return controlIcon_; }
  // The icon's place on the bar, right-aligned in the status line's pane.
  wxRect ControlIconRect() const;

protected:
  void DrawField(wxDC& dc, int pane, int textHeight) override;

private:
  void DrawControlIcon(wxDC& dc);

  int controlIcon_ = kNoRemotePlay;
  std::unique_ptr<ControlIconSheet> icons_;
};
