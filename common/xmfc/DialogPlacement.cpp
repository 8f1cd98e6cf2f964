/*
 * Works out where a dialog goes on the screen and how its controls follow a resize, in whole
 * pixels and with no state kept between calls. First placement and the push back into the work
 * area are independent steps. Resizing is a chain: the growing controls are counted per axis, the
 * counts and a control's initial rectangle give its percentages, and these are applied to the
 * growth. Growth is measured from the initial size, so rounding losses do not add up over repeated
 * resizes.
 */
#include "common/xmfc/DialogPlacement.h"

#include <algorithm>

namespace {

int Offset(int room, float fraction) {
  return static_cast<int>(static_cast<float>(room) * std::clamp(fraction, 0.0f, 1.0f));
}

void Shift(PixelRect& rect, int dx, int dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

// The move of an axis: 0 when anchored to its near edge, all of the growth when anchored
// to its far edge, else the even share or the proportional one.
int MoveShare(bool nearAnchor, bool farAnchor, int shareCount, int centre, int initialSize) {
  if (nearAnchor) return 0;
  if (farAnchor) return 100;
  if (shareCount != 0) return 100 / shareCount;
  // A centre at 150 in an initial size of 200 moves by 75 percent of the growth; the test keeps a
  // size of 0 out of the division.
  return initialSize > 0 ? centre * 100 / initialSize : 0;
}

}  // namespace

PixelRect PlaceInClientArea(const PixelRect& client, int width, int height, float verticalFraction,
                            float horizontalFraction) {
  const int left = client.left + Offset(client.Width() - width, horizontalFraction);
  const int top = client.top + Offset(client.Height() - height, verticalFraction);
  return {left, top, left + width, top + height};
}

std::optional<PixelRect> KeepInsideWorkArea(PixelRect rect, const PixelRect& workArea, bool resizable,
                                            int minimumWidth, int minimumHeight) {
  const PixelRect original = rect;
  if (rect.right > workArea.right) Shift(rect, workArea.right - rect.right, 0);
  if (rect.bottom > workArea.bottom) Shift(rect, 0, workArea.bottom - rect.bottom);
  if (rect.left < workArea.left) Shift(rect, workArea.left - rect.left, 0);
  if (rect.top < workArea.top) Shift(rect, 0, workArea.top - rect.top);
  if (rect == original) return std::nullopt;
  if (resizable) {
    // A rectangle from 50 to 1050 in a work area from 0 to 800 has been shifted to 0 to 1000 by
    // now; it is cut to 800, or to 900 when the minimum width is 900.
    if (rect.right > workArea.right) rect.right = std::max(workArea.right, rect.left + minimumWidth);
    if (rect.bottom > workArea.bottom) rect.bottom = std::max(workArea.bottom, rect.top + minimumHeight);
  }
  return rect;
}

LayoutShareCounts CountLayoutShares(std::span<const LayoutEntry> entries, int sharing) {
  LayoutShareCounts counts;
  for (const LayoutEntry& entry : entries) {
    if ((sharing & kShareHorizontally) && (entry.growth & kGrowsHorizontally)) ++counts.horizontal;
    if ((sharing & kShareVertically) && (entry.growth & kGrowsVertically)) ++counts.vertical;
  }
  return counts;
}

LayoutShare LayoutShareOf(const LayoutEntry& entry, const PixelRect& control, int initialWidth, int initialHeight,
                          const LayoutShareCounts& counts) {
  LayoutShare share;
  share.moveX = MoveShare(entry.anchors & kAnchorLeft, entry.anchors & kAnchorRight, counts.horizontal,
                          (control.left + control.right) / 2, initialWidth);
  share.moveY = MoveShare(entry.anchors & kAnchorTop, entry.anchors & kAnchorBottom, counts.vertical,
                          (control.top + control.bottom) / 2, initialHeight);
  // A count of 0 means the growth is not shared, and the maximum turns it into the full 100
  // percent. Three sharing controls get 33 each.
  share.sizeX = (entry.growth & kGrowsHorizontally) ? 100 / std::max(1, counts.horizontal) : 0;
  share.sizeY = (entry.growth & kGrowsVertically) ? 100 / std::max(1, counts.vertical) : 0;
  return share;
}

PixelRect ApplyLayoutShare(const PixelRect& initial, const LayoutShare& share, int growX, int growY) {
  // Multiplying before dividing keeps the precision: a growth of 50 at 33 percent gives 16, where
  // 33 / 100 alone would be 0.
  const int left = initial.left + growX * share.moveX / 100;
  const int top = initial.top + growY * share.moveY / 100;
  return {left, top, left + initial.Width() + growX * share.sizeX / 100,
          top + initial.Height() + growY * share.sizeY / 100};
}
