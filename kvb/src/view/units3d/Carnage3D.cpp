#include "kvb/src/view/units3d/Carnage3D.h"

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

constexpr int kGunWreck = 12;
constexpr int kFallen = 15;
constexpr int kWagonWreck = 18;
constexpr int kLossesPerMark = 25;
constexpr int kMarksPerHeap = 8;

MapRect Square(int left, int top, int size) { return {left, top, left + size, top + size}; }

// The cell of a nation's losses: a small heap in six variants, a larger one in two, or the
// largest.
int LossCell(int nation, int marks, int x, int y) {
  const int heaps = (marks + kMarksPerHeap - 1) / kMarksPerHeap;
  const int first = 24 * nation;
  if (heaps == 1) return first + 36 + (x + y) % 6;
  if (heaps == 2) return first + 42 + (x + y) % 2;
  return first + 44;
}

}  // namespace

std::vector<PlacedSymbol> CarnageSymbols(const Forces& game, int x, int y, MapPoint centre, int size) {
  std::vector<PlacedSymbol> symbols;
  const MapRect centred = Square(centre.x - size / 2, centre.y - size / 2, size);
  // A generator of its own: drawing the map leaves the game's draws as they were.
  RandomSC scatter(0);
  int seed = x * y;
  const auto scattered = [&](int cell) {
    scatter.seed = static_cast<std::uint32_t>(seed);
    const int dx = static_cast<int>(scatter.Next() * size);
    const int dy = static_cast<int>(scatter.Next() * size);
    symbols.push_back({cell, Square(centre.x - dx, centre.y - dy, size)});
  };
  if (game.HasWagonWreck(x, y)) symbols.push_back({kWagonWreck, centred});
  if (game.HasCasualties(x, y)) {
    const int variant = (x + y) % 3;
    seed += 3 * variant;
    scattered(kFallen + variant);
  }
  for (int nation = 0; nation < Nations().NationCount(); ++nation) {
    const int marks = (game.HexLosses(x, y, nation) + kLossesPerMark - 1) / kLossesPerMark;
    if (marks <= 0) continue;
    seed += nation + marks;
    scattered(LossCell(nation, marks, x, y));
  }
  if (game.HasGunWreck(x, y)) symbols.push_back({kGunWreck + (x + y) % 3, centred});
  return symbols;
}
