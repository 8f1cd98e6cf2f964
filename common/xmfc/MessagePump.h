#pragma once

// Handles every event waiting for the interface thread and returns when none is left.
// Long work on the interface thread calls it so that the windows keep painting.
void PumpMessages();
