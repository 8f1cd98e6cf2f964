#pragma once

#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/MapUnit.h"

// Where the units of a hex stand in the 3D zooms: six places, each with room for one unit
// and one leader. A unit whose place is no single side is not drawn; a ship takes the
// unit room of place 0, and a unit or leader on the fort wall the room of place 3. A later
// unit of the stack takes the room of an earlier one.
struct PlacedFigure {
  const LinkedList<MapUnit>::Node* node = nullptr;
  int position = 0;  // 1-based position in the stack, as the engine's selections count
  int place = 0;     // 0 Up ... 5 UpLeft
  bool leader = false;

  bool operator==(const PlacedFigure&) const = default;
};

// The filled rooms from back to front: unit 0, leader 0, unit 5, leader 5, unit 1,
// leader 1, leader 4, unit 4, leader 2, unit 2, leader 3, unit 3.
std::vector<PlacedFigure> FiguresByPlace(const LinkedList<MapUnit>& stack);
