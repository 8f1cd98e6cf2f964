/*
 * Answers questions about the units in one hex, and a few about the whole map, by walking the unit
 * stacks. AnyUnitInHex and SumOverHex do the walking, and the queries hand them a small test or
 * value that reads a unit's flags, arm and item. Ground and wall are told apart by kOnWall, and
 * HexSide gives an owner for each level. Later methods combine such queries with neighbouring
 * hexes, objectives and forts into rules for position and entry, and the last two weigh a nation's
 * guns against its supply points.
 */
#include <algorithm>
#include <span>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

bool OnWall(const MapUnit& unit) { return unit.Has(kOnWall); }

const Item* ParentOrganisation(const MapUnit& unit) { return unit.item ? unit.item->Parent() : nullptr; }

// Strength as the other side sees it: one figure, rounded down.
int ShownStrength(int strength) {
  // Strengths below 10 all show as 1, 0 included. From 10 up the leading digit is kept: 47 gives
  // 40, 385 gives 300 and 2750 gives 2000.
  if (strength < 10) return 1;
  if (strength < 100) return strength / 10 * 10;
  if (strength < 1000) return strength / 100 * 100;
  return strength / 1000 * 1000;
}

}  // namespace

// Walks and sums over one hex's stack, head to tail.

template <class Test>
bool Count::AnyUnitInHex(int x, int y, Test test) const {
  // Stops at the first hit, and an empty stack gives false.
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (test(unit)) return true;
  }
  return false;
}

template <class Value>
int Count::SumOverHex(int x, int y, Value value) const {
  int sum = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) sum += value(unit);
  return sum;
}

int Count::HexArmStrength(int x, int y, bool guns) const {
  return SumOverHex(x, y, [guns](const MapUnit& u) { return IsCombatUnit(u) && IsGun(u) == guns ? u.strength : 0; });
}

// Each unit is rounded before the sum, so 385 and 47 show as 340, not 400. Guns are summed without
// rounding. gunsInTravel is set to true but not cleared, so the caller must start it at false;
// when guns is false it is not touched.
int Count::HexRoundedStrength(int x, int y, bool& gunsInTravel, bool guns) const {
  if (!guns) {
    return SumOverHex(x, y, [](const MapUnit& u) {
      return IsCombatUnit(u) && !IsGun(u) ? ShownStrength(u.strength) : 0;
    });
  }
  return SumOverHex(x, y, [&gunsInTravel](const MapUnit& u) {
    if (!IsArtillery(u)) return 0;
    if (u.InTravelFormation()) {
      gunsInTravel = true;
      return 0;
    }
    return u.strength;
  });
}

int Count::HexStrengthInMen(int x, int y) const {
  return SumOverHex(x, y, [](const MapUnit& u) {
    if (!IsCombatUnit(u) || u.Has(kUncrewed)) return 0;
    // A gun counts as a fixed 50 men here, while HexFiredStrength takes its figure from the table:
    // 4 guns and 300 men give 500. The item is read without a null test, which relies on
    // IsCombatUnit having turned away units without one.
    return u.item->IsGun() ? u.strength * 50 : u.strength;
  });
}

int Count::HexFootStrength(int x, int y) const {
  return SumOverHex(x, y, [](const MapUnit& u) {
    if (IsInfantry(u)) return u.strength;
    // Dismounted cavalry counts for three quarters of its strength, multiplied before dividing so
    // that only the last step rounds: 50 gives 37.
    return IsDismountedCavalry(u) ? u.strength * 3 / 4 : 0;
  });
}

int Count::HexCavalryStrength(int x, int y, bool withDisordered) const {
  return SumOverHex(x, y, [withDisordered](const MapUnit& u) {
    return IsMountedCavalry(u) && (withDisordered || !u.Has(kDisordered)) ? u.strength : 0;
  });
}

int Count::HexSkirmisherStrength(int x, int y) const {
  return SumOverHex(x, y, [](const MapUnit& u) { return u.Has(kSkirmish) ? u.strength : 0; });
}

int Count::HexFiredStrength(int x, int y, bool withSkirmishers) const {
  const int menPerGun = GetPdtTable()->stacking.menPerGun;
  return SumOverHex(x, y, [=](const MapUnit& u) {
    if (!u.item || !u.Has(kFired) || u.item->HasAbility(16)) return 0;
    if (u.Has(kSkirmish) && !withSkirmishers) return 0;
    return IsArtillery(u) ? u.strength * menPerGun : u.strength;
  });
}

int Count::HexGroundCounters(int x, int y) const {
  return SumOverHex(x, y, [this](const MapUnit& u) { return OnWall(u) ? 0 : CounterPoints(u); });
}

int Count::HexWallCounters(int x, int y) const {
  return SumOverHex(x, y, [this](const MapUnit& u) { return OnWall(u) ? CounterPoints(u) : 0; });
}

int Count::HexOwnerGroundStackingWeight(int x, int y) const {
  const int owner = HexSide(x, y, 0);
  return SumOverHex(x, y, [this, owner](const MapUnit& u) {
    // Units in a tower are left out of the ground weight, and so are units of another side than
    // the ground owner.
    return UnitSide(u) == owner && !OnWall(u) && !u.Has(kInTower) ? StackingWeight(u) : 0;
  });
}

int Count::HexOwnerWallStackingWeight(int x, int y) const {
  // A standing gate's wall may be held by the other side than its passage.
  const int owner = HexSide(x, y, 1);
  return SumOverHex(x, y, [this, owner](const MapUnit& u) {
    return UnitSide(u) == owner && OnWall(u) ? StackingWeight(u) : 0;
  });
}

int Count::HexShipCount(int x, int y) const { return SumOverHex(x, y, [](const MapUnit& u) { return u.IsShip() ? 1 : 0; }); }

int Count::HexNonLeaderActiveCount(int x, int y) const {
  return SumOverHex(x, y, [](const MapUnit& u) {
    return u.item && !u.IsLeader() && !u.Has(kRouted) && !u.Has(kUncrewed) && !u.Has(kSkirmish);
  });
}

bool Count::HexHasEmbarkedUnit(int x, int y) const {
  return AnyUnitInHex(x, y, [](const MapUnit& u) { return u.Has(kEmbarked); });
}

bool Count::HexHasShip(int x, int y) const { return AnyUnitInHex(x, y, [](const MapUnit& u) { return u.IsShip(); }); }

bool Count::HexHasShallowShip(int x, int y) const { return AnyUnitInHex(x, y, IsShallowShip); }

bool Count::HexHasLeaderOnLevel(int x, int y, bool wall) const {
  return AnyUnitInHex(x, y, [wall](const MapUnit& u) { return u.IsLeader() && OnWall(u) == wall; });
}

bool Count::HexHasFormationLevel(int x, int y, int level, bool orHigher) const {
  return AnyUnitInHex(x, y, [=](const MapUnit& u) {
    const Item* parent = ParentOrganisation(u);
    if (!parent) return false;
    const int kind = static_cast<int>(parent->Kind());
    // A lower kind number counts as a higher formation, so level 3 with orHigher accepts 0 to 3.
    // This ties the method to the order of the ItemKind values.
    return kind == level || (orHigher && kind < level);
  });
}

bool Count::HexHasRangedUnit(int x, int y) const {
  return AnyUnitInHex(x, y, [this](const MapUnit& u) { return HasRangedLoad(u); });
}

bool Count::HexHasOnlyUnrangedUnits(int x, int y) const {
  // The second walk is what makes an empty hex give false.
  return !HexHasRangedUnit(x, y) && AnyUnitInHex(x, y, [this](const MapUnit& u) { return HasNoRangedLoad(u); });
}

bool Count::HexHasEngagedUnit(int x, int y, const Item* organisation) const {
  return AnyUnitInHex(x, y, [organisation](const MapUnit& u) {
    // A null organisation matches any unit with kLossMark.
    return u.Has(kLossMark) && (!organisation || ParentOrganisation(u) == organisation);
  });
}

bool Count::HexHasUnitOfItem(const MapUnit& unit, int x, int y) const {
  // Items are compared by pointer, so an equal-looking but separate item does not match. Leaving
  // out skirmishers keeps a skirmisher from finding itself when DistanceToParent looks for its
  // parent.
  return AnyUnitInHex(x, y, [&unit](const MapUnit& u) { return !u.Has(kSkirmish) && u.item == unit.item; });
}

bool Count::HexHasOtherFormationUnit(int x, int y, const MapUnit& unit) const {
  const auto formedLine = [](const MapUnit& u) { return IsCombatUnit(u) && !IsGun(u) && !u.Has(kSkirmish); };
  if (!formedLine(unit)) return false;
  return AnyUnitInHex(x, y, [&](const MapUnit& u) {
    // The unit itself may stand in this hex: its parent equals its own, so it is not reported. A
    // unit without a parent counts as different from one that has a parent.
    return formedLine(u) && OnWall(u) == OnWall(unit) && ParentOrganisation(u) != ParentOrganisation(unit);
  });
}

bool Count::HexHasCrossing(int x, int y) const {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor next;
    if (!grid.Neighbor(d, x, y, next)) continue;
    // The weight of 1 means that a bridge too weak for heavier units still counts as a crossing.
    if (BridgeCarries(x, y, next.x, next.y, 1) || IsWaterCrossingByPath(x, y, next.x, next.y) ||
        IsCreekRoadCrossing(x, y, d) || IsStreamRoadCrossing(x, y, d)) {
      return true;
    }
  }
  return false;
}

bool Count::OpenGroundAhead(int x, int y, HexDirection facing) const {
  // The front consists of two hexes, the facing and the next one clockwise, and one open hex is
  // enough. A side off the map is passed over.
  for (const HexDirection d : {facing, facing.Clockwise()}) {
    HexCoor next;
    if (grid.Neighbor(d, x, y, next) && IsOpenTerrain(next.x, next.y)) return true;
  }
  return false;
}

bool Count::HexHasWeaponTypeN(int x, int y) const {
  return engineVariant == kSiegeEngineVariant && AnyUnitInHex(x, y, IsWeaponTypeN);
}

bool Count::HexHasLadderCarrier(int x, int y) const {
  return engineVariant == kSiegeEngineVariant && AnyUnitInHex(x, y, [](const MapUnit& u) { return u.Has(kHasLadder); });
}

bool Count::HexHasEngineer(int x, int y) const {
  return engineVariant == kSiegeEngineVariant && AnyUnitInHex(x, y, [](const MapUnit& u) { return u.item && u.item->IsEngineer(); });
}

// Scans the map column by column and measures to the first match, not the nearest. With no match
// it gives 0, which SkirmisherNearParent takes as near enough. The scan may cover the whole grid,
// so a call can be costly.
int Count::DistanceToParent(const MapUnit& unit, int x, int y) const {
  for (int px = 0; px < grid.Width(); ++px) {
    for (int py = 0; py < grid.Height(); ++py) {
      if (HexHasUnitOfItem(unit, px, py)) return HexDistance(x, y, px, py);
    }
  }
  return 0;
}

bool Count::SkirmisherNearParent(const MapUnit& unit, int x, int y) const {
  if (!IsSkirmisherBoundToParent(unit)) return true;
  // A distance of 3 passes and 4 does not.
  return DistanceToParent(unit, x, y) < 4;
}

bool Count::IsSkirmisherBoundToParent(const MapUnit& unit) {
  return unit.item && unit.Has(kSkirmish) && !unit.item->IsLight() && !unit.item->IsGuard() &&
         !unit.item->IsSkirmisher();
}

bool Count::PassesPositionLimits(const MapUnit& unit, int x, int y) const {
  // A bound skirmisher is judged by distance alone; the terrain limit for mounted cavalry below
  // applies to the other units.
  if (IsSkirmisherBoundToParent(unit)) return SkirmisherNearParent(unit, x, y);
  return !(IsMountedCavalry(unit) && grid.IsObstructedTerrain(x, y, false, true));
}

bool Count::IsObjectiveHeldBySide(int x, int y, int side) const {
  if (!IsGateStanding(x, y)) return false;
  const Objective& objective = objectives.At(x, y);
  // The sign test has to come first, since a negative holder is no nation to look up. An objective
  // worth nothing to the side this turn does not count as held.
  return objective.holder >= 0 && Nations().NationSide(objective.holder) == side &&
         objective.Value(turnState.turn, side) > 0;
}

bool Count::IsAdjacentToSide(int x, int y, int side) const {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor next;
    if (grid.Neighbor(d, x, y, next) && (HexSide(next.x, next.y, 0) == side || HexSide(next.x, next.y, 1) == side)) {
      return true;
    }
  }
  return false;
}

bool Count::CanEnterStandingFort(int fromX, int fromY, int toX, int toY) const {
  if (!IsStandingFortHex(toX, toY)) return false;
  // A siege tower helps only from a hex that is not itself a standing wall or tower. Any one of
  // the four ways in is enough. TowerAccess takes the target hex first, the reverse of
  // IsLadderBetween.
  const bool towerFromOutside = !IsStandingWallOrTowerHex(fromX, fromY) && HasSiegeTower(fromX, fromY);
  return towerFromOutside || IsObjectiveHeldBySide(toX, toY, turnState.side) || TowerAccess(toX, toY, fromX, fromY) ||
         IsLadderBetween(fromX, fromY, toX, toY, false);
}

bool Count::CanEnterBreachedFort(int fromX, int fromY, int toX, int toY) const {
  return IsBreachedFortHex(toX, toY) && !IsFortHex(fromX, fromY);
}

int Count::DeployedArtilleryGuns(int nation) const {
  const int side = Nations().NationSide(nation);
  // The side is tested first so that ControlMode is not asked about a negative one.
  const bool computerSide = side >= 0 && ControlMode(side) != kManualControl;
  int guns = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (EnemySpottedLevel(x, y) != 1) continue;
      guns += SumOverHex(x, y, [&](const MapUnit& u) {
        if (!IsArtillery(u) || u.item->Nation() != nation) return 0;
        if (u.Has(kTravel) || u.Has(kUncrewed) || u.Has(kColumnOfMarch)) return 0;
        // The computer counts only the guns that reach the nearest enemy.
        if (computerSide && MaxRangeHexes(CurrentLoad(u)) < EnemyDistance(x, y)) return 0;
        return u.strength;
      });
    }
  }
  return guns;
}

bool Count::ArtilleryAmmoLasts(int nation) const {
  const int deployed = DeployedArtilleryGuns(nation);
  const int points = nation >= 0 && nation < kMaxNations ? supplyPoints[nation] : 0;
  // With no guns deployed the points stand undivided, which avoids a division by zero.
  const int perGun = deployed != 0 ? points / deployed : points;
  // Needs one point per gun for each turn left, the current one included. With 40 points and 12
  // guns, perGun is 3: on turn 8 of 10 three turns are left and the answer is true, on turn 7 four
  // are left and it is false.
  return perGun >= turnState.lastTurn - turnState.turn + 1;
}
