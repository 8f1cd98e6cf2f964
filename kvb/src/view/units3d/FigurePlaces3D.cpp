/*
 * Sorts a stack into a table of rooms in one pass, then reads the table in a fixed order, so the
 * result can be painted straight through with nearer figures covering farther ones. The nodes are
 * borrowed from the list: the result must not outlive the stack's nodes.
 */
#include "kvb/src/view/units3d/FigurePlaces3D.h"

#include <array>
#include <optional>

#include "kvb/src/Units/map/HexDirection.h"

namespace {

constexpr int kPlaces = 6;
constexpr int kWallPlace = 3;

struct Room {
  int place;
  bool leader;
};

constexpr std::array<Room, 12> kBackToFront{{{0, false},
                                             {0, true},
                                             {5, false},
                                             {5, true},
                                             {1, false},
                                             {1, true},
                                             {4, true},
                                             {4, false},
                                             {2, true},
                                             {2, false},
                                             {3, true},
                                             {3, false}}};

}  // namespace

std::vector<PlacedFigure> FiguresByPlace(const LinkedList<MapUnit>& stack) {
  std::array<std::array<std::optional<PlacedFigure>, kPlaces>, 2> rooms;  // [leader][place]
  int position = 0;
  for (const auto* node = stack.Head(); node != nullptr; node = node->next) {
    ++position;
    const MapUnit& unit = node->value;
    const int place = DirectionIndex(unit.place.Bits());
    // The place is tested before the wall and ship rules apply, so even those units need a single
    // side as place. Skipped units still count in the position.
    if (unit.item == nullptr || place >= kPlaces) continue;
    const bool leader = unit.IsLeader();
    int room = unit.Has(kOnWall) ? kWallPlace : place;
    if (unit.IsShip()) room = 0;
    rooms[leader ? 1 : 0][room] = PlacedFigure{node, position, room, leader};
  }
  std::vector<PlacedFigure> figures;
  for (const Room& room : kBackToFront) {
    if (const auto& filled = rooms[room.leader ? 1 : 0][room.place]) figures.push_back(*filled);
  }
  return figures;
}
