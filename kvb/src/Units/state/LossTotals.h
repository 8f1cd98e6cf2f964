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

// What the victory reckoning reads of one side's losses: counts of every kind, the
// victory points they are worth (infantry and cavalry points in 25s, supply points in
// 10s, captured guns added to the other arms), and the withdrawn units' count and value.
struct SideLossReport {
  LossTotals counts;
  LossTotals points;
  std::array<int, 2> capturedGuns{};
  std::array<int, 2> withdrawnCount{};
  std::array<int, 2> withdrawnValue{};

  // The six point values of a side added up.
  int PointSum(int side) const {
    int sum = withdrawnValue[side];
    for (const auto& bySide : points.bySide) sum += bySide[side];
    return sum;
  }
};
