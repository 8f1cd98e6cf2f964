#include "kvb/src/rules/Move.h"

#include <limits>

#include "kvb/src/Units/map/HexGeometry.h"

Move::Move() = default;

Move::~Move() = default;

int Move::StepCost(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) { return 0; }

int Move::MinimumStepCost() const { return 1; }

int Move::FindPath(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, LinkedList<HexCoor>& /*path*/,
                   int& /*cost*/, int /*method*/, int /*moverClass*/, int /*queryMode*/, int /*openGateLevel*/,
                   int /*timeLimitMs*/) {
  return -1;
}

HexCoor Move::ChooseRetreatHex(int /*x*/, int /*y*/, const int* /*positions*/, int /*count*/,
                               bool /*organizationFlag*/, bool /*wallFlag*/, bool /*parentFlag*/) {
  return HexCoor();
}

bool Move::HexPairTest(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) const { return false; }

float Move::EstimateCost(std::uint32_t a, std::uint32_t b) {
  const HexCoor from = HexOf(a);
  const HexCoor to = HexOf(b);
  return static_cast<float>(HexDistance(from.x, from.y, to.x, to.y) * MinimumStepCost());
}

void Move::NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) {
  const HexCoor hex = HexOf(state);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, hex.x, hex.y, neighbor)) continue;
    const int cost = StepCost(hex.x, hex.y, neighbor.x, neighbor.y);
    const float stepCost = cost == 0 ? std::numeric_limits<float>::max() : static_cast<float>(cost);
    neighbors.push_back({StateOf(neighbor.x, neighbor.y), stepCost});
  }
}

void Move::PrintState(std::uint32_t /*state*/) {}

std::uint32_t Move::StateOf(int x, int y) const { return static_cast<std::uint32_t>(y * grid.Width() + x); }

HexCoor Move::HexOf(std::uint32_t state) const {
  const int width = grid.Width();
  const int index = static_cast<int>(state);
  return HexCoor(index % width, index / width);
}
