#pragma once

#include <string>

#include <wx/dialog.h>

#include "common/addons/CharString.h"
#include "kvb/kvb/dialogs/DirectionButtons.h"

class wxRadioButton;

// The direction dialog: asks toward which side of the hex breastworks are built, ladders
// are put up or mining goes. Only the allowed directions can be chosen; with one allowed
// it is chosen already. Its caption is the title given ("Breastworks Dialog", "Ladders
// Dialog", "Mining Dialog"), "Direction Dialog" without one.
class MiningDialog : public wxDialog {
public:
  static constexpr int kDirectionGroup = 1800;
  // The buttons of Up to Up-Left, clockwise.
  static constexpr int kFirstDirectionButton = 1801;
  static constexpr int kHelpButton = 9;

  MiningDialog(const std::string& templateName, wxWindow* parent, DirectionSet allowed, const CharString& title = {});

  // The checked direction; None while none is checked.
  HexDirection Direction() const { return buttons_.Chosen(); }
  // The radio button of direction index 0 to 5 clockwise from Up.
  wxRadioButton* Button(int index) const;

private:
  void OnDirectionButton(int index);
  // The buttons show the choice: only the chosen one is checked.
  void ShowChoice();

  DirectionButtons buttons_;
  wxRadioButton* noChoice_ = nullptr;
};
