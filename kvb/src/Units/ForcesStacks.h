#pragma once

#include <array>

#include "kvb/src/Units/ForcesStructures.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/state/FortGroup.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationLimits.h"

class Item;

// A forces layer of the game object (Forces.h): the stacks as the rules read them. Which
// side and nation hold a hex and a fort, the strengths in a hex, and where a unit's item,
// its halves and its partners stand. Each answers false, 0, -1 or (-1, -1) for an empty
// hex, a hex off the map such as (-1, -1), or a missing object.
class ForcesStacks : public ForcesStructures {
public:
  // Which side holds a hex. Level 0 is the ground, 1 the wall of a standing gate.

  // The first unit of the stack that is not an uncrewed gun; null when none.
  UnitNode* FirstUncapturedUnit(int x, int y) const;
  // That unit's nation; -1 when none.
  int HexNation(int x, int y) const;
  // The first unit that is not an uncrewed gun and stands on the level; null when none.
  UnitNode* FirstUnitOnLevel(int x, int y, int level) const;
  int NationOnLevel(int x, int y, int level) const;
  // In a standing gate hex: the side of the first crewed unit on the wall; -1 otherwise.
  int WallUnitsSide(int x, int y) const;
  // In a standing gate hex: the side of the first crewed unit on the ground; -1 otherwise.
  int GroundUnitsSide(int x, int y) const;
  // The side holding the hex at the level; -1 when none. In siege titles the wall and the
  // passage of a standing gate may be held by different sides.
  int HexSide(int x, int y, int level) const;
  // The units of the stack that are not leaders.
  int CountUnits(int x, int y) const;
  bool HasSideUnits(int x, int y, int side) const;
  bool HasFriendlyUnits(int x, int y) const;
  bool HasEnemyUnits(int x, int y) const;
  // The hex's level in the spotted grid of the side opposing its units.
  int EnemySpottedLevel(int x, int y) const;

  // Strengths.

  // Adds the hex's fighting strength per nation: infantry its strength, cavalry its
  // strength in travel formation and three quarters otherwise, and with `guns` each gun
  // 25 men per piece.
  void NationStrengthsInHex(int x, int y, std::array<int, kMaxNations>& strengths, bool guns) const;
  int HexStrength(int x, int y, bool guns) const;
  // The nation whose strength in the hex holds the captured gun; -1 for a crewed unit, a
  // gun nobody can take, and in siege titles.
  int CaptorNation(int x, int y, const UnitNode* unit) const;

  // The forts' holders.

  // The fort (1 to 10) whose members hold the hex, 0 when none; `taken` tells whether its
  // holder has lost it.
  int FortIndex(int x, int y, bool& taken) const;
  bool IsWallBelowBreach(int x, int y) const;
  bool IsTowerBelowBreach(int x, int y) const;

  // Units of an item.

  UnitNode* FindUnitOfItem(const Item* item, int x, int y) const;
  // Another node of the unit's item anywhere on the map; its hex comes back in `hex`.
  UnitNode* FindOtherNode(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The other half of a unit in line: in a neighbour first, else in its own hex.
  UnitNode* FindFlankPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The 1-based stack position and hex of the item's unit (or, with `leader`, of the
  // commanding leader of the organisation); 0 when none.
  int FindItemOnMap(const Item* item, HexCoor& hex, bool leader) const;
  bool SelectionSharesItemWith(int x, int y, const int* positions, int count, int x2, int y2) const;
  // Column of march: the other half of a unit split in two.
  UnitNode* FindMarchHalfInHex(const Item* item, int x, int y) const;
  // Scans the map for a half of the unit's item other than the unit at (x, y).
  UnitNode* FindMarchHalf(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // The half in the first neighbour that holds one, else one in the unit's own hex.
  UnitNode* FindMarchPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const;

private:
  using NodeTest = bool (*)(const MapUnit& unit, const Item* item);
  using FindInHex = UnitNode* (ForcesStacks::*)(const Item* item, int x, int y) const;
  using FindElsewhere = UnitNode* (ForcesStacks::*)(const UnitNode* unit, int x, int y, HexCoor& hex) const;
  // Scans the map, columns first, for a node that passes the test against the unit's
  // item, other than the unit itself at (x, y).
  UnitNode* FindOtherNodeWhere(const UnitNode* unit, int x, int y, HexCoor& hex, NodeTest matches) const;
  // The unit's partner in the first neighbour that holds one, else the one found
  // elsewhere when it stands in the unit's own hex.
  UnitNode* FindPartnerWhere(const UnitNode* unit, int x, int y, HexCoor& hex, FindInHex inNeighbor,
                             FindElsewhere inOwnHex) const;
  // A structure of table A, else of table B, of a fort, below the fort's breach value.
  bool IsBelowBreach(int x, int y, const HexTable<FortStructure>& tableA, const HexTable<FortStructure>& tableB,
                     int FortGroup::*breachValue) const;
};
