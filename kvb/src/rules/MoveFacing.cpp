// Turning the selected units of a hex: one hexside either way, about, or two hexsides.
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/rules/Move.h"

// The tests run from left to right and stop at the first refusal. The last one keeps the formed
// units of a hex together: turning some of them and leaving others behind is refused.
bool Move::PassesFacingHead(int x, int y, std::span<const int> positions, const char* emptyText) {
  return RefuseIfEmpty(positions, emptyText) &&
         RefuseUnlessMovementPhase("Units can change facing only in their Movement Phase") &&
         RefuseUnlessOwnSelection(x, y, positions, "Cannot change facing of units from other side") &&
         (!HexKeepsFormedUnit(x, y, positions) || Refuse("All in-line units in hex must be turned at same time"));
}

// True only if the nation of the uncrewed unit belongs to the side that holds the hex. An uncrewed
// unit of the other side's nation gives false, as does one without an item.
bool Move::IsCrewlessOfHexSide(const MapUnit& unit, int x, int y) const {
  return unit.Has(kUncrewed) && unit.item && Nations().NationSide(unit.item->Nation()) == HexSide(x, y, 0);
}

// Judges one unit for all three kinds of turn. An about face has its own cost and its own refusal
// for ships, and returns inside its branch, so the tests below that branch apply only to turns of
// one or two hexsides.
bool Move::PassesTurnTests(int x, int y, const MapUnit& unit, FacingTurn turn) {
  if (IsCrewlessOfHexSide(unit, x, y)) return Refuse("Uncrewed/Captured unit cannot change facing");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change facing");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change facing");
  // Leaders and skirmishers turn free of charge. DoTurnTwice makes the same exception when it
  // spends the movement, and the two must agree.
  const bool payer = !unit.IsLeader() && !unit.Has(kSkirmish);
  if (turn == FacingTurn::AboutFace) {
    if (unit.IsShip()) return Refuse("Ships cannot do an about face");
    if (!PassesSiegeEngineOnWall(unit)) return false;
    if (payer && !PassesAllowance(unit, AboutFaceCost(unit), AllowanceForm::Change)) return false;
    if (!PassesFiredAndMeleed(unit)) return false;
    return !unit.Has(kCharging) || Refuse("Charging cavalry cannot change facing");
  }
  if (turn == FacingTurn::OneSide && unit.Has(kOnLadder)) return Refuse("Units on ladders cannot change facing");
  if (unit.Has(kCharging)) return Refuse("Charging cavalry cannot change facing");
  if (!PassesSiegeEngineOnWall(unit)) return false;
  if (payer) {
    // Two hexsides cost double and are tested together, so a unit that can pay for only one is
    // refused before it starts. At a cost of 3 per hexside the test asks for 6.
    const bool twice = turn == FacingTurn::TwoSides;
    const int cost = FacingChangeCost(unit) * (twice ? 2 : 1);
    if (!PassesAllowance(unit, cost, twice ? AllowanceForm::Full : AllowanceForm::Change)) return false;
  }
  return PassesFiredAndMeleed(unit);
}

bool Move::CanTurn(int x, int y, std::span<const int> positions, FacingTurn turn) {
  if (!PassesFacingHead(x, y, positions, "No units have been selected to change facing")) return false;
  // In unfrozen water the selection may turn only if it consists of vessels; a single other unit
  // refuses the whole order.
  if (IsUnfrozenWater(x, y) && !AllSelectedVessels(x, y, positions)) return Refuse("Cannot change facing in water hex");
  return EachSelectedPasses(x, y, positions, [&](MapUnit& unit) { return PassesTurnTests(x, y, unit, turn); });
}

bool Move::CanChangeFacing(int x, int y, std::span<const int> positions) {
  return CanTurn(x, y, positions, FacingTurn::OneSide);
}

bool Move::CanTurnTwice(int x, int y, std::span<const int> positions) {
  return CanTurn(x, y, positions, FacingTurn::TwoSides);
}

// Does not go through CanTurn: it has its own text for an empty selection and makes no water test.
bool Move::CanAboutFace(int x, int y, std::span<const int> positions) {
  return PassesFacingHead(x, y, positions, "No units have been selected to about face") &&
         EachSelectedPasses(x, y, positions,
                            [&](MapUnit& unit) { return PassesTurnTests(x, y, unit, FacingTurn::AboutFace); });
}

// The hex is saved before anything changes, and the cost is spent while the units still have their
// old facing. Positions are assigned last, when the new facing is known.
bool Move::DoTurnOneSide(int x, int y, std::span<const int> positions, bool clockwise) {
  if (!CanChangeFacing(x, y, positions)) return false;
  SaveHex(x, y);
  SpendFacingChangeMoves(x, y, positions);
  TurnSelection(x, y, positions, clockwise);
  AssignPositions(x, y, positions);
  return true;
}

// Turns by a single hexside; DoTurnTwice calls it twice to turn by two.
void Move::TurnSelection(int x, int y, std::span<const int> positions, bool clockwise) {
  if (clockwise) {
    TurnClockwise(x, y, positions);
  } else {
    TurnCounterclockwise(x, y, positions);
  }
}

bool Move::DoTurnClockwise(int x, int y, std::span<const int> positions) { return DoTurnOneSide(x, y, positions, true); }

bool Move::DoTurnCounterclockwise(int x, int y, std::span<const int> positions) {
  return DoTurnOneSide(x, y, positions, false);
}

// Follows the same order of steps as DoTurnOneSide, with the cost of an about face.
bool Move::DoAboutFace(int x, int y, std::span<const int> positions) {
  if (!CanAboutFace(x, y, positions)) return false;
  SaveHex(x, y);
  SpendAboutFaceMoves(x, y, positions);
  AboutFaceSelection(x, y, positions);
  AssignPositions(x, y, positions);
  return true;
}

bool Move::DoTurnTwice(int x, int y, std::span<const int> positions, bool clockwise) {
  if (!CanTurnTwice(x, y, positions)) return false;
  SaveHex(x, y);
  const bool night = IsNight();
  // Charges exactly what PassesTurnTests checked: at a cost of 3, a unit that has used 4 ends at
  // 10. A turn that costs nothing does not mark the unit as moved.
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader() || unit.Has(kSkirmish)) return true;
    const int cost = 2 * FacingChangeCost(unit);
    unit.movementUsed += cost;
    if (cost != 0) MarkUnitMoved(unit, night);
    return true;
  });
  // The cost was charged in full above, so the two turns spend nothing here, and positions are
  // assigned once after both.
  for (int turn = 0; turn < 2; ++turn) TurnSelection(x, y, positions, clockwise);
  AssignPositions(x, y, positions);
  return true;
}

bool Move::DoTurnTwiceClockwise(int x, int y, std::span<const int> positions) {
  return DoTurnTwice(x, y, positions, true);
}

bool Move::DoTurnTwiceCounterclockwise(int x, int y, std::span<const int> positions) {
  return DoTurnTwice(x, y, positions, false);
}

// As with the other Try methods, an empty string means success and any other text is the reason
// for the refusal.
CharString Move::TryTurnClockwise(int x, int y, std::span<const int> positions) {
  return DoTurnClockwise(x, y, positions) ? CharString() : ruleMessage;
}

CharString Move::TryTurnCounterclockwise(int x, int y, std::span<const int> positions) {
  return DoTurnCounterclockwise(x, y, positions) ? CharString() : ruleMessage;
}

CharString Move::TryAboutFace(int x, int y, std::span<const int> positions) {
  return DoAboutFace(x, y, positions) ? CharString() : ruleMessage;
}
