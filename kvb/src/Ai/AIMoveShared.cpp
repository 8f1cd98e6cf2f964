// Small operations the computer's moves share: selection builders, unit and hex tests, fire
// reach and facing turns.
// For now every operation answers that it did nothing.

#include "kvb/src/Ai/AIMove.h"

void AIMove::LeadersToTop(int /*x*/, int /*y*/) {}

void AIMove::EndMovement(int /*x*/, int /*y*/, std::span<const int> /*positions*/) {}

void AIMove::AddLeadersToSelection(int /*x*/, int /*y*/, const Item* /*organization*/, int* /*positions*/,
                                   int& /*count*/, bool /*superiors*/, bool /*keepMark*/, bool /*movedOnes*/) {}

void AIMove::AddSimilarUnits(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) {}

bool AIMove::IsSameKind(const MapUnit& /*a*/, const MapUnit& /*b*/) const { return false; }

void AIMove::PrependSkirmishers(int /*x*/, int /*y*/, const Item* /*organization*/, int* /*positions*/,
                                int& /*count*/) {}

void AIMove::SelectCapturedUnits(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) const {}

void AIMove::SelectMountedGroup(const Item* /*organization*/, int* /*positions*/, int& /*count*/) {}

void AIMove::SelectSiegeEngines(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) const {}

void AIMove::DropShaken(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) const {}

bool AIMove::LimberSelectedGuns(int /*x*/, int /*y*/, std::span<const int> /*positions*/) { return false; }

bool AIMove::StopConstruction(int /*x*/, int /*y*/, std::span<const int> /*positions*/) { return false; }

bool AIMove::IsEligibleUnit(const Item* /*organization*/, const MapUnit& /*unit*/, bool /*skipMoved*/) const {
  return false;
}

bool AIMove::IsTired(int /*x*/, int /*y*/, std::span<const int> /*positions*/) const { return false; }

bool AIMove::InBlockAs(const MapUnit& /*unit*/, bool /*outOfBlock*/) const { return false; }

bool AIMove::IsNotDetachment(const MapUnit& /*unit*/) const { return false; }

bool AIMove::CanDeploy(const MapUnit& /*unit*/, int /*x*/, int /*y*/, bool /*siegeChecks*/) const { return false; }

bool AIMove::MayChangeFormation(int /*x*/, int /*y*/, const MapUnit& /*unit*/) { return false; }

bool AIMove::MayLeaveBlock(const MapUnit& /*unit*/, int /*x*/, int /*y*/) const { return false; }

bool AIMove::CanBeTurned(int /*x*/, int /*y*/, const UnitNode* /*unit*/) const { return false; }

bool AIMove::MayRecall(int /*x*/, int /*y*/, const MapUnit& /*unit*/) const { return false; }

bool AIMove::MayMarchUnit(const MapUnit& /*unit*/, int /*x*/, int /*y*/, const AiOrder& /*order*/) { return false; }

bool AIMove::HasUnselectedFootInColumn(int /*x*/, int /*y*/, std::span<const int> /*positions*/) const { return false; }

bool AIMove::HasUnselectedDeployed(int /*x*/, int /*y*/, std::span<const int> /*positions*/) const { return false; }

bool AIMove::OrgMixesGuns(const AiOrder& /*order*/) const { return false; }

bool AIMove::WouldMixOrganisations(std::span<const int> /*positions*/, HexCoor /*from*/, HexCoor /*to*/) const {
  return false;
}

bool AIMove::AreaSpotted(const AiOrder& /*order*/) const { return false; }

bool AIMove::OrgMarchesOnRoad(const AiOrder& /*order*/) const { return false; }

bool AIMove::IsProtectedHex(int /*x*/, int /*y*/) const { return false; }

bool AIMove::HasMovedDetachment(int /*x*/, int /*y*/) const { return false; }

bool AIMove::DetachmentsAbove(int /*x*/, int /*y*/, const UnitNode* /*unit*/) const { return false; }

HexCoor AIMove::NearestOrganizationHex(const Item* /*organization*/, int /*x*/, int /*y*/) const { return kNoHex; }

HexCoor AIMove::NearestEnemyCavalry(int /*x*/, int /*y*/, int /*moverClass*/, int /*radius*/) const { return kNoHex; }

int AIMove::PathCost(HexCoor /*from*/, HexCoor /*to*/, int /*moverClass*/) { return kNoDistance; }

int AIMove::EnemyCavalryPathCost(int /*x*/, int /*y*/, int /*moverClass*/, int /*radius*/) {
  return kNoDistance;
}

bool AIMove::ReachHasObjectiveKind0(int /*x*/, int /*y*/, int /*radius*/) const { return false; }

int AIMove::FireReach(const MapUnit& /*unit*/, bool /*maximum*/) const { return 0; }

bool AIMove::FireReaches(const MapUnit& /*unit*/, int& /*half*/, int& /*maximum*/) const { return false; }

HexDirection AIMove::FacingToward(int /*x*/, int /*y*/, HexDirection /*current*/) { return HexDirection::None; }

HexDirection AIMove::PickFacing(int /*x*/, int /*y*/, HexDirection /*a*/, HexDirection /*b*/) {
  return HexDirection::None;
}

bool AIMove::TurnToFacing(int /*x*/, int /*y*/, std::span<const int> /*positions*/, HexDirection /*from*/,
                          HexDirection /*to*/) {
  return false;
}
