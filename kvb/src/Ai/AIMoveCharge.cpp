// Cavalry charges of the computer player: the charge scan, the choice of target and the charge.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::ScanForCharges(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

HexCoor AIMove::ChargeTarget(int /*x*/, int /*y*/, int /*ownTotal*/, const MapUnit& /*unit*/, const AiOrder& /*order*/,
                             LinkedList<HexCoor>& /*path*/) {
  return kNoHex;
}

bool AIMove::CarryOutCharge(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/, HexCoor /*target*/,
                            LinkedList<HexCoor>& /*path*/) {
  return false;
}

int AIMove::CountChargedHexesAround(int /*x*/, int /*y*/, int /*radius*/) const { return 0; }

bool AIMove::DefendersFaceAway(int /*x*/, int /*y*/, int /*fromX*/, int /*fromY*/) const { return false; }

bool AIMove::IsUnsupported(int /*x*/, int /*y*/, int /*side*/) const { return false; }

bool AIMove::IsSelectionShaken(int /*x*/, int /*y*/, std::span<const int> /*positions*/) const { return false; }
