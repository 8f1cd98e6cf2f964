// The computer opponent's answers to the questions the lower layers ask through the game
// object's virtual operations.
#include <algorithm>

#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

// Units of a side under fog of war count only where the spotted level is 1, so callers asking
// through this method see such a hex as empty until then.
bool AI::HasUnits(int x, int y) const {
  if (!Column::HasUnits(x, y)) return false;
  // A hex of captured units only belongs to no side: nothing hides it.
  return !IsAutomaticWithFow(HexSide(x, y, 0)) || EnemySpottedLevel(x, y) == 1;
}

int AI::ControlMode(int side) const { return IsSide(side) ? controlMode[side] : kManualControl; }

HexCoor AI::AiTargetHex(int x, int y) const { return targetHexGrid.At(x, y); }

int AI::AiDistanceLimit1(int side) const {
  // The two sides' values lie next to each other in the parameters, so the side is added to the
  // index. The test keeps that index within the pair.
  return IsSide(side) ? ScaledParameter(kAiDistanceLimit1 + side) : 0;
}

int AI::AiDistanceLimit2(int side) const {
  return IsSide(side) ? ScaledParameter(kAiDistanceLimit2 + side) : 0;
}

int AI::AiDistanceLimit3(int side) const {
  return IsSide(side) ? ScaledParameter(kAiDistanceLimit3 + side) : 0;
}

int AI::AiPercentLimit1() const { return PostureAdjusted(parameters[kAiPercentLimit1]); }

int AI::AiPercentLimit2() const { return PostureAdjusted(parameters[kAiPercentLimit2]); }

// The share rises with an extreme order: 60 becomes 90 on the attack and 75 in defence, while 80
// on the attack reaches 120 before the cut to kFullPercentage. Multiplying before dividing matters
// in whole numbers, as 3 / 2 alone would be 1. With no current order the percentage passes through
// uncut, so the answer depends on which order is being worked on.
int AI::PostureAdjusted(int percentage) const {
  if (currentOrder == nullptr) return percentage;
  switch (currentOrder->value.type) {
    case kAiAttackExtreme:
      return std::min(percentage * 3 / 2, kFullPercentage);
    case kAiDefendExtreme:
      return std::min(percentage * 5 / 4, kFullPercentage);
    default:
      return std::min(percentage, kFullPercentage);
  }
}

bool AI::IsAutomaticWithFow(int side) const { return IsSide(side) && fogOfWar_[side]; }

bool AI::IsOpponentAutomaticWithFow(int side) const { return IsSide(side) && IsAutomaticWithFow(OtherSide(side)); }

int AI::AiBaseRange() const { return ScaledParameter(kAiBaseRange); }

int AI::SkirmisherScreenLimit() const {
  constexpr int kShareOfStacking = 8;
  // Whole-number division: a stacking limit of 20 gives 2, and one below 8 gives 0.
  return GetPdtTable()->stacking.maxStacking / kShareOfStacking;
}

// Turns nearness back into distance. With a range of 10 a seed hex holds 10 and gives 0, and a hex
// three steps away holds 7 and gives 3. A hex the flood did not reach, or one off the grids, holds
// 0 and gives the full range, so 10 here means ten steps or more.
int AI::ProximityDistance(ProximityGrids::Kind kind, int x, int y) const {
  return ProximityRange() - proximityGrids_.Value(kind, x, y);
}

int AI::EnemyDistance(int x, int y) const { return ProximityDistance(ProximityGrids::kAllEnemies, x, y); }

int AI::EnemyCavalryDistance(int x, int y) const { return ProximityDistance(ProximityGrids::kCavalry, x, y); }

int AI::EnemyFootDistance(int x, int y) const { return ProximityDistance(ProximityGrids::kFoot, x, y); }

int AI::EnemyArtilleryDistance(int x, int y) const { return ProximityDistance(ProximityGrids::kArtillery, x, y); }

int AI::EnemyFormedDistance(int x, int y) const { return ProximityDistance(ProximityGrids::kFormed, x, y); }

// Unlike the proximity distances, the move distances are not capped by the range; a hex without a
// route from the enemy gives kNoDistance.
int AI::EnemyMoveDistance(int x, int y) const { return distanceMaps_[kAllEnemiesMap].Steps(x, y); }

int AI::EnemyCavalryMoveDistance(int x, int y) const { return distanceMaps_[kCavalryMap].Steps(x, y); }

int AI::EnemyFootMoveDistance(int x, int y) const { return distanceMaps_[kFootMap].Steps(x, y); }

int AI::EnemyArtilleryMoveDistance(int x, int y) const { return distanceMaps_[kArtilleryMap].Steps(x, y); }

// Takes the three arms' own maps and not the map of all enemies, which lets every step pass. When
// none of the three reaches the hex, the answer is kNoDistance.
int AI::NearestEnemyMoveDistance(int x, int y) const {
  return std::min({EnemyFootMoveDistance(x, y), EnemyCavalryMoveDistance(x, y), EnemyArtilleryMoveDistance(x, y)});
}
