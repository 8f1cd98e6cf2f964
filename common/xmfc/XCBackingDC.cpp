/*
 * Keeps a bitmap selected in a memory context and blits one rectangle into it and back; CopyFrom
 * has to come before BlitTo.
 */
#include "common/xmfc/XCBackingDC.h"

#include <wx/dc.h>

XCBackingDC::XCBackingDC(const wxDC& source, int width, int height) : buffer_(width, height, source) {
  context_->SelectObject(buffer_);
}

void XCBackingDC::CopyFrom(wxDC& source, const wxRect& rect) {
  rect_ = rect;
  context_->Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
  valid_ = true;
}

void XCBackingDC::BlitTo(wxDC& target) {
  target.Blit(rect_.x, rect_.y, rect_.width, rect_.height, &context_.Dc(), 0, 0);
}
