/*
 * Steps through a row of sheet cells, saving the picture beneath before drawing and restoring it
 * after the last frame. The frame counter survives Uncover, which lets Step resume over a changed
 * picture.
 */
#include "kvb/src/view/window/animation/SpriteAnimation.h"

#include <wx/dc.h>

#include "kvb/src/view/window/SheetImage.h"

void SpriteAnimation::Start(SheetImage& sheet, MapPoint firstCell, int frameCount) {
  sheet_ = &sheet;
  firstCell_ = firstCell;
  frameCount_ = frameCount;
  currentFrame_ = 0;
  // Forgets a saved picture without putting it back, so a previous run must be uncovered before
  // this.
  covering_ = false;
}

bool SpriteAnimation::Step(wxDC& dc, const wxRect& destination) {
  if (currentFrame_ >= frameCount_) {
    Uncover(dc);
  } else {
    if (!covering_) Cover(dc, destination);
    DrawFrame(dc, destination, currentFrame_);
  }
  ++currentFrame_;
  // With 12 frames, calls 1 to 12 draw and return true; call 13 restores the picture and returns
  // false.
  return frameCount_ >= currentFrame_;
}

void SpriteAnimation::Uncover(wxDC& dc) {
  if (!covering_) return;
  background_->BlitTo(dc);
  covering_ = false;
}

// Saves the picture under the destination and draws the frames already shown over it.
void SpriteAnimation::Cover(wxDC& dc, const wxRect& destination) {
  if (!background_) background_.emplace(dc, kBackgroundSide, kBackgroundSide);
  // The copy must come before the drawing, or the saved picture would contain the frames.
  background_->CopyFrom(dc, destination);
  covering_ = true;
  for (int frame = 0; frame < currentFrame_; ++frame) DrawFrame(dc, destination, frame);
}

void SpriteAnimation::DrawFrame(wxDC& dc, const wxRect& destination, int frame) const {
  const int left = firstCell_.x + frame * destination.width;
  // GetRight and GetBottom are inclusive, hence the + 1: x 10 and width 64 give 73, and the edge
  // passed is 74.
  sheet_->Draw(dc, {destination.x, destination.y, destination.GetRight() + 1, destination.GetBottom() + 1},
               {left, firstCell_.y, left + destination.width, firstCell_.y + destination.height});
}
