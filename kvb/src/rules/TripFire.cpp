#include "kvb/src/rules/TripFire.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr unsigned kRuleNoOpportunityFireAgainstSkirmishers = 0x10000;
enum AutoFireSetting { kAutoFireMin = 0, kAutoFireMed = 1 };

}  // namespace

TripFire::TripFire() = default;

TripFire::~TripFire() = default;

bool TripFire::IsTargetable(int x, int y) const {
  if ((ruleFlags & kRulePhaseMode) != 0) return false;
  if (HexSkirmisherStrength(x, y) > GetPdtTable()->stacking.maxStacking / 8) return true;
  const bool spareSkirmishers = (ruleFlags & kRuleNoOpportunityFireAgainstSkirmishers) != 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.Has(kSkirmish)) {
      if (!unit.IsLeader()) return true;
    } else if (!spareSkirmishers) {
      return true;
    }
  }
  return false;
}

int TripFire::FireRange(const MapUnit& unit) const {
  const LoadRecord* load = CurrentLoad(unit);
  const int maxRange = load ? MaxRangeHexes(load) : 0;
  int minRange = load ? MinRangeHexes(load) : 0;
  const int medRange = maxRange / 2 + 1;
  const bool gun = unit.item && unit.item->IsGun();
  if (gun && minRange >= medRange) minRange = maxRange / 3 + 1;
  const int nation = unit.item ? unit.item->Nation() : -1;
  const int side = Nations().NationSide(nation);
  if (side < 0 || side > 1) return medRange;
  if (ControlMode(side) != 0) return gun && ArtilleryAmmoLasts(nation) ? maxRange : medRange;
  const int setting = autoDefensiveFire[(gun ? 2 : 0) + side];
  if (setting == kAutoFireMin) return minRange;
  if (setting == kAutoFireMed) return medRange;
  return maxRange;
}

double TripFire::FireChance(int distance, bool attacking, bool skirmishersOnly) {
  if (attacking) return distance == 0 ? 1.0 : 1.0 / distance;
  const double chance = 1.0 / (distance + 1);
  return skirmishersOnly && distance > 2 ? chance / 2 : chance;
}
