// Moves into enemy hexes: overrun, charges against guns, pushing skirmishers and the
// capture of what the enemy leaves there.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/SupplyType.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// Joins the parts of a capture report with " / ".
void AppendCapture(CharString* report, const std::string& text) {
  // CaptureInHex passes a null report when the capture is silent, so that case is dropped here and
  // callers need no test of their own.
  if (!report) return;
  // The separator goes in only once there is text before it, so "5 Supply" followed by "12 Pieces"
  // gives "5 Supply / 12 Pieces" with nothing leading or trailing.
  if (report->Length() != 0) *report += " / ";
  *report += text.c_str();
}

}  // namespace

// Two independent grounds: the hex holds nothing able to resist, or the whole selection is
// charging and the non-leaders there are all guns. CanMove asks this first and tries pushing
// skirmishers only if it fails.
bool Move::CanOverrun(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  return CanOverrunHex(fromX, fromY, toX, toY, positions) || CanChargeOverrun(fromX, fromY, toX, toY, positions);
}

bool Move::CanOverrunHex(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  return IsOverrunnableHex(SelectionNonLeaderCount(fromX, fromY, positions), toX, toY);
}

bool Move::IsOverrunnableHex(int moverCount, int x, int y) const {
  // The map test must come before the stack is indexed in the loop below. A mover count of zero
  // also fails, so units not counted as non-leaders cannot overrun by themselves.
  if (moverCount == 0 || !unitStacks.Contains(x, y) || HexSide(x, y, 0) != EnemySide()) return false;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    // One crewed combat unit is enough to bar the overrun; leaders, supply and uncrewed units do
    // not count as defenders.
    if (!unit.IsLeader() && !unit.IsSupply() && !unit.Has(kUncrewed)) return false;
  }
  return true;
}

bool Move::CanChargeOverrun(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  return AllSelectedCharging(fromX, fromY, positions) && ChargeOverrunTest(fromX, fromY, toX, toY);
}

bool Move::ChargeOverrunTest(int fromX, int fromY, int toX, int toY) const {
  const HexDirection step(fromX, fromY, toX, toY);
  // The map tests stand first so that the side, terrain and hexside questions are put only for
  // hexes on the map, and the direction is known to be valid before it is used to look up a
  // hexside.
  return grid.IsOnMap(fromX, fromY) && grid.IsOnMap(toX, toY) && HexSide(toX, toY, 0) == EnemySide() && IsOpenTerrain(toX, toY) &&
         step.IsValid() && !grid.IsObstructedHexside(fromX, fromY, step, groundState) &&
         NonLeadersAreAllGuns(toX, toY);
}

bool Move::CanPushSkirmishers(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  // The strength test comes first because it is also what checks the rule option and the target
  // hex; the search for a retreat hex runs only when the push would otherwise succeed.
  return PushStrengthSuffices(PushingStrength(fromX, fromY, toX, toY, positions), toX, toY) &&
         SkirmishersCanRetreat(toX, toY, true);
}

int Move::PushingStrength(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  int strength = 0;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    const MapUnit& unit = node->value;
    if (!IsInfantry(unit) || unit.Has(kSkirmish) || unit.Has(kRouted)) continue;
    // Only units that have the target within their facing sector lend their weight.
    if (!InSector(fromX, fromY, unit.FacingDirection(), toX, toY)) continue;
    // Disorder and an obstructed step do not add up: either or both cut the unit to a third. With
    // integer division a unit of 250 then counts 83, and one of 2 counts nothing.
    const bool hampered = unit.Has(kDisordered) || IsObstructedStep(fromX, fromY, toX, toY, !unit.InTravelFormation(), true);
    strength += hampered ? unit.strength / 3 : unit.strength;
  }
  return strength;
}

bool Move::PushStrengthSuffices(int strength, int x, int y) const {
  // One eighth of the stacking limit serves twice: the pushers must exceed it and the skirmishers
  // may not. With a maximum of 1000 the limit is 125, so 126 can push and 125 cannot, while 125
  // skirmishers can still be pushed.
  const int limit = GetPdtTable()->stacking.maxStacking / 8;
  return ruleFlags.Has(OptionalRule::PushSkirmishers) && strength > limit && unitStacks.Contains(x, y) &&
         HexSide(x, y, 0) == EnemySide() && IsOpenTerrain(x, y) && HexStrength(x, y, true) != 0 &&
         HexAllSkirmishers(x, y) && HexSkirmisherStrength(x, y) <= limit;
}

bool Move::SkirmishersCanRetreat(int x, int y, bool flag) {
  if (!unitStacks.Contains(x, y)) return false;
  // Sized for the whole stack, so that SelectHexUnits has room for every unit; count then tells
  // how many entries it filled.
  std::vector<int> positions(unitStacks[x][y].Count());
  int count = 0;
  SelectHexUnits(x, y, positions.data(), count, true);
  const bool onWall = HexAllOnWall(x, y);
  return ChooseRetreatHex(x, y, positions.data(), count, !onWall, onWall, flag) != HexCoor();
}

void Move::CaptureHexContents(int x, int y, CharString& report, int captorNation) {
  CaptureInHex(x, y, &report, captorNation);
}

void Move::CaptureNonCombatants(int x, int y, int captorNation) { CaptureInHex(x, y, nullptr, captorNation); }

// The null report does more than silence the text: guns are captured in place only when there is a
// report, and without one they are removed like other units.
void Move::CaptureInHex(int x, int y, CharString* report, int captorNation) {
  if (!unitStacks.Contains(x, y)) return;
  const int captorSide = Nations().NationSide(captorNation);
  // Removals are gathered and carried out after the loop, so the stack being walked is not altered
  // and the recorded positions still fit it.
  std::vector<int> removed;
  int pieces = 0;
  int position = 0;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    // Positions count from 1 and are advanced before the captor's own units are skipped, so each
    // number matches the unit's true place in the stack.
    ++position;
    MapUnit& unit = node->value;
    if (captorSide != -1 && UnitSide(unit) == captorSide) continue;  // the captor's own units stay
    if (unit.IsLeader()) {
      AppendCapture(report, unit.DisplayName().str());
      WithdrawUnit(unit, x, y, kLeaderCaptured);
      removed.push_back(position);
    } else if (unit.IsSupply()) {
      // Without a supply type for the captor's nation the wagon cannot change hands and is removed
      // instead.
      if (CaptureSupplyWagon(unit, x, y, captorNation)) {
        // The strength is read after CaptureSupplyWagon has halved it, so a wagon of 10 is
        // reported as "5 Supply".
        AppendCapture(report, std::to_string(unit.strength) + " Supply");
      } else {
        removed.push_back(position);
      }
    } else if (report && IsGun(unit)) {
      // A captured gun stays in the hex without crew; its ammunition changes hands.
      pieces += unit.strength;
      CaptureGun(unit, captorNation);
    } else {
      removed.push_back(position);
    }
  }
  EliminateUnits(x, y, removed.data(), static_cast<int>(removed.size()));
  if (pieces != 0) AppendCapture(report, std::to_string(pieces) + " Pieces");
}

bool Move::CaptureSupplyWagon(MapUnit& unit, int x, int y, int captorNation) {
  SupplyType* captured = orderOfBattle->SupplyOf(captorNation);
  if (!captured) return false;
  // Losses are booked before the item is replaced, so that they fall on the former owner and at
  // full strength.
  AddLosses(unit.item, x, y, unit.strength, true, false, false);
  unit.item = captured;
  // Half the load survives, but never less than 1: 5 becomes 2, and 1 stays 1.
  unit.strength = std::max(unit.strength / 2, 1);
  // Worked out after the item has changed; half the allowance counts as already used.
  unit.movementUsed = GetPdtTable()->MovementAllowance(unit, false) / 2;
  unit.Clear(kRouted);
  unit.Clear(kFixed);
  return true;
}

void Move::CaptureGun(MapUnit& unit, int captorNation) {
  // Ammunition moves only when the gun still has its crew. A gun that is already uncrewed, and is
  // taken again, brings no second transfer.
  if (!unit.Has(kUncrewed)) {
    const int nation = unit.item->Nation();
    const int ammunition = SupplyPerGun(nation) * unit.strength;
    SpendSupply(nation, ammunition);
    // Spending a negative amount credits the captor: 6 guns at 2 each cost the old nation 12 and
    // give the captor 12.
    SpendSupply(captorNation, -ammunition);
  }
  unit.Set(kUncrewed);
  unit.Set(kFired);
  unit.Clear(kRouted);
  unit.Clear(kDisordered);
  unit.Clear(kTravel);
  unit.Clear(kNewlyDisordered);
}

bool Move::ChargeStopTest(int fromX, int fromY, int toX, int toY, std::span<const int> positions,
                          CharString& report) {
  // True lets the move go on. The charge is stopped only if it qualifies as a charge overrun and
  // is weaker than the skirmishers in the hex; equal strength carries on.
  if (!CanChargeOverrun(fromX, fromY, toX, toY, positions) ||
      SelectionUnitStrength(fromX, fromY, positions) >= HexSkirmisherStrength(toX, toY)) {
    return true;
  }
  // The refusal has a lasting effect: the units lose the rest of their movement although they stay
  // where they are.
  ExhaustMovement(fromX, fromY, positions);
  report = "Cavalry stopped by presence of skirmishers in hex";
  return Refuse("Charge stopped");
}

void Move::ExhaustMovement(int x, int y, std::span<const int> positions) {
  for (const int position : positions) {
    if (UnitNode* node = UnitAt(x, y, position)) {
      node->value.movementUsed = GetPdtTable()->MovementAllowance(node->value, false);
    }
  }
}
