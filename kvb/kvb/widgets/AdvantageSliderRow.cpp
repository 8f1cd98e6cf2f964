/*
 * Builds the labelled slider as two rows stacked in a vertical sizer. The controls are children of
 * the given parent window, which destroys them with itself. The returned sizer is attached to
 * nothing yet, so the caller has to place it in a layout; the slider pointer is there for access
 * and carries no ownership.
 */
#include "kvb/kvb/widgets/AdvantageSliderRow.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/files/SideChoices.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

constexpr int kSliderTick = 10;
constexpr int kSliderWidth = 200;
constexpr int kScaleIndent = 40;

}  // namespace

AdvantageSliderRow MakeAdvantageSliderRow(wxWindow& parent, const AdvantageSliderIds& ids, int position) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(&parent, ids.sideALabel, FromAnsi(SideName(0))), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  auto* slider = new wxSlider(&parent, ids.slider, position, 0, kAdvantageSliderMax, wxDefaultPosition,
                              wxSize(kSliderWidth, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  slider->SetTickFreq(kSliderTick);
  // Proportion 1 gives all spare width to the slider; the names keep their own size.
  row->Add(slider, 1, wxEXPAND);
  row->Add(new wxStaticText(&parent, ids.sideBLabel, FromAnsi(SideName(1))), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 6);
  column->Add(row, 0, wxEXPAND);
  auto* scale = new wxBoxSizer(wxHORIZONTAL);
  scale->Add(new wxStaticText(&parent, wxID_ANY, "100"), 0);
  // Two equal stretch spacers hold the 0 midway between the equally wide end labels.
  scale->AddStretchSpacer();
  scale->Add(new wxStaticText(&parent, wxID_ANY, "0"), 0);
  scale->AddStretchSpacer();
  scale->Add(new wxStaticText(&parent, wxID_ANY, "100"), 0);
  column->Add(scale, 0, wxEXPAND | wxLEFT | wxRIGHT, kScaleIndent);
  return {column, slider};
}
