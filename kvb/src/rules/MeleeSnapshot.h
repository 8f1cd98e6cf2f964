#pragma once

#include <cstdint>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/rules/Melee.h"

// Keeps the melee being defined, with the attack marks it has put on units, while trial
// melees are begun and abandoned, and puts it all back when the scope ends. The trials
// may neither add nor remove units.
class MeleeSnapshot {
public:
  explicit MeleeSnapshot(Melee& game);
  ~MeleeSnapshot();
  MeleeSnapshot(const MeleeSnapshot&) = delete;
  MeleeSnapshot& operator=(const MeleeSnapshot&) = delete;

private:
  // The bits of a unit's two state words that defining a melee sets.
  struct AttackMarks {
    std::uint32_t state = 0;
    std::uint32_t state2 = 0;
  };

  Melee& game_;
  MeleeDefinition melee_;
  CharString refusal_;
  std::vector<AttackMarks> marks_;  // of every unit on the map, stack by stack in storage order
};
