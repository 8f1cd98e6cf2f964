/*
 * Puts the line number before the reason when one is set.
 */
#include "kvb/src/remote/TurnFileProblem.h"

std::string TurnFileProblem::Text() const {
  if (line == 0) return reason;
  return "line " + std::to_string(line) + ": " + reason;
}
