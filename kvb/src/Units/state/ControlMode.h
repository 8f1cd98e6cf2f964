#pragma once

// Who plays a side: the player, the player with some leaders' organisations left to the
// computer (command control), or the computer.
enum SideControlMode : int {
  kManualControl = 0,
  kCommandControl = 1,
  kAutomaticControl = 2,
};
