#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/MapUnit.h"

class Control;
class Item;

// The unit overlay the player chose: a mode (-1 none, 0 to 17) picking out units that share
// a property, with what some modes need: the highlighted organisation and unit (mode 10),
// the planned fire (mode 15) and the organisations assigned to the players (mode 16).
struct UnitOverlay {
  int mode = -1;
  const Item* item = nullptr;
  const Item* secondItem = nullptr;
  int fireRange = 0;
  HexCoor firingHex{-1, -1};
  HexDirection firingFacing = HexDirection::Up;
  const LinkedList<Item*>* localCommands = nullptr;
  const LinkedList<Item*>* otherCommands = nullptr;
};

// The highlight of a unit of the hex (x, y) under the overlay: 0 none, 1 the first tint,
// 2 the second. Without a mode, units committed to a melee attack take the first.
int OverlayMark(const Control& game, const UnitOverlay& overlay, const LinkedList<MapUnit>::Node& unit, int x, int y);
