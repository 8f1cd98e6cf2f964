/*
 * Picks what a phase end saves from the input's flags alone and builds the per-turn file names; it
 * touches no file itself.
 */
#include "kvb/kvb/phase/PhaseEndSave.h"

#include <cstdio>

namespace {

bool IsUnsafeInName(unsigned char c) {
  switch (c) {
    case '\\': case '/': case ':': case '?': case '"': case '<': case '>': case '|': return true;
    default: return c < 0x20 || c == 0x7f;
  }
}

}  // namespace

PhaseEndSave ChoosePhaseEndSave(const PhaseEndSaveInput& input) {
  if (!input.autoSave || input.replaying || input.saveDisabled) return PhaseEndSave::None;
  if (!input.automaticSide && !input.networkCaller) return PhaseEndSave::BattleFile;
  // Reached only with an automatic side or on a network caller's computer; either still needs both
  // flags to get per-turn files.
  if (input.noSpecialMode && input.continuousMode) return PhaseEndSave::PerTurnFiles;
  return PhaseEndSave::None;
}

std::string FileNamePart(std::string_view text) {
  std::string part(text.substr(0, kMaxNamePartLength));
  for (char& c : part) {
    // Replaced one for one, so the length stays the same: "a/b" becomes "a b".
    if (IsUnsafeInName(static_cast<unsigned char>(c))) c = ' ';
  }
  return part;
}

PerTurnFileNames PerTurnFileNamesFor(std::string_view scenario, std::string_view side, std::string_view phase,
                                     int turn) {
  char number[16];
  // Three digits are a minimum, not a cut: turn 7 gives "T007", turn 1000 "T1000".
  std::snprintf(number, sizeof number, "T%03d", turn);
  const std::string stem =
      FileNamePart(scenario) + "-" + FileNamePart(side) + "-" + FileNamePart(phase) + "-" + number;
  return {stem + ".btl", stem + "-AI.log"};
}
