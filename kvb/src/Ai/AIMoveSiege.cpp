// Siege actions of the computer player: the ground around forts, assault positions and the
// moves onto walls and into forts.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::CountStructureNeighbours(int /*x*/, int /*y*/, bool /*breached*/, bool /*inside*/, int /*n*/) const {
  return false;
}

bool AIMove::CountWallNeighbours(int /*x*/, int /*y*/, bool /*breached*/, bool /*inside*/, int /*n*/) const {
  return false;
}

bool AIMove::HasGateNeighbour(int /*x*/, int /*y*/, bool /*open*/, bool /*inside*/, int /*side*/) const {
  return false;
}

bool AIMove::HasLadderNeighbour(int /*x*/, int /*y*/, bool /*manned*/) const { return false; }

bool AIMove::HasSiegeTowerNeighbour(int /*x*/, int /*y*/, bool /*manned*/) const { return false; }

HexCoor AIMove::FindSiegePosition(int /*x*/, int /*y*/, SiegeRole /*role*/, bool /*inside*/) { return kNoHex; }

HexCoor AIMove::RandomGateApproach(int /*x*/, int /*y*/, bool /*open*/, bool /*access*/) { return kNoHex; }

HexCoor AIMove::RandomTowerApproach(int /*x*/, int /*y*/, bool /*breached*/, bool /*access*/) { return kNoHex; }

HexCoor AIMove::RandomWallApproach(int /*x*/, int /*y*/, bool /*breached*/, bool /*access*/) { return kNoHex; }

bool AIMove::EnterFortInterior(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::MoveOntoBreach(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::DeployLadder(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
