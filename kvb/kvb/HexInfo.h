#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "common/xmfc/XCMemoryDC.h"
#include "kvb/kvb/hexinfo/PanelArt.h"
#include "kvb/kvb/hexinfo/PanelTextPainter.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/hexinfo/StackStrip.h"
#include "kvb/src/view/hexinfo/UnitSelection.h"

class Callbackk;
class Control;
class MapView;
class wxMouseEvent;
class wxPaintEvent;

// The hex information panel beside the map: the current hex's facts in the terrain box
// (or, while the right button asks, the diagram of its hexsides) and a box per unit of its
// stack. It also holds the unit selection the commands act on: a click on a unit box
// toggles that unit, and every change is told to the selection listener. Everything is
// painted into a back buffer of the screen's size and copied to the window in one piece.
class HexInfo : public wxWindow {
public:
  // What the terrain box shows.
  enum class BoxMode { kFacts = 0, kDiagramHeld = 1, kDiagramLatched = 2 };
  // Where the frame docks the panel (the option "info"): 0 left, 1 right (the vertical
  // layout), 2 top, 3 bottom (the horizontal layout).
  static constexpr int kLeft = 0;
  static constexpr int kTop = 2;

  HexInfo(wxWindow* parent, Control& game, MapView& view);
  ~HexInfo() override;

  void SetHex(int x, int y);
  // The hex with the units at the 0-based stack positions selected.
  void SetHexSelect(int x, int y, const std::vector<int>& positions);
  void Redraw();
  void ToggleSelectAll();
  void DeselectAll();
  void SelectUnit(int position);

  int Position() const { return position_; }
  void SetPosition(int position) { position_ = position; }
  bool IsHorizontal() const { return position_ == 2 || position_ == 3; }
  // Told after every change of the selection; not owned.
  void SetSelectionListener(Callbackk* listener) { listener_ = listener; }

  HexCoor Hex() const { return hex_; }
  const UnitSelection& Selection() const { return selection_; }
  std::vector<int> SelectedRows() const { return selection_.SelectedRows(); }
  int SelectedCount() const { return selection_.SelectedCount(); }
  BoxMode HexBoxMode() const { return boxMode_; }
  int FirstShownUnit() const { return firstShown_; }
  bool HasMoreUnits() const { return strip_.moreUnits; }
  // The pictures, the symbol sheet among them (the icon lists draw from it too).
  const PanelArt& Art() const { return art_; }
  // Where the unit box of the 0-based stack position stood at the last redraw.
  std::optional<wxRect> UnitBoxRect(int position) const;
  // Where the back and forward arrows stood at the last redraw; empty without arrows.
  std::optional<wxRect> BackArrowRect() const;
  std::optional<wxRect> ForwardArrowRect() const;

private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);

  void FillSelection(const std::vector<int>& positions);
  void SelectionChanged();
  void TellListener();
  void PaintPanel(wxDC& dc);
  void PaintHexBox(wxDC& dc);
  void PaintStack(wxDC& dc);
  void PaintArrows(wxDC& dc);
  std::vector<int> BoxLengths() const;
  std::optional<int> UnitUnder(wxPoint point, bool shift) const;
  bool IsOnArrow(wxPoint point, bool back) const;
  void ReleaseCapture();

  Control& game_;
  MapView& view_;
  HexCoor hex_{0, 0};
  int position_ = kLeft;
  BoxMode boxMode_ = BoxMode::kFacts;
  UnitSelection selection_;
  Callbackk* listener_ = nullptr;
  PanelArt art_;
  PanelTextPainter texts_;
  wxBitmap backBitmap_;
  XCMemoryDC back_;  // declared after its bitmap: it lets go of the bitmap first
  int firstShown_ = 0;
  StackStrip strip_;
  wxPoint stripOrigin_;  // where the stack's boxes start, across the strip's axis
  wxPoint end_;          // where the last redraw stopped
  bool backPressed_ = false;
  bool forwardPressed_ = false;
};
