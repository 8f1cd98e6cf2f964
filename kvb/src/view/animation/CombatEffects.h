#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;

// What a combat animation shows, worked out without a display: which effect sheet, which
// row of frames and where on the map. Every effect plays the twelve frames of one row of
// its sheet, each frame as large as a sheet cell.

enum class EffectSheetKind { Explosion, Firing };

struct EffectPlan {
  EffectSheetKind sheet = EffectSheetKind::Explosion;
  int cell = 0;        // the first frame's cell, twelve cells a row
  int cellSize = 0;    // the side of a cell and of the square drawn on the map
  MapPoint centre;     // the middle of that square, in map pixels

  static constexpr int kFrames = 12;
  static constexpr int kCellsPerRow = 12;

  // The first frame's top-left corner in the sheet.
  MapPoint FirstCellOrigin() const { return {cellSize * (cell % kCellsPerRow), cellSize * (cell / kCellsPerRow)}; }
  // The square the frames cover on the map.
  MapRect Destination() const;
  bool operator==(const EffectPlan&) const = default;
};

// The fire being shown: the firing unit as it stood, its hex, and the target hex and target
// unit of the fire (None, (-1, -1) and no item when there is none).
struct FireScene {
  MapUnit firer;
  HexCoor firingHex{-1, -1};
  HexCoor targetHex{-1, -1};
  MapUnit target;
};

// The side of a cell of the effect sheets: 64 in the near 3D zoom, 32 otherwise.
int EffectCellSize(int zoom);

// A unit's point in its hex at the 3D zooms: the anchor of its place, or the hex centre
// when it has none.
MapPoint UnitPoint3D(const Geometry& geometry, const MapUnit& unit, HexCoor hex);

// A unit in block fires toward the target along the nearer of the block's three firing
// sides; None without a target hex.
HexDirection FireDirectionOfBlock(HexCoor from, HexCoor target);
// A shallow-water ship fires along its facing when the target lies in that sector, else
// to the opposite side; other ships broadside toward the target. Without a target a ship
// fires along its facing.
HexDirection ShipFiringDirection(const MapUnit& ship, HexCoor from, HexCoor target);
// The direction whose firing frames a unit shows.
HexDirection FiringDirection(const FireScene& scene);
// How far the muzzle flash stands from the unit's point, by direction and zoom.
MapPoint FiringOffset(const MapUnit& unit, HexDirection direction, int zoom);

// The row of the explosion sheet for a group (0 guns, 1 other fire), picked by a fraction
// in [0, 1): guns show one of rows 0 to 4, other fire row 5.
int ExplosionVariant(int group, double fraction);

// The flash at the firing unit, the explosion at the target hex (fraction picks the gun
// explosion's row) and the melee cloud, at the view's zoom.
EffectPlan PlanFiring(const Geometry& geometry, const FireScene& scene);
EffectPlan PlanImpact(const Geometry& geometry, const FireScene& scene, double fraction);
EffectPlan PlanMelee(const Geometry& geometry, HexCoor hex);
