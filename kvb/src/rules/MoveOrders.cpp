// The steps that the in-place orders of a hex share: the tests of the selection as a
// whole, the per-unit tests every order repeats, and the threat check with its undo
// record that a mode change makes.
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// How near a visible enemy must be for a mode change to need a threat check.
constexpr int kModeChangeThreatRange = 6;

}  // namespace

// True means the order may go on, despite the name; an empty selection gives back what
// Refuse(text) returns.
bool Move::RefuseIfEmpty(std::span<const int> positions, const char* text) {
  return !positions.empty() || Refuse(text);
}

bool Move::RefuseUnlessMovementPhase(const char* text) { return turnState.phase == 0 || Refuse(text); }

bool Move::RefuseUnlessOwnSelection(int x, int y, std::span<const int> positions, const char* text) {
  return SelectionSide(x, y, positions.data(), static_cast<int>(positions.size())) == turnState.side ||
         Refuse(text);
}

bool Move::IsWaterStep(int fromX, int fromY, int toX, int toY) const {
  return IsUnfrozenWater(fromX, fromY) || IsUnfrozenWater(toX, toY);
}

bool Move::RefuseInWater(int x, int y, const char* text) { return !IsUnfrozenWater(x, y) || Refuse(text); }

// A fired unit is held only if CanFireAndMove is false for it, so kFired alone does not bar a
// move.
bool Move::FiredBeforeMoving(const MapUnit& unit) const { return unit.Has(kFired) && !CanFireAndMove(unit); }

bool Move::PassesFired(const MapUnit& unit, const char* text) { return !FiredBeforeMoving(unit) || Refuse(text); }

bool Move::PassesMeleed(const MapUnit& unit, const char* text) { return !unit.Has(kCharged) || Refuse(text); }

bool Move::PassesFiredAndMeleed(const MapUnit& unit) { return Passes(FiredOrMeleedRefusal(unit)); }

// Fired is tested first, so a unit that has both fired and charged gets the fired message; nullopt
// means neither test holds it.
RuleRefusal Move::FiredOrMeleedRefusal(const MapUnit& unit) const {
  if (FiredBeforeMoving(unit)) return "Unit that has fired cannot move";
  if (unit.Has(kCharged)) return "Unit that has meleed cannot move";
  return std::nullopt;
}

bool Move::PassesSiegeEngineOnWall(const MapUnit& unit) {
  return !(engineVariant == kSiegeEngineVariant && IsGun(unit) && unit.Has(kOnWall)) || Refuse("Siege engines on a Fort Wall cannot move");
}

// Positions without a unit are skipped, so an empty selection passes. The loop stops at the first
// failure, and since the test gets the unit itself, changes it made to earlier units stay.
bool Move::EachSelectedPasses(int x, int y, std::span<const int> positions,
                              const std::function<bool(MapUnit&)>& test) {
  for (const int position : positions) {
    UnitNode* node = UnitAt(x, y, position);
    if (node && !test(node->value)) return false;
  }
  return true;
}

// A distance of 0 means no visible enemy within 6 hexes, and then neither the threat check nor the
// save is made. Otherwise the hex is saved only when ChangeThreatCheck returns true.
void Move::ModeChangeThreatAndUndo(int x, int y, std::span<const int> positions, CharString& report) {
  if (NearestVisibleUnitDistance(x, y, EnemySide(), kModeChangeThreatRange) == 0) return;
  if (ChangeThreatCheck(x, y, positions, report)) SaveHex(x, y);
}

bool Move::EnemyWithinModeChangeRange(int x, int y) {
  return NearestVisibleUnitDistance(x, y, EnemySide(), kModeChangeThreatRange) != 0;
}

bool Move::RefuseNamingEngineers(const char* rest) {
  ruleMessage = NamingEngineers(rest);
  return false;
}

CharString Move::NamingEngineers(const char* rest) const {
  return CharString(EngineerWord(engineVariant)) + " " + rest;
}

// Stores the text in ruleMessage and also returns it, for orders that answer with a message
// instead of a bool.
CharString Move::Refusal(const char* text) {
  ruleMessage = text;
  return ruleMessage;
}
