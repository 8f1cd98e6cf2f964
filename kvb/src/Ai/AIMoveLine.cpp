// The line move: an organisation's units advance side by side toward the destination.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::LineMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::RecallSkirmishers(int /*x*/, int /*y*/, bool /*onlyMoved*/, LinkedList<HexCoor>& /*movedHexes*/) {
  return false;
}

bool AIMove::LineMoveHex(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::LineMoveUnit(UnitNode* /*unit*/, AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*stop*/) {
  return false;
}

HexCoor AIMove::NextLineTarget(HexCoor /*current*/, const MapUnit& /*unit*/) { return kNoHex; }

HexCoor AIMove::NeighbourLineTarget(HexCoor /*base*/, HexDirection /*first*/, HexDirection /*second*/,
                                    HexDirection /*third*/, const MapUnit& /*unit*/) {
  return kNoHex;
}

bool AIMove::LineTargetOk(HexCoor /*hex*/, const MapUnit& /*unit*/) { return false; }

void AIMove::LineDistanceBand(HexCoor /*hex*/, int& /*low*/, int& /*high*/) {}
