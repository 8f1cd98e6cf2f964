/*
 * Keeps the row texts of a virtual list box and paints its rows. The base class knows only a row
 * count and the selection, so each change to the texts is followed by a matching change of the
 * count. To paint a row, OnDrawItem asks the subclass for its unit and greyed state, has
 * LayOutIconRow place the pieces, copies the icons from the symbol sheet and leaves the text to
 * DrawText. That sheet is one pointer shared by all lists.
 */
#include "kvb/kvb/widgets/IconList.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "common/xmfc/DrawingHelpers.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/IconRowLayout.h"
#include "kvb/kvb/widgets/RowSelection.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/SheetImage.h"

namespace {

const SheetImage* listSymbolSheet = nullptr;

const FontRequest kNormalFont{.faceName = "MS Sans Serif", .height = 14, .weight = 700};
const FontRequest kGreyedFont{.faceName = "Arial", .height = 14, .weight = 700, .italic = true};

wxRect ToWx(const MapRect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }
// The right and bottom edges are exclusive: x 10 with width 5 gives right 15, where wxRect's own
// GetRight() would give 14.
MapRect ToMap(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

void FillRect(wxDC& dc, const wxRect& rect, const wxColour& colour) {
  // Without the transparent pen, DrawRectangle would also outline the area in the current pen.
  const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
  const wxDCBrushChanger brush(dc, wxBrush(colour));
  dc.DrawRectangle(rect);
}

// A cell of a sheet too small for it draws nothing.
void DrawCell(wxDC& dc, const SheetImage& sheet, const SheetCellCopy& cell) {
  // The disorder marker in column 3 of row 11 needs a sheet of at least 128 by 384 pixels; exactly
  // that size still passes.
  if (cell.source.right > sheet.Width() || cell.source.bottom > sheet.Height()) return;
  sheet.Draw(dc, cell.destination, cell.source);
}

}  // namespace

IconList::IconList(wxWindow* parent, wxWindowID id, Selection selection)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, selection == Selection::Multiple ? wxLB_MULTIPLE : 0),
      normalFont_(NewFont(kNormalFont)),
      greyedFont_(NewFont(kGreyedFont)),
      greyText_(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)) {
  int textHeight = 0;
  GetTextExtent("Ag", nullptr, &textHeight, nullptr, nullptr, normalFont_.get());
  // Measured once with the normal font and then kept: a text 20 pixels high leaves the row at 34,
  // one of 40 raises it to 40.
  rowHeight_ = IconRowHeight(textHeight);
}

IconList::~IconList() = default;

// Repaints nothing: the sheet is looked up again for each row drawn, so a change shows when a list
// is next painted.
void IconList::SetSymbolSheet(const SheetImage* sheet) { listSymbolSheet = sheet; }

const SheetImage* IconList::SymbolSheet() {
  return listSymbolSheet != nullptr ? listSymbolSheet : MapDraw::PublishedSymbolSheet();
}

int IconList::AddRow(const std::string& text) {
  texts_.push_back(FromAnsi(text));
  SetItemCount(texts_.size());
  return RowCount() - 1;
}

void IconList::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // Has to be read before the text and the count change. With row 2 deleted, a selected row 5 must
  // come back as row 4.
  const std::vector<int> kept = SelectionAfterDelete(SelectedRows(), row);
  texts_.erase(texts_.begin() + row);
  SetItemCount(texts_.size());
  // Clears the old selection first, since in a multiple-selection list each SetSelection below
  // adds a row to those already selected.
  SetSelection(wxNOT_FOUND);
  for (int selected : kept) SetSelection(selected);
  Refresh();
}

void IconList::ClearRows() {
  texts_.clear();
  Clear();
}

std::string IconList::RowText(int row) const {
  // An empty result can mean a row outside the list as well as an empty text.
  return row >= 0 && row < RowCount() ? ToAnsi(texts_[static_cast<std::size_t>(row)]) : std::string();
}

std::vector<int> IconList::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(); ++row) {
    if (IsSelected(static_cast<std::size_t>(row))) rows.push_back(row);
  }
  return rows;
}

const MapUnit* IconList::RowUnit(const LinkedList<MapUnit>& units, int row) {
  // Positions count from 1, rows from 0. The returned pointer leads into the list's own node, so
  // it holds only while that node exists.
  const UnitNode* node = UnitAtPosition(units, row + 1);
  return node != nullptr ? &node->value : nullptr;
}

wxCoord IconList::OnMeasureItem(size_t /*n*/) const { return rowHeight_; }

void IconList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t /*n*/) const {
  FillRect(dc, rect, GetBackgroundColour());
}

void IconList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  const int row = static_cast<int>(n);
  const wxDCFontChanger font(dc, *normalFont_);
  const IconRowState state{IsSelected(n), IsCurrent(n) && HasFocus(), IsGreyed(row)};
  // For a row 34 pixels high at 0, 0, the icon goes to x -5, y 1, and the text starts at x 32, or
  // at 57 after a disorder marker.
  const auto layout = LayOutIconRow(UnitAt(row), ToMap(rect), state, IconListUnitStyle());
  if (!layout) return;
  // With no sheet the text is still drawn, at the same place, because the layout does not depend
  // on the sheet.
  if (const SheetImage* sheet = SymbolSheet()) {
    DrawCell(dc, *sheet, layout->icon);
    if (layout->disorderMarker) DrawCell(dc, *sheet, *layout->disorderMarker);
  }
  DrawText(dc, *layout, row);
}

void IconList::DrawText(wxDC& dc, const IconRowLayout& layout, int row) const {
  const wxRect area = ToWx(layout.textArea);
  // A selected row's text area takes the system's highlight colours, greyed or not: the
  // greyed font still tells a greyed row.
  const wxColour background =
      layout.highlighted ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : GetBackgroundColour();
  const wxColour shownText = layout.highlighted ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                             : layout.greyed    ? GreyTextColor()
                                                : GetForegroundColour();
  FillRect(dc, area, background);
  const wxDCTextColourChanger colour(dc, shownText);
  // Holds no font yet; it changes the font only for a greyed row and then restores the caller's on
  // return.
  wxDCFontChanger font(dc);
  if (layout.greyed) font.Set(*greyedFont_);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawLabel(texts_[static_cast<std::size_t>(row)], area, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  if (layout.focusFrame) {
    const wxDCPenChanger pen(dc, wxPen(shownText, 1, wxPENSTYLE_DOT));
    // The empty brush keeps the focus frame from painting over the text just drawn.
    const wxDCBrushChanger brush(dc, *wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
  }
}
