#pragma once

#include <vector>

#include <wx/region.h>

class wxDC;

// Nested clip regions of one device context: each region pushed is cut to the one below it,
// and popping brings the region below back (or no clipping once the stack is empty).
// Regions are in device pixels.
class ClipRegionStack {
public:
  void Push(wxDC& dc, wxRegion region);
  void Pop(wxDC& dc);
  void Clear() { regions_.clear(); }
  bool IsEmpty() const { return regions_.empty(); }
  std::size_t Depth() const { return regions_.size(); }
  const wxRegion& Top() const { return regions_.back(); }

private:
  static void Select(wxDC& dc, const wxRegion& region);

  std::vector<wxRegion> regions_;
};
