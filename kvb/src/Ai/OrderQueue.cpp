// The order queue: the planner's prime orders passed down the organisation tree.
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/state/HexWorks.h"

// Compares fire strength, own and subordinate, as a whole percent of total strength: 100 of 400
// gives 25. An extreme attack adds 30, so 55 is tested and the organisation counts as spent later.
bool Control::IsSpent(const AiOrgSummary& summary, int type) const {
  const int total = summary.strength + summary.subStrength;
  // Leaves before the division below when the total is zero.
  if (total == 0 || summary.allShips) return false;
  int percent = (summary.fireStrength + summary.subFireStrength) * 100 / total;
  // Integer division makes this true below one percent too: 3 of 400 gives 0.
  if (type == kAiDefendExtreme) return percent == 0;
  if (type == kAiAttackExtreme) percent += 30;
  if (summary.allArmTwoOrThree) return percent < parameters[kAiSpentMountedPercent];
  if (summary.allGuns) return percent < parameters[kAiSpentGunsPercent];
  return percent < parameters[kAiSpentPercent];
}

bool Control::IsUnsuitableHex(int x, int y, bool ships) const {
  // Tested first, so that the lookups below only see hexes on the map.
  if (!grid.IsOnMap(x, y)) return true;
  return HasHexFlag(x, y, kAbatisFlag) || !HexStakes(x, y).IsEmpty() || grid.Terrain(x, y) == TerrainType::Marsh ||
         IsWallOrTower(x, y) || grid.IsWater(x, y) != ships;
}

AiOrder Control::MakeOrder(const AiOrgSummary& summary, int type, int x, int y) const {
  const std::uint32_t flags = IsWeakenedOrder(summary, type) ? std::uint32_t{kAiOrderWeakened} : 0U;
  return AiOrder(summary.organization, type, {x, y}, summary.area, summary.leader, summary.leaderHex, flags,
                 kAiReasonReinforcement);
}
