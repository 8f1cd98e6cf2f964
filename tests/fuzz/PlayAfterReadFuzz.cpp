// A scenario or battle that reads is then played for a few phases, as a headless run plays
// it, with draws seeded from the input: values that read cleanly but break a rule later
// (an overflow in a phase step, a count that a rule trusts) end in a crash here rather than
// in a player's game. A failed read leaves the open game as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/fuzz/DemoGame.h"
#include "tests/fuzz/FuzzProcess.h"
#include "tests/fuzz/NumberMutator.h"
#include "tools/playturns/PlayScript.h"
#include "tools/playturns/TurnPlayer.h"

namespace {

constexpr int kPlayedPhases = 6;
// A game on a larger map is read but not played: its phases cost too much of a short run.
constexpr int kMostPlayedHexes = 60 * 40;
// Combat draws are keyed to the week of the year; the run fixes it.
constexpr int kFixedWeek = 1;

// FNV-1a of the input: the same input always draws the same numbers.
int SeedOf(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return static_cast<int>(hash & 0x7fffffff);
}

// Either as a new game, with its opening steps, or as a saved battle, chosen by the seed.
bool ReadGame(Control& game, const std::string& text, int seed, CharString& report) {
  std::istringstream in(text);
  if (seed % 2 == 0) {
    CharString error;
    return game.ReadBattle(in, error, true);
  }
  PhaseReportLists lists;
  return game.OpenScenario(in, report, lists);
}

void Play(Control& game, const CharString& openingReport) {
  if (game.grid.Width() * game.grid.Height() > kMostPlayedHexes) return;
  static std::ostream nowhere(nullptr);
  game.SetPathNodeBudget(kRepeatableNodesPerMs);
  const PlayScript noMoves;
  TurnPlayer(game, noMoves, nowhere).Play(kPlayedPhases, openingReport);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  FixWeekOfYear(kFixedWeek);
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Half the mutations set one number of the file to an edge of its range; the rest are
// libFuzzer's own.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  if (seed % 2 == 0) {
    if (const std::size_t replaced = ReplaceOneNumber(data, size, maxSize, seed / 2)) return replaced;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DemoGame open;
  const int seed = SeedOf(data, size);
  ReseedRandom(seed, Draw::General);
  CharString report;
  if (!ReadGame(open.Game(), std::string(reinterpret_cast<const char*>(data), size), seed, report)) {
    if (!open.Unchanged()) std::abort();
    return 0;
  }
  Play(open.Game(), report);
  DemoGame::Written(open.Game());  // whatever was played can be saved
  open.Reopen();
  return 0;
}
