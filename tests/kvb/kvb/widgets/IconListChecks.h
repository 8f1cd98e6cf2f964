#pragma once

#include <cstring>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/window.h>

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/kvb/widgets/IconRowLayout.h"

// Whether the list shows only whole rows, and at least as many as a dialog opens with.
inline ::testing::AssertionResult ShowsWholeRows(const IconList& list) {
  const int height = list.GetClientSize().y;
  const int rows = height / list.RowHeight();
  if (height % list.RowHeight() != 0) {
    return ::testing::AssertionFailure() << "the list shows " << rows << " rows and " << height % list.RowHeight()
                                         << " pixels of the next";
  }
  if (rows < kOpeningRows) return ::testing::AssertionFailure() << "the list shows only " << rows << " rows";
  return ::testing::AssertionSuccess() << "the list shows " << rows << " whole rows";
}

// What a row shows of its counter icon, cut from a picture of the window that holds the list;
// empty for a row without a unit.
inline wxImage RowIcon(const wxImage& picture, const wxWindow& pictured, const IconList& list, int row) {
  const wxPoint origin = list.ClientToScreen(wxPoint(0, 0)) - pictured.GetScreenPosition();
  const int top = (row - static_cast<int>(list.GetVisibleRowsBegin())) * list.RowHeight();
  const MapRect bounds{0, top, list.GetClientSize().x, top + list.RowHeight()};
  const auto layout = LayOutIconRow(list.UnitAt(row), bounds, {}, IconListUnitStyle());
  if (!layout) return {};
  const MapRect& icon = layout->icon.destination;
  wxRect shown = wxRect(icon.left, icon.top, icon.Width(), icon.Height())
                     .Intersect(wxRect(bounds.left, bounds.top, bounds.Width(), bounds.Height()));
  shown.Offset(origin);
  return picture.GetSubImage(shown);
}

inline bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
