// Formation, open order, block and charge orders of the selected units of a hex.
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// A unit without an item counts as able to form line.
bool HasNoLine(const MapUnit& unit) { return unit.item && unit.item->HasAbility(kAbilityNoLine); }

}  // namespace

// The selection passes or fails as a whole: one refused unit stops the order before
// DoChangeFormation has changed anything.
bool Move::CanChangeFormation(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to change formation") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change formation of units from other side") ||
      !RefuseUnlessMovementPhase("Formation changes are only possible in Movement Phase") ||
      !RefuseInWater(x, y, "Cannot change formation in water hex")) {
    return false;
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) { return PassesFormationTests(x, y, unit); });
}

// The order is a toggle, and kTravel tells which way it goes. Tests joined with travel concern
// only units leaving column or limbered state; the others hold in both directions.
bool Move::PassesFormationTests(int x, int y, const MapUnit& unit) {
  const bool gun = IsGun(unit);
  const bool travel = unit.Has(kTravel);
  if (unit.IsShip()) return Refuse("Ships cannot change formation");
  // Leaders are excused from the good order test.
  if (!unit.IsLeader() && !IsInGoodOrder(unit)) return Refuse("Cannot change formation of routed or disordered unit");
  if (travel && HasNoLine(unit)) return Refuse(gun ? "Unit cannot unlimber" : "Unit cannot change to line formation");
  if (travel && unit.item && unit.item->IsUnarmed()) return Refuse("Unarmed unit cannot change to line formation");
  if (unit.Has(kColumnOfMarch)) {
    return Refuse(gun ? "Artillery cannot unlimber from column of march"
                      : "Unit cannot change to line formation from column of march");
  }
  if (unit.Has(kInTower)) return Refuse("Units in a siege tower cannot change formation");
  if (unit.Has(kOnLadder)) return Refuse("Units on a ladder cannot change formation");
  // In a hex with a standing gate only units up on the wall may change; those at ground level are
  // refused.
  if (!unit.Has(kOnWall) && IsGateStanding(x, y)) return Refuse("Units in a fort gate hex cannot change formation");
  if (unit.IsLeader() && unit.Has(kOnWall)) return Refuse("Leaders on a wall cannot remount");
  // A column on the wall may form line only if neither a standing wall side nor a standing gate
  // side is found toward it.
  if (unit.Has(kOnWall) && travel &&
      (!StandingWallSidesToward(unit, x, y).IsEmpty() || !StandingGateSidesToward(unit, x, y).IsEmpty())) {
    return Refuse("Units facing along a wall cannot change to line");
  }
  if (unit.Has(kUncrewed)) return Refuse("Uncrewed/Captured unit cannot change formation");
  if (unit.IsSupply()) return Refuse("Supply wagons cannot change formation");
  if (unit.item && unit.item->IsEmplaced()) return Refuse("Emplaced units cannot change formation");
  if (IsCavalry(unit) && !unit.item->IsDragoon()) return Refuse("Non-Dragoon cavalry units cannot change formation");
  if (unit.Has(kCharging)) return Refuse("Charging cavalry units cannot change formation");
  if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot change formation");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change formation");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change formation");
  // Only unlimbering is barred here. A gun that is already unlimbered in such a hex gets past this
  // test and can limber up.
  if (gun && travel && grid.IsInteriorVillageOrForest(x, y)) {
    return Refuse("Artillery cannot unlimber within forests and villages");
  }
  if (!PassesSiegeEngineOnWall(unit) || !PassesFiredAndMeleed(unit)) return false;
  // A leader without kTravel changes with no allowance test. A leader who has it, like any other
  // unit, must be able to pay.
  if (!unit.IsLeader() || travel) return PassesAllowance(unit, FormationChangeCost(unit), AllowanceForm::Item);
  return true;
}

// The cost is spent before the toggle, because afterwards the units would be in a different
// formation from the one the check priced.
bool Move::DoChangeFormation(int x, int y, std::span<const int> positions, CharString& report) {
  if (!CanChangeFormation(x, y, positions)) return false;
  ModeChangeThreatAndUndo(x, y, positions, report);
  SpendFormationChangeMoves(x, y, positions);
  ToggleFormation(x, y, positions);
  return true;
}

// The reason for a refusal is returned, while report is filled separately as the order is carried
// out.
CharString Move::TryChangeFormation(int x, int y, std::span<const int> positions, CharString& report) {
  return DoChangeFormation(x, y, positions, report) ? CharString() : ruleMessage;
}

// Makes the tests that concern the hex and the selection as a whole; PassesOpenOrderTests then
// judges the units one by one.
bool Move::CanOpenOrder(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to change open order") ||
      !RefuseUnlessMovementPhase("Cannot change open order unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change open order of units from other side") ||
      !RefuseInWater(x, y, "Cannot change open order in water hex")) {
    return false;
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) { return PassesOpenOrderTests(unit); });
}

bool Move::PassesOpenOrderTests(const MapUnit& unit) {
  // Open order is a foot formation: a selection with cavalry is refused as a whole.
  if (IsCavalry(unit)) return Refuse("Cavalry units cannot change open order");
  // Leaders go along without any further test, the allowance included. This stands below the
  // cavalry test, so that test comes first for them too.
  if (unit.IsLeader()) return true;
  if (!unit.item || !unit.item->CanOpenOrder()) return Refuse("Unit is not capable of open order formation");
  // A unit already in open order would go back to line, so the missing line ability matters only
  // in that direction.
  if (unit.Has(kOpenOrder) && HasNoLine(unit)) return Refuse("Unit cannot change to line formation");
  if (unit.Has(kColumnOfMarch)) return Refuse("Unit cannot change to open order from column of march");
  if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot change to open order formation");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change open order");
  if (unit.Has(kOnWall)) return Refuse("Units on a wall cannot change open order");
  if (unit.Has(kInTower) || unit.Has(kOnLadder)) return Refuse("Units in a siege tower cannot change open order");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change open order");
  if (!IsInGoodOrder(unit)) return Refuse("Routed or disordered units cannot change open order");
  // The change is priced like any other formation change, although it has its own spender in
  // DoOpenOrder.
  return PassesAllowance(unit, FormationChangeCost(unit), AllowanceForm::Item) && PassesFiredAndMeleed(unit);
}

// Takes the same steps as DoChangeFormation: check, threat and undo, spend, toggle. Nothing is
// touched if the check fails.
bool Move::DoOpenOrder(int x, int y, std::span<const int> positions, CharString& report) {
  if (!CanOpenOrder(x, y, positions)) return false;
  ModeChangeThreatAndUndo(x, y, positions, report);
  SpendOpenOrderChangeMoves(x, y, positions);
  ToggleOpenOrder(x, y, positions);
  return true;
}

CharString Move::TryOpenOrder(int x, int y, std::span<const int> positions, CharString& report) {
  return DoOpenOrder(x, y, positions, report) ? CharString() : ruleMessage;
}

// The terrain test comes before any unit is looked at, so it holds for leaving block as well as
// for forming it.
bool Move::CanBlock(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to change block") ||
      !RefuseUnlessMovementPhase("Cannot change block unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change block of units from other side")) {
    return false;
  }
  if (grid.IsObstructedTerrain(x, y, false, true)) return Refuse("Units cannot form block in obstructed terrain");
  if (!RefuseInWater(x, y, "Cannot change block in water hex")) return false;
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) { return unit.IsLeader() || PassesBlockTests(unit); });
}

bool Move::PassesBlockTests(const MapUnit& unit) {
  // The smallest unit that may form block.
  constexpr int kBlockMinimumMen = 100;
  // The item is tested here so that the engineer test further down can read it without asking
  // again.
  if (!unit.item || !unit.item->HasAbility(kAbilityCanBlock)) return Refuse("Unit is not capable of block formation");
  // The minimum counts only when forming block: 99 men are refused and 100 pass. A block that has
  // shrunk to 60 men can still be dissolved.
  if (!unit.Has(kBlock) && unit.strength < kBlockMinimumMen) return Refuse("Units smaller than 100 men cannot form block");
  if (unit.Has(kColumnOfMarch)) return Refuse("Unit cannot change to block from column of march");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change block");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change block");
  if (unit.item->IsEngineer()) return RefuseNamingEngineers("units cannot change block");
  if (!PassesFired(unit, "Units that have fired cannot change block")) return false;
  if (!IsInfantry(unit)) return Refuse("Only infantry units can form block");
  if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot form block");
  if (!IsInGoodOrder(unit)) return Refuse("Routed or disordered units cannot form block");
  // Block is priced by ModeChangeCost, not by the FormationChangeCost that open order and
  // formation changes use.
  return PassesAllowance(unit, ModeChangeCost(unit), AllowanceForm::Item) &&
         PassesMeleed(unit, "Unit that has meleed cannot move");
}

// Each unit pays once, although the spender runs twice. A unit forming block is charged by the
// first call and is in block by the second; a unit leaving block is passed over by the first call
// and charged by the second.
bool Move::DoBlock(int x, int y, std::span<const int> positions, CharString& report) {
  if (!CanBlock(x, y, positions)) return false;
  ModeChangeThreatAndUndo(x, y, positions, report);
  // The spender charges units out of block: those forming it now, then those that left it.
  SpendBlockChangeMoves(x, y, positions);
  ToggleBlock(x, y, positions);
  SpendBlockChangeMoves(x, y, positions);
  return true;
}

CharString Move::TryBlock(int x, int y, std::span<const int> positions, CharString& report) {
  return DoBlock(x, y, positions, report) ? CharString() : ruleMessage;
}

// Terrain, water and weather rule out the charge for the whole hex, so they are tested before the
// units.
bool Move::CanCharge(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to charge") ||
      !RefuseUnlessMovementPhase("Cannot charge unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot charge with units from other side")) {
    return false;
  }
  if (grid.IsObstructedTerrain(x, y, false, true)) return Refuse("Units cannot charge in obstructed terrain");
  if (!RefuseInWater(x, y, "Cannot charge in water hex")) return false;
  if (GetPdtTable()->WeatherHasFlag(kWeatherNoCharges, weatherPeriod)) {
    return Refuse("Cannot perform cavalry charges in this weather");
  }
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    // Leaders may ride along, and none of the conditions for cavalry is asked of them.
    if (unit.IsLeader()) return true;
    if (!IsCavalry(unit)) return Refuse("Only cavalry units can charge");
    if (unit.Has(kColumnOfMarch)) return Refuse("Cavalry cannot charge in column of march");
    if (!unit.Has(kTravel)) return Refuse("Cavalry must be mounted and in column to charge");
    if (!IsInGoodOrder(unit)) return Refuse("Routed or disordered units cannot charge");
    // Any movement already spent bars the charge, even a single point. A turn that cost movement
    // counts as well, since DoTurnTwice adds its cost to movementUsed.
    return unit.movementUsed == 0 || Refuse("Units can only charge before moving that turn");
  });
}

// No movement is spent in this method. Unlike the formation orders it does not toggle: the units
// are set to charging, and giving the order again does not take it back.
bool Move::DoCharge(int x, int y, std::span<const int> positions, CharString& report) {
  if (!CanCharge(x, y, positions)) return false;
  ModeChangeThreatAndUndo(x, y, positions, report);
  SetCharging(x, y, positions);
  return true;
}

CharString Move::TryCharge(int x, int y, std::span<const int> positions, CharString& report) {
  return DoCharge(x, y, positions, report) ? CharString() : ruleMessage;
}
