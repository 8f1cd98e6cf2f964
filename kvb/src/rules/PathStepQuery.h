#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"

// The cost the step routines answer for a step that may not be taken.
inline constexpr int kImpassableStep = 0;

// What a path query may float on: land, deep water only, or any water.
enum class ShipClass { Land, NormalDraught, ShallowDraught };

// One step of a path query, with the values the query takes from its mover: the step
// routines of the Move layer price it from these alone.
struct PathStepQuery {
  HexCoor from;
  HexCoor to;
  HexCoor start;   // the first hex of the query
  HexCoor target;  // the last hex of the query
  int moverCount = 1;      // 0 for a leader
  int stackingWeight = 0;  // stacked step cost only
  int counterPoints = 0;   // stacked step cost only
  bool columnOfMarch = false;
  bool travel = false;
  bool mountedCavalry = false;
  bool charging = false;
  bool freeClass = false;  // skirmisher, leader, gun or wagon: stacked step cost only
  bool artillery = false;  // a gun that is no ship
  bool wagon = false;
  bool queryFlag = false;  // set by the queries made for a unit
  bool onWall = false;
  int bridgeWeight = 1;
  int boatCost = 0;  // half the allowance of an embarked mover, else 0
  ShipClass shipClass = ShipClass::Land;
  bool skirmish = false;
  int side = 0;
  int nation = -1;  // stacked step cost only; -1 for none
  HexDirection facing = HexDirection::None;  // None for queries made for an organisation
};
