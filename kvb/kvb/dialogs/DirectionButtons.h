#pragma once

#include <array>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexDirection.h"

// The six buttons of the direction dialog, one per hexside direction clockwise from Up:
// a button is enabled when its direction is allowed, and the only enabled button starts
// checked, so a single choice needs just OK.
class DirectionButtons {
public:
  static constexpr int kCount = 6;

  explicit DirectionButtons(DirectionSet allowed);

  bool IsEnabled(int button) const;
  bool IsChecked(int button) const;
  // Checking a button unchecks the others, as radio buttons do; a disabled button stays unchecked.
  void Check(int button);

  // The direction of the checked button; None while no button is checked.
  HexDirection Chosen() const;

private:
  DirectionSet allowed_;
  int checked_ = -1;
};
