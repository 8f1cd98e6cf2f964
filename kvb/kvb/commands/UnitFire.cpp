/*
 * Carries out fire at a hex by the selected units, by a unit the rules pick, or by one artillery
 * unit. FireAtHex and FireArtilleryAtHex check command of the units, let PassesFireCheck trim the
 * list of positions, and leave the rest to CarryOutFire. AutoFireAtHex only prepares the selection
 * and then goes through FireAtHex. CarryOutFire settles the target first, then resolves the fire,
 * shows it, posts it and ends with the trip fire check.
 */
#include "kvb/kvb/commands/UnitFire.h"

#include <algorithm>

#include "kvb/kvb/commands/Selection.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// The rules name the target unit by its place among the hex's non-leaders.
int NonLeaderNumber(const UnitStack& stack, const UnitNode* target) {
  // Counts non-leaders up to the target: in a stack of a leader, A and B, target B is number 2. A
  // target that is not in the stack gives 1.
  int number = 0;
  for (const UnitNode* node = stack.Head(); node != nullptr; node = node->next) {
    if (!node->value.IsLeader()) ++number;
    if (node == target) return number;
  }
  return 1;
}

}  // namespace

UnitFire::UnitFire(Control& game, CommandFrame& frame) : game_(game), frame_(frame) {}

void UnitFire::FireAtHex() {
  frame_.ClearSightMark();
  frame_.RedrawChanges();
  const HexCoor from = frame_.CurrentHex();
  const HexCoor target = frame_.TargetHex();
  std::vector<int> positions = PositionsOfRows(frame_.SelectedRows());
  if (!frame_.IsCommandingUnits(positions, from.x, from.y)) {
    frame_.StatusError(kNotCommandingUnits);
    return;
  }
  if (!PassesFireCheck(from.x, from.y, target.x, target.y, positions)) return;
  CarryOutFire(positions, from.x, from.y, target.x, target.y);
}

void UnitFire::AutoFireAtHex() {
  if (!frame_.HasLocalControl()) {
    frame_.StatusError("Cannot fire while under Remote Control");
    return;
  }
  const HexCoor target = frame_.TargetHex();
  HexCoor firing;
  int position = 0;
  const CharString text = game_.AutoFire(firing, position, target.x, target.y);
  if (text.Length() == 0) {
    frame_.StatusError("No units can fire on specified hex");
    return;
  }
  frame_.SetCurrentHex(firing.x, firing.y);
  // The position is 1-based and the panel row 0-based, so position 3 selects row 2. FireAtHex
  // reads the hex and the selection back from the frame, so both must be set before it runs.
  frame_.PanelSelectUnit(position - 1);
  if (frame_.AskOkCancel(text, "Auto Fire")) FireAtHex();
}

void UnitFire::FireArtilleryAtHex(int position, int x, int y, int targetX, int targetY) {
  frame_.ClearSightMark();
  frame_.RedrawChanges();
  std::vector<int> positions{position};
  if (!frame_.IsCommandingUnits(positions, x, y)) {
    frame_.StatusError(kNotCommandingUnits);
    return;
  }
  if (!PassesFireCheck(x, y, targetX, targetY, positions)) return;
  // True comes back for a cancelled target choice as well as from the trip fire check; the list is
  // then refreshed, otherwise the selected artillery is taken off it.
  if (CarryOutFire(positions, x, y, targetX, targetY)) {
    frame_.RefreshArtillery();
  } else {
    frame_.RemoveSelectedArtillery();
  }
}

bool UnitFire::PassesFireCheck(int x, int y, int targetX, int targetY, std::vector<int>& positions) {
  int count = static_cast<int>(positions.size());
  const CharString refusal = game_.FireRefusal(x, y, targetX, targetY, positions.data(), count);
  // The rules hand back how many units may fire: if 4 were selected and the count returns as 3,
  // the first 3 stay in the list. The caller fires with this shortened list.
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (refusal.Length() == 0) return true;
  frame_.StatusError(refusal);
  const HexCoor blocking = game_.blockingHex;
  // A negative x means no hex blocked the fire, so there is nothing to redraw.
  if (blocking.x >= 0) frame_.RedrawHex(blocking.x, blocking.y);
  return false;
}

bool UnitFire::CarryOutFire(const std::vector<int>& positions, int x, int y, int targetX, int targetY) {
  frame_.SetModified(true);
  HexCoor target(targetX, targetY);
  // The target goes in by reference because indirect fire can scatter to another hex. From here on
  // `target` is the hex that counts, not targetX and targetY.
  const int targetNumber = ChooseTargetNumber(positions, x, y, target);
  if (targetNumber == 0) return true;
  const int count = static_cast<int>(positions.size());
  game_.TurnToFaceTarget(positions.data(), count, x, y, target.x, target.y);
  game_.SetCurrentFire(positions.data(), count, x, y, target.x, target.y, targetNumber);
  // Noted before the fire is resolved, because losses can empty the hex and SendFire must know
  // whether visible units were there.
  const bool heldUnits = game_.HasUnits(target.x, target.y);
  CharString extra;
  CharString report = game_.ResolveFire(x, y, target.x, target.y, positions.data(), count, targetNumber, extra);

  const int firer = RepresentativePosition(x, y, positions);
  frame_.ShowFireEffectAt(x, y, firer, target.x, target.y);
  frame_.ClearFireMarks(x, y, target.x, target.y);
  SendFire(firer, x, y, target, heldUnits, report, extra);
  // The text is changed only after SendFire, so the other computer gets the plain report. Here a
  // verbose report gains a heading, and a short one is replaced altogether.
  if (!game_.HasLineOfSight(x, y, target.x, target.y)) {
    report = frame_.VerboseReports() ? "*** Indirect Fire ***\n" + report : CharString("Indirect Fire");
  }
  if (game_.onMapResults) {
    frame_.ShowHexText(report, target.x, target.y);
  } else {
    frame_.ShowReportDialog(report + extra, "Fire Report");
    frame_.RedrawView();
  }
  frame_.RepaintNow();
  return frame_.CheckTripFire(kNoHex, HexCoor(x, y), true);
}

// Indirect fire scatters and hits a unit at random; a direct fire at a hex with several
// candidates lets the player choose. A dialog closed without a choice cancels the fire.
int UnitFire::ChooseTargetNumber(const std::vector<int>& positions, int x, int y, HexCoor& target) {
  const int count = static_cast<int>(positions.size());
  if (game_.IsIndirectFire(positions.data(), count, x, y, target.x, target.y)) {
    game_.ScatterHex(target);
    const UnitNode* hit = game_.PickRandomUnit(target.x, target.y);
    // An empty hex after scattering gives 1 and not 0, since CarryOutFire takes 0 as a cancelled
    // fire.
    return hit == nullptr ? 1 : NonLeaderNumber(game_.unitStacks.At(target.x, target.y), hit);
  }
  // The candidates are the target hex's units counted toward the firing hex.
  if (game_.FiringUnitCount(x, y, target.x, target.y) <= 1) return 1;
  const std::optional<int> number = frame_.ChooseFireTarget(positions, x, y, target.x, target.y);
  if (!number || *number < 1) return 0;
  frame_.RepaintNow();
  return *number;
}

// The other computer learns of a fire its player could see: at visible units, or at a
// hex that side sees.
void UnitFire::SendFire(int position, int x, int y, HexCoor target, bool heldUnits, const CharString& report,
                        const CharString& extra) {
  const int otherSide = OtherSide(game_.turnState.side);
  if (!heldUnits && !game_.IsVisibleToSide(target.x, target.y, otherSide)) return;
  frame_.PostFire(position, x, y, target.x, target.y);
  // On-map text leaves out `extra`, just as the local display does. Otherwise `extra` is added,
  // but no report goes to a side that is automatic with FOW.
  if (game_.onMapResults) {
    frame_.PostReport(report, target.x, target.y);
  } else if (!game_.IsAutomaticWithFow(otherSide)) {
    frame_.PostReport(report + extra, target.x, target.y);
  }
}

// Picks the one unit that stands for all the firers: the last gun, else the first unit not
// skirmishing, else the last skirmisher. With a leader at 1, a skirmisher at 2 and formed infantry
// at 3 and 4 the result is 3; a gun at 5 would make it 5.
int UnitFire::RepresentativePosition(int x, int y, const std::vector<int>& positions) const {
  const UnitStack& stack = game_.unitStacks.At(x, y);
  int chosen = 0;
  bool fixed = false;
  for (const int position : positions) {
    const UnitNode* node = UnitAtPosition(stack, position);
    if (node == nullptr || node->value.item == nullptr) continue;
    const MapUnit& unit = node->value;
    if (unit.IsLeader() || unit.IsSupply()) continue;
    if (unit.item->IsGun()) {
      chosen = position;
      fixed = true;
    } else if (!fixed) {
      chosen = position;
      fixed = !unit.Has(kSkirmish);
    }
  }
  // Positions start at 1, so 0 means that no unit qualified. The first position then stands in,
  // and only an empty list returns 0.
  if (chosen == 0 && !positions.empty()) chosen = positions.front();
  return chosen;
}
