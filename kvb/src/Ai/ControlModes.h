#pragma once

// Who plays a side: the values of the computer opponent's control mode per side, as the
// game's ControlMode answers them.
enum ControlModeNumber : int {
  kManualControl = 0,
  kCommandControl = 1,
  kAutomaticControl = 2,
};
