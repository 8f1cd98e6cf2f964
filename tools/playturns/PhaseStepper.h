#pragma once

#include "common/addons/CharString.h"

class Control;

// Advances a game one phase as the interface does when a player asks for the next phase:
// the objectives' holders are recorded when a game turn ends, the turn state moves on,
// and the new phase's steps run. No question is asked and nothing is drawn.
class PhaseStepper {
public:
  explicit PhaseStepper(Control& game) : game_(game) {}

  // False, with nothing run, when the scenario is over; otherwise the report takes the
  // new phase's steps' texts.
  bool Step(CharString& report);

private:
  Control& game_;
};
