/*
 * Chooses the neighbouring hex a stack gives ground to. ChooseRetreatHex tries up to three rules
 * in turn, each building a set of directions from the legal neighbours, and BestHexInDirections
 * turns a set into one hex by force balance. An empty set gives the invalid HexCoor(), which sends
 * the choice on to the next rule. The rules share retreatWallMode, which ChooseRetreatHex sets
 * first; a helper called on its own works with the value left by the last choice.
 */
#include "kvb/src/rules/Retreat.h"

#include <climits>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// How far a retreat looks for the enemy, friends and its targets.
constexpr int kRetreatRadius = 7;
// Guns weigh this many men in the force balance.
constexpr int kGunWeight = 25;
// The six low bits, one for each hexside, so that every direction is in the set.
constexpr int kAllDirections = 0x3F;

}  // namespace

Retreat::Retreat() = default;

Retreat::~Retreat() = default;

int Retreat::NearbyEnemyDistance(HexCoor hex, int side, int radius) const {
  return NearestSideStrengthDistance(hex.x, hex.y, OtherSide(side), radius, retreatWallMode, -1, -1);
}

HexCoor Retreat::ChooseRetreatHex(int x, int y, const int* positions, int count, bool organizationFlag, bool wallFlag,
                                  bool parentFlag) {
  // Set before the first search, because the enemy and friend distances and the rear directions
  // all read it.
  retreatWallMode = wallFlag;
  if (!grid.IsOnMap(x, y) || count <= 0) return HexCoor();
  const HexCoor hex(x, y);
  const std::span<const int> selection(positions, count);
  const int side = HexSide(x, y, wallFlag ? 1 : 0);
  if (side == -1) return HexCoor();
  const int enemyDistance = NearbyEnemyDistance(hex, side);
  // With no enemy within 6 hexes there is nothing to retreat from.
  if (enemyDistance > kEnemyReach) return HexCoor();
  // Next to the enemy, the organisation is aimed at only if some legal neighbour gets clear of
  // contact. The parent flag is not subject to this test.
  if (enemyDistance == 1 && organizationFlag) organizationFlag = HasEscapeRoute(hex, selection, side);

  HexCoor chosen;
  if (parentFlag || organizationFlag) {
    // The parent unit takes precedence when both flags are set, and only that aim lets the stack
    // enter occupied hexes.
    const HexCoor target = parentFlag ? ParentTarget(hex, selection, side) : OrganizationTarget(hex, side);
    if (target != HexCoor()) {
      chosen = BestHexInDirections(
          hex, side, DirectionsTowardTarget(hex, target, selection, side, enemyDistance, parentFlag));
    }
  }
  // Reached when no target was asked for, none was found, or no legal hex leads toward it. Getting
  // farther from the enemy is tried before merely going to the rear.
  if (chosen == HexCoor()) {
    chosen = BestHexInDirections(hex, side, DirectionsAwayFromEnemy(hex, selection, side, enemyDistance));
  }
  if (chosen == HexCoor()) {
    chosen = BestHexInDirections(hex, side, DirectionsAnyLegal(hex, selection, side, enemyDistance));
  }
  return chosen;
}

template <class Visit>
void Retreat::ForEachLegalNeighbor(HexCoor hex, std::span<const int> positions, int side, Visit visit) {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (grid.Neighbor(direction, hex.x, hex.y, neighbor) && CanRetreatInto(hex, neighbor, positions, side)) {
      visit(direction, neighbor);
    }
  }
}

bool Retreat::HasEscapeRoute(HexCoor hex, std::span<const int> positions, int side) {
  bool found = false;
  ForEachLegalNeighbor(hex, positions, side, [&](HexDirection, HexCoor neighbor) {
    // A radius of 2 is enough, since the test only tells contact from anything farther. Once a hex
    // is found, the remaining neighbours are no longer searched.
    found = found || NearbyEnemyDistance(neighbor, side, 2) > 1;
  });
  return found;
}

const Item* Retreat::FirstOrganizationOfSide(HexCoor hex, int side) const {
  for (const UnitNode* node = unitStacks.At(hex.x, hex.y).Head(); node; node = node->next) {
    // The first unit of the side settles the answer, even when its organisation is null; units
    // below it are not asked.
    if (UnitSide(node->value) == side) return node->value.Organization();
  }
  return nullptr;
}

HexCoor Retreat::ParentTarget(HexCoor hex, std::span<const int> positions, int side) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(hex.x, hex.y, kRetreatRadius, minX, maxX, minY, maxY);
  HexCoor nearest;
  int nearestDistance = INT_MAX;
  // The nearest distance is carried over from one selected unit to the next. If the first finds a
  // part at 4 hexes and the second one at 3, the second wins; at 4 again, the first hex stays.
  for (const int position : positions) {
    const UnitNode* node = UnitAt(hex.x, hex.y, position);
    if (!node) continue;
    for (int x = minX; x <= maxX; ++x) {
      for (int y = minY; y <= maxY; ++y) {
        const int distance = HexDistance(hex.x, hex.y, x, y);
        if (distance == 0 || distance > kRetreatRadius || distance >= nearestDistance) continue;
        if (!HexHasUnitOfItem(node->value, x, y)) continue;
        nearest = HexCoor(x, y);
        nearestDistance = distance;
      }
    }
  }
  if (nearest != HexCoor()) return nearest;
  return OrganizationCentre(hex.x, hex.y, kRetreatRadius, side, FirstOrganizationOfSide(hex, side), 0);
}

HexCoor Retreat::OrganizationTarget(HexCoor hex, int side) const {
  bool lost = false;
  const int fort = FortIndex(hex.x, hex.y, lost);
  // Fort indices count from 1, with 0 for no fort, so fort 3 is read from fortGroups[2].
  if (fort != 0 && !lost) return fortGroups[fort - 1].centre;
  const Item* organization = FirstOrganizationOfSide(hex, side);
  // The centre of the higher leaders is preferred; the combat units of the organisation serve when
  // no such leader is within the radius.
  const HexCoor withHigher = OrganizationCentre(hex.x, hex.y, kRetreatRadius, side, organization, 1);
  if (withHigher != HexCoor()) return withHigher;
  return OrganizationCentre(hex.x, hex.y, kRetreatRadius, side, organization, 0);
}

namespace {

bool MatchesCentreMode(const MapUnit& unit, int mode) {
  switch (mode) {
    case 0:
      return IsCombatUnit(unit);
    case 1: {
      const Item* organization = unit.Organization();
      return unit.IsLeader() && organization && organization->Kind() < ItemKind::Level4;
    }
    default:
      return !unit.IsSupply();
  }
}

}  // namespace

HexCoor Retreat::OrganizationCentre(int x, int y, int radius, int side, const Item* organization, int mode) const {
  if (!organization) return HexCoor();
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, radius, minX, maxX, minY, maxY);
  int sumX = 0;
  int sumY = 0;
  int counted = 0;
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      const int distance = HexDistance(x, y, hx, hy);
      // The stack's own hex is left out, so it does not pull the centre toward itself.
      if (distance == 0 || distance > radius) continue;
      for (const UnitNode* node = unitStacks.At(hx, hy).Head(); node; node = node->next) {
        const MapUnit& unit = node->value;
        if (UnitSide(unit) != side || !MatchesCentreMode(unit, mode)) continue;
        const Item* owner = unit.Organization();
        // The entry reached here is the first of the side that fits the mode, and it decides for
        // the whole hex. A hex therefore adds its coordinates at most once, however many units it
        // holds.
        const bool counts = owner && (organization->IsAncestorOf(owner) || (mode == 1 && owner->IsAncestorOf(organization)));
        if (counts) {
          sumX += hx;
          sumY += hy;
          ++counted;
        }
        break;  // only the first entry of the side speaks for the hex
      }
    }
  }
  if (counted == 0) return HexCoor();
  // Integer division drops the fraction: hexes (4,7), (5,9) and (6,9) give 15/3 and 25/3, thus
  // (5,8). The result may hold no unit, since it serves as a point to measure distances to.
  return HexCoor(sumX / counted, sumY / counted);
}

DirectionSet Retreat::DirectionsTowardTarget(HexCoor hex, HexCoor target, std::span<const int> positions, int side,
                                             int enemyDistance, bool allowOccupied) {
  const int distance = HexDistance(hex.x, hex.y, target.x, target.y);
  DirectionSet safer;
  DirectionSet others;
  ForEachLegalNeighbor(hex, positions, side, [&](HexDirection direction, HexCoor neighbor) {
    if (!allowOccupied && HasUnits(neighbor.x, neighbor.y)) return;
    // Each step must bring the stack strictly nearer. A target equal to the stack's own hex has
    // distance 0, which no neighbour can beat, so the set stays empty and the next rule takes
    // over.
    if (HexDistance(neighbor.x, neighbor.y, target.x, target.y) >= distance) return;
    // With the enemy at 3, a neighbour at 4 is kept and one at 3 is dropped. With the enemy at 1,
    // a neighbour still at 1 is kept as second choice if occupied hexes are allowed.
    if (NearbyEnemyDistance(neighbor, side) > enemyDistance) {
      safer.Add(direction);
    } else if (enemyDistance == 1 && allowOccupied) {
      others.Add(direction);
    }
  });
  return safer.IsEmpty() ? others : safer;
}

DirectionSet Retreat::DirectionsAwayFromEnemy(HexCoor hex, std::span<const int> positions, int side,
                                              int enemyDistance) {
  // The stack's own hex is passed as the one to leave out, here and for the neighbours below;
  // otherwise the stack would count as its own nearest friend.
  const int friendDistance =
      NearestSideStrengthDistance(hex.x, hex.y, side, kRetreatRadius, retreatWallMode, hex.x, hex.y);
  DirectionSet nearFriends;
  DirectionSet others;
  ForEachLegalNeighbor(hex, positions, side, [&](HexDirection direction, HexCoor neighbor) {
    if (NearbyEnemyDistance(neighbor, side) <= enemyDistance) return;
    // With friends at 3, an empty neighbour that has them at 3 is preferred, while an occupied one
    // with friends at 2 goes to the second choice.
    const bool empty = !HasUnits(neighbor.x, neighbor.y);
    const int friends =
        NearestSideStrengthDistance(neighbor.x, neighbor.y, side, kRetreatRadius, retreatWallMode, hex.x, hex.y);
    (empty && friends <= friendDistance ? nearFriends : others).Add(direction);
  });
  return nearFriends.IsEmpty() ? others : nearFriends;
}

DirectionSet Retreat::DirectionsAnyLegal(HexCoor hex, std::span<const int> positions, int side, int enemyDistance) {
  const DirectionSet rear = RearDirections(hex, positions);
  DirectionSet safe;
  DirectionSet enemyHexes;
  ForEachLegalNeighbor(hex, positions, side, [&](HexDirection direction, HexCoor neighbor) {
    if (!rear.Contains(direction)) return;
    const int distance = NearbyEnemyDistance(neighbor, side);
    // With the enemy at 3, a neighbour at 3 or more is safe and one at 2 is dropped. An enemy hex
    // can be a neighbour only when the enemy is in contact, and it is used when no safe hex is
    // left.
    if (distance >= enemyDistance) {
      safe.Add(direction);
    } else if (distance == 0) {
      enemyHexes.Add(direction);
    }
  });
  return safe.IsEmpty() ? enemyHexes : safe;
}

DirectionSet Retreat::RearDirections(HexCoor hex, std::span<const int> positions) const {
  DirectionSet rear;
  if (!retreatWallMode) {
    // The sides of all selected units are joined: two units in line facing opposite ways open four
    // of the six hexsides. On a wall the loop is skipped and every side counts as rear.
    for (const int position : positions) {
      const UnitNode* node = UnitAt(hex.x, hex.y, position);
      if (!node || !IsCombatUnit(node->value)) continue;
      const MapUnit& unit = node->value;
      if (unit.Has(kSkirmish) || unit.Has(kBlock)) continue;
      const HexDirection back = unit.Has(kRouted) ? unit.FacingDirection() : unit.FacingDirection().Opposite();
      // An invalid facing adds nothing, so a selection with no usable facing falls through to
      // every side.
      if (!back.IsValid()) continue;
      rear.Add(back);
      rear.Add(back.Clockwise());
    }
  }
  return rear.IsEmpty() ? DirectionSet(kAllDirections) : rear;
}

HexCoor Retreat::BestHexInDirections(HexCoor hex, int side, DirectionSet directions) {
  HexCoor best;
  // Any real balance beats this start value, so a set with at least one neighbour on the map
  // yields a hex even when the enemy is far stronger.
  int bestBalance = INT_MIN;
  RandomTieBreaker ties(&TieBreakRandom());
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!directions.Contains(direction) || !grid.Neighbor(direction, hex.x, hex.y, neighbor)) continue;
    const int balance = ForceBalance(neighbor, side);
    if (balance > bestBalance) {
      best = neighbor;
      bestBalance = balance;
      ties.NewBest();
    } else if (balance == bestBalance && ties.TakeTie()) {
      best = neighbor;
    }
  }
  return best;
}

int Retreat::ForceBalance(HexCoor hex, int side) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(hex.x, hex.y, kRetreatRadius, minX, maxX, minY, maxY);
  int balance = 0;
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      if (HexDistance(hex.x, hex.y, x, y) > kRetreatRadius) continue;
      for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        const MapUnit& unit = node->value;
        if (IsLeaderOrWagon(unit) || !unit.item) continue;
        // Own infantry of 400 with 6 guns against 500 enemy infantry gives 400 + 150 - 500 = 50.
        // The retreating stack is counted as well, but it lies one hex from each candidate and so
        // adds the same to all of them.
        const int strength = unit.strength * (IsGun(unit) ? kGunWeight : 1);
        balance += UnitSide(unit) == side ? strength : -strength;
      }
    }
  }
  return balance;
}
