#pragma once

// What the command-line tools share when they start from a scenario file.
#include <fstream>
#include <iostream>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Ai/control/Control.h"

namespace command_line {

// Opens the scenario file as a new game, its opening reports in report; false, with the
// reason on the error stream, when the file cannot be opened or does not read.
inline bool OpenScenarioFile(const std::string& path, Control& game, CharString& report) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << path << ": cannot open the scenario\n";
    return false;
  }
  PhaseReportLists lists;
  if (!game.OpenScenario(file, report, lists)) {
    std::cerr << path << ": the scenario does not read: " << game.readErrorText.c_str() << '\n';
    return false;
  }
  return true;
}

}  // namespace command_line
