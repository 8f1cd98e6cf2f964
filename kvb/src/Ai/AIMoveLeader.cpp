// Leader moves and supply wagon targets of the computer player.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::HexHoldsOrganization(const Item* /*organization*/, int /*x*/, int /*y*/) const { return false; }

bool AIMove::OrganizationLacksFormedUnits(const Item* /*organization*/) const { return false; }

bool AIMove::LeaderShouldRejoin(const UnitNode* /*leader*/, int /*x*/, int /*y*/) { return false; }

bool AIMove::LeaderIsolated(const UnitNode* /*leader*/, int /*x*/, int /*y*/) { return false; }

bool AIMove::LeaderRejoin(UnitNode* /*leader*/, int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) {
  return false;
}

bool AIMove::MoveLeaderTo(UnitNode* /*leader*/, int /*x*/, int /*y*/, int /*targetX*/, int /*targetY*/,
                          LinkedList<HexCoor>& /*movedHexes*/) {
  return false;
}

int AIMove::CollectOrganizationLeaders(const Item* /*organization*/, int* /*positions*/, int /*x*/, int /*y*/) {
  return 0;
}

bool AIMove::SelectOrganizationCommander(const Item* /*organization*/, int* /*positions*/, int& /*count*/, int /*x*/,
                                         int /*y*/) {
  return false;
}

bool AIMove::HexHasRangedUnitOf(int /*x*/, int /*y*/, const Item* /*organization*/) const { return false; }

bool AIMove::RangedUnitInCommandRange(int /*x*/, int /*y*/, const UnitNode* /*leader*/) { return false; }

HexCoor AIMove::FindAmmunitionNeed(int /*x*/, int /*y*/) { return kNoHex; }

bool AIMove::HexNeedsAmmunition(int /*x*/, int /*y*/, int /*side*/) const { return false; }
