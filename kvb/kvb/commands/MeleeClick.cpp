/*
 * Decides whether a click from the current hex on a target hex is a move, a charge or part of a
 * melee, and carries it out. MeleePhaseClick asks IsMeleeClick before handing over to
 * MeleeByClick, which lets TakenAsMove claim the click first and otherwise has AddAttackersReport
 * begin or extend the melee. The melee itself lives in the game object, where its defending hex
 * and wall-level flag carry over from one click to the next. Selected panel rows become 1-based
 * stack positions before the rules see them.
 */
#include "kvb/kvb/commands/MeleeClick.h"

#include "kvb/kvb/commands/CommandFrame.h"
#include "kvb/kvb/commands/MeleeCommands.h"
#include "kvb/kvb/commands/Selection.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

constexpr int kGroundLevel = 0;
constexpr int kWallLevel = 1;

}  // namespace

MeleeClick::MeleeClick(Control& game, CommandFrame& frame, MeleeCommands& commands)
    : game_(game), frame_(frame), commands_(commands) {}

bool MeleeClick::IsMeleeClick(HexCoor from, HexCoor to) {
  if (!game_.grid.IsOnMap(from.x, from.y) || !game_.grid.IsOnMap(to.x, to.y)) return false;
  if (!HexDirection(from.x, from.y, to.x, to.y).IsValid()) return false;
  if (game_.IsMeleeTarget(to.x, to.y)) return true;
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (game_.SelectionChargesToward(from.x, from.y, positions, to.x, to.y)) return true;
  // The isolation rules keep a breach test of their own; this is the fort's.
  if (game_.Forces::IsBreachedFortHex(to.x, to.y) && game_.SelectionHasWeaponTypeN(from.x, from.y, positions)) {
    return true;
  }
  // One level serves both hexes, so a selection on the wall is matched only against whoever holds
  // the target's wall level, not its ground.
  const int level = AttacksWallLevel(from, positions, to) ? kWallLevel : kGroundLevel;
  if ((game_.HasUnits(to.x, to.y) || game_.IsSpottedFar(to.x, to.y)) && HeldByEnemies(from, to, level)) return true;
  // The hex already being attacked still counts when the tests above fail, so more attackers can
  // be brought to it.
  return to == game_.melee.defendingHex;
}

void MeleeClick::MeleeByClick() {
  frame_.ClearSightMark();
  const HexCoor from = frame_.CurrentHex();
  const HexCoor to = frame_.TargetHex();
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, from.x, from.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return;
  }
  if (TakenAsMove(from, positions, to)) return;
  const AttackersReport report = AddAttackersReport(from, positions, to);
  // This looks at the units that joined, not at `decided`: with positions 1 and 3 selected and 3
  // refused, joined is {1}, and the map must still be marked although the message shows a refusal.
  const bool joined = !report.joined.empty();
  if (joined) {
    frame_.ShowMeleeMark(true);
    frame_.RedrawCurrentHex();
    frame_.RedrawHexAndNeighbours(from.x, from.y);
    frame_.SetModified(true);
  }
  frame_.ShowMessage(report.text, "Melee Status");
  frame_.RepaintNow();
  if (joined && !game_.AllSelectedLeaders(from.x, from.y, report.joined)) frame_.CheckTripFire(HexCoor(), from, true);
}

void MeleeClick::MeleePhaseClick() {
  const HexCoor from = frame_.CurrentHex();
  const HexCoor to = frame_.TargetHex();
  const std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (positions.empty()) {
    commands_.BeginMeleeAt(to.x, to.y);
    return;
  }
  const int enemy = OtherSide(game_.turnState.side);
  const bool enemyHeld = game_.HasUnits(to.x, to.y) && game_.HexSide(to.x, to.y, kGroundLevel) == enemy;
  // IsMeleeClick accepts charges too, so a charge into a hex the enemy does not hold has to be
  // picked out before it.
  if (!enemyHeld && game_.SelectionChargesToward(from.x, from.y, positions, to.x, to.y)) {
    frame_.CancelMelee();
    frame_.MoveToHex(to.x, to.y);
  } else if (IsMeleeClick(from, to)) {
    MeleeByClick();
  } else {
    frame_.StatusError("Cannot move units unless in Movement Phase");
  }
}

// The positions are taken by value because the list is cut down here, while the caller still needs
// its own list whole for the melee when this returns false.
bool MeleeClick::TakenAsMove(HexCoor from, std::vector<int> positions, HexCoor to) {
  const bool movementPhase = game_.turnState.phase == kMovementPhase;
  const bool charges = game_.SelectionChargesToward(from.x, from.y, positions, to.x, to.y);
  if ((movementPhase && game_.CanContinueMoving(from.x, from.y, to.x, to.y, positions)) ||
      (charges && !HeldByEnemies(from, to, kGroundLevel))) {
    frame_.CancelMelee();
    frame_.MoveToHex(to.x, to.y);
    return true;
  }
  if (!movementPhase) return false;
  int count = static_cast<int>(positions.size());
  if (!game_.CanMoveSelection(from.x, from.y, to.x, to.y, positions.data(), count)) return false;
  // The count is read back after the call and the list cut to it. A negative count becomes 0,
  // since the cast to size_t would turn it into a huge size.
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
  MovePastSkirmishers(from, positions, to);
  // The click is used up even when the skirmishers or the threat check stopped the move, so no
  // melee follows from it.
  return true;
}

void MeleeClick::MovePastSkirmishers(HexCoor from, std::vector<int>& positions, HexCoor to) {
  CharString message;
  HexCoor firer = to;
  // With the rule off the check counts as passed. When it fails, the skirmishers are not pushed
  // back and nothing moves.
  const bool threatPassed =
      !game_.ruleFlags.Has(OptionalRule::MovementThreatDisorder) || game_.MoveThreatCheck(from.x, from.y, positions, message);
  if (threatPassed && game_.PushBackSkirmishers(firer, Melee::GiveGround::Retreat, message)) {
    frame_.CancelMelee();
    game_.MarkMoving(from.x, from.y, positions, true);
    if (frame_.MoveToHex(to.x, to.y)) {
      // After the move the units stand in another stack, so the mark is cleared there with
      // positions read afresh from the panel; a failed move clears it with the old ones.
      game_.MarkMoving(to.x, to.y, PositionsOfRows(frame_.SelectedRows()), false);
      frame_.CheckTripFire(firer, to, true);
    } else {
      game_.MarkMoving(from.x, from.y, positions, false);
    }
    frame_.RedrawHexAndNeighbours(to.x, to.y);
  }
  if (message.Length() > 0) frame_.StatusError(message);
}

MeleeClick::AttackersReport MeleeClick::AddAttackersReport(HexCoor from, std::span<const int> positions, HexCoor to) {
  AttackersReport report;
  const HexCoor previous = game_.melee.defendingHex;
  const bool beginsHere = previous != to;
  const bool previousWallLevel = game_.melee.wallLevel;
  // The last test swaps the hexes: when `from` is the breached tower and `to` gives access to it,
  // the fight is at ground level even for units in the tower.
  game_.melee.wallLevel = AttacksWallLevel(from, positions, to) && !EntersBreachedTower(from, to);
  if (beginsHere) {
    report.text = game_.TryBeginMelee(to.x, to.y);
    if (report.text.Length() > 0) {
      // The melee defined before keeps the level it is fought at.
      game_.melee.wallLevel = previousWallLevel;
      return report;
    }
    if (previous != HexCoor()) frame_.RedrawHexAndNeighbours(previous.x, previous.y);
  }
  if (positions.empty()) {
    report.text = "No attacking units have been selected";
    return report;
  }
  std::string refusals;
  for (const int position : positions) {
    // Units are offered one at a time so that each refusal concerns a single unit and the others
    // can still join.
    const CharString refusal = game_.TryAddAttackers(from.x, from.y, &position, 1);
    if (refusal.Length() == 0) {
      report.joined.push_back(position);
    } else {
      refusals += std::string(refusal.c_str()) + "\n";
    }
  }
  report.decided = refusals.empty();
  if (report.decided) {
    int level = 0;
    report.text = game_.PredictMelee(level);
    return report;
  }
  report.text = refusals.c_str();
  // Only a melee this call began is dropped. One defined earlier may hold attackers from other
  // clicks and must survive a refusal here.
  if (beginsHere && report.joined.empty()) {
    game_.ClearMelee();
  } else {
    frame_.RefreshCurrentHex();
  }
  return report;
}

bool MeleeClick::AttacksWallLevel(HexCoor from, std::span<const int> positions, HexCoor to) const {
  return game_.AllSelectedOnWall(from.x, from.y, positions) || game_.AllSelectedInTower(from.x, from.y, positions) ||
         EntersBreachedTower(to, from);
}

bool MeleeClick::EntersBreachedTower(HexCoor tower, HexCoor entry) const {
  return game_.IsBreachedTower(tower.x, tower.y) && game_.HasTowerAccessNeighbor(entry.x, entry.y);
}

bool MeleeClick::HeldByEnemies(HexCoor from, HexCoor to, int level) const {
  const int enemy = OtherSide(game_.HexSide(from.x, from.y, level));
  // Without the -1 test, a target whose side also reads -1 would pass as enemy-held.
  return enemy != -1 && game_.HexSide(to.x, to.y, level) == enemy;
}
