/*
 * Lays out two flank buttons and Cancel in dialog units and turns the facing it was given into the
 * chosen side. direction_ starts as the facing; a flank button replaces it through ChooseFlank and
 * ends the dialog, while Cancel leaves it unchanged.
 */
#include "kvb/kvb/dialogs/FlankDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace {

constexpr float kFlankPlacement = 0.5f;

// The layout in dialog units.
constexpr int kFlankWidth = 133;
constexpr int kFlankHeight = 66;
constexpr int kFlankMargin = 7;
constexpr int kFlankButtonWidth = 55;
constexpr int kFlankButtonHeight = 14;

}  // namespace

FlankDialog::FlankDialog(const std::string& templateName, wxWindow* parent, HexDirection facing)
    : CSmartDialog(templateName, parent, kFlankPlacement, kFlankPlacement, kRememberPosition, "Flank Dialog"),
      direction_(facing) {
  SetClientSize(ConvertDialogToPixels(wxSize(kFlankWidth, kFlankHeight)));
  new wxStaticText(this, wxID_ANY,
                   "Select flank for deployment:", ConvertDialogToPixels(wxPoint(kFlankMargin, kFlankMargin)));
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(kFlankButtonWidth, kFlankButtonHeight));
  const int flankTop = kFlankMargin + 16;
  // 133 - 7 - 55 = 71, so the right button ends at 126, one margin from the side.
  const int rightLeft = kFlankWidth - kFlankMargin - kFlankButtonWidth;
  new wxButton(this, kLeftFlankButton, "Left Flank", ConvertDialogToPixels(wxPoint(kFlankMargin, flankTop)),
               buttonSize);
  new wxButton(this, kRightFlankButton, "Right Flank", ConvertDialogToPixels(wxPoint(rightLeft, flankTop)), buttonSize);
  new wxButton(this, wxID_CANCEL, "Cancel",
               ConvertDialogToPixels(
                   wxPoint((kFlankWidth - kFlankButtonWidth) / 2, kFlankHeight - kFlankMargin - kFlankButtonHeight)),
               buttonSize);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFlank(Flank::Left); }, kLeftFlankButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFlank(Flank::Right); }, kRightFlankButton);
}

void FlankDialog::ChooseFlank(Flank flank) {
  // Set before OnOK ends the dialog. The field is both input and result, so a second call would
  // turn the side already chosen, not the facing.
  direction_ = FlankDirection(direction_, flank);
  OnOK();
}
