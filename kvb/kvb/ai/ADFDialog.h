#pragma once

#include <array>

#include <wx/dialog.h>

class wxRadioButton;

// "Auto DF Dialog": how far the computer fires for a side's infantry and for its artillery
// in defensive fire, each Min, Med or Max (AutoDefensiveFire values 0 to 2). A value
// outside them checks no button and comes back unchanged unless the player picks one. The
// values are read from the buttons however the dialog ends; the caller keeps them on OK.
class ADFDialog : public wxDialog {
public:
  // Infantry Min, Med, Max are 101 to 103; Artillery's 104 to 106.
  static constexpr int kFirstButton = 101;

  ADFDialog(wxWindow* parent, int infantry, int artillery);

  int Infantry() const { return infantry_.Value(); }
  int Artillery() const { return artillery_.Value(); }

private:
  // One row's three buttons, with a hidden one that stands for none checked: the toolkit
  // keeps one button of a group checked.
  class LevelRow {
  public:
    LevelRow(wxWindow& parent, int firstId, int value);
    // The level checked; the value given when none is.
    int Value() const;
    const std::array<wxRadioButton*, 3>& Buttons() const { return levels_; }

  private:
    wxRadioButton* none_;
    std::array<wxRadioButton*, 3> levels_;
    int given_;
  };

  LevelRow infantry_;
  LevelRow artillery_;
};
