#include "kvb/src/remote/TerminationBid.h"

#include <optional>

#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/support/EngineHelpers.h"

SideVictoryLevel CurrentVictoryLevel(const Scenario& game) {
  const std::optional<VictoryOutcome> outcome = game.Victory();
  if (!outcome) return {};
  return {outcome->side, static_cast<int>(outcome->level)};
}

int SideALevelOfBid(int side, int bid) { return side == 0 ? bid : TurnStateLine::kHighestBid - bid; }

// The turn counter goes to the last turn rather than back to 1, so that the objectives'
// values of the turn that ends the battle are those of its real last turn.
TurnState FinalTurnStateForBid(const TurnState& current, int firstSide) {
  TurnState final = current;
  final.side = OtherSide(firstSide);
  final.phase = kMeleePhase;
  final.turn = final.lastTurn;
  return final;
}
