// The computer's choice of the enemy hex a cavalry unit charges: the hexes in front of it
// within the charge range, weighed by the odds the charge needs there.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The log level from which accepted charge targets go to the engine log.
constexpr int kChargeLogLevel = 5;
// Adjacent hexes are melee targets, never charge targets.
constexpr int kNearestChargeDistance = 2;
// How far around a target earlier charges make the computer bolder.
constexpr int kChargeMarkRadius = 3;
// The odds a charge needs, in hundredths of the enemy's strength, so that the steps of the
// threshold add up exactly and a strength right at it is refused whatever the rounding.
constexpr int kChargeThreshold = 170;
constexpr int kAttackChargeThreshold = 140;
constexpr int kSiegeChargeThreshold = 140;
constexpr int kSiegeAttackChargeThreshold = 110;
constexpr int kRatingBonusStep = 10;
constexpr int kAttackRatingBonusStep = 30;
constexpr int kPerDistanceStep = 25;  // per hex to a target without charges near it
constexpr int kAttackPerDistanceStep = 15;
constexpr int kArmedFireAndMoveStep = 100;  // a unit that may fire instead charges less readily
constexpr int kBoldStep = 30;               // isolated or engaged chargers have little to lose
constexpr int kUnsupportedStep = 10;
constexpr int kAttackUnsupportedStep = 20;
// The least odds of any charge, in hundredths, and what isolation or contact take off the
// casualty ratio.
constexpr int kLeastOdds = 100;
constexpr double kBoldRatioStep = 0.3;

// What the charger brings to every hex it weighs.
struct ChargerFacts {
  bool attackOrder = false;
  bool siegeVariant = false;
  bool ratingBonus = false;
  bool isolated = false;
  bool fireAndMove = false;
  bool hasAmmunition = false;
  bool engaged = false;
  double baseRatio = 0;
};

// The odds a charge into one hex must beat: the threshold in hundredths and the casualty ratio.
struct ChargeOdds {
  int thresholdCents = 0;
  double ratio = 0;
};

ChargeOdds OddsNeeded(const ChargerFacts& charger, int distance, int marks, bool unsupported) {
  const bool attack = charger.attackOrder;
  ChargeOdds odds;
  if (charger.siegeVariant) {
    odds.thresholdCents = attack ? kSiegeAttackChargeThreshold : kSiegeChargeThreshold;
  } else {
    odds.thresholdCents = attack ? kAttackChargeThreshold : kChargeThreshold;
  }
  odds.ratio = charger.baseRatio;
  if (charger.ratingBonus) odds.thresholdCents -= attack ? kAttackRatingBonusStep : kRatingBonusStep;
  if (marks == 0) odds.thresholdCents += distance * (attack ? kAttackPerDistanceStep : kPerDistanceStep);
  if (charger.isolated) {
    odds.thresholdCents -= kBoldStep;
    odds.ratio -= kBoldRatioStep;
  } else if (charger.fireAndMove) {
    if (charger.hasAmmunition) odds.thresholdCents += kArmedFireAndMoveStep;
  } else if (charger.engaged) {
    odds.thresholdCents -= kBoldStep;
    odds.ratio -= kBoldRatioStep;
  } else if (marks > 0) {
    odds.ratio -= kBoldRatioStep;
  }
  if (distance == kNearestChargeDistance && unsupported) {
    odds.thresholdCents -= attack ? kAttackUnsupportedStep : kUnsupportedStep;
  }
  return odds;
}

// The own strength beats every part of the odds: the least odds, the ratio and the threshold.
bool OddsBeaten(int own, int enemy, const ChargeOdds& odds) {
  const std::int64_t cents = std::int64_t{own} * 100;
  return cents > std::int64_t{kLeastOdds} * enemy && own > odds.ratio * enemy &&
         cents > std::int64_t{odds.thresholdCents} * enemy;
}

// The casualty multipliers' mean attack over their mean defence; 0, which raises no odds,
// for a table whose defence multipliers come to nothing.
double CasualtyRatio(const CasualtyMultipliers& casualty) {
  const double defence = (casualty.defenseLow + casualty.defenseHigh) * 0.5;
  if (defence <= 0) return 0;
  return ((casualty.attackLow + casualty.attackHigh) * 0.5) / defence;
}

// The enemy hex is one the charger in (x, y) may weigh: in its front, spotted, unmarked and no block.
bool IsChargeCandidate(const AIMove& game, int x, int y, const MapUnit& unit, HexCoor hex, int enemySide) {
  if (!IsSide(enemySide) || game.HexSide(hex.x, hex.y, 0) != enemySide) return false;
  if (!InSector(x, y, unit.FacingDirection(), hex.x, hex.y) || game.AiTargetHex(hex.x, hex.y).IsSet()) return false;
  if (game.EnemySpottedLevel(hex.x, hex.y) != 1) return false;
  return !game.HexAllUncrewed(hex.x, hex.y) && !game.HexIsInBlock(hex.x, hex.y);
}

// The rules' defending strength of the hex's ground level, leaving the melee being defined as it was.
int WeighChargeDefence(AIMove& game, HexCoor hex) {
  const MeleeDefinition kept = game.melee;
  game.melee.wallLevel = false;
  const int strength = game.DefendingStrength(hex.x, hex.y);
  game.melee = kept;
  return strength;
}

}  // namespace

HexCoor AIMove::ChargeTarget(int x, int y, int ownTotal, const MapUnit& unit, const AiOrder& order,
                             LinkedList<HexCoor>& path) {
  HexCoor result = kNoHex;
  if (!grid.IsOnMap(x, y) || unit.item == nullptr) return result;
  const int position = StackPositionOf(x, y, unit);
  if (position == 0) return result;
  ChargerFacts charger;
  charger.attackOrder = IsAttackOrderType(order.type);
  charger.siegeVariant = engineVariant == kSiegeEngineVariant;
  charger.ratingBonus = unit.HasRatingBonus();
  charger.isolated = unit.Has(kIsolated);
  charger.fireAndMove = UsesFireAndMove() && CanFireAndMove(unit);
  charger.hasAmmunition = !unit.Has(kLowAmmo) && !unit.Has(kNoAmmo);
  charger.engaged = HexHasEngagedUnit(x, y, nullptr);
  charger.baseRatio = CasualtyRatio(GetPdtTable()->casualty);
  const int enemySide = OtherSide(turnState.side);
  int bestSteps = INT_MAX;
  LinkedList<HexCoor> scratch;
  ForEachHexWithin(x, y, ChargeRange(), [&](int tx, int ty, int distance) {
    const HexCoor hex(tx, ty);
    if (distance < kNearestChargeDistance || !IsChargeCandidate(*this, x, y, unit, hex, enemySide)) return;
    int enemy = WeighChargeDefence(*this, hex);
    if (DefendersFaceAway(tx, ty, x, y)) enemy /= 2;
    const int own = ChargingStrength(x, y, unit, hex, ownTotal);
    const int marks = CountChargedHexesAround(tx, ty, kChargeMarkRadius);
    const bool unsupported = distance == kNearestChargeDistance && IsUnsupported(tx, ty, enemySide);
    const bool skirmishersOnly =
        charger.attackOrder && distance == kNearestChargeDistance && HexHasOnlySkirmishersOutsideChateau(tx, ty);
    if (!skirmishersOnly && !OddsBeaten(own, enemy, OddsNeeded(charger, distance, marks, unsupported))) return;
    const int steps = FindChargePath(x, y, tx, ty, &position, 1, scratch);
    if (steps == -1 || steps >= bestSteps) return;  // ties keep the hex met first
    if (_loglevel >= kChargeLogLevel) {
      Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE,
          "CHARGE: %d/%d -> %d/%d: Own: %d Total %d Enemy: %d", x, y, tx, ty, own, ownTotal, enemy);
    }
    result = hex;
    path = scratch;
    bestSteps = steps;
  });
  return result;
}

// The charge multiplies the strength unless stakes face it; a charger that cannot charge into
// the hex counts its weapon's melee attack when that beats its defence.
int AIMove::ChargingStrength(int x, int y, const MapUnit& unit, HexCoor hex, int ownTotal) const {
  if (CanChargeInto(unit, x, y, hex.x, hex.y, false)) return ChargeBonus(unit, ownTotal, hex);
  const WeaponRecord* weapon = unit.item != nullptr ? unit.item->Weapon() : nullptr;
  if (weapon == nullptr || weapon->meleeAttack <= weapon->meleeDefense) return ownTotal;
  return static_cast<int>(ownTotal * weapon->meleeAttack);
}
