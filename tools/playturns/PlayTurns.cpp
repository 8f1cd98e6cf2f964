// Plays a scenario headless: opens it, advances phase after phase (a given number, or to
// the end), makes the moves of a script at the start of their Movement phases, and prints
// for each phase the status line, the phase's report and the first side's victory level.
// A tool for checking scenarios and the turn sequence, and for comparing runs; the draws
// are seeded and the path searches count nodes in place of milliseconds, so the same
// arguments print the same text on any machine.
//
//   fwn_playturns [--home <game home>] [--phases <n>] [--moves <script>] [--seed <n>]
//                 [--rules <optional-rule bits>] [--ai A|B|both [--fow]] [--turn-times] <scenario file>
//   fwn_playturns --help
//
// With --ai the computer plays side A (the Crown of Ferrowen), side B (the Marcher League)
// or both, whichever moves first in the scenario; a side may be given by its name. It makes
// their whole turns (fire, movement and melee), one printed action after another (with
// --fow it plays with fog of war). After the end of the scenario come the victory level of
// its last turn, as the window's victory report gives it, and each side's losses. With
// --turn-times a line after each of the computer's player turns gives its processor time
// (which differs from run to run, unlike the rest of the text).
//
// Exit code 0 after the run, 2 when the arguments, the scenario or the script are not usable.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tools/common/CommandLine.h"
#include "tools/common/ScenarioOpening.h"
#include "tools/playturns/PlayScript.h"
#include "tools/playturns/TurnPlayer.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnusable = 2;
// Combat draws are keyed to the week of the year; a run fixes it with its seed.
constexpr int kWeekOfRuns = 1;

// The title's name of side A (0) or side B (1), as the status lines give it.
std::string TitleSideName(int side) { return TitleRowOf(kFerrowenGameId).sideNames[side]; }

std::string Usage() {
  return "usage: fwn_playturns [--home <game home>] [--phases <n>] [--moves <script>] [--seed <n>] "
         "[--rules <optional-rule bits>] [--ai A|B|both [--fow]] [--turn-times] <scenario file>\n"
         "       fwn_playturns --help\n"
         "  --ai A, B or both: the computer plays side A (" +
         TitleSideName(0) + "), side B (" + TitleSideName(1) +
         ") or both, whichever moves first: their fires, moves and melees; a side may be given by its name\n"
         "  --fow: the computer's sides play with fog of war\n"
         "  --turn-times: after each of the computer's player turns, its processor time\n";
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

struct Arguments {
  std::string home;
  std::string scenario;
  std::string script;
  int phases = -1;
  int seed = 1;
  std::optional<unsigned> rules;
  std::array<bool, 2> computerSides{};
  bool fogOfWar = false;
  bool turnTimes = false;
};

// The sides the computer plays: "A" or side A's name, "B" or side B's name, "both".
std::optional<std::array<bool, 2>> ComputerSides(const std::string& word) {
  if (word == "A" || SameIgnoringCase(word, TitleSideName(0))) return std::array<bool, 2>{true, false};
  if (word == "B" || SameIgnoringCase(word, TitleSideName(1))) return std::array<bool, 2>{false, true};
  if (word == "both") return std::array<bool, 2>{true, true};
  return std::nullopt;
}

std::optional<Arguments> ParseArguments(const std::vector<std::string>& words) {
  Arguments arguments;
  std::error_code ignored;
  arguments.home = std::filesystem::current_path(ignored).string();
  std::size_t next = 0;
  while (next + 1 < words.size() && words[next].starts_with("--")) {
    const std::string& name = words[next];
    bool* const flag = name == "--fow"          ? &arguments.fogOfWar
                       : name == "--turn-times" ? &arguments.turnTimes
                                                : nullptr;
    if (flag) {
      *flag = true;
      ++next;
      continue;
    }
    const std::string& value = words[next + 1];
    next += 2;
    const auto number = command_line::WholeNumber<long long>(value);
    const auto sides = ComputerSides(value);
    if (name == "--ai" && sides) {
      arguments.computerSides = *sides;
    } else if (name == "--home") {
      arguments.home = value;
    } else if (name == "--moves") {
      arguments.script = value;
    } else if (name == "--phases" && number && *number >= 0 && *number <= 1000000) {
      arguments.phases = static_cast<int>(*number);
    } else if (name == "--seed" && number && *number >= 0 && *number <= 0x7fffffff) {
      arguments.seed = static_cast<int>(*number);
    } else if (name == "--rules" && number && *number >= 0 && *number <= 0xffffffffLL) {
      arguments.rules = static_cast<unsigned>(*number);
    } else {
      return std::nullopt;
    }
  }
  if (next + 1 != words.size()) return std::nullopt;
  const bool anyComputerSide = arguments.computerSides[0] || arguments.computerSides[1];
  if (arguments.fogOfWar && !anyComputerSide) return std::nullopt;
  arguments.scenario = words[next];
  return arguments;
}

bool ReadScript(const std::string& path, PlayScript& script) {
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot open the move script\n";
    return false;
  }
  if (!script.Read(in, path)) {
    std::cerr << script.Error() << '\n';
    return false;
  }
  return true;
}

int Run(const Arguments& arguments) {
  TakeTitle(kFerrowenGameId);
  SetGameHome(arguments.home);
  ReseedRandom(arguments.seed, Draw::General);
  FixWeekOfYear(kWeekOfRuns);
  PlayScript script;
  if (!ReadScript(arguments.script, script)) return kUnusable;
  Control game;
  game.SetPathNodeBudget(kRepeatableNodesPerMs);
  game.SeedChoices(static_cast<std::uint32_t>(arguments.seed));
  CharString report;
  if (!command_line::OpenScenarioFile(arguments.scenario, game, report)) return kUnusable;
  // As the interface does when a new game opens, the chosen optional rules replace the file's.
  if (arguments.rules) game.ruleFlags = OptionalRules(*arguments.rules);
  if (!script.Check(game.grid.Width(), game.grid.Height(), game.turnState.lastTurn)) {
    std::cerr << script.Error() << '\n';
    return kUnusable;
  }
  TurnPlayer player(game, script, std::cout);
  // The first player turn's time includes the planning as the computer takes its side.
  if (arguments.turnTimes) player.PrintTurnTimes();
  // As the A/I menu hands a side over: a phasing side the computer takes is planned for at once.
  for (int side = 0; side < 2; ++side) {
    if (arguments.computerSides[side]) game.SetAutomatic(side, arguments.fogOfWar);
  }
  player.Play(arguments.phases, report);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  return command_line::RunTool<Arguments>(argc, argv, ParseArguments, Run, Usage(), kUnusable);
}
