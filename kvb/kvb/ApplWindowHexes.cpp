// The frame's current hex, the selection that follows it and the redraws of hexes.
#include "kvb/kvb/ApplWindow.h"

#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/overlay/HighlightData.h"

namespace {

// Serves both as the half-width of the box scanned in RedrawFogAround and as the greatest distance
// accepted inside it.
constexpr int kFogAreaRadius = 6;

}  // namespace

// ---- Current hex and redraws ----

void ApplWindow::SetCurrentHex(int x, int y) {
  // Map, panel and status bar each take the hex separately, so a change of current hex has to
  // reach all three or they disagree.
  mapView_->SetCurrentHex(x, y);
  panel_->SetHex(x, y);
  statusBar_->SetHexText(x, y);
}

void ApplWindow::ChangeCurrentHex(int x, int y) {
  const HexCoor current = mapView_->CurrentHex();
  // Choosing the hex that is already current leaves the panel and the status text untouched, which
  // SetCurrentHex would set again.
  if (current.x == x && current.y == y) return;
  SetCurrentHex(x, y);
}

void ApplWindow::RefreshCurrentHex() {
  const HexCoor current = mapView_->CurrentHex();
  panel_->SetHex(current.x, current.y);
  statusBar_->SetHexText(current.x, current.y);
}

void ApplWindow::SyncHexHighlight() {
  const int kind = mapView_->HexHighlights().Kind();
  // Only these three highlights need data worked out for the hex and the selection; for other
  // kinds the method ends before the wait cursor appears.
  if (kind != kHighlightCommandRange && kind != kHighlightReachableHexes && kind != kHighlightFireRange) return;
  const WaitCursor wait;
  HighlightData data(*game_, mapView_->CurrentHex(), SelectedPositions());
  if (kind == kHighlightCommandRange) {
    const CommandRangeChoice choice = data.CommandRange();
    mapView_->ShowCommandRange(choice.unit, choice.hex.x, choice.hex.y);
  } else if (kind == kHighlightReachableHexes) {
    mapView_->ShowReachableHexes(data.ReachableHexes(*game_));
  } else {
    mapView_->ShowFireRange(data.FireRange());
  }
  // Tested last, because the queries above are what can leave a refusal in data.
  if (!data.Refusal().empty()) StatusError(data.Refusal().c_str());
}

// The panel's selection listener: the map view's selected-unit marks, the organisation
// highlight and the hex highlight follow the selection, and the game object learns its size.
void ApplWindow::SyncSelection() {
  const std::vector<int> positions = SelectedPositions();
  mapView_->SetSelectedUnits(positions);
  if (mapView_->overlay.Mode() == kOverlayOrganisation) RefreshUnitHighlight();
  SyncHexHighlight();
  game_->selectedUnitCount = static_cast<int>(positions.size());
}

// The panel's selected rows as the stack positions from 1 that the map view and the rules count.
std::vector<int> ApplWindow::SelectedPositions() const {
  std::vector<int> positions = panel_->SelectedRows();
  // Rows count from 0 and positions from 1: selected rows 0 and 2 become positions 1 and 3.
  for (int& row : positions) ++row;
  return positions;
}

void ApplWindow::RefreshUnitHighlight() {
  const std::vector<int> rows = panel_->SelectedRows();
  if (rows.empty()) return;
  const HexCoor current = mapView_->CurrentHex();
  // Only the first selected row decides the highlight; row 0 looks up position 1. An empty
  // selection has already returned and leaves the present highlight standing.
  const UnitNode* node = game_->unitStacks.At(current.x, current.y).At(rows.front() + 1);
  if (node == nullptr || node->value.item == nullptr) return;
  const MapUnit& unit = node->value;
  // A side the computer plays under fog of war must not give away its organisation, so the
  // highlight is cleared instead of set.
  if (game_->IsAutomaticWithFow(Nations().NationSide(unit.item->Nation()))) {
    mapView_->HighlightUnit(nullptr, nullptr);
    return;
  }
  mapView_->HighlightUnit(unit.Organization(), unit.item);
  panel_->Redraw();
}

void ApplWindow::RedrawCurrentHex() {
  // The marks go before the hex is drawn, so the redraw no longer shows the old selection.
  mapView_->ClearSelectedUnits();
  const HexCoor current = mapView_->CurrentHex();
  mapView_->RedrawHex(current.x, current.y);
  RefreshCurrentHex();
}

void ApplWindow::SetCurrentHexSelect(int x, int y, const std::vector<int>& rows) {
  mapView_->SetCurrentHex(x, y);
  panel_->SetHexSelect(x, y, rows);
  statusBar_->SetHexText(x, y);
}

void ApplWindow::ClearFireMarks(int x1, int y1, int x2, int y2) {
  // The coordinates -1, -1 stand for no hex. Both are reset before the redraws below, which then
  // find no fire under way.
  game_->currentFiringHex = HexCoor(-1, -1);
  game_->currentTargetHex = HexCoor(-1, -1);
  // Under manual defensive fire the panel's selection is dropped as well; otherwise it stays and
  // the panel is only repainted.
  if (game_->ruleFlags.Has(OptionalRule::ManualDefensiveFire)) {
    panel_->DeselectAll();
  } else {
    panel_->Redraw();
  }
  mapView_->RedrawLine(x1, y1, x2, y2);
  mapView_->RedrawHex(x1, y1);
  mapView_->RedrawHex(x2, y2);
}

void ApplWindow::ScrollToHex(int x, int y, int scrollRule) {
  SetCurrentHex(x, y);
  // Paints what is pending before the view moves.
  Update();
  mapView_->ScrollToHex(x, y, scrollRule);
}

void ApplWindow::GoToHex(int x, int y, int scrollRule) {
  // Unlike ScrollToHex, this keeps the panel as it is when the hex is already current, but scrolls
  // in either case.
  ChangeCurrentHex(x, y);
  Update();
  mapView_->ScrollToHex(x, y, scrollRule);
}

void ApplWindow::RedrawHex(int x, int y) {
  const HexCoor current = mapView_->CurrentHex();
  const bool isCurrent = current.x == x && current.y == y;
  if (isCurrent) mapView_->ClearSelectedUnits();
  mapView_->RedrawHex(x, y);
  // The panel follows only when the hex drawn is the current one; the status text is not renewed
  // here.
  if (isCurrent) panel_->SetHex(x, y);
}

void ApplWindow::RedrawChanges() {
  LinkedList<HexCoor> changed;
  // The marked hexes are gathered before the undo record is cleared and drawn from this list
  // afterwards.
  game_->CollectMarkedHexes(changed);
  game_->ClearUndo();
  mapView_->RedrawHexes(changed);
}

void ApplWindow::RedrawAfterMove(int x, int y) {
  SetModified(true);
  mapView_->RedrawHexAndNeighbours(x, y);
  RedrawFogAround(x, y, true);
  SetCurrentHex(x, y);
}

// Hexes whose look depends on the other side's spotting: a computer side that plays with
// fog of war shows its leaders and spotted units only as the player may see them.
void ApplWindow::RedrawFogAround(int x, int y, bool withArea) {
  const auto hiddenSide = [this](int hx, int hy) {
    const int side = game_->HexSide(hx, hy, 0);
    return game_->IsAutomaticWithFow(side);
  };
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    // The order of the tests matters: neighbour is filled only when Neighbor() reports a hex on
    // the map, so the later tests may use it only then.
    if (game_->grid.Neighbor(direction, x, y, neighbour) && hiddenSide(neighbour.x, neighbour.y) &&
        game_->HexHasLeader(neighbour.x, neighbour.y)) {
      mapView_->RedrawHex(neighbour.x, neighbour.y);
    }
  }
  if (!withArea) return;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The limits are inclusive and kept within the map. The box has corners farther than six hexes
  // away, which the distance test in the loop leaves out.
  game_->grid.ClampBox(x, y, kFogAreaRadius, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      if (HexDistance(x, y, hx, hy) <= kFogAreaRadius && hiddenSide(hx, hy) && game_->EnemySpottedLevel(hx, hy) != 0) {
        mapView_->RedrawHex(hx, hy);
      }
    }
  }
}

// The hex that stopped the last line of sight is marked on the map until the next action.
void ApplWindow::ClearSightMark() {
  UpdateStatusText();
  // Copied before the reset, so the hex can still be found and is redrawn once it no longer counts
  // as blocking. A negative x means that no hex was marked.
  const HexCoor blocking = game_->blockingHex;
  game_->blockingHex = HexCoor(-1, -1);
  if (blocking.x >= 0) mapView_->RedrawHex(blocking.x, blocking.y);
  mapView_->ShowHexText("", -1, -1, true);
}

void ApplWindow::CancelMelee() {
  // Kept before ClearMelee(), because the defending hex and its neighbours are redrawn after the
  // melee is gone. With no melee pending nothing happens.
  const HexCoor defending = game_->melee.defendingHex;
  if (defending.x < 0) return;
  game_->ClearMelee();
  RedrawCurrentHex();
  mapView_->RedrawHexAndNeighbours(defending.x, defending.y);
}
