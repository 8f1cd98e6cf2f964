/*
 * Fills rectangles directly on the graphics context where there is one, and through the drawing
 * context's pen and brush otherwise. The direct way goes behind the drawing context's back, so
 * each fill ends in RestoreTools.
 */
#include "kvb/src/view/window/units/SolidPatches.h"

#include <wx/dc.h>

#include "kvb/src/view/window/WxColour.h"

void SolidPatches::Fill(const MapRect& patch, RgbColour colour) {
  if (patch.Width() == 0 || patch.Height() == 0) return;
  wxGraphicsContext* graphics = dc_.GetGraphicsContext();
  if (graphics == nullptr) {
    const wxDCPenChanger pen(dc_, *wxTRANSPARENT_PEN);
    const wxDCBrushChanger brush(dc_, wxBrush(ToWxColour(colour)));
    dc_.DrawRectangle(patch.left, patch.top, patch.Width(), patch.Height());
    return;
  }
  // The null pen leaves out the frame.
  graphics->SetPen(wxNullGraphicsPen);
  graphics->SetBrush(BrushOf(*graphics, colour));
  graphics->DrawRectangle(patch.left, patch.top, patch.Width(), patch.Height());
  RestoreTools(*graphics);
}

// The returned reference stays valid when more colours are added, since map insertions do not move
// entries.
const wxGraphicsBrush& SolidPatches::BrushOf(wxGraphicsContext& graphics, RgbColour colour) {
  const std::tuple key{colour.red, colour.green, colour.blue};
  auto found = brushes_.find(key);
  if (found == brushes_.end()) found = brushes_.emplace(key, graphics.CreateBrush(wxBrush(ToWxColour(colour)))).first;
  return found->second;
}

// A transparent pen or brush is none on the graphics context, as the drawing context sets it.
void SolidPatches::RestoreTools(wxGraphicsContext& graphics) {
  // The graphics tools are made again only when the context's pen or brush has changed. The flag
  // forces the first making, when nothing has been stored yet.
  if (!restoredMade_ || dc_.GetPen() != contextPen_ || dc_.GetBrush() != contextBrush_) {
    contextPen_ = dc_.GetPen();
    contextBrush_ = dc_.GetBrush();
    const bool noPen = !contextPen_.IsOk() || contextPen_.GetStyle() == wxPENSTYLE_TRANSPARENT;
    const bool noBrush = !contextBrush_.IsOk() || contextBrush_.GetStyle() == wxBRUSHSTYLE_TRANSPARENT;
    restoredPen_ = noPen ? wxNullGraphicsPen : graphics.CreatePen(contextPen_);
    restoredBrush_ = noBrush ? wxNullGraphicsBrush : graphics.CreateBrush(contextBrush_);
    restoredMade_ = true;
  }
  graphics.SetPen(restoredPen_);
  graphics.SetBrush(restoredBrush_);
}
