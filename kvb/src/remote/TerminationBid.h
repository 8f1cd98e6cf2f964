#pragma once

#include "kvb/src/remote/TurnStateLine.h"

class Scenario;
struct TurnState;

// A victory level as the termination bids speak of it: the level (0 major defeat to 4 major
// victory) of the scenario's first side, the side that moves first each turn.
struct SideVictoryLevel {
  int side = 0;
  int level = 2;
};

// The first side's level as the battle stands: its losses, the other side's and the
// objectives against the scenario's thresholds; a draw for side 0 when the scenario names no
// first side.
SideVictoryLevel CurrentVictoryLevel(const Scenario& game);

// The final victory level, counted from Side A's point of view, of a bid made from the side's
// point of view.
int SideALevelOfBid(int side, int bid);

// The turn state that ends the battle with the next phase advance: the Melee phase of the
// side moving second in the last turn, at the current time.
TurnState FinalTurnStateForBid(const TurnState& current, int firstSide);

// A bid is a victory level; TurnStateLine::kNoBid ("No Bid") or any other value is none.
constexpr bool IsBid(int bid) { return bid >= 0 && bid <= TurnStateLine::kHighestBid; }
