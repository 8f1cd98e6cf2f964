/*
 * Keeps the scroll position of one axis in cells and turns moves into pixel shifts. Requested only
 * proposes a position, which may lie outside the range; MoveTo clamps it and stores it.
 */
#include "common/xmfc/ScrollAxis.h"

#include <algorithm>

void ScrollAxis::SetScale(int lineSize, int range, int clientPixels) {
  lineSize_ = lineSize;
  range_ = std::max(range, 0);
  position_ = std::min(position_, range_);
  // Only whole cells count: 100 pixels with cells of 16 make a page of 6.
  page_ = lineSize_ > 0 ? clientPixels / lineSize_ : 0;
}

void ScrollAxis::SetPosition(int position) {
  position_ = std::clamp(position, 0, range_);
}

std::optional<int> ScrollAxis::Requested(ScrollRequest request, int thumbPosition, bool thumbTracking) const {
  switch (request) {
    case ScrollRequest::LineBack: return position_ - 1;
    case ScrollRequest::LineForward: return position_ + 1;
    case ScrollRequest::PageBack: return position_ - page_;
    case ScrollRequest::PageForward: return position_ + page_;
    case ScrollRequest::ThumbPosition: return thumbPosition;
    case ScrollRequest::ThumbTrack: return thumbTracking ? std::optional<int>(thumbPosition) : std::nullopt;
    case ScrollRequest::First: return 0;
    case ScrollRequest::Last: return range_;
  }
  return std::nullopt;
}

std::optional<int> ScrollAxis::MoveTo(int position) {
  const int target = position <= 0 || range_ <= 0 ? 0 : std::min(position, range_);
  if (target == position_) return std::nullopt;
  // With cells of 16 pixels, going from position 5 to 8 gives -48: the content moves left or up.
  const int shift = lineSize_ * (position_ - target);
  position_ = target;
  return shift;
}
