#pragma once

#include <iosfwd>
#include <optional>

#include "kvb/src/rules/TripFireSequence.h"
#include "tools/playturns/PhaseStepper.h"
#include "tools/playturns/PlayerTurnTimes.h"

class Control;
class PlayScript;
struct ScriptedMove;
struct ComputerStep;

// Plays an opened game headless: phase after phase, the scripted moves at the start of
// their Movement phases, and for every phase its status line, report and the first side's
// victory level, printed to a stream; at the end of the scenario each side's losses.
class TurnPlayer {
public:
  TurnPlayer(Control& game, const PlayScript& script, std::ostream& out);

  // Prints the opening phase, then advances up to the given number of phases (to the end
  // of the scenario when negative). Returns the number of phases advanced.
  int Play(int phases, const CharString& openingReport);
  // From now on, a line with the processor time of each computer side's player turn when
  // it ends.
  void PrintTurnTimes();
  // The moves the script gives the phasing side when its Movement phase has begun.
  void MakeScriptedMoves();

private:
  void PrintPhase(const CharString& report);
  // The first side's victory level and its points, when the scenario gives one.
  void PrintVictory();
  // Each side's losses at the end: men, guns, wagons and ships lost, and the victory points they are worth.
  void PrintLosses();
  void MakeMove(const ScriptedMove& move);
  // Opportunity fire at the units that entered the hex, as long as one is pending.
  void ResolveOpportunityFire(int x, int y);
  // The computer's actions when it plays the side whose phase has begun.
  void MakeComputerMoves();
  // A chosen action after "Computer: ", a resolution's report as it is.
  void PrintComputerStep(const ComputerStep& step);
  // Each fire's report, printed.
  TripFireShow PrintedFire();

  Control& game_;
  const PlayScript& script_;
  std::ostream& out_;
  PhaseStepper stepper_;
  std::optional<PlayerTurnTimes> turnTimes_;
};
