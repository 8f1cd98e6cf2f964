#pragma once

#include <cstddef>
#include <string>

// Why a turn file could not be read or written: the line of the file it concerns (0 for the
// file as a whole) and the reason.
struct TurnFileProblem {
  std::size_t line = 0;
  std::string reason;

  // "line 4: <reason>", or the reason alone for the whole file.
  std::string Text() const;
};
