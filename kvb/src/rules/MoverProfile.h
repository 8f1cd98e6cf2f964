#pragma once

#include "kvb/src/Units/map/HexDirection.h"

// What a path query may float on: land, deep water only, or any water.
enum class ShipClass { Land, NormalDraught, ShallowDraught };

// The movers of a path query as its step costs see them: a class of movers, one unit or a
// selection. The query under way holds one, and every step it prices carries a copy. The
// defaults are a mover class's before its row is applied.
struct MoverProfile {
  int nonLeaderCount = 1;  // 0 for leaders alone
  int stackingWeight = 0;
  int counterPoints = 0;
  bool inColumnOfMarch = false;
  bool inTravelFormation = false;
  bool skirmishing = false;
  bool charging = false;
  bool supportOnly = false;  // every mover a leader, wagon, skirmisher or gun
  bool hasArtillery = false;  // a gun that is no ship
  bool hasMountedCavalry = false;
  bool hasSupply = false;
  bool zocRules = true;  // the zone-of-control and formation screens of a unit's move apply
  bool onWall = false;
  int bridgeWeight = 50;
  int waterStepCost = 0;  // embarked movers: the cost of entering Water or Shallow
  ShipClass shipClass = ShipClass::Land;
  int side = -1;
  int nation = -1;  // -1 for none
  HexDirection facing = HexDirection::None;  // None for selections and mover classes
};
