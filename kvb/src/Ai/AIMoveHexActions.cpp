// Per-hex housekeeping actions after the orders.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::FormationGate(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*stop*/) { return false; }

bool AIMove::ClearRoad(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::UnlimberPass(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::UnlimberToward(UnitNode* /*unit*/, int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) {
  return false;
}

bool AIMove::InfantryToBack(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::SiegeEnginesFace(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::UnarmedWithdraw(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::LeaderPass(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
