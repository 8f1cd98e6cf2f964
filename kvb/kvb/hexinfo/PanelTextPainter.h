#pragma once

#include <wx/font.h>

#include "kvb/src/view/hexinfo/PanelText.h"

class wxDC;

// Paints the panel's texts as the models lay them out, in the panel's four fonts.
class PanelTextPainter {
public:
  PanelTextPainter();

  // The texts with their rectangles moved by (x, y).
  void Paint(wxDC& dc, const PanelTexts& texts, int x, int y) const;
  const wxFont& Font(PanelFont font) const;

private:
  void PaintOne(wxDC& dc, const PanelText& text, int x, int y) const;

  wxFont small_;
  wxFont hexLine_;
  wxFont unitLine_;
  wxFont leaderLine_;
};
