// Rout checks, the spreading of rout to neighbouring units and the routing itself.
#include <algorithm>

#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/Rout.h"
#include "kvb/src/rules/StepReport.h"

namespace {

// The routed units the routing report names; the next one adds "and others...".
constexpr int kNamedRouts = 8;
// The marks of a morale step; the routing clears them all.
constexpr std::uint32_t kMoraleMarks = kMoraleMarkA | kMoraleMarkB | kMoraleMarkC | kFiredUpon;

}  // namespace

Rout::RoutCheckResult Rout::RoutCheck(MapUnit& unit, int x, int y, int bonus, int ordinal) {
  if (unit.Has(kMoraleMarkB)) return RoutCheckResult::NotChecked;
  // The mark is set before the gun test, so a gun out of travel formation is also passed over for
  // the rest of the step.
  unit.Set(kMoraleMarkB);
  if (IsGun(unit) && !unit.InTravelFormation()) return RoutCheckResult::NotChecked;
  int morale = EffectiveMorale(unit, x, y, true);
  // With a morale of 4 and a bonus of 1 the unit fails only on a 6. A unit that still carries the
  // first mark gets no bonus, even when a spreading rout reaches it before its own turn in the
  // sweep.
  if (ruleFlags.Has(OptionalRule::RoutLimiting) && !unit.Has(kMoraleMarkA)) morale += bonus;
  const int roll = RollMoraleDie(unit, x, y, ordinal);
  if (roll <= morale) {
    if (!unit.Has(kRouted)) DisorderUnit(unit, false);
    return RoutCheckResult::Passed;
  }
  if (unit.Has(kRouted)) {
    // A routed unit that fails again loses stragglers, but keeps at least one.
    const int strength = unit.strength;
    const int divisor = IsGun(unit) ? 10 : 20;
    // A roll of 6 against a morale of 3 costs a unit of 200 men 3 * 200 / 20 = 30, and a battery
    // of strength 10 loses 3 * 10 / 10 = 3. Small results are raised to 1, but a unit of strength
    // 1 loses nothing.
    int loss = std::max(1, (roll - morale) * strength / divisor);
    loss = std::min(loss, std::max(0, strength - 1));
    unit.strength -= loss;
    AddLosses(unit.item, x, y, loss, true, false, false);
  }
  // Failure is only marked here and ApplyRouts does the routing later, so the stacks keep their
  // units while the checks and their spreading walk through them.
  unit.Set(kMoraleMarkC);
  return RoutCheckResult::Failed;
}

bool Rout::SpreadRoutInHex(int x, int y, int& routed, int& checked, bool all, int side, int bonus,
                           LinkedList<HexCoor>& changedHexes) {
  if (HexSide(x, y, 0) != side) return false;
  bool failed = false;
  for (MapUnit& unit : unitStacks[x][y]) {
    if (!IsCombatUnit(unit) || unit.Has(kMoraleMarkB) || (!all && !unit.Has(kSkirmish))) continue;
    // The next number is passed as the seed's ordinal, but the count rises only when a check
    // really took place, so skipped units leave no gaps.
    const RoutCheckResult result = RoutCheck(unit, x, y, bonus, checked + 1);
    if (result == RoutCheckResult::NotChecked) continue;
    ++checked;
    if (result == RoutCheckResult::Failed) {
      ++routed;
      failed = true;
    }
  }
  changedHexes.Append(HexCoor(x, y));
  return failed;
}

void Rout::SpreadRoutAround(int x, int y, int& routed, int& checked, bool all, int depth,
                            LinkedList<HexCoor>& changedHexes) {
  const int side = HexSide(x, y, 0);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    // The depth serves as the bonus: neighbours get 1, the ring beyond them 2, and so on. The
    // recursion ends because it goes on only from a hex where a unit failed, and the mark set by
    // RoutCheck keeps that unit from failing twice in a step.
    if (SpreadRoutInHex(neighbor.x, neighbor.y, routed, checked, all, side, depth, changedHexes)) {
      SpreadRoutAround(neighbor.x, neighbor.y, routed, checked, all, depth + 1, changedHexes);
    }
  }
}

CharString Rout::RoutChecks(CharString& report, LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int routed = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasSideUnits(x, y, side)) continue;
      int hexChecked = 0;
      bool failed = false;
      bool formedFailed = false;
      for (MapUnit& unit : unitStacks[x][y]) {
        if (UnitSide(unit) == side && unit.Has(kMoraleMarkA)) {
          // The mark is cleared even if the unit was already checked through a spreading rout;
          // RoutCheck then answers NotChecked and nothing is counted twice.
          unit.Clear(kMoraleMarkA);
          const RoutCheckResult result = RoutCheck(unit, x, y, 0, checked + 1);
          if (result != RoutCheckResult::NotChecked) {
            ++checked;
            ++hexChecked;
          }
          if (result == RoutCheckResult::Failed) {
            ++routed;
            failed = true;
            // One failed unit that is not a skirmisher makes the rout spread to all combat units.
            // If only skirmishers failed, it reaches only other skirmishers.
            formedFailed = formedFailed || !unit.Has(kSkirmish);
          }
        }
        unit.Clear(kFiredUpon);
      }
      if (failed) {
        // The rest of the same hex is checked first, without a bonus, before the rout moves
        // outward with a bonus of 1.
        SpreadRoutInHex(x, y, routed, checked, formedFailed, side, 0, changedHexes);
        SpreadRoutAround(x, y, routed, checked, formedFailed, 1, changedHexes);
      } else if (hexChecked != 0) {
        changedHexes.Append(HexCoor(x, y));
      }
    }
  }
  // Leaving the report untouched when nothing was checked matters to RoutPhase, which takes an
  // empty text as the sign that there is nothing to rout.
  if (checked == 0) return report;
  // With 7 checked and 2 failed, the lines give 5 disordered and 2 routed, each out of 7. The
  // routed line is written even when its number is 0.
  if (routed < checked) report += StepReportLine(checked - routed, "disordered", checked);
  report += StepReportLine(routed, "routed", checked);
  return report;
}

CharString Rout::ApplyRouts(CharString& list) {
  int count = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      // Routing may merge a column's halves, so the stack is searched afresh each time.
      for (UnitNode* node = unitStacks[x][y].Head(); node;) {
        if (!node->value.Has(kMoraleMarkC)) {
          node = node->next;
          continue;
        }
        // The mark must go before the routing, because the search restarts at the head and would
        // otherwise find the same unit again without end. The name and the earlier routed state
        // are also read first, as the node may not outlast the call.
        node->value.Clear(kMoraleMarkC);
        const bool wasRouted = node->value.Has(kRouted);
        const CharString name = node->value.DisplayName();
        RoutUnit(x, y, node);
        // With ten failures, eight are named, the ninth adds the closing line and the tenth adds
        // nothing, though all ten are routed.
        if (++count <= kNamedRouts) {
          list += name + HexLocationText(x, y) + (wasRouted ? " [lost stragglers]" : "") + "\n";
        } else if (count == kNamedRouts + 1) {
          list += "and others...\n";
        }
        node = unitStacks[x][y].Head();
      }
    }
  }
  ClearMarks(kMoraleMarks);
  return list;
}

CharString Rout::RoutPhase(CharString& report, LinkedList<HexCoor>& changedHexes) {
  // The step writes to its own text, so that the test below sees only this step's lines and not
  // what the report already held.
  CharString text;
  RoutChecks(text, changedHexes);
  if (text.Length() != 0) {
    ApplyRouts(text);
  } else {
    // A unit that rallied this turn keeps its checked mark only until the step ends.
    ClearMarks(kMoraleMarkB);
  }
  report += text;
  return report;
}
