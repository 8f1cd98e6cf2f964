#pragma once

#include <optional>

#include <wx/gdicmn.h>

#include "common/xmfc/XCBackingDC.h"
#include "kvb/src/view/geometry/MapPoint.h"

class SheetImage;
class wxDC;

// The frames of one effect drawn over a picture, one per step, each over the ones before;
// the step after the last frame puts back what lay under them. The frames lie side by side
// in one row of the sheet, each as large as the destination.
//
// The picture may change under the frames while they show: Uncover puts it back as it was
// first, and the next step saves it again where the destination then lies and draws the
// frames shown so far once more.
class SpriteAnimation {
public:
  // The largest destination: the saved picture is this many pixels square.
  static constexpr int kBackgroundSide = 64;

  void Start(SheetImage& sheet, MapPoint firstCell, int frameCount);
  // Draws the next frame into the destination, or puts the picture back after the last.
  // True while frames remain to be drawn or put back.
  bool Step(wxDC& dc, const wxRect& destination);
  // Puts back the picture under the frames, if they cover it.
  void Uncover(wxDC& dc);
  bool IsCovering() const { return covering_; }

private:
  void Cover(wxDC& dc, const wxRect& destination);
  void DrawFrame(wxDC& dc, const wxRect& destination, int frame) const;

  SheetImage* sheet_ = nullptr;
  MapPoint firstCell_;
  int frameCount_ = 0;
  int currentFrame_ = 0;
  std::optional<XCBackingDC> background_;
  bool covering_ = false;
};
