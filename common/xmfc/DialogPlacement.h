#pragma once

#include <optional>
#include <span>

// The arithmetic of remembered dialog placement and of dialogs whose controls move and
// grow with them. Rectangles are in screen pixels, right and bottom edges exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

// Where a dialog of the given size first opens: at the fractions (0 top or left, 1 bottom
// or right; held between 0 and 1) of the client area's room left around it.
PixelRect PlaceInClientArea(const PixelRect& client, int width, int height, float verticalFraction,
                            float horizontalFraction);

// The rectangle moved back inside the work area, right, bottom, left and top edges in
// that order, so the left and top edges win when it is larger than the work area; a
// resizable dialog then also gives up what still sticks out, but never shrinks below its
// minimum size. None when the rectangle is inside already.
std::optional<PixelRect> KeepInsideWorkArea(PixelRect rect, const PixelRect& workArea, bool resizable,
                                            int minimumWidth, int minimumHeight);

// How a control follows the dialog when it is resized.
enum LayoutAnchor : int {
  kAnchorTop = 1,
  kAnchorBottom = 2,
  kAnchorRight = 4,
  kAnchorLeft = 8,
};
enum LayoutGrowth : int {
  kGrowsHorizontally = 1,
  kGrowsVertically = 2,
};
// Growing controls share the growth evenly instead of each taking all of it.
enum LayoutSharing : int {
  kShareHorizontally = 1,
  kShareVertically = 2,
};

struct LayoutEntry {
  int controlId;
  int anchors;  // LayoutAnchor bits
  int growth;   // LayoutGrowth bits
};

// Percentages of the dialog's growth by which a control moves and grows.
struct LayoutShare {
  int moveX = 0;
  int moveY = 0;
  int sizeX = 0;
  int sizeY = 0;
  bool operator==(const LayoutShare&) const = default;
};

// How many controls share the growth on each axis (0 when they do not share it).
struct LayoutShareCounts {
  int horizontal = 0;
  int vertical = 0;
};
LayoutShareCounts CountLayoutShares(std::span<const LayoutEntry> entries, int sharing);

// The share of one control. A control anchored to neither edge of an axis moves by the
// even share when the growth is shared, else in proportion to where its centre lies in
// the dialog's initial size.
LayoutShare LayoutShareOf(const LayoutEntry& entry, const PixelRect& control, int initialWidth, int initialHeight,
                          const LayoutShareCounts& counts);

// The control's rectangle once the dialog has grown by (growX, growY) pixels.
PixelRect ApplyLayoutShare(const PixelRect& initial, const LayoutShare& share, int growX, int growY);
