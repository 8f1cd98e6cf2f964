// Tactical actions of one unit of the order being worked on.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::UnitAction(UnitNode* /*unit*/, AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::LeaderAction(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::TakeObjective(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::CoverGuns(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::NeedsCover(int /*x*/, int /*y*/, const MapUnit& /*unit*/) { return false; }

bool AIMove::DeployOnContact(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::WagonMove(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ShipMove(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::SapperAction(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::RoutedWithdrawal(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::OffRoadStep(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ChargeSelection(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

int AIMove::ChargeStrength(int /*x*/, int /*y*/, HexDirection /*facing*/) { return 0; }
