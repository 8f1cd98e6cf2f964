/*
 * Draws the game over JumpMap's terrain and turns changes of state into redraws. Each drawing
 * reads the game afresh through a const reference, so a change in the game shows once its hexes
 * are drawn again. The overlay and highlight objects answer whether the picture changed, and
 * RedrawWhen repaints the whole view on a yes. The view also remembers what it last showed, the
 * sight-block mark and the single order, to know what has to be redrawn. When games change,
 * ForgetGame comes before the old one is replaced, and ResetView or TakeGameArt after the new one
 * is read.
 */
#include "kvb/kvb/MapView.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/view/art/GameSeason.h"
#include "kvb/src/view/geometry/MapNavigation.h"
#include "kvb/src/view/overlay/HexLighting.h"
#include "kvb/src/view/overlay/OverlayMarks.h"
#include "kvb/src/view/units/JumpMapMarks.h"
#include "kvb/src/view/window/units/JumpMapMarkPainter.h"

// Members are built in the order the class declares them, so units_ must stay declared ahead of
// overlays_, which takes its Art().
MapView::MapView(wxWindow* parent, Control& game)
    : JumpMap(parent, &game.grid), game_(game), units_(game, *this), overlays_(*this, units_.Art()),
      mouse_(*this, game), animator_(*this, std::make_unique<TimerFrameTicker>(), RandomSC()) {
  // Skip lets other idle handlers see the event too.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    FollowSightBlock();
  });
}

// Built anew for each drawing, so a changed option needs no more than a redraw. The highlight
// choice is a reference to a process-wide flag, which another view may have changed since.
UnitLayer3DSwitches MapView::UnitSwitches() const {
  UnitLayer3DSwitches switches;
  switches.common.unitsShown = unitDisplay.unitsShown;
  switches.common.supplySourcesShown = unitDisplay.supplySources;
  switches.common.divisionColours = unitDisplay.divisionColours;
  switches.common.leadersOnTop = unitDisplay.leadersOnTop;
  switches.common.alternativeHighlight = unitDisplay.altHighlight;
  switches.common.style = unitDisplay.symbolStyle;
  switches.basesShown = unitDisplay.bases;
  switches.flagsShown = unitDisplay.leaderFlags;
  switches.carnageShown = unitDisplay.carnage;
  return switches;
}

// The night shade lies under the units; the highlight shade over everything.
void MapView::DrawArea(wxDC& dc, const MapRect& area) {
  JumpMap::DrawArea(dc, area);
  const DaylightState time{game_.IsDaylight(), game_.IsDawn(), game_.IsDusk()};
  const bool night = IsNightShadingActive(NightShading(), time);
  // The lighting is worked out once and goes to just one of the two shade passes: the night pass
  // before the units, or the highlight pass at the end.
  const HexLighting lighting(game_, highlight_, currentHex, night);
  if (night) overlays_.PaintNightShades(dc, area, lighting, NightShadeIndex(time));
  const UnitLayer3DSwitches switches = UnitSwitches();
  units_.Paint(dc, area, switches, overlay.Overlay(), selectedMarks_);
  const CombatMarks marks = CombatMarks::Of(game_, meleeMarkShown_);
  // An unset hex is not stored. The old mark's place is then still known, and the next idle event
  // can redraw that hex to wipe the mark away.
  if (marks.sightBlockHex.IsSet()) sightBlockShown_ = marks.sightBlockHex;
  overlays_.PaintMarks(dc, marks, MoveSymbols(game_), switches.common.style);
  if (unitDisplay.aiOrderShown) {
    overlays_.PaintOrderArrows(dc, OrderArrows(game_, *this, overlay.HighlightedItem()).Arrows(shownOrder_));
  }
  if (!night) overlays_.PaintHighlightShades(dc, area, lighting);
}

// When the mark moves from (3,4) to (5,6), both hexes are redrawn, the first to erase it and the
// second to show it. Storing the new place ends the work: without it every idle event would redraw
// the same two hexes again.
void MapView::FollowSightBlock() {
  const HexCoor now = game_.blockingHex;
  if (now == sightBlockShown_) return;
  if (sightBlockShown_.IsSet()) RedrawHex(sightBlockShown_.x, sightBlockShown_.y);
  if (now.IsSet()) RedrawHex(now.x, now.y);
  sightBlockShown_ = now;
}

void MapView::SetSelectedUnits(std::span<const int> positions) {
  selectedMarks_.Set(positions);
  // The marks show on the bases in 3D only, so other displays skip the redraw; the positions are
  // kept for a later drawing.
  if (Is3D() && unitDisplay.bases) RedrawHex(currentHex.x, currentHex.y);
}

void MapView::DrawJumpMapUnits(wxDC& dc, int width, int height) {
  PaintJumpMapMarks(dc, CollectJumpMapMarks(game_, *this, width, height));
}

bool MapView::ToggleHexHighlight(int kind) {
  const HighlightToggle toggle = highlight_.Toggle(kind);
  RedrawWhen(toggle.redraw);
  return toggle.wantsData;
}

void MapView::ShowCommandRange(const MapUnit& unit, int x, int y) {
  RedrawWhen(highlight_.ShowCommandRange(unit, {x, y}));
}

void MapView::ShowFireRange(const LinkedList<HexCoor>& hexes) { RedrawWhen(highlight_.ShowFireRange(hexes)); }

void MapView::ShowReachableHexes(const LinkedList<AreaRecord>& hexes) {
  RedrawWhen(highlight_.ShowReachableHexes(hexes));
}

// A new order redraws even when the overlay's organisation stays: its arrow moves.
void MapView::ShowAIOrder(const AiOrder& order) {
  // The comparison must come before shownOrder_ is overwritten, or no order would ever count as
  // moved.
  const bool moved = order.organization != shownOrder_.organization || order.destination != shownOrder_.destination ||
                     order.leaderHex != shownOrder_.leaderHex || order.area != shownOrder_.area;
  shownOrder_ = order;
  // An order with an organisation switches the arrows on. A blank one leaves the switch as it is,
  // so if the arrows are on, replacing a single order by a blank one redraws them.
  if (order.organization != nullptr) unitDisplay.aiOrderShown = true;
  const bool highlighted = overlay.HighlightUnit(order.organization, nullptr);
  RedrawWhen(highlighted || (moved && unitDisplay.aiOrderShown));
}

void MapView::RedrawLine(int x1, int y1, int x2, int y2) {
  if (!IsDrawableLine({x1, y1}, {x2, y2}, game_.grid)) return;
  RedrawRect(LineRedrawRect(*this, FireLineStart(*this, {x1, y1}, game_.currentFiringUnit),
                            FireLineEnd(*this, {x2, y2}, game_.currentTargetUnit)));
}

void MapView::RedrawFireLine() {
  RedrawLine(game_.currentFiringHex.x, game_.currentFiringHex.y, game_.currentTargetHex.x, game_.currentTargetHex.y);
}

void MapView::Redraw2D() {
  if (!Is3D()) RedrawView();
}

void MapView::SetCurrentHex(int x, int y) {
  // The marks are stack positions in the hex being left and mean nothing in the next one, so they
  // go on both paths.
  selectedMarks_.Clear();
  if (highlight_.Kind() != kHighlightVisibleHexes) {
    JumpMap::SetCurrentHex(x, y);
    return;
  }
  // The base's own handling is bypassed here: the hex is only stored, because the full redraw that
  // follows covers the old hex, the new one and the changed lighting.
  StoreCurrentHex(x, y);
  RedrawView();
}

void MapView::RedrawHexes(const LinkedList<HexCoor>& hexes) {
  for (const HexCoor& hex : hexes) RedrawHex(hex.x, hex.y);
}

void MapView::RedrawHexAndNeighbours(int x, int y) {
  RedrawHex(x, y);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    // Neighbor answers false beyond the map's edge, so a border hex redraws fewer than its full
    // ring.
    if (game_.grid.Neighbor(direction, x, y, neighbour)) RedrawHex(neighbour.x, neighbour.y);
  }
}

// A smooth scroll moves the buffered picture step by step instead of redrawing it whole.
void MapView::ScrollToHex(int x, int y, int rule) {
  // The flag is saved here and put back on the last line. A return added in between would leave
  // whole-view redrawing off after a smooth scroll.
  const bool redrawWhole = RedrawsWholeView();
  if (smoothScroll && redrawWhole) SetRedrawWholeView(false);
  const ScrollPosition present{Column(), Row()};
  const ScrollPosition target = rule != 0 ? CentredScrollPosition(x, y)
                                          : NearestScrollPosition(present, PageSize(), x, y, Columns().Range(),
                                                                  Rows().Range());
  if (smoothScroll) {
    for (const ScrollPosition step : SmoothScrollSteps(present, target)) ScrollTo(step.column, step.row);
  } else {
    ScrollTo(target.column, target.row);
  }
  SetRedrawWholeView(redrawWhole);
}

void MapView::SetZoom(int zoom, bool keepViewCentre) {
  // The anchor depends on the scroll position and page size of the present zoom, so it is found
  // before the new zoom is applied.
  const HexCoor anchor = ZoomAnchorHex(keepViewCentre, {Column(), Row()}, PageSize(), currentHex);
  ApplyZoom(zoom, anchor.x, anchor.y);
}

void MapView::JumpToPoint(MapPoint point) {
  // The point counts from the map's corner, not the window's, so no scroll offset is added.
  const HexCoor hex = PixelToHex(point.x, point.y);
  CentreOn(hex.x, hex.y);
  SetCurrentHex(hex.x, hex.y);
}

void MapView::ResetView() {
  selectedMarks_.Clear();
  overlay.ForgetItems();
  // The art is taken before the base resets, so Season() and mapName already belong to the open
  // game by then.
  TakeGameArt();
  JumpMap::ResetView();
}

void MapView::TakeGameArt() {
  const PdtTable* table = game_.GetPdtTable();
  // Without a table the weather name is blank, and the season rests on the ground state and the
  // month.
  const CharString weather = table != nullptr ? table->WeatherName(game_.weatherPeriod) : CharString();
  season_ = GameSeason(game_.groundState, weather.str(), game_.turnState.date.month);
  UpdateSeasonArt();
  // A second scenario on the same map file gets its season's art but keeps the painted picture
  // already loaded.
  if (mapName.str() == game_.mapFileName.str()) return;
  mapName = game_.mapFileName;
  LoadPaintedMap();
}

void MapView::ForgetGame() {
  // A read that fails may leave the map's cells changed: its terrain is painted again.
  MapContentsChanged();
  animator_.Cancel();
  overlay.Clear();
  highlight_.Clear();
  // The order holds a pointer to an organisation of the old game, which the next drawing would
  // otherwise hand to OrderArrows.
  shownOrder_ = AiOrder();
}

void MapView::RedrawWhen(bool needed) {
  if (needed) RedrawView();
}

void MapView::ToggleOverlay(int mode) { RedrawWhen(overlay.Toggle(mode)); }
void MapView::HighlightUnit(const Item* item, const Item* second) { RedrawWhen(overlay.HighlightUnit(item, second)); }
void MapView::ShowFireTargets(int range, HexCoor firingHex, HexDirection facing) {
  RedrawWhen(overlay.ShowFireTargets(range, firingHex, facing));
}
void MapView::ClearFireTargets() { RedrawWhen(overlay.ClearFireTargets()); }
void MapView::ShowCommandedUnits(const LinkedList<Item*>& local, const LinkedList<Item*>& others) {
  RedrawWhen(overlay.ShowCommandedUnits(local, others));
}
// The overlay does not hold the switch for the order arrows, so it is passed in.
void MapView::RefreshOverlay() { RedrawWhen(overlay.RedrawsAfterPhaseChange(unitDisplay.aiOrderShown)); }
