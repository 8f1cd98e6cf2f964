// The chosen fire of the computer: its seed, its record for the interface and its
// resolution with the units of the firing hex that fire together.
#include "kvb/src/Ai/combat/AIFire.h"
#include "kvb/src/Units/state/UnitState.h"

AIFire::AIFire() = default;

AIFire::~AIFire() = default;

std::uint32_t AIFire::FireDecisionSeed() const {
  // Mixing in the stack position gives units of the same hex different seeds within one sweep
  // step.
  return AI::DecisionSeed() ^ static_cast<std::uint32_t>(firingPosition);
}

void AIFire::RecordFire() {
  currentFiringUnit = firingUnit;
  currentFiringHex = firingHex;
  currentTargetUnit = targetUnit;
  currentTargetHex = fireTarget;
}

CharString AIFire::ExecuteFire(HexCoor& firing, HexCoor& target, CharString& extra) {
  firing = firingHex;
  target = fireTarget;
  // The hexes have already been handed out when this returns an empty report.
  if (!unitStacks.Contains(firingHex.x, firingHex.y) || !unitStacks.Contains(fireTarget.x, fireTarget.y)) {
    return CharString();
  }
  FiringGroup positions{};
  const int count = CollectFiringGroup(firingHex, fireTarget, firingPosition, positions);
  return ResolveFire(firingHex.x, firingHex.y, fireTarget.x, fireTarget.y, positions.data(), count,
                     fireTargetPosition, extra);
}

// Units of different organisations still fire together when both are skirmishers or both are
// squadrons.
bool AIFire::SameFireGroup(const MapUnit& unit, const MapUnit& other) {
  if (unit.Organization() == other.Organization()) return true;
  if (unit.Has(kSkirmish) && other.Has(kSkirmish)) return true;
  return unit.Has(kSquadron) && other.Has(kSquadron);
}

// Compares against the firingUnit member, which must be set before the call.
int AIFire::CollectFiringGroup(HexCoor firing, HexCoor target, int position, FiringGroup& positions) {
  int count = 0;
  int j = 0;
  for (const UnitNode* node = unitStacks.At(firing.x, firing.y).Head(); node && count < kMaxFiringGroup;
       node = node->next) {
    // Counts every unit, joining or not, so the results are 1-based stack positions. If unit 2
    // fires and only unit 4 joins it, they are 2 and 4.
    ++j;
    const MapUnit& unit = node->value;
    const bool joins = SameFireGroup(firingUnit, unit) && CanUnitFireAt(unit, firing.x, firing.y, target.x, target.y, false);
    // The chosen unit is taken by its position, without passing the tests again.
    if (j == position || joins) positions[static_cast<std::size_t>(count++)] = j;
  }
  return count;
}
