// Skirmishers, squadrons and extended line: orders that split a unit or join it again.
#include <algorithm>
#include <string>

#include "common/addons/MessageNames.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// These texts are constants because the infantry check, the cavalry check and the joining branch
// share them, so one reason reads the same for each kind of unit.
constexpr const char* kDisruptedDetachment = "Disrupted or routed units cannot change skirmishers/squadron";
constexpr const char* kFixedDetachment = "Fixed units cannot change skirmishers/squadron";
constexpr const char* kTooFewSkirmishers = "Unit strength is too low to deploy skirmishers";

}  // namespace

// The same floor holds for both halves of a split: LeavesTooLittle raises the part sent out to it
// and requires the rest to reach it.
int Move::SmallestDetachment() const { return HasSmallHexes() ? 10 : 25; }

bool Move::UsableFraction(int value, const char* field) { return Passes(FractionRefusal(value, field)); }

// The fractions are used as divisors of unit strength, so a 0 must be refused before any division
// is made. An empty result means the value can be used; otherwise the text names the data file and
// the field so that the entry can be found.
RuleRefusal Move::FractionRefusal(int value, const char* field) const {
  if (value >= 1) return std::nullopt;
  return CharString("Parameter data " + QuotedName(pdtFileName.str()) + ": \"" + field + "\" is " +
                    std::to_string(value) + "; it must be 1 or more");
}

// The part sent out is sized from the strength of the item, the rest from the strength of the unit
// on the map. With an item of 600, a fraction of 6 and a floor of 25, 100 men leave: a unit of 125
// keeps 25 and may split, one of 124 keeps 24 and may not. An item of 100 gives 16, which is
// raised to 25. The caller must have checked that fraction is at least 1 and that the item is set.
bool Move::LeavesTooLittle(const MapUnit& unit, int fraction) const {
  const int detached = unit.item->Strength() / fraction;
  const int smallest = SmallestDetachment();
  return unit.strength - std::max(detached, smallest) < smallest;
}

bool Move::CanUnitSkirmish(const MapUnit& unit) { return Passes(SkirmishRefusal(unit)); }

// Returns the first reason that applies, so the order of the tests decides which text the player
// sees. The item is tested first because the later tests read it.
RuleRefusal Move::SkirmishRefusal(const MapUnit& unit) const {
  if (!unit.item) return "Invalid unit selected for changing skirmishers/squadron";
  const Item& item = *unit.item;
  if (item.IsEngineer()) return NamingEngineers("units cannot form skirmishers");
  if (unit.Has(kBreastworks)) return "Units making breastworks cannot send out skirmishers";
  if (unit.Has(kStakesPlaced)) return "Units using archer stakes cannot send out skirmishers";
  if (unit.Has(kColumnOfMarch)) return "Infantry in column of march cannot send out skirmishers";
  if (unit.Has(kFixed)) return kFixedDetachment;
  const bool lightOrGuard = item.IsLight() || item.IsGuard();
  // A unit that carries the mark is stopped here unless it is light or guard, which may send out a
  // further detachment.
  if (unit.Has(kDetachmentMark) && !lightOrGuard) {
    return "Only light and guard units can send out multiple skirmisher units";
  }
  if (!IsInGoodOrder(unit)) return kDisruptedDetachment;
  if (item.IsIrregular()) return "Restricted units cannot form skirmishers";
  const StackingParameters& stacking = GetPdtTable()->stacking;
  // Must stay ahead of the next test and of LeavesTooLittle, as both divide by this fraction.
  if (RuleRefusal refusal = FractionRefusal(stacking.skirmisherFraction, "Skirmisher Fraction")) return refusal;
  // Other units must also send out at least one full strength point. With a fraction of 6 and a
  // point of 100, a strength of 599 gives 99 and is refused, while 600 gives 100 and passes. Light
  // and guard units skip this test but not the one after it.
  if (!lightOrGuard && item.Strength() / stacking.skirmisherFraction < stacking.strengthPoint) {
    return kTooFewSkirmishers;
  }
  if (LeavesTooLittle(unit, stacking.skirmisherFraction)) return kTooFewSkirmishers;
  return FiredOrMeleedRefusal(unit);
}

// One selection may mix units that split with detachments that rejoin, so each unit is judged by
// its own state and the counter limit is checked once, on the net change.
bool Move::CanSkirmishers(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to change skirmishers/squadron") ||
      !RefuseUnlessMovementPhase("Cannot change skirmishers/squadron unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change skirmishers/squadron of units from other side")) {
    return false;
  }
  // Each split adds a counter and each rejoining takes one away. Two splits and one rejoining give
  // +1: with a limit of 8, a hex holding 7 counters passes and one holding 8 is refused.
  int counterChange = 0;
  const bool passes = EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.Has(kSkirmish) || unit.Has(kSquadron)) {
      // A detachment can rejoin only where its parent stands, so the item is looked up in this hex
      // and nowhere else.
      if (!FindUnitNode(unit.item, x, y)) return Refuse("Parent unit of skirmishers/squadron is not in hex");
      if (!IsInGoodOrder(unit)) return Refuse(kDisruptedDetachment);
      if (!PassesFired(unit, "Skirmishers which have fired cannot join parent in same turn")) return false;
      --counterChange;
      return true;
    }
    if (IsInfantry(unit)) {
      if (!CanUnitSkirmish(unit)) return false;
      ++counterChange;
      return true;
    }
    if (IsCavalry(unit)) {
      if (!CanUnitSendSquadron(unit)) return false;
      ++counterChange;
      return true;
    }
    // Leaders may be part of the selection; they pass and leave the counter total as it is.
    return unit.IsLeader() || Refuse("Invalid unit selected for changing skirmishers/squadron");
  });
  if (!passes) return false;
  // The limit is tested only when the total grows, so detachments can still rejoin in a hex that
  // is already full.
  if (counterChange > 0 && counterChange + HexGroundCounters(x, y) > GetPdtTable()->stacking.maxCounters) {
    return Refuse("Maximum counter limits exceeded in hex");
  }
  return true;
}

// The cavalry counterpart of SkirmishRefusal. The fraction has to be checked before
// LeavesTooLittle divides by it.
bool Move::CanUnitSendSquadron(const MapUnit& unit) {
  if (!IsInGoodOrder(unit)) return Refuse(kDisruptedDetachment);
  if (unit.Has(kFixed)) return Refuse(kFixedDetachment);
  if (unit.Has(kColumnOfMarch)) return Refuse("Cavalry in column of march cannot deploy squadrons");
  const int fraction = GetPdtTable()->stacking.squadronFraction;
  if (!UsableFraction(fraction, "Squadron Fraction")) return false;
  return !LeavesTooLittle(unit, fraction) || Refuse("Unit strength is too low to deploy squadrons");
}

// SaveHex comes after the check and before the toggle, so a refused order saves nothing and the
// saved state is the one from before the split. The positions and their count are handed on in
// writable form, so a caller should not rely on them being unchanged afterwards.
bool Move::DoSkirmishers(int x, int y, int* positions, int& count) {
  if (!CanSkirmishers(x, y, std::span<const int>(positions, count))) return false;
  SaveHex(x, y);
  const StackingParameters& stacking = GetPdtTable()->stacking;
  ToggleSkirmishers(x, y, positions, count, stacking.skirmisherFraction, stacking.squadronFraction);
  return true;
}

// An empty string means that the order was carried out.
CharString Move::TrySkirmishers(int x, int y, int* positions, int& count) {
  return DoSkirmishers(x, y, positions, count) ? CharString() : ruleMessage;
}

// At most one unit that is not a leader may be selected. Leaders are skipped by the unit tests, so
// a selection of leaders alone passes.
bool Move::CanExtendedLine(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to change extended line")) return false;
  if (SelectionNonLeaderCount(x, y, positions) >= 2) {
    return Refuse("Only one unit can been selected to change extended line at the same time");
  }
  if (!RefuseUnlessMovementPhase("Cannot change extended line of units unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot change extended line of units from other side") ||
      !RefuseInWater(x, y, "Cannot change extended line in water hex")) {
    return false;
  }
  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node && !node->value.IsLeader() && !PassesExtendedLineTests(node, x, y)) return false;
  }
  return true;
}

// Serves both directions of the order. The tests down to the allowance hold for going into the
// line and for leaving it; a unit already in the line must then have a partner that is fit to
// combine with it.
bool Move::PassesExtendedLineTests(const UnitNode* node, int x, int y) {
  const MapUnit& unit = node->value;
  const char* const disordered = "Cannot change extended line of routed or disordered unit";
  const char* const inBlock = "Units in block cannot go into extended line";
  if (!IsInfantry(unit) && !IsGun(unit)) return Refuse("Only infantry and artillery can form extended line");
  if (!PassesFiredAndMeleed(unit)) return false;
  if (!IsInGoodOrder(unit)) return Refuse(disordered);
  if (unit.Has(kFixed)) return Refuse("Fixed units cannot go into extended line");
  if (unit.Has(kSkirmish)) return Refuse("Skirmishers cannot go into extended line");
  if (IsInfantry(unit) && unit.Has(kTravel)) return Refuse("Infantry in column cannot go into extended line");
  if (unit.Has(kColumnOfMarch)) return Refuse("Infantry in column of march cannot go into extended line");
  if (unit.item && unit.item->IsEmplaced()) return Refuse("Emplaced units cannot go into extended line");
  if (unit.Has(kBlock)) return Refuse(inBlock);
  // The size test is asked only when forming the line, so a unit already extended can combine
  // again however few men it has.
  if (!unit.Has(kExtendedLine) && !IsShortenedLine(unit)) {
    return Refuse("Unit does not have enough men to go into extended line");
  }
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot change extended line");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot change extended line");
  if (!PassesAllowance(unit, ExtendedLineChangeCost(unit), AllowanceForm::Change)) return false;
  if (!unit.Has(kExtendedLine)) return true;

  HexCoor hex;
  // The partner may stand in the same hex or in a neighbouring one. Its node is tested first,
  // because the coordinates mean nothing without a partner.
  const UnitNode* partnerNode = FindFlankPartner(node, x, y, hex);
  if (!partnerNode || HexDistance(x, y, hex.x, hex.y) > 1) {
    return Refuse("Other part of extended line is not in same or adjacent hex");
  }
  const MapUnit& partner = partnerNode->value;
  if (!PassesFiredAndMeleed(partner)) return false;
  if (!IsInGoodOrder(partner)) return Refuse(disordered);
  if (partner.Has(kBlock)) return Refuse(inBlock);
  // A partner that has not moved passes whatever the cost. With an allowance of 12 and a cost of
  // 8, one that has used 4 reaches 12 and passes, one that has used 5 reaches 13 and is refused.
  if (partner.movementUsed != 0 && partner.movementUsed + ExtendedLineChangeCost(partner) >
                                       GetPdtTable()->MovementAllowance(partner, false)) {
    return Refuse("Movement allowance of other part exceeded");
  }
  // When both parts share a hex there is no hexside between them, so the obstruction test needs a
  // valid direction first.
  const HexDirection toPartner(x, y, hex.x, hex.y);
  if (toPartner.IsValid() && grid.IsObstructedHexside(x, y, toPartner, groundState)) {
    return Refuse("Cannot combine extended line across obstructed hexside");
  }
  return true;
}

bool Move::CanExtendTowards(int x, int y, std::span<const int> positions, HexCoor flank) {
  const HexDirection toFlank(x, y, flank.x, flank.y);
  // The flank hex comes from the player's pick: only a neighbour on the map can be one.
  if (!toFlank.IsValid() || !grid.IsOnMap(flank.x, flank.y)) return Refuse("Flank hex must be an adjacent hex");
  if (HexSide(flank.x, flank.y, 0) == EnemySide()) return Refuse("Cannot form extended line into enemy units");
  if (IsUnfrozenWater(flank.x, flank.y)) return Refuse("Cannot extend line into a water hex");
  if (grid.IsObstructedHexside(x, y, toFlank, groundState)) {
    return Refuse("Cannot form extended line across obstructed hexside");
  }
  // The move is barred only if both hexes lie in an enemy zone of control, and the optional rule
  // lifts the bar altogether.
  if (!ruleFlags.Has(OptionalRule::WeakZoneOfControl) && IsInEnemyZoc(x, y, -1) && IsInEnemyZoc(flank.x, flank.y, -1)) {
    return Refuse("Cannot extend unit from enemy ZOC to enemy ZOC");
  }
  int weight = 0;
  int counters = 0;
  // The callback returns true for each unit because it only adds up; the result of the walk is not
  // needed. Units already extended are left out.
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (!unit.IsLeader() && !unit.Has(kExtendedLine)) {
      // The flank hex takes half the weight but the full counter points. A unit of 400 adds 200:
      // with a limit of 1000, a flank hex holding 800 passes and one holding 801 is refused.
      weight += StackingWeight(unit) / 2;
      counters += CounterPoints(unit);
    }
    return true;
  });
  const StackingParameters& limits = GetPdtTable()->stacking;
  if (weight + HexOwnerGroundStackingWeight(flank.x, flank.y) > limits.maxStacking) {
    return Refuse("Change exceeds maximum stacking limitation in flank hex");
  }
  if (counters + HexGroundCounters(flank.x, flank.y) > limits.maxCounters) {
    return Refuse("Change exceeds maximum counter limitation in flank hex");
  }
  return true;
}

// Asks without changing the line. The flank hex is not judged here; DoExtendedLine does that.
CharString Move::ExtendedLineRefusal(int x, int y, std::span<const int> positions) {
  return CanExtendedLine(x, y, positions) ? CharString() : ruleMessage;
}

bool Move::DoExtendedLine(int x, int y, std::span<const int> positions, HexCoor flank, CharString& report) {
  // The performer checks for itself: no caller can pass the refusals by.
  if (!CanExtendedLine(x, y, positions)) return false;
  // A default HexCoor means that no flank hex was named, and the flank tests are then skipped.
  if (flank != HexCoor() && !CanExtendTowards(x, y, positions, flank)) return false;
  // Threat and undo are handled first, while the units are unchanged. Movement is spent before the
  // toggle, while each unit is still in the state for which the check worked out its cost.
  ModeChangeThreatAndUndo(x, y, positions, report);
  SpendExtendedLineMoves(x, y, positions);
  ToggleExtendedLine(x, y, positions, flank);
  return true;
}

CharString Move::TryExtendedLine(int x, int y, std::span<const int> positions, HexCoor flank, CharString& report) {
  return DoExtendedLine(x, y, positions, flank, report) ? CharString() : ruleMessage;
}
