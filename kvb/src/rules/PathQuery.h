#pragma once

#include <cstdint>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/MoverProfile.h"

// The path-finding method of a query that runs the solver (any other walks greedily), and
// what a query answers when it finds no path.
inline constexpr int kSolverPathMethod = 1;
inline constexpr int kNoPathFound = -1;

// What the step costs of a path query compute. The values are fixed: the computer
// player and the map view pass them as numbers.
enum class PathQueryMode : int {
  QueryBlocked = 0,        // a unit that cannot move: every step is refused
  QueryPlain = 1,          // the plain cost by mover class
  QueryMove = 2,           // a selection's move, with the charges that keep it formed
  QueryMoveFallback = 3,   // the same without the stacking tests
  QueryCharge = 4,         // a cavalry charge
  QueryUnitArea = 5,       // one unit's reachable area (area searches only)
  QueryGuardedPlain = 6,   // the plain cost, obstructed steps refused
  QueryClassPassable = 7,  // 1 for every step a mover of the class may take
  QueryFortArea = 8,       // the fort access area (area searches only)
  QueryPlainByClass = 9,   // as QueryPlain, for the quick reachability test
};

// The modes that price a step by the plain cost of the mover class.
inline bool IsPlainMode(PathQueryMode mode) {
  return mode == PathQueryMode::QueryPlain || mode == PathQueryMode::QueryPlainByClass;
}

// The classes of movers a path query can be made for without units. Not the rows of the
// parameter table's movement costs (MoverClass), which price the steps.
enum class PathMoverClass : int {
  MarchColumnFoot = 0,
  ColumnFoot = 1,
  FormedFoot = 2,
  Embarked = 3,
  MountedCavalry = 4,
  Artillery = 5,
  SupplyWagons = 6,
  Leaders = 7,
  Ships = 8,
  ShallowShips = 9,
};

// One hex an area search or a walk has reached: its cost from the origin and the record
// it was reached from (null for the origin).
struct AreaRecord {
  HexCoor hex;
  int cost = 0;
  const AreaRecord* parent = nullptr;
  bool penaltyCharged = false;  // the disorder penalty has been paid on the way here
};

// The path query under way: its hexes, its mode and its movers, as the step costs read them.
struct PathQuery {
  HexCoor from;  // origin of the query
  HexCoor to;    // target of the query
  PathQueryMode mode = PathQueryMode::QueryBlocked;
  int moverClass = -1;  // a PathMoverClass, or -1 for a unit or a selection
  MoverProfile mover{.nonLeaderCount = 0, .facing = HexDirection::Up};  // until a profile is set

  bool inOpenOrder = false;
  bool disrupted = false;  // routed or disordered
  int allowance = 0;
  int chargeExcess = 0;
  int remainingAllowance = 0;  // the limit of an area search
  int baseCost = 0;            // cost of the record an area search is expanding
  MapUnit moverUnit;           // the unit of a single-unit query
  DirectionSet allowedDirections;  // the hexsides a charging unit or a ship may leave by
  const int* selectionPositions = nullptr;  // 1-based stack positions in the origin
  int selectionCount = 0;
  int leastStepCost = 1;  // the profile's least step cost by the movement-cost table
};
