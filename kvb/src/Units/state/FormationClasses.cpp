/*
 * Tests formation classes for clashes level by level, so foot on the ground and cavalry on the
 * wall do not mix; block takes no part in either test.
 */
#include "kvb/src/Units/state/FormationClasses.h"

bool FormationClasses::Mix() const {
  for (int level = 0; level < 2; ++level) {
    if ((formedFoot[level] && mounted[level]) || (line[level] && column[level])) return true;
  }
  return false;
}

bool FormationClasses::MixesWith(const FormationClasses& other) const {
  for (int level = 0; level < 2; ++level) {
    if ((formedFoot[level] && other.mounted[level]) || (other.formedFoot[level] && mounted[level]) ||
        (line[level] && other.column[level]) || (other.line[level] && column[level])) {
      return true;
    }
  }
  return false;
}
