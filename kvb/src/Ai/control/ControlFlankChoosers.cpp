// Which candidate takes a flank: for an attack the one with the cheapest path to either
// flank, for a defence the one with the fewest steps to the flank nearer the enemy (or,
// facing the rear, nearer the destination). Ties between paths and flanks are drawn from
// the game's general generator.
#include <climits>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

constexpr int kFlankChoicePathMs = 100;
// An attack flank without a path costs this many times its distance.
constexpr int kNoPathCostPerHex = 5;
constexpr double kEvenChance = 0.5;

bool DrawsEven() { return RandomFraction(Draw::General) < kEvenChance; }

// The reasons a flank is taken for: the one flank when both are the same hex, else either side.
struct FlankReasons {
  int centre, left, right;
};

struct FlankPick {
  HexCoor flank;
  int reason;
};

// The flank the measure puts nearer, a tie drawn even; the one flank when both are the same
// hex, which is not measured.
template <class Measure>
FlankPick NearerFlank(HexCoor left, HexCoor right, FlankReasons reasons, Measure measure) {
  if (left == right) return {left, reasons.centre};
  const int leftMeasure = measure(left);
  const int rightMeasure = measure(right);
  if (rightMeasure < leftMeasure || (rightMeasure == leftMeasure && DrawsEven())) return {right, reasons.right};
  return {left, reasons.left};
}

}  // namespace

int Control::FlankPath(HexCoor from, HexCoor to, int moverClass, int& cost) {
  cost = 0;
  if (!grid.IsOnMap(from.x, from.y) || !grid.IsOnMap(to.x, to.y)) return kNoPathFound;
  LinkedList<HexCoor> scratch;
  return FindPath(from.x, from.y, to.x, to.y, scratch, cost, kSolverPathMethod, moverClass,
                  static_cast<int>(PathQueryMode::QueryPlain), 0, kFlankChoicePathMs);
}

Control::SubOrderChoice Control::ChooseAttackFlank(SubOrderList& candidates, Flanks flanks) {
  const bool same = flanks.left == flanks.right;
  SubOrderChoice choice;
  int best = INT_MAX;
  const auto weigh = [&](SubOrderNode* node, HexCoor from, HexCoor flank, int moverClass, int reason) {
    int cost = 0;
    if (FlankPath(from, flank, moverClass, cost) == kNoPathFound) {
      cost = kNoPathCostPerHex * HexDistance(from.x, from.y, flank.x, flank.y);
    }
    if (cost < best || (cost == best && DrawsEven())) {
      best = cost;
      choice = {node, flank, reason};
    }
  };
  for (SubOrderNode* node = candidates.Head(); node; node = node->next) {
    const AiOrgSummary& summary = SubOrderSummary(node->value);
    if (summary.TotalStrength() == 0) continue;
    const HexCoor from = summary.Centroid();
    const int moverClass = static_cast<int>(summary.allShips ? PathMoverClass::Ships : PathMoverClass::ColumnFoot);
    if (grid.IsOnMap(flanks.left.x, flanks.left.y)) {
      weigh(node, from, flanks.left, moverClass, same ? kAiReasonAttackCentre : kAiReasonAttackLeft);
    }
    if (!same && grid.IsOnMap(flanks.right.x, flanks.right.y)) {
      weigh(node, from, flanks.right, moverClass, kAiReasonAttackRight);
    }
  }
  return choice;
}

Control::SubOrderChoice Control::ChooseDefendFlank(SubOrderList& candidates, Flanks flanks) {
  const FlankPick pick = NearerFlank(flanks.left, flanks.right,
                                     {kAiReasonDefendCentre, kAiReasonDefendLeft, kAiReasonDefendRight},
                                     [this](HexCoor flank) { return EnemyDistance(flank.x, flank.y); });
  return FewestStepsTo(candidates, pick.flank, pick.reason);
}

Control::SubOrderChoice Control::ChooseRearFlank(SubOrderList& candidates, Flanks flanks, HexCoor destination) {
  const FlankPick pick = NearerFlank(
      flanks.left, flanks.right, {kAiReasonRearCentre, kAiReasonRearLeft, kAiReasonRearRight},
      [destination](HexCoor flank) { return HexDistance(flank.x, flank.y, destination.x, destination.y); });
  return FewestStepsTo(candidates, pick.flank, pick.reason);
}

// Columns of march where the scenario has them, else plain columns; the first wins on
// equal steps.
Control::SubOrderChoice Control::FewestStepsTo(SubOrderList& candidates, HexCoor target, int reason) {
  if (!grid.IsOnMap(target.x, target.y)) return {};
  const PdtTable* table = GetPdtTable();
  const PathMoverClass footClass =
      table && table->HasMarchThresholds() ? PathMoverClass::MarchColumnFoot : PathMoverClass::ColumnFoot;
  SubOrderChoice choice;
  int least = INT_MAX;
  for (SubOrderNode* node = candidates.Head(); node; node = node->next) {
    const AiOrgSummary& summary = SubOrderSummary(node->value);
    if (summary.TotalStrength() == 0) continue;
    const HexCoor from = summary.Centroid();
    int cost = 0;
    int steps = FlankPath(from, target, static_cast<int>(summary.allShips ? PathMoverClass::Ships : footClass), cost);
    if (steps == kNoPathFound) steps = HexDistance(from.x, from.y, target.x, target.y);
    if (steps < least) {
      least = steps;
      choice = {node, target, reason};
    }
  }
  return choice;
}
