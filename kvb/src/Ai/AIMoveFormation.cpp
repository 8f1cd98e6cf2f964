// Formation and mode changes of computer units: block, formation, open order, skirmishers,
// withdrawals of cavalry, breastworks and artillery positions.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::ConsiderBlock(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*emptied*/) {
  return false;
}

bool AIMove::ConsiderBlockInOpenGround(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*emptied*/) {
  return false;
}

bool AIMove::ConsiderFormationOrOpenOrder(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/,
                                          bool& /*emptied*/) {
  return false;
}

bool AIMove::DeploySkirmishers(int /*position*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::IsStrayLightUnit(const AiOrder& /*order*/, const MapUnit& /*unit*/, int /*x*/, int /*y*/) const {
  return false;
}

bool AIMove::WithdrawCavalryNearEnemy(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::WithdrawMountedGroup(const Item* /*organization*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::StopBreastworks(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::MoveArtilleryToPosition(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

HexCoor AIMove::FindCommanderHex(int /*x*/, int /*y*/, const MapUnit& /*unit*/, int /*level*/) { return kNoHex; }

bool AIMove::HexHasCommanderFor(int /*x*/, int /*y*/, const MapUnit& /*unit*/, int /*level*/) { return false; }

bool AIMove::SelectionIntoTravelFormation(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/,
                                          bool /*markLeaders*/) {
  return false;
}

bool AIMove::OrganizationIntoTravelFormation(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/,
                                             bool /*breach*/) {
  return false;
}

bool AIMove::SelectionIntoOpenOrder(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return false; }

bool AIMove::ChangeSelectionFormation(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/,
                                      CharString& /*report*/) {
  return false;
}
