#pragma once

#include "kvb/src/Units/Count.h"
#include "kvb/src/rules/PathGraph.h"

// A layer of the game object: unit commands and movement. From here up the game object
// is also the path solver's graph over the hexes of the map, hex (x, y) being the state
// y * width + x; the step costs come from the virtual StepCost, which the path queries
// above override.
class Move : public Count, public micropather::Graph {
public:
  Move();
  ~Move() override;

  // The cost of one step between adjacent hexes for the path query under way; 0: the
  // step cannot be taken.
  virtual int StepCost(int fromX, int fromY, int toX, int toY);
  // The least step cost of the path query under way.
  virtual int MinimumStepCost() const;
  // Finds a path between two hexes: the hexes and the cost come back in path and cost.
  // The number of steps, 0 when the hexes are the same, -1 when there is no path. A time
  // limit of 0 sets none.
  virtual int FindPath(int fromX, int fromY, int toX, int toY, LinkedList<HexCoor>& path, int& cost, int method,
                       int moverClass, int queryMode, int openGateLevel, int timeLimitMs);
  // The hex the listed units of (x, y) would retreat into; (-1, -1) when none. Moves nothing.
  virtual HexCoor ChooseRetreatHex(int x, int y, const int* positions, int count, bool organizationFlag,
                                   bool wallFlag, bool parentFlag);
  // A test on a pair of hexes that no layer answers: false.
  virtual bool HexPairTest(int fromX, int fromY, int toX, int toY) const;

  // The graph of the path solver.
  float EstimateCost(std::uint32_t a, std::uint32_t b) override;
  void NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) override;
  void PrintState(std::uint32_t state) override;

  std::uint32_t StateOf(int x, int y) const;
  HexCoor HexOf(std::uint32_t state) const;
};
