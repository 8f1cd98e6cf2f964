/*
 * Chooses the sprites of a unit at the 3D zooms: the type and cell of its base, the type and cell
 * of its figure, and the pixel offsets that place them. A cell number has meaning only in the
 * sheet of its type, so UnitSpriteType and UnitSpriteCell must sort a unit's states alike, and so
 * must BaseSpriteType and BaseOffset. Some cells are counted from rows measured in the loaded art;
 * a negative row means the block is not there, and the answer is then kNoCell.
 */
#include "kvb/src/view/units3d/FigureCells3D.h"

#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

int HalfUp(int n) { return (n + 1) / 2; }

// The unit's facing 0 to 5; a facing of no single side counts as Up.
int FigureFacingIndex(const MapUnit& unit) {
  const int d = DirectionIndex(unit.facing.Bits());
  return d < 6 ? d : 0;
}

// Only these two opposite facings count; the other slanted pair takes the same offsets as Up and
// Down.
bool FacesDiagonal(const MapUnit& unit) {
  const HexDirection facing = unit.FacingDirection();
  return facing == HexDirection::DownLeft || facing == HexDirection::UpRight;
}

// Zoom 4 doubles the zoom-3 pixel values.
int AtZoom(int value, int zoom) { return zoom == 4 ? 2 * value : value; }

// A cell counted from a measured row; nothing when the sheet lacks those rows.
int FromRow(int row, int perRow, int offset) { return row < 0 ? kNoCell : offset + perRow * row; }

// The row of a nation in a block that starts at a measured row; none when the sheet is
// missing or too short for the block.
int NationRow(int firstRow, int nation) { return firstRow < 0 ? -1 : firstRow + nation; }

// Catches a negative icon index: index -1 with facing 2 would give 2 - 6 = -4.
int NonNegative(int cell) { return cell >= 0 ? cell : kNoCell; }

// The blank for a unit without a weapon matches no siege letter and lies outside 'A' to 'Z', so
// callers need no test of their own.
char WeaponLetter(const MapUnit& unit) {
  const WeaponRecord* weapon = unit.item->Weapon();
  return weapon != nullptr ? weapon->type : ' ';
}

// Guns of the titles of 3D variant 1: the siege engines by weapon letter, k rows further for
// the crewed ones (the first three nations have their own).
int SiegeGunCell(const MapUnit& unit, int d, int k, bool limberedOrUncrewed) {
  // Letters that add `crewed` fall back to their first row when limbered or uncrewed: 'M' with
  // facing 2 and k 12 is cell 50 with a ready crew and 38 without. 'N' and 'P' add k in either
  // state.
  const int crewed = limberedOrUncrewed ? 0 : k;
  switch (WeaponLetter(unit)) {
    case 'M': return d + crewed + 36;
    case 'N': return d + k + 90;
    case 'O': return d + crewed + 72;
    case 'P': return d + k + 18;
    case 'Q': return d + crewed + 54;
    case 'T':
    case 'U': return d + crewed;
    default: return kNoCell;
  }
}

int GunCell(const MapUnit& unit, int d, const FigureArt& art) {
  const int i = unit.item->IconIndex();
  const bool uncrewed = unit.Has(kUncrewed);
  const bool limbered = unit.InTravelFormation();
  if (art.title3DVariant != kSiegeFigureVariant) {
    if (uncrewed) return FromRow(art.rows.lastA, 6, d);
    // Icon 3 with facing 2 is cell 20, and 26 when limbered.
    return NonNegative(d + 6 * i + (limbered ? 6 : 0));
  }
  const int k = unit.item->Nation() <= 2 ? 12 : 6;
  if (art.siegeTitle) {
    // In a siege title the weapon letter decides first; the icon index serves only for letters
    // that have no siege row.
    const int siege = SiegeGunCell(unit, d, k, limbered || uncrewed);
    if (siege != kNoCell) return siege;
    if (!limbered && !uncrewed) return NonNegative(d + 6 * i);
  }
  if (!uncrewed) return NonNegative(d + 6 * i);
  // An uncrewed gun stands in the row of its weapon letter, counted back from the last row;
  // a gun without a weapon record has no such row.
  const char letter = WeaponLetter(unit);
  if (letter < 'A' || letter > 'Z' || art.rows.lastA < 0) return kNoCell;
  // The rows end with 'Z' at lastA: with lastA 30 the letter 'T' is row 24. A letter that would
  // land before row 0 gives kNoCell.
  return FromRow(letter + art.rows.lastA - 'Z', 6, d);
}

// An icon has 18 cells: six facings in line, six in travel formation, six in block, so icon 2 with
// facing 3 is 39, 45 or 51. Skirmishers use a sheet with six per icon. Rout is tested first
// because its rows go by nation, not by icon.
int InfantryCell(const MapUnit& unit, int d, const FigureArt& art) {
  const int n = unit.item->Nation();
  const int i = unit.item->IconIndex();
  const bool skirmish = unit.Has(kSkirmish);
  if (unit.Has(kRouted)) {
    return skirmish ? FromRow(NationRow(art.rows.extraE, n), 6, d) : FromRow(NationRow(art.rows.extraC, n), 18, d);
  }
  if (skirmish) return NonNegative(d + 6 * i);
  if (unit.InTravelFormation()) return NonNegative(d + 18 * i + 6);
  if (art.title3DVariant == kSiegeFigureVariant && unit.Has(kMining)) return NonNegative(18 * i + 14);
  if (unit.Has(kBlock)) return NonNegative(d + 18 * i + 12);
  return NonNegative(d + 18 * i);
}

int CavalryCell(const MapUnit& unit, int d, const FigureArt& art) {
  const int i = unit.item->IconIndex();
  if (unit.Has(kRouted)) {
    // The start is counted in rows of twelve while a nation takes six cells, so two nations share
    // a row: extraB 5, nation 3 and facing 1 give 1 + 18 + 60 = 79.
    return art.rows.extraB < 0 ? kNoCell : NonNegative(d + 6 * unit.item->Nation() + 12 * art.rows.extraB);
  }
  return NonNegative(unit.InTravelFormation() ? d + 6 * i : d + 18 * i);
}

}  // namespace

int BaseSpriteType(const MapUnit& unit) {
  switch (KindOf(unit)) {
    case ItemKind::Leader: return 0;
    case ItemKind::Supply: return 1;
    case ItemKind::Ship:
    case ItemKind::ShallowShip: return 6;
    default: break;
  }
  if (IsInfantry(unit)) {
    // Skirmish is tested before rout, so a routed skirmisher keeps the skirmish base.
    if (unit.Has(kSkirmish)) return 5;
    if (unit.Has(kRouted)) return 0;
    if (unit.InTravelFormation()) return 4;
    return unit.Has(kBlock) ? 3 : 2;
  }
  if (IsCavalry(unit)) return unit.InTravelFormation() ? 0 : 2;
  if (IsArtillery(unit)) return unit.InTravelFormation() ? 1 : 0;
  return 0;
}

int BaseSpriteCell(const MapUnit& unit, int nations, int mark, bool selected, const BaseLook& look) {
  // A base looks the same from opposite facings, so three cells cover all six.
  const int f = FigureFacingIndex(unit) % 3;
  const int n = unit.item->Nation();
  if (n < 0) return kNoCell;
  // Swaps marks 1 and 2 and leaves 0, no mark, alone.
  if (look.alternativeHighlight && mark != 0) mark = 3 - mark;
  // The second tint repeats the first block further on. That block has 6 cells plus 24 for each
  // pair of nations, an odd one counting as a pair: 5 nations give 78.
  const int secondTint = 24 * HalfUp(nations) + 6;
  if (look.unitsShown && look.basesShown) {
    // Nation 3, selected, with f 1 gives 1 + 6 + 3 * (1 + 2 * 5) = 40; mark 1 makes it 52, and
    // mark 2 with 5 nations 130.
    int cell = f + 6 + 3 * (n % 2 + 2 * (4 * (n / 2) + (selected ? 1 : 0)));
    if (mark != 0) cell += 12;
    if (mark == 2) cell += secondTint;
    return cell;
  }
  // With the units hidden an unmarked base still gets a tint. The swap above is already done, so
  // the alternative tint is set directly.
  if (!look.unitsShown && mark == 0) mark = look.alternativeHighlight ? 2 : 1;
  switch (mark) {
    case 0: return f + 3;
    case 1: return f;
    default: return secondTint + f;
  }
}

// Offsets are written in zoom-3 pixels and scaled once at the end; a negative dy moves up. A
// leader facing UpRight gets (-3, -12), at zoom 4 (-6, -24).
MapPoint BaseOffset(const MapUnit& unit, int zoom) {
  const bool diagonal = FacesDiagonal(unit);
  const HexDirection facing = unit.FacingDirection();
  int dx = 0;
  int dy = 0;
  if (unit.IsLeader()) {
    dx = diagonal ? -3 : 0;
    dy = -12;
  } else if (unit.IsSupply()) {
    dy = -11;
  } else if (unit.IsShip()) {
    dx = diagonal ? 3 : 0;
    dy = diagonal ? -12 : -10;
  } else if (IsInfantry(unit)) {
    if (unit.Has(kSkirmish)) {
      // Rout and travel formation cancel the block here just as in BaseSpriteType, so the offset
      // fits the base that is drawn.
      dy = -10;
    } else if (unit.Has(kBlock) && !unit.Has(kRouted) && !unit.InTravelFormation()) {
      dy = -6;
    } else {
      dy = -9;
    }
  } else if (IsCavalry(unit)) {
    dx = diagonal ? -3 : 0;
    dy = -14;
  } else if (IsArtillery(unit)) {
    if (unit.InTravelFormation()) {
      dx = facing == HexDirection::DownLeft ? 2 : facing == HexDirection::UpRight ? -2 : 0;
      dy = -11;
    } else {
      dx = diagonal ? -3 : 0;
      dy = -10;
    }
  }
  return {AtZoom(dx, zoom), AtZoom(dy, zoom)};
}

MapPoint WallOffset(const MapUnit& unit, const WallSides& sides, int zoom) {
  // Both 0 and the None value mean that there is no second wall.
  const bool secondWalls = sides.secondWalls != 0 && sides.secondWalls != HexDirection::None.Value();
  if (!secondWalls) return {0, AtZoom(sides.walls ? -18 : -22, zoom)};
  int dx = 0;
  if (unit.item->IsGun() && sides.secondWalls == HexDirection::DownLeft.Value()) dx = -5;
  if (unit.item->IsGun() && sides.secondWalls == HexDirection::Up.Value()) dx = 5;
  return {AtZoom(dx, zoom), AtZoom(-18, zoom)};
}

int UnitSpriteType(const MapUnit& unit, bool afloat, bool siegeTitle) {
  // Being afloat overrides the unit's own kind, here and in UnitSpriteCell.
  if (unit.IsShip() || afloat) return 6;
  if (unit.IsLeader()) return 5;
  if (unit.IsSupply()) return 3;
  if (IsInfantry(unit)) return unit.Has(kSkirmish) ? 4 : 2;
  // Routed cavalry has its rows in the mounted sheet, whatever its formation.
  if (IsCavalry(unit)) return unit.InTravelFormation() || unit.Has(kRouted) ? 1 : 2;
  // An uncrewed gun has its rows in the gun sheet, limbered or not.
  if (IsArtillery(unit) && unit.InTravelFormation() && !unit.Has(kUncrewed)) return siegeTitle ? 0 : 3;
  return 0;
}

int UnitSpriteCell(const MapUnit& unit, bool afloat, const FigureArt& art) {
  const int d = FigureFacingIndex(unit);
  const int n = unit.item->Nation();
  if (n < 0) return kNoCell;
  if (afloat) return FromRow(NationRow(art.rows.extraG, n), 6, d);
  if (unit.IsShip()) return NonNegative(d + 6 * unit.item->IconIndex());
  // Twelve cells per nation, those for travel formation first: nation 2 with facing 1, not
  // travelling, is 1 + 24 + 6 = 31.
  if (unit.IsLeader()) return d + 12 * n + (unit.InTravelFormation() ? 0 : 6);
  if (unit.IsSupply()) return d;
  if (IsInfantry(unit)) return InfantryCell(unit, d, art);
  if (IsCavalry(unit)) return CavalryCell(unit, d, art);
  if (IsArtillery(unit)) return GunCell(unit, d, art);
  return 0;
}
