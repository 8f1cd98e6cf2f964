#include "kvb/src/view/window/PreparedPicture.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

void PreparedPicture::CopyPart(wxDC& dc, MapPoint origin, const MapRect& part) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (graphics == nullptr) {
    wxMemoryDC source;
    source.SelectObjectAsSource(picture_);
    dc.Blit(part.left, part.top, part.Width(), part.Height(), &source, part.left - origin.x, part.top - origin.y,
            wxCOPY, true);
    return;
  }
  if (prepared_.IsNull()) prepared_ = graphics->CreateBitmap(picture_);
  graphics->PushState();
  graphics->Clip(part.left, part.top, part.Width(), part.Height());
  graphics->DrawBitmap(prepared_, origin.x, origin.y, Width(), Height());
  graphics->PopState();
}

void PreparedPicture::Copy(wxDC& dc, MapPoint origin) {
  CopyPart(dc, origin, {origin.x, origin.y, origin.x + Width(), origin.y + Height()});
}
