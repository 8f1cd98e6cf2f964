/*
 * The constructor copies the melee, the refusal text and the attack marks of the units; the
 * destructor walks the stacks in the same order, pairs the n-th unit with the n-th saved entry and
 * leaves its other state bits alone.
 */
#include "kvb/src/rules/MeleeSnapshot.h"

namespace {

constexpr std::uint32_t kAttackMarks = kCommittedToAttack;
constexpr std::uint32_t kAttackMarks2 = kStayOnGround;

}  // namespace

MeleeSnapshot::MeleeSnapshot(Melee& game) : game_(game), melee_(game.melee), refusal_(game.meleeRefusal) {
  game_.unitStacks.ForEach([this](UnitStack& stack) {
    for (const MapUnit& unit : stack) marks_.push_back({unit.state & kAttackMarks, unit.state2 & kAttackMarks2});
  });
}

MeleeSnapshot::~MeleeSnapshot() {
  auto kept = marks_.cbegin();
  game_.unitStacks.ForEach([&](UnitStack& stack) {
    for (MapUnit& unit : stack) {
      unit.state = (unit.state & ~kAttackMarks) | kept->state;
      unit.state2 = (unit.state2 & ~kAttackMarks2) | kept->state2;
      ++kept;
    }
  });
  game_.melee = melee_;
  game_.meleeRefusal = refusal_;
}
