#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/window/PreparedPicture.h"

class wxDC;
class wxFont;

// The boxed unit strength labels: a white box with a thin black frame and the text in black,
// painted once per font and text on a transparent picture and then copied. The white inside
// hides what lies under it; the frame's corners, which the pen does not cover whole, are
// laid over it as the pen would lay them.
class StrengthLabelStamps {
public:
  static constexpr std::size_t kMaxStamps = 1024;

  // The box centred on at.x, with the text's baseline on at.y. The text is in the game's
  // own code page and turned into a toolkit string only when its stamp is painted.
  void Draw(wxDC& dc, const wxFont& font, MapPoint at, const std::string& text);

private:
  struct Stamp {
    PreparedPicture picture;
    MapPoint offset;  // of the box's top-left corner from the label's point
  };

  static Stamp Paint(const wxFont& font, const std::string& ansiText);

  std::map<std::pair<const wxFont*, std::string>, Stamp> stamps_;
};
