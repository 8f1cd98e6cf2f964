#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/vlbox.h>

#include "common/addons/LinkedList.h"

class SheetImage;
class wxFont;
struct IconRowLayout;
struct MapUnit;

// The list box of the dialogs that list units: each row shows its unit's counter icon from
// the symbol sheet, a disorder marker for disordered units that are not leaders, and the
// row's text. Subclasses say which unit stands at a row and whether the row is greyed; the
// owning dialog adds the texts. Only the text area shows the selection. The list sends the
// list box events (selection changed, double click) under its own id.
class IconList : public wxVListBox {
public:
  enum class Selection { Single, Multiple };

  IconList(wxWindow* parent, wxWindowID id, Selection selection = Selection::Single);
  ~IconList() override;

  // The symbol sheet of every icon list: the one set here (the hex information panel's),
  // else the map view's. Not owned: whoever sets a sheet sets null before it goes.
  static void SetSymbolSheet(const SheetImage* sheet);
  static const SheetImage* SymbolSheet();

  // Row texts are engine texts (Windows-1252). Adding returns the new row.
  int AddRow(const std::string& text);
  // Removes the row; the selection of every other row stays on its text.
  void DeleteRow(int row);
  void ClearRows();
  std::string RowText(int row) const;
  int RowCount() const { return static_cast<int>(texts_.size()); }
  // The selected rows in ascending order.
  std::vector<int> SelectedRows() const;

  // The colour of greyed texts: the system's grey-text colour when the list was made.
  virtual wxColour GreyTextColor() const { return greyText_; }
  // The unit shown at a 0-based row; none leaves the row blank.
  virtual const MapUnit* UnitAt(int /*row*/) const { return nullptr; }
  virtual bool IsGreyed(int /*row*/) const { return false; }

  // The row's height: tall enough for the icons, or the text's height where that is more.
  int RowHeight() const { return rowHeight_; }

protected:
  // The unit of a row of a list that holds one unit per row in row order (row r is the
  // unit at position r + 1); none for a row outside the list.
  static const MapUnit* RowUnit(const LinkedList<MapUnit>& units, int row);

  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  // Every row's background is the list's: the selection shows only on the text.
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
  void DrawText(wxDC& dc, const IconRowLayout& layout, int row) const;

  std::vector<wxString> texts_;
  std::unique_ptr<wxFont> normalFont_;
  std::unique_ptr<wxFont> greyedFont_;
  wxColour greyText_;
  int rowHeight_ = 0;
};
