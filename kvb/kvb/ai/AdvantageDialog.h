#pragma once

#include <wx/dialog.h>

class wxSlider;

// "Advantage Dialog": the slider of the game's Advantage between the sides' names, from
// +100 at Side A's end through 0 to -100 at Side B's. The value is read from the slider
// however the dialog ends; the caller keeps it only on OK.
class AdvantageDialog : public wxDialog {
public:
  static constexpr int kSliderId = 101;
  static constexpr int kSideALabel = 102;
  static constexpr int kSideBLabel = 103;

  AdvantageDialog(wxWindow* parent, int advantage);

  int Value() const;

private:
  wxSlider* slider_;
};
