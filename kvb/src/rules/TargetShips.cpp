#include <algorithm>

#include "common/addons/Logging.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Target.h"

// Ships under fire: the men of loss that make one vessel lost, and when the hull gives way.

namespace {

// A ship of a few vessels loses one for fewer men of loss than a larger squadron.
constexpr int kSmallSquadron = 5;
constexpr double kSmallSquadronShare = 3.5;
constexpr double kLargeSquadronShare = 4.5;
// Each vessel lost sinks the ship with this share of what its factor leaves below one.
constexpr double kSinkingShare = 1.0 / 20;

double ShipFactor(const MapUnit& ship) { return ShipCountFactor(*ship.item, ship.item->ShipCount()); }

}  // namespace

int Target::ShipLossDivisor(const MapUnit& ship) const {
  const int vessels = ship.item->ShipCount();
  const double share = vessels < kSmallSquadron ? kSmallSquadronShare : kLargeSquadronShare;
  const int strengthPoint = GetPdtTable()->stacking.strengthPoint;
  const int divisor = static_cast<int>(share * ShipFactor(ship) * strengthPoint);
  if (divisor < 1) {
    Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdFileData, FWN_HERE,
        "Ship %s: %d vessels with a strength point of %d give no loss per vessel; gunfire does not sink its vessels",
        ship.item->Name().c_str(), vessels, strengthPoint);
  }
  return divisor;
}

bool Target::ShipSinks(const MapUnit& ship, int losses) const {
  const double factor = ShipFactor(ship);
  // A vessel count without a factor gives the ship no damage threshold to reach.
  if (factor <= 0) return false;
  if (ship.fatigue >= static_cast<int>(factor * 1000)) return true;
  // Losing every vessel sinks it anyway: no more trials than it has vessels.
  const int trials = std::min(losses, ship.strength);
  const double chance = (1 - factor) * kSinkingShare;
  for (int vessel = 0; vessel < trials; ++vessel) {
    if (RandomFraction(Draw::General) <= chance) return true;
  }
  return false;
}
