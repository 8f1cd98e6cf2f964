#pragma once

#include <wx/gdicmn.h>

#include "kvb/src/view/hexinfo/UnitBoxTexts.h"

class PanelArt;
class PanelTextPainter;
class wxDC;

// Paints one box of the hex panel's stack at (x, y): a unit box, a leader box or the box of
// a stack seen from afar only. Pictures come from the panel's art, texts from UnitBoxTexts.
class UnitBoxPainter {
public:
  UnitBoxPainter(const PanelArt& art, const PanelTextPainter& texts) : art_(art), texts_(texts) {}

  // `details` asks for the details view (the hexside diagram is up), which a side the
  // computer plays with fog of war never shows for its uncaptured units. `backing` draws a
  // unit box cell under a leader box (the vertical layout).
  void PaintUnit(wxDC& dc, const UnitBoxView& view, int x, int y, bool selected, bool details) const;
  void PaintLeader(wxDC& dc, const UnitBoxView& view, int x, int y, bool selected, bool details, bool backing) const;
  void PaintUnknownStack(wxDC& dc, const Control& game, HexCoor hex, int x, int y) const;

private:
  void PaintBoxCell(wxDC& dc, const char* sheet, int nation, bool selected, int cellWidth, int x, int y) const;
  void PaintStrips(wxDC& dc, const Control& game, HexCoor hex, const MapUnit& unit, int x, int y) const;
  void PaintMarkedStrips(wxDC& dc, const UnitBoxView& view, const UnitBoxTexts& texts, int x, int y,
                         wxPoint marker) const;
  void PaintStripColumn(wxDC& dc, int x, int y) const;
  void PaintPortrait(wxDC& dc, const UnitBoxView& view, int x, int y) const;

  const PanelArt& art_;
  const PanelTextPainter& texts_;
};
