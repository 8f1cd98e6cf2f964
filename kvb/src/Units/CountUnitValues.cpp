/*
 * Derives the values other rules need from a unit's item, flags and strength: its stacking and
 * bridge weight, the load it fires, its ranges in hexes, and whether its line is over the strength
 * limit for its ranks. The limits and counter values come from the parameter table. Ranges go
 * through CurrentLoad, which picks the load, and RangeHexes, which turns metres into hexes at the
 * current scale.
 */
#include <algorithm>
#include <cmath>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

bool IsTwoRank(const MapUnit& unit) { return unit.item && unit.item->IsTwoRankLine(); }
bool IsFourRank(const MapUnit& unit) { return unit.item && unit.item->IsFourRankLine(); }

bool HasWeaponType(const MapUnit& unit, char type) {
  // The letter counts only under a siege title and never for a leader or wagon.
  return IsSiegeTitle() && !IsLeaderOrWagon(unit) && HasWeaponLetter(unit, type);
}

}  // namespace

bool Count::UsesAlternateRanks(const MapUnit& unit) const {
  const ExtendedLineValues& line = GetPdtTable()->extendedLine;
  // The two rank types switch on opposite sides of their limit: a two-rank unit above it, a
  // four-rank unit at or below it.
  if (IsTwoRank(unit)) return unit.strength > line.twoLineInfantry;
  if (IsFourRank(unit)) return unit.strength <= line.fourLineInfantry;
  return false;
}

int Count::CounterPoints(const MapUnit& unit) const {
  if (unit.IsLeader()) return 0;
  if (IsCavalry(unit)) return GetPdtTable()->stacking.cavalryCounters;
  if (IsArtillery(unit)) return GetPdtTable()->stacking.gunCounters;
  return 1;
}

int Count::BridgeWeight(const MapUnit& unit) {
  switch (KindOf(unit)) {
    case ItemKind::Leader:
      return 50;
    case ItemKind::Unit:
      return IsInfantry(unit) ? 50 : IsCavalry(unit) ? 100 : 150;
    case ItemKind::Supply:
      return 150;
    default:
      return 1;
  }
}

int Count::BridgeWeightAtLeastOne(const MapUnit& unit) { return std::max(BridgeWeight(unit), 1); }

bool Count::IsFormedUnit(const MapUnit& unit, bool blockExcludes) {
  // A block counts as formed unless the caller sets blockExcludes; a routed unit never does.
  if (unit.Has(kRouted) || (blockExcludes && unit.Has(kBlock))) return false;
  const int arm = ArmOf(unit);
  return (arm == kArmInfantry || arm == kArmCavalry) && !unit.InTravelFormation();
}

bool Count::IsInfantryInColumn(const MapUnit& unit) {
  return IsInfantry(unit) && !unit.Has(kRouted) && !unit.Has(kSkirmish) && unit.InTravelFormation();
}

bool Count::IsShipOrEmbarked(const MapUnit& unit) {
  if (!unit.item) return false;
  if (unit.item->IsShip()) return true;
  // Leaders are left out here even when they carry the embarked flag.
  return !unit.IsLeader() && unit.Has(kEmbarked) && unit.InTravelFormation();
}

bool Count::IsShallowShip(const MapUnit& unit) { return KindOf(unit) == ItemKind::ShallowShip; }

const LoadRecord* Count::CurrentLoad(const MapUnit& unit) {
  const WeaponRecord* weapon = unit.item ? unit.item->Weapon() : nullptr;
  // The first slot is the fallback for the others, so a weapon without it has no load at all, even
  // if a later slot is filled.
  if (!weapon || !weapon->loads[0]) return nullptr;
  const bool validIndex = unit.load >= 0 && unit.load < kWeaponLoadSlots;
  const LoadRecord* chosen = validIndex ? weapon->loads[unit.load] : nullptr;
  // An index out of range and an empty slot both end at the first load.
  return chosen ? chosen : weapon->loads[0];
}

int Count::RangeHexes(double metres) const {
  // Part of a hex counts as a whole one: 250 metres is 3 hexes at 100 metres a hex and 7 at 40.
  // Zero stays zero, and any positive range reaches at least one hex.
  return static_cast<int>(std::ceil(metres / (scaleSwitch != 0 ? 40.0 : 100.0)));
}

int Count::MinRangeHexes(const LoadRecord* load) const { return load ? RangeHexes(load->minRange) : 0; }
int Count::EffRangeHexes(const LoadRecord* load) const { return load ? RangeHexes(load->effRange) : 0; }
int Count::MaxRangeHexes(const LoadRecord* load) const { return load ? RangeHexes(load->maxRange) : 0; }

int Count::FirstLoadMaxRangeHexes(const WeaponRecord* weapon) const {
  return weapon ? MaxRangeHexes(weapon->loads[0]) : 0;
}

bool Count::HasRangedLoad(const MapUnit& unit) const {
  return IsCombatUnit(unit) && MaxRangeHexes(CurrentLoad(unit)) >= 1;
}

bool Count::HasNoRangedLoad(const MapUnit& unit) const {
  // A combat unit without a weapon lands here too, since a null load has range 0. Other units
  // answer no both here and in HasRangedLoad.
  return IsCombatUnit(unit) && MaxRangeHexes(CurrentLoad(unit)) == 0;
}

bool Count::IsWeaponTypeN(const MapUnit& unit) { return HasWeaponType(unit, 'N'); }
bool Count::IsHotOilWeapon(const MapUnit& unit) { return HasWeaponType(unit, 'V'); }

int Count::ChargeExcess(const MapUnit& unit) {
  if (!unit.item || !unit.Has(kCharging) || unit.Has(kCharged)) return 0;
  // Counts movement spent beyond the allowance: 14 used of 12 gives 2, and anything within the
  // allowance gives 0.
  return std::max(unit.movementUsed - unit.item->MovementAllowance(), 0);
}

bool Count::IsShortenedLine(const MapUnit& unit) const {
  const ExtendedLineValues& line = GetPdtTable()->extendedLine;
  // Guns are sorted out first, because any unit that is neither two-rank nor four-rank falls
  // through to the three-rank limit.
  if (IsGun(unit)) return unit.strength > line.artillery;
  if (IsTwoRank(unit)) return unit.strength > line.twoLineInfantry;
  if (IsFourRank(unit)) return unit.strength > line.fourLineInfantry;
  return unit.strength > line.threeLineInfantry;
}

bool Count::TwoRankWithinLine(const MapUnit& unit) const {
  return IsTwoRank(unit) && unit.strength <= GetPdtTable()->extendedLine.twoLineInfantry;
}

bool Count::ThreeRankExceedsLine(const MapUnit& unit) const {
  // Three ranks is whatever is left over, so unlike IsShortenedLine this holds guns to the
  // infantry limit as well.
  return !IsTwoRank(unit) && !IsFourRank(unit) && unit.strength > GetPdtTable()->extendedLine.threeLineInfantry;
}

bool Count::FourRankExceedsLine(const MapUnit& unit) const {
  return IsFourRank(unit) && unit.strength > GetPdtTable()->extendedLine.fourLineInfantry;
}

HexCoor Count::FindBridgeToRepair(const MapUnit& unit, int x, int y) const {
  const HexDirection facing = unit.FacingDirection();
  // Only the two hexes ahead are searched, the facing side first, so that one wins when both hold
  // a damaged bridge.
  for (const HexDirection direction : {facing, facing.Clockwise()}) {
    HexCoor next;
    if (!grid.Neighbor(direction, x, y, next)) continue;
    const HexBridge& bridge = bridges.At(next.x, next.y);
    // A bridge must lie along a single direction and be below full value to be worth repairing.
    if (HexDirection(bridge.sides.Bits()).IsSingle() && bridge.value < kFullBridgeValue) return next;
  }
  // The caller must test for -1, -1, which means that neither hex has such a bridge.
  return HexCoor{-1, -1};
}
