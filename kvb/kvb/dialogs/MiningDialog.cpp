/*
 * Shows six radio buttons arranged by direction and keeps them matching a DirectionButtons object,
 * which holds the actual choice. A click goes to OnDirectionButton, which records it with Check;
 * ShowChoice then sets the radio buttons from the recorded choice. The same call near the end of
 * the constructor shows a direction that was checked from the start.
 */
#include "kvb/kvb/dialogs/MiningDialog.h"

#include <array>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"

namespace {

// The layout in dialog units.
constexpr int kMiningWidth = 194;
constexpr int kMiningHeight = 94;
constexpr int kMiningMargin = 7;
constexpr int kMiningButtonWidth = 50;
constexpr int kMiningButtonHeight = 14;
// 94 - 7 - 14 = 73 for the button row; the group is then 73 - 14 = 59 high and ends at 66, one
// margin above it.
constexpr int kButtonsTop = kMiningHeight - kMiningMargin - kMiningButtonHeight;
constexpr int kGroupHeight = kButtonsTop - 2 * kMiningMargin;
constexpr int kRadioWidth = 56;
constexpr int kRadioHeight = 12;

// Each direction's button where it points: the upper directions in the upper row, from Up
// Left to Up Right, the lower ones below them.
struct DirectionPlace {
  const char* label;
  int column;
  int row;
};
// The order is that of the direction indexes, since the constructor uses one index for the place,
// the id and IsEnabled.
constexpr std::array<DirectionPlace, DirectionButtons::kCount> kPlaces{{
    {"Up", 1, 0},
    {"Up Right", 2, 0},
    {"Down Right", 2, 1},
    {"Down", 1, 1},
    {"Down Left", 0, 1},
    {"Up Left", 0, 0},
}};

}  // namespace

MiningDialog::MiningDialog(const std::string& templateName, wxWindow* parent, DirectionSet allowed,
                           const CharString& title)
    : wxDialog(parent, wxID_ANY, title.Length() == 0 ? wxString("Direction Dialog") : FromAnsi(title.str()), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, FromAnsi(templateName)),
      buttons_(allowed) {
  SetClientSize(ConvertDialogToPixels(wxSize(kMiningWidth, kMiningHeight)));
  // The direction buttons in a group above the row of OK, Cancel and Help.
  new wxStaticBox(this, kDirectionGroup, "Direction", ConvertDialogToPixels(wxPoint(kMiningMargin, kMiningMargin)),
                  ConvertDialogToPixels(wxSize(kMiningWidth - 2 * kMiningMargin, kGroupHeight)));
  // The toolkit keeps one button of a group checked: a hidden first button of the group
  // stands for no choice.
  noChoice_ = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  noChoice_->Hide();
  // These buttons lack wxRB_GROUP, so they join the group that the hidden button opened.
  for (int index = 0; index < DirectionButtons::kCount; ++index) {
    const DirectionPlace& place = kPlaces[index];
    // Down Right, in column 2 and row 1, lands at 7 + 6 + 116 = 129 across and 7 + 14 + 22 = 43
    // down.
    const wxPoint topLeft(kMiningMargin + 6 + place.column * (kRadioWidth + 2), kMiningMargin + 14 + place.row * (kRadioHeight + 10));
    auto* button = new wxRadioButton(this, kFirstDirectionButton + index, place.label, ConvertDialogToPixels(topLeft),
                                     ConvertDialogToPixels(wxSize(kRadioWidth, kRadioHeight)));
    button->Enable(buttons_.IsEnabled(index));
    button->Bind(wxEVT_RADIOBUTTON, [this, index](wxCommandEvent&) { OnDirectionButton(index); });
  }
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(kMiningButtonWidth, kMiningButtonHeight));
  const std::array<std::pair<int, const char*>, 3> buttons{{{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}, {kHelpButton, "Help"}}};
  // Starts at 29, so the buttons stand at 29, 83 and 137 and the last ends at 187, one margin from
  // the edge.
  int left = kMiningWidth - kMiningMargin - 3 * kMiningButtonWidth - 2 * 4;
  for (const auto& [id, label] : buttons) {
    new wxButton(this, id, label, ConvertDialogToPixels(wxPoint(left, kButtonsTop)), buttonSize);
    left += kMiningButtonWidth + 4;
  }
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", ""); }, kHelpButton);
  ShowChoice();
  CentreOnParent();
}

wxRadioButton* MiningDialog::Button(int index) const {
  // Null when the id is missing or belongs to another kind of control: index -1 finds the group
  // box, 1800, and the cast refuses it.
  return dynamic_cast<wxRadioButton*>(FindWindow(kFirstDirectionButton + index));
}

void MiningDialog::OnDirectionButton(int index) {
  buttons_.Check(index);
  ShowChoice();
}

void MiningDialog::ShowChoice() {
  const int checked = DirectionIndex(buttons_.Chosen());
  // Setting one button clears the others of its group, and SetValue sends no event, so
  // OnDirectionButton is not called again.
  if (wxRadioButton* button = Button(checked)) {
    button->SetValue(true);
  } else {
    noChoice_->SetValue(true);
  }
}
