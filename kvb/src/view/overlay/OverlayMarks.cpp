/*
 * Works out where the marks of the last fire and melee, the fire line and the move marks go on the
 * map. CombatMarks::Of takes a snapshot of the game, from which CombatSymbols and FireLine choose
 * what is shown. The geometry functions then turn hexes into map points and rectangles, and
 * CounterCellSource finds a symbol's cell on its sheet. Flat and raised zooms differ both in what
 * is shown and in where a line ends.
 */
#include "kvb/src/view/overlay/OverlayMarks.h"

#include <algorithm>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/view/geometry/Geometry.h"

namespace {

constexpr int kMeleeCell = 1;
constexpr int kTargetCell = 1;
constexpr int kFlatSightBlockCell = 10;
constexpr int kRaisedSightBlockCell = 2;
constexpr int kFirstMoveMarkCell = 2;

constexpr int kCellsPerRow = 12;

int CounterSize(int zoom) { return zoom == kZoom2DNormal || zoom == kZoom3DNormal ? 64 : 32; }

MapPoint Centre(const Geometry& geometry, HexCoor hex) { return {geometry.HexX(hex.x, hex.y), geometry.HexY(hex.x, hex.y)}; }

// A unit without one place in its hex stands at the centre.
MapPoint PlaceAnchor(const Geometry& geometry, HexCoor hex, const MapUnit& unit) {
  // The unit's place is turned into a direction index; an index past the end of the anchors means
  // there is no single anchor to use.
  const auto anchors = geometry.SideAnchors3D(hex.x, hex.y);
  const int index = DirectionIndex(unit.place.Bits());
  return index < static_cast<int>(anchors.size()) ? anchors[index] : Centre(geometry, hex);
}

}  // namespace

CombatMarks CombatMarks::Of(const Control& game, bool meleeMarkShown) {
  // The values are matched to the fields by position, so their order must follow the declaration
  // of CombatMarks.
  return {game.melee.defendingHex, meleeMarkShown,       game.blockingHex,      game.currentFiringHex,
          game.currentFiringUnit,  game.currentTargetHex, game.currentTargetUnit};
}

std::vector<HexSymbol> CombatSymbols(const CombatMarks& marks, bool raised) {
  std::vector<HexSymbol> symbols;
  if (marks.meleeHex.IsSet() && marks.meleeMarkShown) symbols.push_back({marks.meleeHex, kMeleeCell});
  if (marks.sightBlockHex.IsSet()) {
    symbols.push_back({marks.sightBlockHex, raised ? kRaisedSightBlockCell : kFlatSightBlockCell});
  }
  if (marks.targetHex.IsSet() && !raised) symbols.push_back({marks.targetHex, kTargetCell});
  return symbols;
}

bool IsDrawableLine(HexCoor from, HexCoor to, const HexGrid& map) {
  return from.IsSet() && to.IsSet() && from != to && map.IsOnMap(from.x, from.y);
}

std::optional<std::pair<HexCoor, HexCoor>> FireLine(const CombatMarks& marks, const HexGrid& map, bool raised) {
  if (raised || !IsDrawableLine(marks.firingHex, marks.targetHex, map)) return std::nullopt;
  return std::make_pair(marks.firingHex, marks.targetHex);
}

MapPoint FireLineStart(const Geometry& geometry, HexCoor hex, const MapUnit& firingUnit) {
  return geometry.Is3D() ? PlaceAnchor(geometry, hex, firingUnit) : Centre(geometry, hex);
}

MapPoint FireLineEnd(const Geometry& geometry, HexCoor hex, const MapUnit& targetUnit) {
  // A target hex may hold no target unit, and then there is no place to look up, so the line ends
  // at the centre.
  return geometry.Is3D() && targetUnit.item != nullptr ? PlaceAnchor(geometry, hex, targetUnit) : Centre(geometry, hex);
}

MapRect LineRedrawRect(const Geometry& geometry, MapPoint from, MapPoint to) {
  const int dx = geometry.ColumnPitch() / 2;
  const int dy = geometry.HexHeight() / 2;
  // Taking the smaller and larger coordinates makes the line's direction irrelevant. With a column
  // pitch of 40 and a hex height of 36, a line from (100, 200) to (180, 120) gives (80, 102) to
  // (200, 218).
  return {std::min(from.x, to.x) - dx, std::min(from.y, to.y) - dy, std::max(from.x, to.x) + dx,
          std::max(from.y, to.y) + dy};
}

MapRect CounterSquare(const Geometry& geometry, HexCoor hex) {
  const int size = CounterSize(geometry.Zoom());
  const int left = geometry.HexX(hex.x, hex.y) - size / 2;
  const int top = geometry.HexY(hex.x, hex.y) - size / 2;
  return {left, top, left + size, top + size};
}

MapRect CounterCellSource(int zoom, int cell) {
  const int size = CounterSize(zoom);
  // Cells run left to right, then down. At size 64, cell 14 is the third in the second row: left
  // 128, top 64.
  const int left = cell % kCellsPerRow * size;
  const int top = cell / kCellsPerRow * size;
  return {left, top, left + size, top + size};
}

std::vector<HexSymbol> MoveSymbols(const Control& game) {
  LinkedList<HexCoor> marked;
  game.CollectMarkedHexes(marked);
  std::vector<HexSymbol> symbols;
  for (const HexCoor& hex : marked) {
    const int mark = game.MoveMark(hex.x, hex.y);
    // A listed hex whose mark is 0 gets no symbol; mark 1 takes cell 3.
    if (mark != 0) symbols.push_back({hex, mark + kFirstMoveMarkCell});
  }
  return symbols;
}
