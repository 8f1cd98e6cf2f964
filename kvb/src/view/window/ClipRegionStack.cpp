/*
 * Keeps the context's clip equal to the top of the stack after each Push and Pop.
 */
#include "kvb/src/view/window/ClipRegionStack.h"

#include <wx/dc.h>

void ClipRegionStack::Select(wxDC& dc, const wxRegion& region) {
  // Setting a region intersects it with the clip in force, so the old one goes first.
  dc.DestroyClippingRegion();
  dc.SetDeviceClippingRegion(region);
}

void ClipRegionStack::Push(wxDC& dc, wxRegion region) {
  if (!regions_.empty()) region.Intersect(regions_.back());
  Select(dc, region);
  regions_.push_back(std::move(region));
}

void ClipRegionStack::Pop(wxDC& dc) {
  if (regions_.empty()) return;
  regions_.pop_back();
  if (regions_.empty()) {
    dc.DestroyClippingRegion();
  } else {
    Select(dc, regions_.back());
  }
}
