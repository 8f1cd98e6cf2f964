#include "kvb/kvb/dialogs/FlankDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace {

constexpr float kPlacement = 0.5f;

// The layout in dialog units.
constexpr int kWidth = 133;
constexpr int kHeight = 66;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 55;
constexpr int kButtonHeight = 14;

}  // namespace

FlankDialog::FlankDialog(const std::string& templateName, wxWindow* parent, HexDirection facing)
    : CSmartDialog(templateName, parent, kPlacement, kPlacement, kRememberPosition, "Flank Dialog"), direction_(facing) {
  SetClientSize(ConvertDialogToPixels(wxSize(kWidth, kHeight)));
  new wxStaticText(this, wxID_ANY, "Select flank for deployment:", ConvertDialogToPixels(wxPoint(kMargin, kMargin)));
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(kButtonWidth, kButtonHeight));
  const int flankTop = kMargin + 16;
  const int rightLeft = kWidth - kMargin - kButtonWidth;
  new wxButton(this, kLeftFlankButton, "Left Flank", ConvertDialogToPixels(wxPoint(kMargin, flankTop)), buttonSize);
  new wxButton(this, kRightFlankButton, "Right Flank", ConvertDialogToPixels(wxPoint(rightLeft, flankTop)), buttonSize);
  new wxButton(this, wxID_CANCEL, "Cancel",
               ConvertDialogToPixels(wxPoint((kWidth - kButtonWidth) / 2, kHeight - kMargin - kButtonHeight)), buttonSize);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFlank(Flank::Left); }, kLeftFlankButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFlank(Flank::Right); }, kRightFlankButton);
}

void FlankDialog::ChooseFlank(Flank flank) {
  direction_ = FlankDirection(direction_, flank);
  OnOK();
}
