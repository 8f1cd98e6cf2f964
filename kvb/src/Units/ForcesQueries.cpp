/*
 * Answers questions about visibility, losses, guns and the chosen AI script, mostly by walking the
 * whole map. The gun counts share one helper that adds to arrays the caller has zeroed, so the map
 * and the reinforcements can be summed into the same pair. Those sums give the supply per gun and
 * the scaling of supply, which changes supplyPoints; clearing the chosen script's orders is the
 * other change made here.
 */
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/UnitTraits.h"

#include <cstdlib>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

bool Forces::IsHexVisible(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return false;  // no hex, nothing to see
  // The tests run from the plainest reason to the most general, and the first that holds decides.
  if (EnemySpottedLevel(x, y) != 0) return true;
  const int side = HexSide(x, y, 0);
  // The units of a side show their hex unless the computer plays that side with fog of war.
  if (side != -1 && !IsAutomaticWithFow(side)) return true;
  if (spotted[0].At(x, y) != 0 && !IsAutomaticWithFow(0)) return true;
  if (spotted[1].At(x, y) != 0 && !IsAutomaticWithFow(1)) return true;
  // A hex nobody has spotted is still shown when neither side is played by the computer with fog
  // of war.
  return !IsAutomaticWithFow(0) && !IsAutomaticWithFow(1);
}

bool Forces::IsSpottedFar(int x, int y) const { return HasUnits(x, y) && EnemySpottedLevel(x, y) == 2; }

bool Forces::HasArrivedUnitsToPlace() const {
  const int side = turnState.side;
  // The test for 0 or 1 protects the index into arrivedGroups.
  return turnState.phase == 0 && (side == 0 || side == 1) && !arrivedGroups[side].IsEmpty();
}

// Adds to both arrays without clearing them. They are indexed by the side that lost the guns, not
// by the one that holds them.
void Forces::CapturedGunValues(std::array<int, 2>& points, std::array<int, 2>& count) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      for (const UnitNode* node = unitStacks[column][row].Head(); node; node = node->next) {
        const MapUnit& unit = node->value;
        const int side = UnitSide(unit);
        if (!IsGun(unit) || side < 0) continue;
        // On a hex with a standing gate the wall and the ground can have different holders, so the
        // gun's own level is asked.
        const int holder = HexSide(column, row, unit.Has(kOnWall) ? 1 : 0);
        if (holder == side) continue;
        // A captured battery of 6 guns worth 10 points each adds 60 points and 6 guns.
        points[side] += unit.strength * unit.item->VictoryPoints();
        count[side] += unit.strength;
      }
    }
  }
}

SideLossReport Forces::GetLossTotals() const {
  SideLossReport report;
  report.counts = lossCounts;
  for (int side = 0; side < 2; ++side) {
    // Whole-number division drops the remainder: 130 / 25 gives 5. Only the report is rounded;
    // lossPoints keeps the exact sum, so small losses still add up between reports.
    report.points.At(LossKind::Infantry, side) = lossPoints.At(LossKind::Infantry, side) / 25;
    report.points.At(LossKind::Cavalry, side) = lossPoints.At(LossKind::Cavalry, side) / 25;
    report.points.At(LossKind::OtherArms, side) = lossPoints.At(LossKind::OtherArms, side);
    report.points.At(LossKind::Ships, side) = lossPoints.At(LossKind::Ships, side);
    report.points.At(LossKind::Supply, side) = lossPoints.At(LossKind::Supply, side) / 10;
  }
  std::array<int, 2> capturedPoints{};
  CapturedGunValues(capturedPoints, report.capturedGuns);
  // Has to follow the loop above, which assigns the OtherArms points and would overwrite the
  // captured guns.
  for (int side = 0; side < 2; ++side) report.points.At(LossKind::OtherArms, side) += capturedPoints[side];
  // Without this rule the withdrawn totals keep the values of a fresh report.
  if (ruleFlags.Has(OptionalRule::VictoryPointsForLeaderCasualties)) {
    WithdrawnValueTotals(report.withdrawnCount, report.withdrawnValue);
  }
  return report;
}

void Forces::CountGunsInList(const LinkedList<MapUnit>& units, std::array<int, kMaxNations>& pieces,
                             std::array<int, kMaxNations>& batteries) const {
  for (const UnitNode* node = units.Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    const int nation = unit.item ? unit.item->Nation() : kNoNation;
    // Uncrewed guns are left out, and the nation is checked because it indexes both arrays.
    if (!IsGun(unit) || unit.Has(kUncrewed) || nation < 0 || nation >= kMaxNations) continue;
    // Strength is the number of pieces, and each unit is one battery: two units of 6 and 8 give 14
    // pieces and 2 batteries.
    pieces[nation] += unit.strength;
    batteries[nation] += 1;
  }
}

void Forces::CountGunsOnMap(std::array<int, kMaxNations>& pieces, std::array<int, kMaxNations>& batteries) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) CountGunsInList(unitStacks[column][row], pieces, batteries);
  }
}

void Forces::CountGunsInReinforcements(std::array<int, kMaxNations>& pieces,
                                       std::array<int, kMaxNations>& batteries) const {
  for (const auto* entry = reinforcements.Head(); entry; entry = entry->next) {
    CountGunsInList(entry->value.group.units, pieces, batteries);
  }
}

int Forces::SupplyPerGun(int nation) const {
  if (nation < 0 || nation >= kMaxNations) return 0;
  std::array<int, kMaxNations> pieces{};
  std::array<int, kMaxNations> batteries{};
  CountGunsOnMap(pieces, batteries);
  // Only guns on the map count here, not those still to arrive. The result is rounded down, so 100
  // points for 30 pieces give 3; no pieces give 0 instead of a division by zero.
  return pieces[nation] == 0 ? 0 : supplyPoints[nation] / pieces[nation];
}

// Multiplies each nation's supply by its average number of pieces per battery, counting
// reinforcements too. Each call scales the current value again, so it must run only once for a
// given supply.
void Forces::ScaleSupplyByGuns() {
  std::array<int, kMaxNations> pieces{};
  std::array<int, kMaxNations> batteries{};
  CountGunsOnMap(pieces, batteries);
  CountGunsInReinforcements(pieces, batteries);
  for (int nation = 0; nation < kMaxNations; ++nation) {
    // Multiplying first keeps the fraction: 100 points, 15 pieces and 2 batteries give 750, while
    // 15 / 2 taken first would give 700. A nation without batteries keeps its supply.
    if (batteries[nation] != 0) supplyPoints[nation] = supplyPoints[nation] * pieces[nation] / batteries[nation];
  }
}

bool Forces::IsInSelectedAiScript(const Item* item) const {
  // An index outside the list means that no script is chosen.
  if (chosenAiScript < 0 || chosenAiScript >= static_cast<int>(aiScripts.size())) return false;
  for (const auto* order = aiScripts[chosenAiScript].orders.Head(); order; order = order->next) {
    if (order->value.item == item) return true;
  }
  return false;
}

void Forces::ClearSelectedAiScript() {
  // Only the orders go; the script stays in the list and remains the chosen one.
  if (chosenAiScript >= 0 && chosenAiScript < static_cast<int>(aiScripts.size())) aiScripts[chosenAiScript].orders.Clear();
}
