// Skirmisher screen moves.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::SkirmisherPass(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::SkirmisherHex(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::SkirmisherPathMove(int /*position*/, LinkedList<HexCoor>& /*movedHexes*/, bool /*toFront*/) {
  return false;
}

HexCoor AIMove::NextScreenTarget(HexCoor /*hex*/, const MapUnit& /*unit*/) { return kNoHex; }

HexCoor AIMove::NeighbourScreenTarget(HexCoor /*base*/, HexDirection /*first*/, HexDirection /*second*/,
                                      HexDirection /*third*/, const MapUnit& /*unit*/) {
  return kNoHex;
}

bool AIMove::ScreenTargetOk(HexCoor /*hex*/, const MapUnit& /*unit*/) { return false; }

bool AIMove::SkirmisherAdvance(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::SkirmishersToFront(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
