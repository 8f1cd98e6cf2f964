#pragma once

#include <string>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/kvb/dialogs/FlankChoice.h"

// "Flank Dialog": asks on which flank units deploy into extended line. It starts from the
// facing of the first selected unit; either flank button turns that toward its flank and
// ends the dialog with OK, Cancel ends it without a choice.
class FlankDialog : public CSmartDialog {
public:
  static constexpr int kLeftFlankButton = 101;
  static constexpr int kRightFlankButton = 102;

  FlankDialog(const std::string& templateName, wxWindow* parent, HexDirection facing);

  // The side of the hex toward the chosen flank; the facing until a flank is chosen.
  HexDirection Direction() const { return direction_; }
  // As the flank buttons do.
  void ChooseFlank(Flank flank);

private:
  HexDirection direction_;
};
