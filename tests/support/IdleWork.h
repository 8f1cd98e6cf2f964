#pragma once

#include <wx/app.h>

// Lets the windows do the work they keep for idle time (such as painting the map's terrain
// tiles) until none asks for more, as the program's idle time would; at most kRounds rounds,
// so that a handler that always asks for more cannot hang a test.
inline void DoIdleWork() {
  constexpr int kRounds = 1000;
  for (int round = 0; round < kRounds && wxTheApp->ProcessIdle(); ++round) {
  }
}
