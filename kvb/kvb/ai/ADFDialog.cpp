/*
 * Builds a dialog with two rows of three radio buttons and turns the checked button of a row back
 * into its level. A row builds its own buttons in the member initialisers, and the dialog's
 * constructor then only lays them out.
 */
#include "kvb/kvb/ai/ADFDialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kvb/kvb/ai/ValueDialogLayout.h"
#include "kvb/src/Units/ForcesTables.h"

namespace {

constexpr std::array<const char*, 3> kLevelLabels{"Min", "Med", "Max"};
constexpr int kRowGap = 6;

bool IsLevel(int value) { return value >= kAutoFireShort && value <= kAutoFireFull; }

}  // namespace

// The hidden button is created first with wxRB_GROUP, so the three that follow join its group.
// That also keeps the two rows apart: the second row's hidden button starts a new group.
ADFDialog::LevelRow::LevelRow(wxWindow& parent, int firstId, int value)
    : none_(new wxRadioButton(&parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
      levels_{},
      given_(value) {
  none_->Hide();
  for (int level = kAutoFireShort; level <= kAutoFireFull; ++level) {
    // The level is both the array index and the offset of the id: Artillery starts at 104, so its
    // Max, level 2, is 106.
    levels_[level] = new wxRadioButton(&parent, firstId + level, kLevelLabels[level]);
  }
  if (IsLevel(value)) {
    levels_[value]->SetValue(true);
  } else {
    // A given value of 5, for example, checks the hidden button, and Value() then falls through
    // its loop and returns 5.
    none_->SetValue(true);
  }
}

int ADFDialog::LevelRow::Value() const {
  for (int level = kAutoFireShort; level <= kAutoFireFull; ++level) {
    if (levels_[level]->GetValue()) return level;
  }
  return given_;
}

ADFDialog::ADFDialog(wxWindow* parent, int infantry, int artillery)
    : wxDialog(parent, wxID_ANY, "Auto DF Dialog", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "ADFDialog"),
      infantry_(*this, kFirstButton, infantry),
      artillery_(*this, kFirstButton + 3, artillery) {
  // Four columns, for the label and its three buttons; the cells are filled row by row.
  auto* grid = new wxFlexGridSizer(4, kRowGap, 3 * kRowGap);
  for (const auto& [label, row] : {std::pair{"Infantry", &infantry_}, std::pair{"Artillery", &artillery_}}) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
    for (wxRadioButton* button : row->Buttons()) grid->Add(button, 0, wxALIGN_CENTRE_VERTICAL);
  }
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, "Auto Defensive Fire Values"), 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 8);
  body->Add(grid, 0, wxALIGN_CENTRE_HORIZONTAL);
  FinishValueDialog(*this, body, "KV_M_AI");
}
