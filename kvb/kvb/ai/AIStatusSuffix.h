#pragma once

#include <string>

// What the step loop of the computer opponent adds to the status line.
struct AIStatusState {
  bool manualSide = true;   // the phasing side is under manual control
  bool activated = false;   // "Activate A/I" handed the rest of the phase to the computer
  bool pbemAITurn = false;  // this computer plays the computer's part of an e-mail turn
  bool onMapResults = false;
  bool paused = false;
  int speed = 1000;  // milliseconds between steps
};

// Nothing while the player plays the phasing side; else " (A/I Control)" for a side the
// player handed over, " (Paused)" while the steps on the map are paused, and the speed
// (" (Speed: Top)", "Fast", "Medium" or "Slow" for 0, 500, 1000 or 2000 ms).
std::string AIStatusSuffix(const AIStatusState& state);
