#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/timer.h>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/src/view/geometry/MapPoint.h"

class JumpMap;
class wxDC;
class wxMouseEvent;
class wxPaintEvent;

// The whole map, reduced, in a modal window sized to the map's proportions. A left click
// picks the map pixel (at the view's zoom) under it and ends the dialog with OK; the
// picture is drawn again every second, so it follows what happens on the map. The close
// box, Escape and Enter end it with Cancel.
class JumpDialog : public CSmartDialog {
public:
  static constexpr int kRedrawTimer = 1;
  static constexpr int kRedrawMilliseconds = 1000;

  JumpDialog(const std::string& templateName, wxWindow* parent, JumpMap& view);
  ~JumpDialog() override;

  // The picked point in map pixels; (0, 0) until a click.
  MapPoint PickedPoint() const { return picked_; }

protected:
  void OnInitDialog() override;

private:
  void DrawPicture(wxDC& target);
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  JumpMap& view_;
  MapPoint picked_;
  wxBitmap picture_;
  wxTimer redrawTimer_;
};
