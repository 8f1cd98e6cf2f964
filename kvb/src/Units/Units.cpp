/*
 * Supplies rules that work on the unit stacks: searching a hex, deciding whether a side still has
 * something to play for, and moving from one phase to the next. NextPhase is the centre: it asks
 * HasObjectiveToPlay, advances the clock, then clears flags left from earlier phases. The flag
 * helpers work on one hex or sweep the map. The distance and sight queries give fixed answers in
 * this layer.
 */
#include "kvb/src/Units/Units.h"

#include <array>
#include <cstdlib>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/UnitTraits.h"

Units::Units() = default;

Units::~Units() = default;

void Units::PrepareComputerTurn() {}

int Units::AiBaseRange() const { return 0; }

int Units::EnemyCavalryDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFootDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyArtilleryDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFormedDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

bool Units::HasLineOfSight(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) const { return true; }

bool Units::UsesAlternateRanks(const MapUnit& /*unit*/) const { return false; }

int Units::EnemyMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyCavalryMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyFootMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::EnemyArtilleryMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

int Units::NearestEnemyMoveDistance(int /*x*/, int /*y*/) const { return kNoDistance; }

UnitNode* Units::FindNodeOfKind(int x, int y, ItemKind kind) const {
  for (ListIterator<MapUnit> it(unitStacks.At(x, y)); auto* node = it.Next();) {
    if (node->value.item && node->value.item->Kind() == kind) return node;
  }
  return nullptr;
}

bool Units::HexHasLeader(int x, int y) const { return FindNodeOfKind(x, y, ItemKind::Leader) != nullptr; }

bool Units::HexHasSupply(int x, int y) const { return FindNodeOfKind(x, y, ItemKind::Supply) != nullptr; }

bool Units::HexHasInfantry(int x, int y) const {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (IsInfantry(unit)) return true;
  }
  return false;
}

bool Units::HexHasBridge(int x, int y, int minimum) const {
  const HexBridge& bridge = bridges.At(x, y);
  return bridge.sides.Bits() != HexDirection::None.Value() && bridge.value >= minimum;
}

// Counting starts at 1: in a stack of leader, A, B, n = 2 gives B, and n = 0 gives null.
UnitNode* Units::NthNonLeader(int x, int y, int n) const {
  int counted = 0;
  for (ListIterator<MapUnit> it(unitStacks.At(x, y)); auto* node = it.Next();) {
    if (!node->value.IsLeader() && ++counted == n) return node;
  }
  return nullptr;
}

bool Units::IsObjectiveShown(const Objective& objective, int x, int y) const {
  if (objective.kind == kNoObjectiveKind) return false;
  if (!objective.variant) return true;
  const int holderSide = Nations().NationSide(objective.holder);
  // A variant objective is withheld when IsAutomaticWithFow holds for its holder's side, unless
  // the hex's side is the other one.
  return !IsAutomaticWithFow(holderSide) || HexSide(x, y, 0) == OtherSide(holderSide);
}

bool Units::NextPhase(int firstSide, int minutesPerTurn) {
  // This check comes before the clock moves, so a false answer leaves the current phase as it is.
  if (!HasObjectiveToPlay()) return false;
  if (!turnState.Advance(firstSide, minutesPerTurn, TurnModeOf(ruleFlags))) return false;
  const int side = turnState.side;
  const int phase = turnState.phase;
  if (phase == kMovementPhase || phase == kOffensiveFirePhase) ClearFlagsEverywhere(kCharged);
  // Melee keeps the fired and loss marks; the other phases clear fired for the side now acting and
  // loss marks for its opponent.
  if (phase == kMeleePhase) return true;
  ClearFlagsOfSideEverywhere(kFired, side);
  ClearFlagsOfSideEverywhere(kLossMark, OtherSide(side));
  ClearCapturedFired(side);
  if (phase == kMovementPhase) StartMovementPhase();
  return true;
}

// An exit objective gives its holder something to play for, while a hex worth points this turn
// gives it to the other side. If side 0 holds a hex worth 50 and nothing else counts, the answer
// is true just when side 1 is present on the map or among the reinforcements.
bool Units::HasObjectiveToPlay() const {
  std::array<bool, 2> present{};
  std::array<bool, 2> playsFor{};
  const auto mark = [](std::array<bool, 2>& sides, int side) {
    if (side == 0 || side == 1) sides[side] = true;
  };
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      // Either level of a gate hex may be held, by different sides in siege titles.
      mark(present, HexSide(x, y, 0));
      mark(present, HexSide(x, y, 1));
      const Objective& objective = objectives.At(x, y);
      if (objective.holder == kNoNation) continue;
      const int holderSide = Nations().NationSide(objective.holder);
      if (objective.kind == kExitObjective) {
        mark(playsFor, holderSide);
      } else if (objective.Value(turnState.turn) > 0) {
        mark(playsFor, OtherSide(holderSide));
      }
    }
  }
  if (!playsFor[0] && !playsFor[1]) return true;
  for (const ReinforcementEntry& entry : reinforcements) {
    mark(present, entry.group.Side());
  }
  return (present[0] && playsFor[0]) || (present[1] && playsFor[1]);
}

void Units::ClearCapturedFired(int side) {
  ForEachHex([&](int x, int y) {
    // Captured units are chosen by the side of their hex, not by their own side as in
    // ClearHexFlagsOfSide.
    if (HexSide(x, y, 0) != side) return;
    for (ListIterator<MapUnit> it(unitStacks[x][y]); auto* node = it.Next();) {
      if (CaptorNation(x, y, node) != kNoNation) node->value.Clear(kFired);
    }
  });
}

void Units::ClearHexFlags(int x, int y, std::uint32_t bits) {
  for (MapUnit& unit : unitStacks[x][y]) unit.state &= ~bits;
}

void Units::ClearHexFlagsOfSide(int x, int y, std::uint32_t bits, int side) {
  for (MapUnit& unit : unitStacks[x][y]) {
    if (UnitSide(unit) == side) unit.state &= ~bits;
  }
}

void Units::ClearFlagsEverywhere(std::uint32_t bits) {
  ForEachHex([&](int x, int y) { ClearHexFlags(x, y, bits); });
}

void Units::ClearFlagsOfSideEverywhere(std::uint32_t bits, int side) {
  ForEachHex([&](int x, int y) { ClearHexFlagsOfSide(x, y, bits, side); });
}

void Units::StartMovementPhase() {
  unitStacks.ForEach([](UnitStack& stack) {
    for (MapUnit& unit : stack) {
      if (unit.movementUsed != 0) {
        // The mark depends on the movement used, so it must be set before the count returns to 0.
        // Units of both sides are treated alike.
        unit.state |= kRecoveryMark;
        unit.movementUsed = 0;
      }
      unit.state2 &= ~(kMoved | kRetreated);
    }
  });
}

void Units::ConsumeWagonSupply(int amount, int keepX, int keepY, int x, int y) {
  UnitNode* wagon = FindNodeOfKind(x, y, ItemKind::Supply);
  if (!wagon) return;
  wagon->value.strength -= amount;
  // A wagon of 30 that gives 40 drops to -10 and is removed, except in the keep hex, where it
  // stays in the stack.
  if (wagon->value.strength <= 0 && !(x == keepX && y == keepY)) unitStacks[x][y].Remove(wagon);
}

// Each successful draw moves the value one step, down towards 0 for the favoured side and up
// towards the maximum for the other. With advantage 25 the chance is 0.25 per step, so for side 0
// a value of 3 with draws 0.1, 0.2 and 0.6 ends at 1. A negative advantage favours side 1.
void Units::ApplyAdvantage(int& value, int maximum, int side) const {
  if (advantage == 0) return;
  const double chance = std::abs(advantage) / 100.0;
  const bool favoured = (advantage > 0 && side == 0) || (advantage < 0 && side == 1);
  while ((favoured ? value > 0 : value < maximum) && RandomFraction(Draw::General) < chance) {
    value += favoured ? -1 : 1;
  }
}
