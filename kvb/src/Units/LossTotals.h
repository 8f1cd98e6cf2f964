#pragma once

#include <array>

// What the losses of the battle are counted by.
enum class LossKind { Infantry, Cavalry, OtherArms, Supply, Ships };
inline constexpr int kLossKindCount = 5;

// One number per kind of loss and side: men, guns, wagons or ships lost, or the
// victory points they are worth.
struct LossTotals {
  std::array<std::array<int, 2>, kLossKindCount> bySide{};

  int& At(LossKind kind, int side) { return bySide[static_cast<int>(kind)][side]; }
  int At(LossKind kind, int side) const { return bySide[static_cast<int>(kind)][side]; }
  void Clear() { bySide = {}; }
};
