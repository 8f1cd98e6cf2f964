#pragma once

#include <array>

// The formation classes of a unit, a hex or a selection, per level of the hex (0 the
// ground, 1 the wall). Mixed formations on one level disorder the units there.
struct FormationClasses {
  std::array<bool, 2> formedFoot{};
  std::array<bool, 2> mounted{};
  std::array<bool, 2> line{};
  std::array<bool, 2> column{};
  std::array<bool, 2> block{};

  // Formed foot with mounted cavalry, or line with column, on one level.
  bool Mix() const;
  // The same between two groups: one's formed foot with the other's mounted, or one's
  // line with the other's column, on one level.
  bool MixesWith(const FormationClasses& other) const;
};
