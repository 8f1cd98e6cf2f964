/*
 * Carries out the melee orders on the single melee kept in the game object: beginning it, adding
 * attackers, showing odds, resolving and cancelling. The rules answer an order with a refusal
 * text, and an empty text means it was accepted. ResolveMelee checks control and CanResolveMelee
 * before it calls ResolveMeleeReport, which makes neither check itself.
 */
#include "kvb/kvb/commands/MeleeCommands.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "kvb/kvb/commands/CommandFrame.h"
#include "kvb/kvb/commands/Selection.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/EngineHelpers.h"

MeleeCommands::MeleeCommands(Control& game, CommandFrame& frame) : game_(game), frame_(frame) {}

bool MeleeCommands::HasLocalControl(const char* refusal) {
  if (frame_.HasLocalControl()) return true;
  frame_.StatusError(refusal);
  return false;
}

void MeleeCommands::BeginMeleeAt(int x, int y) {
  if (!HasLocalControl("Cannot begin melee when under Remote Control")) return;
  // Read before TryBeginMelee puts the new hex in its place; afterwards the old hex could no
  // longer be found for redrawing.
  const HexCoor previous = game_.melee.defendingHex;
  const CharString refusal = game_.TryBeginMelee(x, y);
  if (refusal.Length() > 0) {
    frame_.StatusError(refusal);
    return;
  }
  if (previous != HexCoor()) frame_.RedrawHexAndNeighbours(previous.x, previous.y);
  frame_.ShowMeleeMark(true);
  frame_.SetCurrentHex(x, y);
  ShowMeleeOdds();
}

void MeleeCommands::ClearMelee() {
  if (HasLocalControl("Cannot clear melee when under Remote Control")) frame_.CancelMelee();
}

void MeleeCommands::AddToMelee() {
  if (!HasLocalControl("Cannot add to melee when under Remote Control")) return;
  frame_.ClearSightMark();
  const HexCoor hex = frame_.CurrentHex();
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, hex.x, hex.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return;
  }
  // This snapshot separates units already committed from those added now. With 1, 2 and 3 selected
  // and 2 committed earlier, adding 1 and refusing 3 gives {1, 2} less {2}, so joined is {1}.
  const std::vector<int> committedBefore = CommittedPositions(hex, positions);
  const CharString refusal =
      game_.TryAddAttackers(hex.x, hex.y, positions.data(), static_cast<int>(positions.size()));
  if (refusal.Length() > 0) frame_.StatusError(refusal);
  // The rules keep the units committed before a refusal: they are in the melee all the same.
  std::vector<int> joined;
  // set_difference needs both ranges sorted in the same order, which CommittedPositions
  // guarantees.
  std::ranges::set_difference(CommittedPositions(hex, positions), committedBefore, std::back_inserter(joined));
  // Without a new attacker nothing changed, so there is no redraw and no trip fire, even if some
  // of the selection was committed before.
  if (joined.empty()) return;
  frame_.SetModified(true);
  frame_.RedrawCurrentHex();
  if (!game_.AllSelectedLeaders(hex.x, hex.y, joined)) frame_.CheckTripFire(HexCoor(), hex, true);
}

std::vector<int> MeleeCommands::CommittedPositions(HexCoor hex, std::span<const int> positions) const {
  std::vector<int> committed;
  for (const int position : positions) {
    const UnitNode* node = UnitAtPosition(game_.unitStacks.At(hex.x, hex.y), position);
    if (node && node->value.Has(kCommittedToAttack)) committed.push_back(position);
  }
  // Selected positions may come in any order, and AddToMelee relies on a sorted result.
  std::ranges::sort(committed);
  return committed;
}

void MeleeCommands::ResolveMelee() {
  if (!HasLocalControl("Cannot resolve melee when under Remote Control")) return;
  frame_.ClearSightMark();
  const CharString refusal = game_.CanResolveMelee();
  if (refusal.Length() > 0) {
    frame_.StatusError(refusal);
    return;
  }
  // Copied before resolving, because the on-map text needs the hex after the melee is over.
  const HexCoor defending = game_.melee.defendingHex;
  const CharString report = ResolveMeleeReport();
  if (report.Length() == 0) return;
  if (game_.onMapResults) {
    frame_.ShowHexText(report, defending.x, defending.y);
  } else {
    frame_.ShowMessage(report, "Melee Results");
  }
}

void MeleeCommands::ShowMeleeOdds() {
  int level = 0;
  const CharString odds = game_.PredictMelee(level);
  if (odds.Length() == 0) return;
  frame_.ShowMessage(odds, "Melee Odds");
  frame_.RepaintNow();
}

CharString MeleeCommands::ResolveMeleeReport() {
  const HexCoor h = game_.melee.defendingHex;
  if (h == HexCoor()) return "No melee has been defined";
  frame_.ShowMeleeMark(false);
  frame_.RedrawHex(h.x, h.y);
  if (!game_.IsMeleeTarget(h.x, h.y)) frame_.ShowMeleeEffect(h.x, h.y);
  // Noted before the melee is resolved, since its losses or retreats can empty the hex. The other
  // computer is then still told of a fight at units that were visible when it began.
  const bool heldVisibleUnits = game_.HasUnits(h.x, h.y);
  const CharString report = game_.ResolveMelee();
  game_.RefreshSummariesAround(h.x, h.y);
  frame_.RedrawAfterMove(h.x, h.y);
  if (heldVisibleUnits || game_.IsVisibleToSide(h.x, h.y, OtherSide(game_.turnState.side))) {
    frame_.PostMelee(h.x, h.y);
    frame_.PostReport(report, h.x, h.y);
  }
  return report;
}
