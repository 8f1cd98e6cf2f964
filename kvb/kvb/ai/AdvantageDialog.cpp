/*
 * Shows an advantage on a slider between two side labels, converting it to a slider position when
 * the dialog opens and back when the value is read.
 */
#include "kvb/kvb/ai/AdvantageDialog.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "kvb/kvb/ai/ValueDialogLayout.h"
#include "kvb/kvb/files/SideChoices.h"
#include "kvb/kvb/widgets/AdvantageSliderRow.h"

AdvantageDialog::AdvantageDialog(wxWindow* parent, int advantage)
    : wxDialog(parent, wxID_ANY, "Advantage Dialog", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "AdvantageDialog") {
  const AdvantageSliderRow row =
      MakeAdvantageSliderRow(*this, {kSliderId, kSideALabel, kSideBLabel}, SliderFromAdvantage(advantage));
  // The slider is kept for Value(), which reads it live, so the dialog must still exist when the
  // caller asks.
  slider_ = row.slider;
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, "Advantage"), 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 8);
  body->Add(row.sizer, 1, wxEXPAND);
  FinishValueDialog(*this, body, "KV_D_Adv");
}

int AdvantageDialog::Value() const { return AdvantageFromSlider(slider_->GetValue()); }
