/*
 * Paints the bridges, works, units, flags and marks of the hexes in a range onto a canvas, relying
 * on call order alone for depth: what is drawn later covers what was drawn before. Draw visits the
 * hexes from back to front and DrawHex layers one hex, with the forces between the works behind
 * them and those in front. A second pass then repeats the forces of some hexes that stand before a
 * structure. The drawing methods turn game state into a cell number and a rectangle, and the small
 * helpers at the end supply sizes and anchor points for the current zoom.
 */
#include "kvb/src/view/units3d/UnitLayer3D.h"

#include <array>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/geometry/HexClipBox3D.h"
#include "kvb/src/view/terrain3d/HexOrder3D.h"
#include "kvb/src/view/units/CounterStack.h"
#include "kvb/src/view/units/FortStructures.h"
#include "kvb/src/view/units3d/Carnage3D.h"

namespace {

// Cells of the 3D symbol sheet.
constexpr int kSupplySourceCell = 19;
constexpr int kObjectiveCell = 24;
constexpr int kInfantryFlag = 25;
constexpr int kCavalryFlag = 26;
constexpr int kGuardFlag = 27;
constexpr int kFarMarker = 28;
constexpr int kAbatisCell = 384;
constexpr int kTrenchCell = 396;
// Ten cells: 0 to 5 by side for an upright ladder, 6 to 9 for one that leans toward a fort.
constexpr int kLadderCell = 408;
// Flags 0 to 4 by level, with the alternative set six cells further on, so this block uses 432 to
// 442 and the marked block 444 to 454.
constexpr int kCommanderFlag = 432;
constexpr int kMarkedCommanderFlag = 444;
constexpr int kBreastworksCell = 456;
constexpr int kStakesCell = 462;
// Added once per nation to the flag, far marker and objective cells: the infantry flag of nation 2
// is 2 * 24 + 25 = 73.
constexpr int kNationStep = 24;
constexpr int kAlternativeFlagStep = 6;
// The melee mark: a square at the start of the free cells after the routed infantry of
// the first nation in the formed infantry sheet.
constexpr int kFormedInfantryType = 2;
constexpr int kMeleeMarkColumn = 12;

MapRect SquareAt(MapPoint topLeft, int size) { return {topLeft.x, topLeft.y, topLeft.x + size, topLeft.y + size}; }

// With an odd size the extra pixel falls to the right or bottom: a height of 39 spans from 19
// above the centre to 20 below. The size itself is always kept, as cells are copied unscaled.
MapRect Centred(MapPoint centre, SpriteSize size) {
  const int left = centre.x - size.width / 2;
  const int top = centre.y - size.height / 2;
  return {left, top, left + size.width, top + size.height};
}

// Cells count along the rows from 0. Cell 8 of a sheet with six 68 by 39 cells a row is column 2
// of row 1, so its corner is (136, 39).
MapRect GridCell(int cell, int perRow, SpriteSize size) {
  const int left = cell % perRow * size.width;
  const int top = cell / perRow * size.height;
  return {left, top, left + size.width, top + size.height};
}

// Zoom-3 and zoom-4 pixel values that are not in proportion.
int ByZoom(int zoom, int zoom3, int zoom4) { return zoom == kZoom3DNormal ? zoom4 : zoom3; }

// The flag of an infantry unit in column stands beside the column, by its facing.
MapPoint ColumnFlagShift(HexDirection facing, int zoom) {
  // Rows follow the direction index, clockwise from Up; each holds the shift for zoom 3, then for
  // zoom 4.
  static constexpr std::array<std::array<MapPoint, 2>, 6> kShifts{{{{{7, -7}, {15, -15}}},
                                                                    {{{10, 0}, {20, 0}}},
                                                                    {{{7, 5}, {15, 10}}},
                                                                    {{{-7, 5}, {-15, 10}}},
                                                                    {{{-10, 0}, {-20, 0}}},
                                                                    {{{-7, -7}, {-15, -15}}}}};
  const int d = DirectionIndex(facing);
  // A facing that is no single direction has no row in the table, so the flag stays where it is.
  if (d >= 6) return {};
  return kShifts[d][zoom == kZoom3DNormal ? 1 : 0];
}

}  // namespace

UnitLayer3D::UnitLayer3D(const Control& game, const MapState& state, const UnitLayer3DSwitches& switches,
                         const UnitOverlay& overlay, const SelectedUnitMarks& selected, const FigureArt& art,
                         UnitCanvas3D& canvas)
    : game_(game), state_(state), switches_(switches), overlay_(overlay), selected_(selected), art_(art),
      canvas_(canvas) {}

void UnitLayer3D::Draw(const HexRange& range) {
  // The order matters because figures reach beyond their own hex: a nearer hex must be painted
  // after the one behind it.
  for (const HexCoor hex : HexesBackToFront(range)) {
    if (game_.grid.IsOnMap(hex.x, hex.y) && NeedsUnitLayer(game_, state_, switches_.common, hex.x, hex.y)) {
      DrawHex(hex.x, hex.y);
    }
  }
  // This has to wait until the whole range is painted, since it draws over structures from the
  // first pass.
  DrawSecondPass(range);
}

void UnitLayer3D::DrawHex(int x, int y) {
  // Structures come first so that everything else in the hex stands on or before them. They are
  // drawn only with the siege figure set.
  if (art_.title3DVariant == kSiegeFigureVariant) DrawFortStructures(x, y);
  DrawBridge(x, y);
  DrawHexFlagMarks(x, y);
  DrawCarnage(x, y);
  DrawWorks(x, y, false);
  DrawForces(x, y);
  DrawWorks(x, y, true);
  if (game_.IsMeleeTarget(x, y)) DrawMeleeMark(x, y);
  if (IsObjectiveDrawn(game_, state_, x, y)) DrawObjective(x, y);
  if (switches_.common.supplySourcesShown && game_.supplySourceSide[x][y] != -1) {
    DrawSymbol(kSupplySourceCell, CounterSquare(x, y));
  }
}

// Works.

void UnitLayer3D::DrawFortStructures(int x, int y) {
  // In the order of the tables from FortStructureTables; both are indexed by the same kind.
  static constexpr std::array<Sheet3D, kFortStructureKinds> kSheets{Sheet3D::Walls, Sheet3D::Walls2, Sheet3D::Gate,
                                                                    Sheet3D::Tower, Sheet3D::Tower2};
  const SpriteSize size{ByZoom(state_.Zoom(), 68, 136), ByZoom(state_.Zoom(), 39, 78)};
  const auto tables = FortStructureTables(game_);
  for (int kind = 0; kind < kFortStructureKinds; ++kind) {
    const FortStructure& structure = (*tables[kind])[x][y];
    if (!HasStructureSides(structure.sides)) continue;
    // The first row of the sheet holds the six sides for a nonzero value, the second row those for
    // zero: side 2 with value 0 gives cell 8. The remainder keeps the column within the row when
    // the sides are no single direction.
    const int cell = DirectionIndex(structure.sides.Bits()) % 6 + (structure.value != 0 ? 0 : 6);
    canvas_.DrawCell({kSheets[kind], 0, Centred({state_.HexX(x, y), state_.HexY(x, y)}, size), GridCell(cell, 6, size)});
  }
}

void UnitLayer3D::DrawBridge(int x, int y) {
  const HexBridge& bridge = game_.bridges.At(x, y);
  if (!HasStructureSides(bridge.sides)) return;
  const SpriteSize size{BridgeWidth(state_.Zoom(), false), BridgeHeight(state_.Zoom(), false)};
  // Opposite sides share a cell, as a bridge looks the same from both ends: Up (0) and Down (3)
  // both give column 0. A value of zero selects the second row of three.
  const int cell = DirectionIndex(bridge.sides.Bits()) % 3 + (bridge.value != 0 ? 0 : 3);
  // The art for the zoomed-out view sits one slot after that for the normal view.
  const int member = state_.Zoom() == kZoom3DOut ? 1 : 0;
  canvas_.DrawMapArtCell(kArt3DBridge + member, Centred({state_.HexX(x, y), state_.HexY(x, y)}, size),
                         GridCell(cell, 3, size));
}

void UnitLayer3D::DrawHexFlagMarks(int x, int y) {
  if (!game_.IsHexVisible(x, y)) return;
  // The variant depends on the coordinates alone, so a hex keeps its picture at each redraw: hex
  // (3, 5) gives 8 % 6 = 2, cell 386.
  if (game_.HasHexFlag(x, y, kAbatisFlag)) DrawSymbol(kAbatisCell + (x + y) % 6, CounterSquare(x, y));
  if (game_.HasHexFlag(x, y, kTrenchFlag)) DrawSymbol(kTrenchCell + (x + y) % 6, CounterSquare(x, y));
}

void UnitLayer3D::DrawCarnage(int x, int y) {
  if (!switches_.common.unitsShown || !switches_.carnageShown || !game_.HasHexLosses(x, y)) return;
  for (const PlacedSymbol& symbol :
       CarnageSymbols(game_, x, y, {state_.HexX(x, y), state_.HexY(x, y)}, CounterSize())) {
    DrawSymbol(symbol.cell, symbol.square);
  }
}

// The breastworks, else the stakes, of the three sides behind the forces or in front of
// them, then a ladder standing toward those sides.
void UnitLayer3D::DrawWorks(int x, int y, bool front) {
  static constexpr std::array<HexDirection, 3> kRear{HexDirection::Up, HexDirection::UpRight, HexDirection::UpLeft};
  static constexpr std::array<HexDirection, 3> kFront{HexDirection::DownRight, HexDirection::Down,
                                                       HexDirection::DownLeft};
  if (game_.IsHexVisible(x, y)) {
    const DirectionSet breastworks = game_.Breastworks(x, y);
    // The choice is made for the whole hex: breastworks on a single side suppress the stakes on
    // the other sides too.
    const bool stakes = breastworks.IsEmpty();
    const DirectionSet sides = stakes ? game_.HexStakes(x, y) : breastworks;
    const auto points = state_.WideSideAnchors3D(x, y);
    const int size = CounterSize();
    for (const HexDirection side : front ? kFront : kRear) {
      if (!sides.Contains(side)) continue;
      const int point = DirectionIndex(side);
      // The anchor is the centre of the symbol, while DrawSymbolAt takes its top left corner,
      // hence the half size.
      DrawSymbolAt((stakes ? kStakesCell : kBreastworksCell) + point,
                   {points[point].x - size / 2, points[point].y - size / 2});
    }
  }
  DrawLadder(x, y, front);
}

void UnitLayer3D::DrawLadder(int x, int y, bool front) {
  const HexDirection ladder(game_.HexLadder(x, y).Bits());
  int point = DirectionIndex(ladder);
  // Index 6 or more means no single ladder side. Sides 2 to 4 face the viewer and belong to the
  // front call, the others to the rear call, so a ladder is drawn in just one of the two DrawWorks
  // calls.
  if (point >= 6 || (point >= 2 && point <= 4) != front) return;
  // Against a fort hex beside the ladder's side the ladder leans over toward it.
  const auto fortToward = [&](HexDirection side) {
    HexCoor neighbour;
    return game_.grid.Neighbor(side, x, y, neighbour) && game_.IsFortHex(neighbour.x, neighbour.y);
  };
  // Each test needs a different ladder side, so at most one applies. The new point indexes both
  // the mark anchors and the ladder cells: a ladder at UpRight that leans uses anchor 6 and cell
  // 414.
  if (ladder == HexDirection::UpRight && fortToward(HexDirection::DownRight)) point = 6;
  if (ladder == HexDirection::DownRight && fortToward(HexDirection::UpRight)) point = 7;
  if (ladder == HexDirection::DownLeft && fortToward(HexDirection::UpLeft)) point = 8;
  if (ladder == HexDirection::UpLeft && fortToward(HexDirection::DownLeft)) point = 9;
  const MapPoint at = state_.MarkAnchors3D(x, y)[point];
  const int size = CounterSize();
  // The anchor is the middle of the symbol's right edge, not its centre: a full size to the left,
  // half a size up.
  DrawSymbolAt(kLadderCell + point, {at.x - size, at.y - size / 2});
}

// Forces.

void UnitLayer3D::DrawForces(int x, int y) {
  if (game_.HasUnits(x, y)) {
    // One list serves both passes over the hex. All bases are drawn before the first figure, so no
    // base can cover the feet of a neighbour in the same hex.
    const std::vector<PlacedFigure> figures = FiguresByPlace(game_.unitStacks[x][y]);
    DrawBases(x, y, figures);
    if (switches_.common.unitsShown) DrawFigures(x, y, figures);
  } else if (game_.IsSpottedFar(x, y) && switches_.common.unitsShown) {
    DrawFarMarker(x, y);
  }
}

void UnitLayer3D::DrawFarMarker(int x, int y) {
  const int nation = game_.HexNation(x, y);
  // A negative nation has no block of symbols, and the product would address cells of another
  // block.
  if (nation >= 0) DrawSymbol(kNationStep * nation + kFarMarker, CounterSquare(x, y));
}

void UnitLayer3D::DrawBases(int x, int y, const std::vector<PlacedFigure>& figures) {
  const bool clip = NeedsClip(x, y, figures);
  // The push and the pop hang on the same flag, so the canvas's clip stack is balanced when the
  // method returns.
  if (clip) canvas_.PushHexClip(FigureClipBox3D(state_, x, y), x, y);
  for (const PlacedFigure& figure : figures) DrawBase(x, y, figure);
  if (clip) canvas_.PopClip();
}

void UnitLayer3D::DrawBase(int x, int y, const PlacedFigure& figure) {
  const MapUnit& unit = figure.node->value;
  const UnitLayerSwitches& common = switches_.common;
  const int zoom = state_.Zoom();
  const int mark = OverlayMark(game_, overlay_, *figure.node, x, y);
  // Selected positions carry no hex of their own; without the test for the current hex, units at
  // the same positions in other stacks would light up as well.
  const bool selected = state_.currentHex == HexCoor{x, y} && selected_.IsMarked(figure.position);
  const int type = BaseSpriteType(unit);
  const SpriteSize size = BaseSize(type, zoom);
  const MapPoint pos = PlacePoint(x, y, figure);
  const MapPoint offset = BaseOffset(unit, zoom);
  // The offset is subtracted, so a positive y raises the base above the place point.
  MapRect rect = Centred({pos.x - offset.x, pos.y - offset.y}, size);
  if (unit.Has(kOnWall)) {
    const MapPoint lift = WallLift(unit, x, y);
    rect = MovedRect(rect, lift.x, lift.y);
  }
  // Division colours replace the base sheet entirely: this branch always returns, and the switches
  // for units and bases have no effect on the patch.
  if (common.divisionColours) {
    // Leaves out the patch, and with it the marked frame, for a side whose information is kept
    // under fog.
    if (IsFogSide(Nations().NationSide(unit.item->Nation()))) return;
    const MapRect patch = DivisionColourRect(zoom, rect.left, rect.top, CounterSize());
    canvas_.FillPatch(patch, DivisionColour(*DivisionOf(*unit.item)));
    if (mark != 0) canvas_.FramePatch(patch);
    return;
  }
  // With the units shown, a marked unit gets its base even when bases are switched off, so the
  // mark stays visible. With the units hidden, only the switch for bases counts.
  const bool drawn = common.unitsShown ? switches_.basesShown || mark != 0 : switches_.basesShown;
  const int cell = BaseSpriteCell(unit, art_.nations, mark, selected,
                                  {common.unitsShown, switches_.basesShown, common.alternativeHighlight});
  if (drawn && cell != kNoCell) canvas_.DrawCell({Sheet3D::Bases, type, rect, GridCell(cell, kBasesPerRow, size)});
}

void UnitLayer3D::DrawFigures(int x, int y, const std::vector<PlacedFigure>& figures) {
  const bool clip = NeedsClip(x, y, figures);
  if (clip) canvas_.PushHexClip(FigureClipBox3D(state_, x, y), x, y);
  for (const PlacedFigure& figure : figures) DrawFigure(x, y, figure);
  if (clip) canvas_.PopClip();
  // Drawn after the clip is popped, so higher hexes in front do not cut the commander's flag.
  if (switches_.flagsShown) DrawCommanderFlag(x, y);
}

void UnitLayer3D::DrawFigure(int x, int y, const PlacedFigure& figure) {
  const MapUnit& unit = figure.node->value;
  const bool afloat = IsAfloat(unit, x, y);
  const int type = UnitSpriteType(unit, afloat, art_.siegeTitle);
  const int cell = UnitSpriteCell(unit, afloat, art_);
  const SpriteSize size = FigureSize(type, state_.Zoom(), art_.title3DVariant);
  const MapPoint pos = PlacePoint(x, y, figure);
  MapRect rect = Centred(pos, size);
  // Only the siege figure set needs this correction: 2 right and 5 down at zoom 3, 4 and 10 at
  // zoom 4.
  if (art_.title3DVariant == kSiegeFigureVariant && IsDismountedCavalry(unit)) rect = MovedRect(rect, Z(2), Z(5));
  // A unit on the wall is lifted with its ladder and flag.
  MapPoint lift;
  // The ship test comes first, so a ship that also has the wall flag is raised as a ship and its
  // lift stays zero.
  if (unit.IsShip()) {
    rect = MovedRect(rect, 0, -Z(15));
  } else if (unit.Has(kOnWall)) {
    lift = WallLift(unit, x, y);
    rect = MovedRect(rect, lift.x, lift.y);
  }
  if (cell != kNoCell) canvas_.DrawCell({Sheet3D::Figures, type, rect, GridCell(cell, FiguresPerRow(type), size)});
  // Based on the place point and the wall lift, not on the figure's rectangle, so corrections made
  // for a ship or dismounted cavalry do not move the ladder or flag.
  const MapPoint marks{pos.x + lift.x, pos.y + lift.y - Z(5)};
  const int s = CounterSize();
  if (unit.Has(kHasLadder) && !afloat) {
    // A facing that is no single direction falls back to the ladder for Up, which keeps the cell
    // inside the ladder block.
    const int facing = DirectionIndex(unit.facing.Bits());
    DrawSymbolAt(kLadderCell + (facing < 6 ? facing : 0), {marks.x - s / 2, marks.y - s / 2});
  }
  if (switches_.flagsShown) DrawUnitFlag(unit, marks);
}

void UnitLayer3D::DrawUnitFlag(const MapUnit& unit, MapPoint pos) {
  if (!IsCombatUnit(unit) || unit.item->IsGun() || unit.Has(kRouted) || unit.Has(kSkirmish) || unit.Has(kSquadron)) {
    return;
  }
  int cell = kNationStep * unit.item->Nation() + kInfantryFlag;
  // Cavalry is tested before guard, so guard cavalry carries the cavalry flag and the guard flag
  // is left to the other guard units.
  if (IsCavalry(unit)) {
    cell = kNationStep * unit.item->Nation() + kCavalryFlag;
  } else if (unit.item->IsGuard()) {
    cell = kNationStep * unit.item->Nation() + kGuardFlag;
  }
  if (IsInfantry(unit) && unit.InTravelFormation()) {
    const MapPoint shift = ColumnFlagShift(unit.FacingDirection(), state_.Zoom());
    pos = {pos.x + shift.x, pos.y + shift.y};
  }
  const int s = CounterSize();
  DrawSymbolAt(cell, {pos.x - s / 2, pos.y - s / 2});
}

// The flag of the highest commander in the hex, beside its centre.
void UnitLayer3D::DrawCommanderFlag(int x, int y) {
  const LinkedList<MapUnit>::Node* commander = nullptr;
  int level = 0;
  for (const auto* node = game_.unitStacks[x][y].Head(); node != nullptr; node = node->next) {
    const MapUnit& unit = node->value;
    // The organization is dereferenced just below, so a commander without one has to be skipped
    // here.
    if (!unit.IsLeader() || !unit.IsCommander() || unit.Organization() == nullptr) continue;
    const int kind = static_cast<int>(unit.Organization()->Kind());
    // A smaller kind is a higher command. The strict comparison keeps the earlier leader of the
    // stack when two are equal.
    if (commander == nullptr || kind < level) {
      commander = node;
      level = kind;
    }
  }
  if (commander == nullptr || IsFogSide(Nations().NationSide(commander->value.item->Nation()))) return;
  // Kinds outside 1 to 4 share flag 0. A marked commander of level 3 with the alternative art gets
  // 444 + 3 + 6 = 453.
  int flag = level >= 1 && level <= 4 ? level : 0;
  if (game_.ShowsAlternativeLeaderArt()) flag += kAlternativeFlagStep;
  const bool marked = OverlayMark(game_, overlay_, *commander, x, y) != 0;
  const int s = CounterSize();
  const int shift = ByZoom(state_.Zoom(), 7, 10);
  DrawSymbolAt((marked ? kMarkedCommanderFlag : kCommanderFlag) + flag,
               {state_.HexX(x, y) - s / 2 - shift, state_.HexY(x, y) - s / 2 - shift});
}

void UnitLayer3D::DrawMeleeMark(int x, int y) {
  // A negative row means the sheet has no such extra row, so there is no mark to copy.
  if (art_.rows.extraC < 0) return;
  const SpriteSize cell = FigureSize(kFormedInfantryType, state_.Zoom(), art_.title3DVariant);
  const int side = ByZoom(state_.Zoom(), 45, 90);
  // Turns row and column into a running cell number, which GridCell splits again to find the
  // corner. Only that corner is used: the square copied is 45 or 90 pixels wide, whatever the
  // figure cell measures.
  const MapRect source = GridCell(FiguresPerRow(kFormedInfantryType) * art_.rows.extraC + kMeleeMarkColumn,
                                  FiguresPerRow(kFormedInfantryType), cell);
  const MapRect square = CounterSquare(x, y);
  canvas_.DrawCell({Sheet3D::Figures, kFormedInfantryType, SquareAt({square.left, square.top}, side),
                    {source.left, source.top, source.left + side, source.top + side}});
}

void UnitLayer3D::DrawObjective(int x, int y) {
  const Objective& objective = game_.objectives.At(x, y);
  const MapRect square = CounterSquare(x, y);
  const int s = CounterSize();
  // Raised by half a counter, while the value box below is placed from the unraised square. With
  // holder 1 the cell is 24 + 24 = 48.
  DrawSymbol(kNationStep * objective.holder + kObjectiveCell, MovedRect(square, 0, -s / 2));
  canvas_.DrawObjectiveBox(ObjectiveValueBox(state_.Zoom(), square.left, square.top, s),
                           game_.ObjectiveValueText(objective).c_str(), state_.Zoom() == kZoom3DNormal);
}

// The hexes just in front of a fort or bridge: their trees and forces again, and their
// night shade, over the structure behind them.
void UnitLayer3D::DrawSecondPass(const HexRange& range) {
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      if (!game_.grid.IsOnMap(x, y) || !StandsBeforeFortOrBridge(x, y)) continue;
      canvas_.DrawTerrainFeature(x, y);
      // Repeats bases, figures and flags but not the works or marks of DrawHex, so DrawForces must
      // give the same picture when it runs twice for one hex.
      DrawForces(x, y);
      if (switches_.nightShade != 0) canvas_.DrawNightShade(x, y, switches_.nightShade);
    }
  }
}

bool UnitLayer3D::StandsBeforeFortOrBridge(int x, int y) const {
  const auto fortOrBridge = [&](int hx, int hy) { return HasFortStructure(game_, hx, hy) || game_.HexHasBridge(hx, hy, 0); };
  const TerrainType terrain = game_.grid.Terrain(x, y);
  // On these terrains the hex is not redrawn, whatever stands behind it.
  if (terrain == TerrainType::Blocked || terrain == TerrainType::Clear || terrain == TerrainType::Shallow) return false;
  HexCoor up;
  // A hex with its own structure is excluded, since redrawing its terrain feature would paint over
  // that structure. Otherwise only the neighbour straight behind, toward Up, counts; at the map's
  // edge there is none.
  return !fortOrBridge(x, y) && game_.grid.Neighbor(HexDirection::Up, x, y, up) && fortOrBridge(up.x, up.y);
}

// Helpers.

bool UnitLayer3D::NeedsClip(int x, int y, const std::vector<PlacedFigure>& figures) const {
  // With neither figures nor breastworks there is nothing to cut off, and the neighbours need not
  // be examined.
  if (figures.empty() && game_.Breastworks(x, y).IsEmpty()) return false;
  const int elevation = game_.grid.ElevationLevel(x, y);
  for (const HexDirection side : {HexDirection::Down, HexDirection::DownRight, HexDirection::DownLeft}) {
    HexCoor front;
    // Only strictly higher ground on the three near sides hides anything; one such hex is enough.
    if (game_.grid.Neighbor(side, x, y, front) && game_.grid.ElevationLevel(front.x, front.y) > elevation) return true;
  }
  return false;
}

MapPoint UnitLayer3D::PlacePoint(int x, int y, const PlacedFigure& figure) const {
  // Leaders use their own set of anchors, so a unit and a leader with the same place number do not
  // share a point.
  return figure.leader ? state_.RotatedSideAnchors3D(x, y)[figure.place] : state_.SideAnchors3D(x, y)[figure.place];
}

MapPoint UnitLayer3D::WallLift(const MapUnit& unit, int x, int y) const {
  return WallOffset(unit, {game_.wallsB.At(x, y).sides.Bits(), HasStructureSides(game_.wallsA.At(x, y).sides)},
                    state_.Zoom());
}

bool UnitLayer3D::IsAfloat(const MapUnit& unit, int x, int y) const {
  // A ford or a bridge lets the unit cross on foot, so it keeps its land figure even while the
  // embarked flag is set.
  return game_.grid.IsWater(x, y) && !unit.IsShip() && unit.Has(kEmbarked) && !game_.grid.IsFord(x, y) &&
         !game_.HexHasBridge(x, y, 0);
}

// The range test comes first because only 0 and 1 are passed on as sides; another value counts as
// not fogged.
bool UnitLayer3D::IsFogSide(int side) const { return (side == 0 || side == 1) && game_.IsAutomaticWithFow(side); }

int UnitLayer3D::CounterSize() const { return state_.Zoom() == kZoom3DNormal ? 64 : 32; }

// For distances that do double exactly between the zooms; those that don't go through ByZoom.
int UnitLayer3D::Z(int zoom3Value) const { return state_.Zoom() == kZoom3DNormal ? 2 * zoom3Value : zoom3Value; }

MapRect UnitLayer3D::CounterSquare(int x, int y) const {
  const int s = CounterSize();
  return SquareAt({state_.HexX(x, y) - s / 2, state_.HexY(x, y) - s / 2}, s);
}

void UnitLayer3D::DrawSymbol(int cell, const MapRect& square) {
  // A negative cell would give a source rectangle outside the sheet.
  if (cell < 0) return;
  const int s = CounterSize();
  // The sheet's cells are as large as a counter at the current zoom: with twelve a row, cell 28 is
  // column 4 of row 2, at (128, 64) for a size of 32.
  canvas_.DrawCell({Sheet3D::Symbols, 0, square, GridCell(cell, kSymbols3DPerRow, {s, s})});
}

void UnitLayer3D::DrawSymbolAt(int cell, MapPoint topLeft) { DrawSymbol(cell, SquareAt(topLeft, CounterSize())); }
