#pragma once

#include <span>

#include "kvb/src/rules/Move.h"

// A layer of the game object: retreat hexes, push-backs, and eliminations out of zones of
// control or by overstacking.
//
// A stack gives ground away from the enemy within 6 hexes: toward its parent unit, its
// fort or the centre of its organisation when it has one, else away from the enemy, else
// to its rear; among the hexes a rule offers, the one with the best force balance wins,
// equal ones chosen at random (TieBreakRandom).
//
// The shared movement rules it draws on: the enemy distance is
// NearestSideStrengthDistance, the cut to one hex's stacking TruncateSelectionToLimits,
// the disorder of entering a hex by retreat DisorderOnEntry, and the overrun of an enemy
// hex entered CaptureNonCombatants.
class Retreat : public Move {
public:
  Retreat();
  ~Retreat() override;

  // The hex the listed units of (x, y) would retreat into; (-1, -1) when they cannot or
  // need not. The organisation flag aims at the stack's fort or organisation, the parent
  // flag at its parent unit, the wall flag says the stack stands on a wall or in a tower.
  HexCoor ChooseRetreatHex(int x, int y, const int* positions, int count, bool organizationFlag, bool wallFlag,
                           bool parentFlag) override;
  // The selection of `from` may retreat into the adjacent `to`: walls and towers, enemy
  // hexes (overruns), zones of control, nations, hexsides and water, terrain, stacking.
  bool CanRetreatInto(HexCoor from, HexCoor to, std::span<const int> positions, int side);

  // Retreats the selection up to `hexes` hexes. Guns that cannot limber are eliminated
  // first; a stack that finds no hex out of an enemy zone of control is eliminated, unless
  // spare is set under "No Melee Eliminations"; under "Partial Retreats" an overstacked
  // stack loses men until a hex takes it. The report names what was lost; hex and
  // selection follow the stack.
  void RetreatStack(CharString& report, HexCoor& hex, int* positions, int& count, int hexes, bool spare);
  // Moves the selection one hex toward its parent unit, marked as pushed back; the hex
  // follows it. False, moving nothing, when there is no such hex.
  bool PushBack(HexCoor& hex, int* positions, int count);
  // Eliminates the units inside the siege tower of the hex, one report line each; true
  // when there were any.
  bool EliminateTowerOccupants(int x, int y, CharString& report);

  // The pieces of the hex choice, in the order the choice asks them.

  // Some legal neighbour lies 2 hexes or more from the enemy.
  bool HasEscapeRoute(HexCoor hex, std::span<const int> positions, int side);
  // The mean hex of the hexes within the radius whose first entry of the side (by mode: 0
  // a unit, 1 a leader above a brigade, -1 anything but a wagon) belongs to the
  // organisation, or in mode 1 to one above it; (-1, -1) when none.
  HexCoor OrganizationCentre(int x, int y, int radius, int side, const Item* organization, int mode) const;
  // Legal neighbours that bring the stack nearer the target: those farther from the enemy
  // than the stack is, else, next to the enemy with occupied hexes allowed, the others.
  DirectionSet DirectionsTowardTarget(HexCoor hex, HexCoor target, std::span<const int> positions, int side,
                                      int enemyDistance, bool allowOccupied);
  // Legal neighbours farther from the enemy: empty ones no farther from friends first.
  DirectionSet DirectionsAwayFromEnemy(HexCoor hex, std::span<const int> positions, int side, int enemyDistance);
  // Legal neighbours to the rear: no nearer the enemy first, else enemy hexes.
  DirectionSet DirectionsAnyLegal(HexCoor hex, std::span<const int> positions, int side, int enemyDistance);
  // Behind each selected unit in line: opposite its facing and the next side clockwise
  // (its facing for a routed unit); every side when none.
  DirectionSet RearDirections(HexCoor hex, std::span<const int> positions) const;
  // The neighbour of the set with the best force balance, ties at random; (-1, -1) for
  // an empty set.
  HexCoor BestHexInDirections(HexCoor hex, int side, DirectionSet directions);
  // The side's strength within 7 hexes less the enemy's, guns counting 25 each.
  int ForceBalance(HexCoor hex, int side) const;

  // Set by every retreat hex choice: the stack stands on a wall or in a tower.
  bool retreatWallMode = false;

private:
  // A stack with no enemy within this many hexes need not retreat.
  static constexpr int kEnemyReach = 6;

  // The enemy of the side's distance from the hex, at most 7; the hex itself counts.
  int NearbyEnemyDistance(HexCoor hex, int side, int radius = 7) const;
  // The target of a retreat toward the parent unit: the nearest hex holding a formed part
  // of a selected unit's item, else the organisation's centre; (-1, -1) when none.
  HexCoor ParentTarget(HexCoor hex, std::span<const int> positions, int side) const;
  // The fort the hex belongs to while its holder keeps it, else the organisation's centre.
  HexCoor OrganizationTarget(HexCoor hex, int side) const;
  // The organisation of the hex's first unit of the side; null when none.
  const Item* FirstOrganizationOfSide(HexCoor hex, int side) const;
  // Each legal neighbour of the hex in turn, with its direction.
  template <class Visit>
  void ForEachLegalNeighbor(HexCoor hex, std::span<const int> positions, int side, Visit visit);

  // The legality tests, in order.
  bool PassesFortLevels(HexCoor from, HexCoor to, std::span<const int> positions) const;
  bool PassesEnemyHex(HexCoor from, HexCoor to, std::span<const int> positions, int side, int level) const;
  bool PassesTerrain(HexCoor from, HexCoor to, std::span<const int> positions) const;
  bool PassesRetreatStacking(HexCoor from, HexCoor to, std::span<const int> positions, int side, int level) const;
  // The nation of the first selected unit of the side, phasing or not; -1 when none.
  int SelectionNation(HexCoor hex, std::span<const int> positions, int side) const;

  // The retreat hex, and under "Partial Retreats", while an enemy is near, men lost one at a
  // time until one is found; `lost` counts them.
  HexCoor ChooseRetreatHexPartial(HexCoor hex, int* positions, int& count, int side, bool spare,
                                  CharString& eliminated, int& lost);
  // A selected unit drawn at random loses a man; at none left it is eliminated and named.
  // False when the drawn position named no unit (it leaves the selection).
  bool RemoveRandomMan(HexCoor hex, int* positions, int& count, CharString& eliminated);
  // Names the selected units, withdraws the leaders and eliminates them all.
  void EliminateSelection(HexCoor hex, const int* positions, int count, CharString& eliminated);
  // Guns that cannot leave the hex are eliminated and named, and leave the selection.
  void EliminateFixedGuns(HexCoor hex, int* positions, int& count, CharString& report);
  // The gun's nation loses the gun's share of ammunition.
  void SpendGunAmmunition(const MapUnit& unit);
  // The entry effects of a retreat of the side's selection, the move and the new hex; an
  // enemy hex is overrun first.
  void RetreatInto(HexCoor& hex, HexCoor to, int* positions, int count, int side);
};
