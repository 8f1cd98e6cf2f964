#include "kvb/kvb/HexInfo.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kvb/src/Ai/Control.h"

HexInfo::HexInfo(wxWindow* parent, const Control& game) : wxPanel(parent, wxID_ANY), game_(game) {
  text_ = new wxStaticText(this, wxID_ANY, "");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(text_, 0, wxALL, 8);
  SetSizer(sizer);
}

void HexInfo::SetHex(int x, int y) {
  shownX_ = x;
  shownY_ = y;
  if (!game_.grid.IsOnMap(x, y)) {
    text_->SetLabel("");
    return;
  }
  text_->SetLabel(wxString::Format("Hex (%d, %d)\n%s", x, y, game_.grid.TerrainName(x, y).c_str()));
}

void HexInfo::Redraw() { SetHex(shownX_, shownY_); }
