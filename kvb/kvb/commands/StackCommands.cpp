// The Command menu's orders outside the common frame: removing units, the artillery
// dialog, undo, the keypad's one-hex moves and the selection dialog; and what the rules
// tell the layer of changes they made on their own.
#include "kvb/kvb/commands/Selection.h"
#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/commands/UnitOrders.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// The keypad's direction of each move command from 1601 on.
constexpr int kKeypadDirections[] = {16, 8, 4, 32, 1, 2};

}  // namespace

void UnitOrders::RemoveFromMap() {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError("May not remove units while under Remote Control");
    return;
  }
  frame_.ClearSightMark();
  frame_.RedrawChanges();
  if (!frame_.AskYesNo("OK to remove selected units from map?", "Remove Dialog")) return;
  const HexCoor hex = frame_.CurrentHex();
  // The selection is read only after the question is answered, so the units checked and removed
  // are those selected at that moment.
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, hex.x, hex.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return;
  }
  const CharString refusal = game_.TryRemoveUnits(hex.x, hex.y, positions);
  if (refusal.Length() != 0) {
    frame_.StatusError(refusal);
    return;
  }
  frame_.SetModified(true);
  // The panel's rows stood for the stack as it was before the removal, so the panel is filled
  // again before another order reads a selection from it.
  frame_.PanelSetHex(hex.x, hex.y);
  frame_.RedrawHex(hex.x, hex.y);
  frame_.PostHexUnits(hex.x, hex.y);
  frame_.PostHexControl(hex.x, hex.y);
}

void UnitOrders::ShowArtillery() {
  frame_.ClearSightMark();
  if (!frame_.HasLocalControl()) {
    frame_.StatusError("Artillery dialog unavailable while under Remote Control");
    return;
  }
  const int phase = game_.turnState.phase;
  // The phase matters only under ManualDefensiveFire; without that rule the dialog opens in
  // whatever phase the game is in.
  if (game_.ruleFlags.Has(OptionalRule::ManualDefensiveFire) && phase != 1 && phase != 2) {
    frame_.StatusError("Artillery dialog only available in fire phase");
    return;
  }
  // Refreshing the list doubles as the test for whether there is any artillery to show.
  if (!frame_.RefreshArtillery()) {
    frame_.StatusError("No artillery units available");
    return;
  }
  frame_.PanelRepaintNow();
  frame_.SetMouseMode(false);
}

// No local-control test: undo is refused in every remote mode anyway.
void UnitOrders::UndoMovement() {
  if (game_.IsAutomaticWithFow(OtherSide(game_.turnState.side))) {
    frame_.StatusError("No movement undo when FOW is in effect");
    return;
  }
  if (frame_.IsSpecialMode()) {
    frame_.StatusError("No movement undo when using modems");
    return;
  }
  LinkedList<HexCoor> hexes;
  // The hexes are collected before the restore and before the undo data is cleared, because the
  // redraw afterwards depends on this list.
  game_.CollectMarkedHexes(hexes);
  game_.RestoreAll();
  game_.ClearUndo();
  frame_.RedrawHexes(hexes);
  const HexCoor current = frame_.CurrentHex();
  // The current hex is set to itself because its units may have changed while its coordinates did
  // not.
  frame_.SetCurrentHex(current.x, current.y);
}

void UnitOrders::MoveByKey(int command) {
  frame_.ClearSightMark();
  const HexCoor current = frame_.CurrentHex();
  // The command has to be one of the six that start at kCmdMoveDownLeft, as its distance from that
  // one is the table index: two further on reads entry 2, direction 4.
  const HexDirection direction(kKeypadDirections[command - kCmdMoveDownLeft]);
  HexCoor target;
  // A key pointing where there is no neighbouring hex is ignored without a message.
  if (!game_.grid.Neighbor(direction, current.x, current.y, target)) return;
  moves_.MoveToHex(target.x, target.y);
}

void UnitOrders::SelectUnits() {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError("Cannot select units while under Remote Control");
    return;
  }
  const HexCoor hex = frame_.CurrentHex();
  if (!game_.HasUnits(hex.x, hex.y)) {
    frame_.StatusError("Hex is empty or contains unknown units");
    return;
  }
  const std::optional<std::vector<int>> rows = frame_.ChooseUnits(hex.x, hex.y, frame_.SelectedRows());
  // No value means the dialog was given up and the selection stays. An empty list is a different
  // answer and is applied. The rows remain 0-based throughout, as no rules call is made with them.
  if (!rows) return;
  frame_.PanelSetHexSelect(hex.x, hex.y, *rows);
  frame_.SelectUnitsAtHex(hex.x, hex.y, *rows);
}

void UnitOrders::OnUnitsChanged(HexCoor hex) {
  frame_.SetModified(true);
  frame_.RedrawHex(hex.x, hex.y);
  frame_.PostUnitOrder(hex.x, hex.y);
  frame_.CheckTripFire(HexCoor(-1, -1), hex, true);
}

void UnitOrders::OnMarchPartnerMoved(HexCoor from, HexCoor to) {
  // Only the hex left behind is redrawn and posted here, while trip fire is checked at the hex
  // entered.
  frame_.RedrawHex(from.x, from.y);
  frame_.PostHexUnitsWithSpotting(from.x, from.y);
  frame_.CheckTripFire(HexCoor(-1, -1), to, true);
}
