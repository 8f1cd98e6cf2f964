/*
 * Turns the state of a game into the plain figures and texts of the victory report.
 * MakeVictoryReport asks the game for its loss totals once, has SideLossesOf pick each side's part
 * out of them, and then adds the objective points, the thresholds and the outcome. The report is
 * returned by value and the game is only read.
 */
#include "kvb/kvb/info/VictoryReport.h"

#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

VictoryReport::SideLosses SideLossesOf(const SideLossReport& losses, int side) {
  VictoryReport::SideLosses fields;
  fields.caption = std::string(SideName(side)) + " Losses";
  fields.infantry = losses.counts.At(LossKind::Infantry, side);
  fields.cavalry = losses.counts.At(LossKind::Cavalry, side);
  fields.artillery = losses.counts.At(LossKind::OtherArms, side);
  fields.capturedGuns = losses.capturedGuns[side];
  fields.supply = losses.counts.At(LossKind::Supply, side);
  fields.ships = losses.counts.At(LossKind::Ships, side);
  // The leaders' count and value come from the withdrawn totals, not from the tables by loss kind,
  // and are copied without a look at the rule; leaderFields carries that.
  fields.leaders = losses.withdrawnCount[side];
  fields.infantryPoints = losses.points.At(LossKind::Infantry, side);
  fields.cavalryPoints = losses.points.At(LossKind::Cavalry, side);
  fields.artilleryPoints = losses.points.At(LossKind::OtherArms, side);
  fields.supplyPoints = losses.points.At(LossKind::Supply, side);
  fields.shipPoints = losses.points.At(LossKind::Ships, side);
  fields.leaderPoints = losses.withdrawnValue[side];
  return fields;
}

}  // namespace

std::string VictoryReport::SideLosses::ArtilleryText() const {
  // With 12 lost and 3 captured this gives "12 / 3".
  return std::to_string(artillery) + " / " + std::to_string(capturedGuns);
}

long VictoryReport::SideLosses::PointTotal() const {
  return infantryPoints + cavalryPoints + artilleryPoints + supplyPoints + shipPoints + leaderPoints;
}

VictoryReport MakeVictoryReport(const Scenario& game) {
  VictoryReport report;
  const SideLossReport losses = game.GetLossTotals();
  for (int side = 0; side < 2; ++side) report.sides[static_cast<std::size_t>(side)] = SideLossesOf(losses, side);
  report.leaderFields = game.ruleFlags.Has(OptionalRule::VictoryPointsForLeaderCasualties);
  report.firstSideName = SideName(game.GetPdtTable()->general.firstSide);
  report.objectivePoints = game.ObjectivePoints();
  report.thresholds = game.victoryThresholds;
  if (const std::optional<VictoryOutcome> outcome = game.Victory()) {
    report.totalPoints = outcome->total;
    report.result = VictoryText(*outcome).c_str();
  } else {
    // Without an outcome the total is the objective points alone, so losses do not move it, and
    // the result stays empty.
    report.totalPoints = report.objectivePoints;
  }
  return report;
}
