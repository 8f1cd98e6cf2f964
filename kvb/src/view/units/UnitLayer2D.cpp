/*
 * Draws the units, works and marks of a block of hexes at the 2D zooms by turning game state into
 * cells cut from sheets and handing them to the canvas. Draw first collects the hexes that
 * NeedsUnitLayer accepts, then lets DrawWorks finish them all before DrawForces starts, so a
 * neighbour's works cannot cover a counter. Within a hex the order of the calls is the stacking
 * order: what is drawn later lies on top. Nearly every mark ends in DrawCell, which takes its cell
 * size from CounterSize. The strength and modifier labels are separate passes that the caller
 * starts on its own.
 */
#include "kvb/src/view/units/UnitLayer2D.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/units/CounterStack.h"
#include "kvb/src/view/units/FortStructures.h"
#include "kvb/src/view/units/UnitIcons.h"

namespace {

// Symbol cells of the layer.
constexpr int kUnitsOffMark = 0;
constexpr int kMeleeMark = 11;
constexpr int kObjectiveCell = 72;
constexpr int kSupplySourceMark = 94;
constexpr int kOpenOrderMark = 95;
constexpr int kColumnOfMarchMark = 142;
// Breastworks, stakes and ladders each have a run of six cells, one per hex side in DirectionIndex
// order, and the constant is the first of the run. Breastworks thus take 324 to 329 and stakes
// follow at 330; the siege titles have their own runs from 636 and 642.
constexpr int kBreastworksCell = 324;
constexpr int kSiegeBreastworksCell = 636;
constexpr int kStakesCell = 330;
constexpr int kSiegeStakesCell = 642;
constexpr int kLadderCell = 630;
constexpr int kPicturesPerRow = 10;
constexpr int kLeaderIconStep = 6;
// The members of a 2D art family after its "100" sheet.
constexpr int kSmallMember = 1;
constexpr int kLargeMember = 2;

bool IsNone(DirectionSet sides) { return !HasStructureSides(sides); }

// The right and bottom edges are counted from the left and top ones, so an odd size keeps its full
// width: width 25 around 100 gives 88 to 113, where 100 + 25 / 2 would stop at 112.
MapRect CentredSquare(int cx, int cy, int width, int height) {
  return {cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
}

}  // namespace

// Keeps references to all five arguments, so they must outlive the layer; a changed switch or
// overlay shows at the next drawing.
UnitLayer2D::UnitLayer2D(const Control& game, const MapState& state, const UnitLayerSwitches& switches,
                         const UnitOverlay& overlay, UnitCanvas& canvas)
    : game_(game), state_(state), switches_(switches), overlay_(overlay), canvas_(canvas) {}

void UnitLayer2D::Draw(const HexRange& range) {
  // Both passes go over the same hexes: they are looked for once.
  std::vector<MapPoint> hexes;
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      // The range may reach over the map's edge. IsOnMap has to come first, because NeedsUnitLayer
      // indexes the game's hex tables with x and y unchecked.
      if (game_.grid.IsOnMap(x, y) && NeedsUnitLayer(x, y)) hexes.push_back({x, y});
    }
  }
  for (const MapPoint& hex : hexes) DrawWorks(hex.x, hex.y);
  for (const MapPoint& hex : hexes) DrawForces(hex.x, hex.y);
}

// The leading :: is needed: inside the class the plain name finds this member, which takes only x
// and y.
bool UnitLayer2D::NeedsUnitLayer(int x, int y) const { return ::NeedsUnitLayer(game_, state_, switches_, x, y); }

// Draw skips every hex refused here, so a new mark in DrawWorks or DrawForces needs its condition
// here too, or it will be missing wherever the hex has nothing else to show.
bool NeedsUnitLayer(const Control& game, const MapState& state, const UnitLayerSwitches& switches, int x, int y) {
  if (switches.supplySourcesShown && game.supplySourceSide[x][y] != -1) return true;
  const bool works = game.HasHexFlag(x, y, kAbatisOrTrench) || !game.Breastworks(x, y).IsEmpty() ||
                     !game.HexStakes(x, y).IsEmpty() || game.HasLadder(x, y);
  // Works alone count only in a visible hex, as DrawWorks hides them otherwise; bridges and fort
  // structures are tested below without regard to visibility.
  if (works && game.IsHexVisible(x, y)) return true;
  if (game.HasUnits(x, y) || game.IsSpottedFar(x, y) || IsObjectiveDrawn(game, state, x, y)) return true;
  if (!IsNone(game.bridges.At(x, y).sides) || HasFortStructure(game, x, y)) return true;
  return game.IsMeleeTarget(x, y) || (state.Is3D() && game.HasHexLosses(x, y));
}

// Works.

void UnitLayer2D::DrawWorks(int x, int y) {
  // Structures come first so that the other works lie over them, and they are drawn even in a hex
  // that is not visible.
  if (engineVariant == kSiegeEngineVariant) DrawFortStructures(x, y);
  const bool visible = game_.IsHexVisible(x, y);
  if (visible && state_.Zoom() != kZoom2DExtremeOut) {
    const bool siege = IsSiegeTitle();
    DrawSideMarks(x, y, game_.Breastworks(x, y), siege ? kSiegeBreastworksCell : kBreastworksCell);
    DrawSideMarks(x, y, game_.HexStakes(x, y), siege ? kSiegeStakesCell : kStakesCell);
  }
  DrawBridge(x, y);
  if (!visible) return;
  // Each flag has one run of six cells for zoom 0 and another for the closer zooms. A trench is
  // drawn after an abatis and so lies over it.
  DrawHexFlagMark(x, y, kAbatisFlag, 144, 168);
  DrawHexFlagMark(x, y, kTrenchFlag, 156, 180);
}

void UnitLayer2D::DrawFortStructures(int x, int y) {
  static constexpr std::array<int, 3> kSizes{16, 32, 64};
  static constexpr std::array<UnitSheet, kFortStructureKinds> kSheets{UnitSheet::Walls, UnitSheet::Walls2, UnitSheet::Gate,
                                                                      UnitSheet::Tower, UnitSheet::Tower2};
  // The size is both the width on the map and the cell width in the sheet, so the art is copied
  // without scaling.
  const int size = kSizes[std::clamp(state_.Zoom(), 0, 2)];
  const auto tables = FortStructureTables(game_);
  for (int kind = 0; kind < kFortStructureKinds; ++kind) {
    const FortStructure& structure = (*tables[kind])[x][y];
    if (IsNone(structure.sides)) continue;
    // The remainder keeps the column within the sheet's six. At zoom 1 a structure on side 4 with
    // value 0 is cut from column 4, row 1: left 128, top 32, right 160, bottom 64.
    const int column = DirectionIndex(structure.sides.Bits()) % 6;
    const int row = structure.value != 0 ? 0 : 1;
    canvas_.DrawUnitCell({kSheets[kind], CentredSquare(state_.HexX(x, y), state_.HexY(x, y), size, size),
                          {column * size, row * size, (column + 1) * size, (row + 1) * size}});
  }
}

// Every side's cell covers the whole counter square, so several sides are simply laid over each
// other: breastworks on sides 0 and 2 draw cells 324 and 326 at the same place.
void UnitLayer2D::DrawSideMarks(int x, int y, DirectionSet sides, int firstCell) {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    if (sides.Contains(d)) DrawCell(UnitSheet::StyleC, firstCell + DirectionIndex(d), CounterSquare(x, y));
  }
}

// The bridge sheet of the zoom at its own size: without the "200" sheet zoom 2 takes the
// "100" cells as they are.
void UnitLayer2D::DrawBridge(int x, int y) {
  const HexBridge& bridge = game_.bridges.At(x, y);
  if (IsNone(bridge.sides)) return;
  const int zoom = state_.Zoom();
  const bool large = canvas_.HasMapArt(kArt2DBridge + kLargeMember);
  // Width and height must be asked with the same `large` that picks the member below, or the cells
  // would be cut at the wrong size for the sheet.
  const int width = BridgeWidth(zoom, large);
  const int height = BridgeHeight(zoom, large);
  const int member = zoom == kZoom2DExtremeOut ? kSmallMember : (zoom == kZoom2DNormal && large ? kLargeMember : 0);
  // Opposite sides are three apart and share a picture: a bridge on side 1 and one on side 4 both
  // take column 1.
  const int column = DirectionIndex(bridge.sides.Bits()) % 3;
  const int row = bridge.value != 0 ? 0 : 1;
  canvas_.DrawMapArtCell(kArt2DBridge + member, CentredSquare(state_.HexX(x, y), state_.HexY(x, y), width, height),
                         {column * width, row * height, (column + 1) * width, (row + 1) * height});
}

// The variant follows from the hex, so it stays the same at each redraw: hex (4, 5) gives 9 % 6 =
// 3, which is abatis cell 147 at zoom 0 and 171 at the other zooms.
void UnitLayer2D::DrawHexFlagMark(int x, int y, int flag, int zoom0Cell, int zoomCell) {
  if (!game_.HasHexFlag(x, y, flag)) return;
  const int first = state_.Zoom() == kZoom2DExtremeOut ? zoom0Cell : zoomCell;
  DrawCell(UnitSheet::Symbols, (x + y) % 6 + first, CounterSquare(x, y));
}

// Forces.

void UnitLayer2D::DrawForces(int x, int y) {
  // With units switched off a single mark stands for whatever is in the hex, and the melee mark
  // goes too; objectives, supply sources and ladders do not depend on this switch.
  if (switches_.unitsShown) {
    DrawHexUnits(x, y);
    if (game_.IsMeleeTarget(x, y)) DrawCell(UnitSheet::Symbols, kMeleeMark, CounterSquare(x, y));
  } else if (game_.HasUnits(x, y) || game_.IsSpottedFar(x, y)) {
    DrawCell(UnitSheet::Symbols, kUnitsOffMark, CounterSquare(x, y));
  }
  if (IsObjectiveDrawn(game_, state_, x, y)) DrawObjective(game_.objectives.At(x, y), x, y);
  if (switches_.supplySourcesShown && game_.supplySourceSide[x][y] != -1) {
    DrawCell(UnitSheet::Symbols, kSupplySourceMark, CounterSquare(x, y));
  }
  DrawLadder(x, y);
}

void UnitLayer2D::DrawHexUnits(int x, int y) {
  const LinkedList<MapUnit>& stack = game_.unitStacks[x][y];
  if (game_.HasUnits(x, y)) {
    const int side = game_.HexSide(x, y, 0);
    // A side without fog always counts as close. For a fogged side it takes visibility within 3,
    // and this later decides between the detailed type icon and the plain arm icon.
    const bool close = !IsFogSide(side) || game_.IsVisibleToSideWithin(x, y, side, 3);
    const UnitNode* top = TopUnit(stack, switches_.leadersOnTop);
    if (top == nullptr) return;
    if (top->value.IsLeader()) {
      DrawLeaderCounter(*top, x, y);
    } else {
      DrawUnitCounter(*top, x, y, close);
    }
  } else if (game_.IsSpottedFar(x, y) && stack.Head() != nullptr) {
    DrawCell(UnitSheet::Symbols, NationCell(stack.Head()->value.item->Nation()) + kUnidentifiedStep, CounterSquare(x, y));
  }
}

// Backgrounds go down first, then the division patch, which they would otherwise hide, then the
// face of the counter. The face and its marks use underlay.top, the place the underlay leaves for
// the top counter, while the patch stays at the hex's own square.
void UnitLayer2D::DrawUnitCounter(const UnitNode& top, int x, int y, bool close) {
  const StackUnderlay underlay = StackUnderlayOf(game_.unitStacks[x][y], CounterSquare(x, y), state_.Zoom(), false);
  for (const UnderlayCounter& counter : underlay.backgrounds) DrawBackground(*counter.unit, counter.square, x, y);
  DrawDivisionColour(top.value, x, y);
  if (IsPictureZoom() && switches_.style == 0) {
    DrawPicture(top.value, underlay.top, x, y, close);
    DrawFormationSymbol(top.value, underlay.top);
  } else {
    DrawIcon(top.value, underlay.top, close);
  }
  if (IsPictureZoom()) DrawMarchMarks(top.value, underlay.top, close);
}

// Unlike DrawUnitCounter, this draws the top counter's background itself, after those of the
// underlay.
void UnitLayer2D::DrawLeaderCounter(const UnitNode& top, int x, int y) {
  const StackUnderlay underlay = StackUnderlayOf(game_.unitStacks[x][y], CounterSquare(x, y), state_.Zoom(), true);
  for (const UnderlayCounter& counter : underlay.backgrounds) DrawBackground(*counter.unit, counter.square, x, y);
  DrawBackground(top.value, underlay.top, x, y);
  DrawDivisionColour(top.value, x, y);
  const int side = Nations().NationSide(game_.HexNation(x, y));
  // A fogged side's leader is recognised only when the hex lies in an enemy zone of control;
  // otherwise DrawPicture shows the nation's anonymous leader.
  const bool shown = !IsFogSide(side) || game_.IsInEnemyZoc(x, y, side);
  if (IsPictureZoom() && switches_.style == 0) {
    DrawPicture(top.value, underlay.top, x, y, shown);
    DrawMarchMarks(top.value, underlay.top, shown);
  } else {
    DrawIcon(top.value, underlay.top, shown);
  }
}

void UnitLayer2D::DrawBackground(const MapUnit& unit, const MapRect& rect, int x, int y) {
  // The overlay marks the unit of the stack node that holds it.
  int mark = 0;
  // The unit is found by address, so callers must pass a reference into this hex's stack; a copy
  // would match no node and keep mark 0.
  for (const auto* node = game_.unitStacks[x][y].Head(); node != nullptr; node = node->next) {
    if (&node->value == &unit) mark = OverlayMark(game_, overlay_, *node, x, y);
  }
  DrawCell(UnitSheet::Symbols, CounterBackgroundCell(unit.item->Nation(), mark, switches_.alternativeHighlight), rect);
}

void UnitLayer2D::DrawDivisionColour(const MapUnit& unit, int x, int y) {
  // Divisions of a fogged side get no patch, as the colour would tell which division stands there.
  if (!switches_.divisionColours || IsFogSide(Nations().NationSide(unit.item->Nation()))) return;
  const MapRect square = CounterSquare(x, y);
  canvas_.FillPatch(DivisionColourRect(state_.Zoom(), square.left, square.top, CounterSize()),
                    DivisionColour(*DivisionOf(*unit.item)));
}

void UnitLayer2D::DrawIcon(const MapUnit& unit, const MapRect& rect, bool detailed) {
  int cell = UnitIconIndex(unit, detailed, false, state_.Zoom(), switches_.style);
  if (unit.IsLeader() && !IsSiegeTitle() && game_.ShowsAlternativeLeaderArt()) cell += kLeaderIconStep;
  DrawCell(UnitSheet::Symbols, cell, rect);
}

void UnitLayer2D::DrawPicture(const MapUnit& unit, const MapRect& rect, int x, int y, bool shown) {
  const int picture = unit.item->Picture();
  if (!unit.IsLeader()) {
    // Unit pictures are ten to a row, unlike the other sheets: picture 23 is column 3 of row 2.
    DrawCell(UnitSheet::Pictures, picture, rect, kPicturesPerRow);
    return;
  }
  // A negative nation would give a negative cell, so it falls back to nation 0.
  const int nation = std::max(game_.HexNation(x, y), 0);
  if (!shown) {
    DrawCell(UnitSheet::Anon, 12 * nation, rect);
  } else if (unit.Has(kReplacementLeader)) {
    // Each nation has a row of twelve in this sheet: the first cell is the unknown leader, the
    // other eleven are faces for replacements. Nation 2 with picture 25 gives 24 + 25 % 11 + 1 =
    // 28.
    DrawCell(UnitSheet::Anon, 12 * nation + picture % 11 + 1, rect);
  } else {
    DrawCell(UnitSheet::Leaders, picture, rect);
  }
}

void UnitLayer2D::DrawFormationSymbol(const MapUnit& unit, const MapRect& rect) {
  const int facing = DirectionIndex(unit.facing.Bits());
  // A facing that is no single side is drawn as side 0, which keeps the cell inside its run of
  // six.
  const int d = facing < 6 ? facing : 0;
  int cell = 0;
  // Zoom 1 tells only travel formation from the rest: facing 2 in travel formation is 2 + 336 + 6
  // = 344, or 536 with the siege engine.
  if (state_.Zoom() == kZoom2DOut) {
    cell = d + (engineVariant == kSiegeEngineVariant ? 528 : 336) + (unit.InTravelFormation() ? 6 : 0);
  } else if (unit.item->IsShip() || unit.InTravelFormation()) {
    cell = d + 162;
  } else if (unit.Has(kMining)) {
    cell = d + 156;
  } else if (unit.Has(kBlock)) {
    cell = d + 174;
  } else if (unit.Has(kExtendedLine) || unit.Has(kOpenOrder)) {
    cell = d + 144;
  } else {
    cell = d + (game_.IsShortenedLine(unit) ? 150 : 156);
  }
  // Each mark below overrides the ones before it: a routed skirmisher shows skirmish order,
  // civilians always their own mark.
  if (unit.Has(kRouted)) cell = 92;
  if (unit.Has(kSkirmish)) cell = 91;
  if (unit.item->IsCivilian()) cell = 89;
  DrawCell(UnitSheet::Symbols, cell, rect);
}

void UnitLayer2D::DrawMarchMarks(const MapUnit& unit, const MapRect& rect, bool shown) {
  // Column of march takes precedence, so a unit with both flags shows one mark; open order has no
  // mark in the block style.
  if (unit.Has(kColumnOfMarch)) {
    DrawCell(UnitSheet::StyleC, kColumnOfMarchMark, rect);
  } else if (unit.Has(kOpenOrder) && switches_.style != 2) {
    DrawCell(UnitSheet::StyleC, kOpenOrderMark, rect);
  }
  // Where leaders are shown as pictures, their symbol is laid over the portrait, which by itself
  // tells no facing.
  if (!IsSiegeTitle() && switches_.style == 0 && unit.IsLeader()) DrawIcon(unit, rect, shown);
}

// Shared by NeedsUnitLayer and DrawForces, so both agree on which hexes carry an objective. A
// holder of -1 means nobody holds it.
bool IsObjectiveDrawn(const Control& game, const MapState& state, int x, int y) {
  const Objective& objective = game.objectives.At(x, y);
  return state.showObjectives && objective.holder != -1 && game.IsObjectiveShown(objective, x, y);
}

void UnitLayer2D::DrawObjective(const Objective& objective, int x, int y) {
  const MapRect square = CounterSquare(x, y);
  DrawCell(UnitSheet::Symbols, objective.holder + kObjectiveCell, square);
  // Zoom 0 shows the holder's symbol only, without the value box.
  if (state_.Zoom() == kZoom2DExtremeOut) return;
  canvas_.DrawObjectiveBox(ObjectiveValueBox(state_.Zoom(), square.left, square.top, CounterSize()),
                           game_.ObjectiveValueText(objective).c_str(), state_.Zoom() == kZoom2DNormal);
}

void UnitLayer2D::DrawLadder(int x, int y) {
  if (!IsPictureZoom()) return;
  const HexDirection ladder(game_.HexLadder(x, y).Bits());
  const int d = DirectionIndex(ladder);
  // No ladder, or a value that is no single side, gives an index outside the offsets table and
  // draws nothing.
  if (d >= 6) return;
  const int s = CounterSize();
  // Moves the ladder from the centre towards its side. With a counter of 32, side 1 shifts it by
  // (16, -8) and side 2 by (10, 8).
  const std::array<MapPoint, 6> kOffsets{{{0, -s / 2}, {s / 2, -s / 4}, {s / 3, s / 4}, {0, s / 2}, {-s / 3, s / 4}, {-s / 2, -s / 4}}};
  DrawCell(UnitSheet::StyleC, kLadderCell + d, MovedRect(CounterSquare(x, y), kOffsets[d].x, kOffsets[d].y));
}

// Text overlays.

HexStrengthFigures UnitLayer2D::StrengthFigures(int x, int y) const {
  HexStrengthFigures figures;
  const int side = game_.HexSide(x, y, 0);
  figures.fogOfWar = IsFogSide(side);
  if (!figures.fogOfWar) {
    figures.men = game_.HexArmStrength(x, y, false);
    figures.guns = game_.HexArmStrength(x, y, true);
    return figures;
  }
  const bool near = game_.IsVisibleToSideWithin(x, y, side, 3);
  bool limbered = false;
  figures.men = game_.HexRoundedStrength(x, y, limbered, false);
  figures.guns = game_.HexRoundedStrength(x, y, limbered, true);
  figures.limbered = limbered;
  figures.hidden = game_.grid.IsConcealingTerrain(x, y) && !near;
  return figures;
}

void UnitLayer2D::DrawStrengthLabels(const HexRange& range) {
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      if (!game_.grid.IsOnMap(x, y) || !game_.HasUnits(x, y)) continue;
      const std::string text = StrengthLabelText(StrengthFigures(x, y));
      if (!text.empty()) canvas_.DrawStrengthLabel({state_.HexX(x, y), state_.HexY(x, y) + 3}, text, state_.alternativeLabels);
    }
  }
}

void UnitLayer2D::DrawCombatModifierLabels(const HexRange& range, int season) {
  const PdtTable* table = game_.GetPdtTable();
  if (table == nullptr) return;
  const bool darkOnLight = season == 1 || season == 2;
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      if (!game_.grid.IsOnMap(x, y)) continue;
      const int terrain = static_cast<int>(game_.grid.Terrain(x, y));
      // A terrain code outside the table counts as modifier 0, and a modifier of 0 gets no label.
      const int modifier = terrain >= 0 && terrain < kTerrainTypeCount ? table->terrainCombat.terrain[terrain] : 0;
      if (modifier == 0) continue;
      canvas_.DrawModifierLabel({state_.HexX(x, y), state_.HexY(x, y) + 3}, std::to_string(modifier) + "%", darkOnLight);
    }
  }
}

// Helpers.

MapRect ObjectiveValueBox(int zoom, int left, int top, int size) {
  const int w = size - ZoomScale(zoom, 25);
  const int h = size - ZoomScale(zoom, 15);
  const int gap = zoom == kZoom2DOut || zoom == kZoom3DOut ? size / 3 : size / 4;
  const int boxTop = top - h / 2 + size;
  if (Is3DZoom(zoom)) return {left + w / 4, boxTop, left + w / 4 + size - w / 2, boxTop + gap};
  return {left + w / 2, boxTop, left + w / 2 + size - w, boxTop + gap};
}

// Any side number but 0 and 1 counts as not fogged, and the range test keeps such a number away
// from the game's query.
bool UnitLayer2D::IsFogSide(int side) const { return (side == 0 || side == 1) && game_.IsAutomaticWithFow(side); }

bool UnitLayer2D::IsPictureZoom() const { return state_.Zoom() == kZoom2DOut || state_.Zoom() == kZoom2DNormal; }

// This is the counter's size on the map and also the cell size in the sheets, so both change
// together; zooms 0 and 1 share 32.
int UnitLayer2D::CounterSize() const { return state_.Zoom() == kZoom2DNormal ? 64 : 32; }

MapRect UnitLayer2D::CounterSquare(int x, int y) const {
  const int s = CounterSize();
  const int left = state_.HexX(x, y) - s / 2;
  const int top = state_.HexY(x, y) - s / 2;
  return {left, top, left + s, top + s};
}

// Cells are counted row by row from 0. Cell 95 at size 64 with twelve a row is column 11, row 7,
// cut from left 704 and top 448.
void UnitLayer2D::DrawCell(UnitSheet sheet, int cell, const MapRect& rect, int perRow) {
  const int s = CounterSize();
  const int left = cell % perRow * s;
  const int top = cell / perRow * s;
  canvas_.DrawUnitCell({sheet, rect, {left, top, left + s, top + s}});
}
