#pragma once

// Handles every event waiting for the interface thread and returns when none is left.
// Long work on the interface thread calls it so that the windows keep painting.
void PumpMessages();

// Lets the windows repaint what is waiting to be painted, and nothing else: no key, click,
// command or timer is handled. For work in the middle of a change of the game, which no
// input may touch before it is over; the input waits and comes after.
void RepaintWindows();
