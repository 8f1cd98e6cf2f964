#include "kvb/src/Units/Units.h"

Units::Units() = default;

Units::~Units() = default;

void Units::PrepareComputerTurn() {}

int Units::AiBaseRange() const { return 0; }

int Units::EnemyCavalryDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFootDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyArtilleryDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFormedDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

bool Units::HasLineOfSight(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) { return true; }

bool Units::UsesAlternateRanks(const MapUnit& /*unit*/) const { return false; }

int Units::EnemyMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyCavalryMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFootMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyArtilleryMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::NearestEnemyMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }
