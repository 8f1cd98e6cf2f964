// The one-hex step of every computer move, withdrawals and the step texts.
#include <string>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/tables/OptionalRules.h"

// True means the stack now stands on the destination, and the selection then holds its positions
// in that stack; callers go on to use it with the new coordinates. On false the units are still on
// the hex they came from.
bool AIMove::MoveStep(int fromX, int fromY, int toX, int toY, Selection& selection) {
  CharString report;  // the rules' refusal and report texts are not shown for computer moves
  CharString ladderReport;
  // The full test passes only for a move that pushes enemy skirmishers out of the
  // destination. Any other move is the performer's to check and make.
  const auto move = [&](int* positions, int& count) {
    return DoMove(fromX, fromY, toX, toY, positions, count, report, ladderReport);
  };
  if (!selection.Edit(
          [&](int* positions, int& count) { return CanMoveSelection(fromX, fromY, toX, toY, positions, count); })) {
    return selection.Edit(move);
  }
  // The move edits the selection to suit the destination, so the positions on the hex being left
  // are copied first. The marks set before the move, and their removal when it fails, need these
  // old positions.
  const std::vector<int> moving = selection.ToVector();
  // Checked before the skirmishers are pushed, so a stack that fails the threat check leaves them
  // where they stand.
  if (ruleFlags.Has(OptionalRule::MovementThreatDisorder) && !MoveThreatCheck(fromX, fromY, moving, report)) {
    return false;
  }
  HexCoor pushedTo(toX, toY);  // where the skirmishers withdrew; they may fire from there
  if (!PushBackSkirmishers(pushedTo, GiveGround::Retreat, report)) return false;
  // The moving mark covers the move itself. It is cleared on the destination after a success and
  // on the old hex after a refusal; a new return between the two must clear it as well.
  MarkMoving(fromX, fromY, moving, true);
  if (!selection.Edit(move)) {
    MarkMoving(fromX, fromY, moving, false);
    return false;
  }
  MarkMoving(toX, toY, selection, false);
  if (SetupTripFire(pushedTo.x, pushedTo.y, toX, toY)) NotifyTripFire();
  return true;
}

// Steps back while the enemy is nearer than limit: with a limit of 3, a stack at distance 2 steps
// on and one at distance 3 stays. Returns the step text, or an empty text when no step was made.
// The shared step text has been started anew by then in either case.
CharString AIMove::WithdrawStack(int x, int y, Selection& selection, int limit, bool face,
                                 LinkedList<HexCoor>& movedHexes) {
  DescribeMove(x, y, selection);
  const HexCoor start(x, y);
  HexCoor current = start;
  bool fortTaken = false;
  // Only the returned index matters here; 0 means the hex belongs to no fort. It is taken once at
  // the start, so the garrison rule holds for the whole withdrawal.
  const bool startsInFort = FortIndex(x, y, fortTaken) != 0;
  while (EnemyDistance(current.x, current.y) < limit) {
    const HexCoor next = PickWithdrawalHex(current.x, current.y, selection);
    if (next == kNoHex) break;
    // A garrison withdraws inside its fort only, and never into a gate that stands open.
    if (startsInFort && (FortIndex(next.x, next.y, fortTaken) == 0 || IsGateDestroyed(next.x, next.y))) break;
    if (!MoveStep(current.x, current.y, next.x, next.y, selection)) break;
    // Each hex is listed as it is left and the last one after the loop, so a withdrawal from A
    // over B to C appends A, B, C.
    movedHexes.Append(current);
    current = next;
    // The current hex has already advanced, so a stack wiped out here is reported as eliminated on
    // the hex it had just entered.
    if (TripFireOnSelection(current, selection) && selection.IsEmpty()) break;
  }
  // Returning before the final append keeps movedHexes unchanged when the stack never left its
  // hex.
  if (current == start) return {};
  movedHexes.Append(current);
  if (face) FaceEnemy(current.x, current.y, selection);
  if (!selection.IsEmpty() && !ruleFlags.Has(OptionalRule::ManualDefensiveFire)) {
    // The selection's side on its level: the wall when it stands on it or in a siege tower.
    const bool wall = AllSelectedOnWall(current.x, current.y, selection) ||
                      AllSelectedInTower(current.x, current.y, selection);
    AddHexToOrders(current.x, current.y, HexSide(current.x, current.y, wall ? 1 : 0));
  }
  DescribeDestination(current.x, current.y, selection.IsEmpty());
  return moveState.stepText;
}

// Every unit line ends with the separator, the last one included. Positions that hold no unit are
// passed over.
std::string AIMove::UnitLines(int x, int y, std::span<const int> positions, const char* separator) const {
  std::string lines;
  for (const int position : positions) {
    if (const UnitNode* node = UnitAt(x, y, position)) {
      lines += "    " + node->value.DisplayName().str() + separator;
    }
  }
  return lines;
}

// Replaces the step text instead of adding to it. A hex that cannot be seen gives only the hidden
// text, so neither the action nor its place is shown.
void AIMove::DescribeUnits(const char* verb, int x, int y, std::span<const int> positions, const CharString& report) {
  if (!CanSeeHex(x, y)) {
    moveState.stepText = kHiddenMoveText;
    return;
  }
  std::string text = verb + HexLocationText(x, y).str() + "\n";
  // For a side that IsAutomaticWithFow holds for, the text keeps the action and the hex but leaves
  // out the unit names and the report.
  if (!IsAutomaticWithFow(turnState.side)) text += UnitLines(x, y, positions, ", \n") + report.str() + " ";
  moveState.stepText = text.c_str();
}

// Starts the text of a move, which DescribeDestination later completes. Both forms end in a blank
// or a line break, so the destination phrase follows without an added space.
void AIMove::DescribeMove(int x, int y, std::span<const int> positions) {
  if (!CanSeeHex(x, y)) {
    moveState.stepText = "Moving units at unknown location\n";
    return;
  }
  std::string text = AllSelectedLeaders(x, y, positions) ? "Moving leader" : "Moving units";
  text += HexLocationText(x, y).str() + "\n";
  if (!IsAutomaticWithFow(turnState.side)) text += UnitLines(x, y, positions, ",\n") + " ";
  moveState.stepText = text.c_str();
}

// The hex is updated before its visibility is asked, so the phrase is chosen by the state after
// the arrival.
void AIMove::DescribeDestination(int x, int y, bool eliminated) {
  UpdateHexSpotted(x, y);
  if (!CanSeeHex(x, y)) {
    AppendStepPhrase("to hex at unknown location ");
  } else {
    AppendStepPhrase((eliminated ? "Eliminated" : "to hex") + HexLocationText(x, y).str() + " ");
  }
}

// A space goes in only when the text breaks off in the middle of a line: after "gate" the phrase
// "to hex" becomes " to hex", while after a blank, a line break or an empty text it is added as it
// is.
void AIMove::AppendStepPhrase(const std::string& phrase) {
  const std::string text = moveState.stepText.str();
  const bool withinPhrase = !text.empty() && text.back() != ' ' && text.back() != '\n';
  moveState.stepText += ((withinPhrase ? " " : "") + phrase).c_str();
}

// For actions that stay on their hex. Text is added only when the fire leaves nobody and the hex
// can be seen; partial losses change the selection but not the text.
void AIMove::TripFireAfterAction(int x, int y, Selection& selection) {
  if (!TripFireOnSelection(HexCoor(x, y), selection)) return;
  if (CanSeeHex(x, y) && selection.IsEmpty()) moveState.stepText += "\nEliminated" + HexLocationText(x, y);
}

// The callback is optional, and without one the fire goes unannounced.
void AIMove::NotifyTripFire() {
  if (moveState.tripFireNotify != nullptr) moveState.tripFireNotify->Call();
}

void AIMove::DescribeBlockChange(int x, int y, std::span<const int> positions, const CharString& report,
                                 bool intoBlock) {
  DescribeUnits(intoBlock ? "Changing into block" : "Changing out of block", x, y, positions, report);
}

void AIMove::DescribeColumnOfMarchChange(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Changing column of march", x, y, positions, report);
}

void AIMove::DescribeFormationChange(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Changing formation of units", x, y, positions, report);
}

void AIMove::DescribeLadders(int x, int y, std::span<const int> positions, const CharString& report, bool deploy) {
  DescribeUnits(deploy ? "Deploy ladders" : "Remove ladders", x, y, positions, report);
}

void AIMove::DescribeOpenOrder(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Changing into open order", x, y, positions, report);
}

void AIMove::DescribeStackPlace(int x, int y, std::span<const int> positions, const CharString& report, bool front) {
  DescribeUnits(front ? "Unit moves to front" : "Unit moves to back", x, y, positions, report);
}

void AIMove::DescribeMining(int x, int y, std::span<const int> positions, const CharString& report, bool start) {
  DescribeUnits(start ? "Start mining" : "Stop mining", x, y, positions, report);
}

void AIMove::DescribeUnlimber(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Unlimbering artillery", x, y, positions, report);
}

// Takes the name ready made instead of a stack position, so no unit has to be looked up on the
// hex.
void AIMove::DescribeUnitInPlace(const char* verb, int x, int y, const CharString& name) {
  if (!CanSeeHex(x, y)) {
    moveState.stepText = kHiddenMoveText;
    return;
  }
  std::string text = verb + HexLocationText(x, y).str() + "\n";
  if (!IsAutomaticWithFow(turnState.side)) text += "    " + name.str();
  moveState.stepText = text.c_str();
}
