#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/window/PreparedPicture.h"

class wxDC;
class wxFont;

// The boxed unit strength labels: a white box with a thin black frame and the text in black.
// The frame is drawn each time; the white inside with its text is painted once per font and
// text and then copied, which shows what painting the text there would, since the inside
// hides what lies under it.
class StrengthLabelStamps {
public:
  static constexpr std::size_t kMaxStamps = 1024;

  // The box centred on at.x, with the text's baseline on at.y.
  void Draw(wxDC& dc, const wxFont& font, MapPoint at, const wxString& text);

private:
  struct Stamp {
    PreparedPicture inside;
    wxSize text;  // the text's extent, which sizes the box
  };

  static Stamp Paint(const wxFont& font, const wxString& text);

  std::map<std::pair<const wxFont*, wxString>, Stamp> stamps_;
};
