#pragma once

#include "kvb/src/Units/Undo.h"

// A layer of the game object: questions about single hexes and the resets of unit
// marks from phase to phase. It adds the virtual operations through which the rules ask
// the computer opponent's distance map and the line of sight.
class Units : public Undo {
public:
  Units();
  ~Units() override;

  virtual void PrepareComputerTurn();
  // The computer opponent's base range; 0 without it.
  virtual int AiBaseRange() const;
  // Hexes from the hex to the nearest enemy of each kind; the largest int when unknown.
  virtual int EnemyCavalryDistance(int x, int y) const;
  virtual int EnemyFootDistance(int x, int y) const;
  virtual int EnemyArtilleryDistance(int x, int y) const;
  virtual int EnemyFormedDistance(int x, int y) const;
  // True until line of sight is known.
  virtual bool HasLineOfSight(int fromX, int fromY, int toX, int toY);
  virtual bool UsesAlternateRanks(const MapUnit& unit) const;
  // Movement distances to the nearest enemy of each kind; the largest int when unknown.
  virtual int EnemyMoveDistance(int x, int y) const;
  virtual int EnemyCavalryMoveDistance(int x, int y) const;
  virtual int EnemyFootMoveDistance(int x, int y) const;
  virtual int EnemyArtilleryMoveDistance(int x, int y) const;
  virtual int NearestEnemyMoveDistance(int x, int y) const;
};
