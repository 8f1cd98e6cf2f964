/*
 * Works out which cell of an effect sheet to show, how large and where, when a unit fires, is hit
 * or fights in melee. The Plan functions return an EffectPlan and draw nothing. For a shot the
 * direction is settled first, from the firer's block flag, ship kind or facing, and then picks
 * both the sheet cell and the offset from the firer's point. An impact takes its look from the
 * firer but its place from the target. No state is kept between calls; the variety of explosions
 * comes from the fraction the caller passes.
 */
#include "kvb/src/view/animation/CombatEffects.h"

#include <algorithm>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/geometry/Geometry.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

constexpr int kGunFiringCells = 144;
constexpr int kSkirmishCells = 72;
constexpr int kMeleeCell = 60;
constexpr int kInfantryArm = 0;

// Explosion rows per group: five gun rows, then one for other fire.
constexpr int kExplosionGroupSizes[] = {5, 1};

bool IsGunUnit(const MapUnit& unit) { return unit.item != nullptr && unit.item->IsGun(); }

// The offsets at the near 3D zoom; the far zoom halves them.
MapPoint NearFiringOffset(const MapUnit& unit, HexDirection direction) {
  const bool infantry = unit.item != nullptr && unit.item->Arm() == kInfantryArm;
  // Matters for infantry only: with kTravel and no kSkirmish its DownLeft offset is (-64, 0),
  // otherwise (-32, -12). Units of other arms, or without an item, get (-64, -12).
  const bool formed = !unit.Has(kTravel) || unit.Has(kSkirmish);
  const int sideX = !infantry ? 64 : (formed ? 32 : 64);
  const int sideY = !infantry ? -12 : (formed ? -12 : 0);
  const int upY = infantry ? -20 : -30;
  if (direction == HexDirection::DownRight) return {32, 12};
  if (direction == HexDirection::Down) return {-32, 12};
  if (direction == HexDirection::UpRight) return {sideX, sideY};
  if (direction == HexDirection::DownLeft) return {-sideX, sideY};
  if (direction == HexDirection::Up) return {32, upY};
  if (direction == HexDirection::UpLeft) return {-32, upY};
  return {0, 0};
}

MapPoint Moved(MapPoint point, MapPoint by) { return {point.x + by.x, point.y + by.y}; }

}  // namespace

// A 64 cell centred on x = 100 spans 68 to 132.
MapRect EffectPlan::Destination() const {
  const int left = centre.x - cellSize / 2;
  const int top = centre.y - cellSize / 2;
  return {left, top, left + cellSize, top + cellSize};
}

int EffectCellSize(int zoom) { return zoom == kZoom3DNormal ? 64 : 32; }

MapPoint UnitPoint3D(const Geometry& geometry, const MapUnit& unit, HexCoor hex) {
  const int side = DirectionIndex(unit.place.Bits());
  // The side indexes six anchors, so a larger value, or a unit without an item, falls back to the
  // hex's own point.
  if (unit.item == nullptr || side >= 6) return {geometry.HexX(hex.x, hex.y), geometry.HexY(hex.x, hex.y)};
  return geometry.SideAnchors3D(hex.x, hex.y)[side];
}

// Folds the six directions into four by the second direction alone. UpRight and DownLeft are never
// returned, so a block's shot never takes the sideways offsets of FiringOffset.
HexDirection FireDirectionOfBlock(HexCoor from, HexCoor target) {
  if (target.x < 0 || target.y < 0) return HexDirection::None;
  HexDirection first;
  HexDirection second;
  DirectionsToward(from.x, from.y, target.x, target.y, first, second);
  if (second == HexDirection::DownRight || second == HexDirection::Down) return HexDirection::DownRight;
  if (second == HexDirection::DownLeft) return HexDirection::Down;
  if (second == HexDirection::UpLeft || second == HexDirection::Up) return HexDirection::UpLeft;
  if (second == HexDirection::UpRight) return HexDirection::Up;
  return HexDirection::None;
}

HexDirection ShipFiringDirection(const MapUnit& ship, HexCoor from, HexCoor target) {
  const HexDirection facing = ship.FacingDirection();
  if (target.x < 0 || target.y < 0) return facing;
  if (Count::IsShallowShip(ship)) {
    // Such a ship fires only along its facing or straight opposite, whichever side the target lies
    // on; other ships take the second direction toward the target.
    return InSector(from.x, from.y, facing, target.x, target.y) ? facing : facing.Opposite();
  }
  HexDirection first;
  HexDirection second;
  DirectionsToward(from.x, from.y, target.x, target.y, first, second);
  return second;
}

HexDirection FiringDirection(const FireScene& scene) {
  const MapUnit& unit = scene.firer;
  // The block flag is tested before the ship, so a unit that is both follows the block's rule.
  if (unit.Has(kBlock)) return FireDirectionOfBlock(scene.firingHex, scene.targetHex);
  if (unit.item != nullptr && unit.IsShip()) return ShipFiringDirection(unit, scene.firingHex, scene.targetHex);
  return unit.FacingDirection();
}

MapPoint FiringOffset(const MapUnit& unit, HexDirection direction, int zoom) {
  MapPoint offset = NearFiringOffset(unit, direction);
  const bool sideways = direction == HexDirection::UpRight || direction == HexDirection::DownLeft;
  // A gun's shot starts half as far out again in x, except sideways: firing Down, (-32, 12)
  // becomes (-48, 12), and (-24, 6) at the far zoom.
  if (IsGunUnit(unit) && !sideways) offset.x += offset.x / 2;
  if (zoom != kZoom3DNormal) offset = {offset.x / 2, offset.y / 2};
  return offset;
}

int ExplosionVariant(int group, double fraction) {
  int first = 0;
  for (int g = 0; g < group; ++g) first += kExplosionGroupSizes[g];
  const int size = kExplosionGroupSizes[group];
  // The clamp keeps a fraction of 1 inside the group: in group 0, 0.5 gives 2 and 1.0 gives 4, not
  // 5. Group 1 has one row, so it gives 5 for any fraction from 0 to 1.
  return first + std::clamp(static_cast<int>(fraction * size), 0, size - 1);
}

EffectPlan PlanFiring(const Geometry& geometry, const FireScene& scene) {
  const MapUnit& unit = scene.firer;
  const HexDirection direction = FiringDirection(scene);
  const int d = DirectionIndex(direction);
  // This is the first cell of a block of rows, to which the direction adds whole rows; a gun is
  // tested before kSkirmish.
  const int row = IsGunUnit(unit) ? kGunFiringCells : (unit.Has(kSkirmish) ? kSkirmishCells : 0);
  const MapPoint point = UnitPoint3D(geometry, unit, scene.firingHex);
  return {EffectSheetKind::Firing, row + d * EffectPlan::kCellsPerRow, EffectCellSize(geometry.Zoom()),
          Moved(point, FiringOffset(unit, direction, geometry.Zoom()))};
}

EffectPlan PlanImpact(const Geometry& geometry, const FireScene& scene, double fraction) {
  const MapUnit& firer = scene.firer;
  const int variant = ExplosionVariant(IsGunUnit(firer) ? 0 : 1, fraction);
  // A skirmishing firer gets its fixed cell whatever the variant, even when it is a gun.
  const int cell = firer.Has(kSkirmish) ? kSkirmishCells : variant * EffectPlan::kCellsPerRow;
  return {EffectSheetKind::Explosion, cell, EffectCellSize(geometry.Zoom()),
          UnitPoint3D(geometry, scene.target, scene.targetHex)};
}

// No unit is involved, so the effect is centred on the hex's point and not on a side anchor.
EffectPlan PlanMelee(const Geometry& geometry, HexCoor hex) {
  return {EffectSheetKind::Explosion, kMeleeCell, EffectCellSize(geometry.Zoom()),
          {geometry.HexX(hex.x, hex.y), geometry.HexY(hex.x, hex.y)}};
}
