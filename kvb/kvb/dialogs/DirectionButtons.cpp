/*
 * Holds the choice among the direction buttons apart from any window; checked_ is an enabled
 * button's index, or -1 for none.
 */
#include "kvb/kvb/dialogs/DirectionButtons.h"

DirectionButtons::DirectionButtons(DirectionSet allowed) : allowed_(allowed) {
  int enabled = 0;
  int last = -1;
  for (int button = 0; button < kCount; ++button) {
    if (!IsEnabled(button)) continue;
    ++enabled;
    last = button;
  }
  if (enabled == 1) checked_ = last;
}

bool DirectionButtons::IsEnabled(int button) const {
  return button >= 0 && button < kCount && allowed_.Contains(DirectionFromIndex(button));
}

// Without the second test, asking about button -1 would answer true while none is checked.
bool DirectionButtons::IsChecked(int button) const { return button == checked_ && checked_ != -1; }

void DirectionButtons::Check(int button) {
  if (IsEnabled(button)) checked_ = button;
}

HexDirection DirectionButtons::Chosen() const { return checked_ == -1 ? HexDirection::None : DirectionFromIndex(checked_); }
