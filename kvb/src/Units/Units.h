#pragma once

#include <cstdint>

#include "kvb/src/Units/oob/ItemKind.h"
#include "kvb/src/Units/Undo.h"

// A layer of the game object: questions about single hexes and the resets of unit
// marks from phase to phase. It adds the virtual operations through which the rules ask
// the computer opponent's distance map and the line of sight.
class Units : public Undo {
public:
  Units();
  ~Units() override;

  // Single-hex queries.

  // The first unit of the stack whose item is of the kind; null when none.
  UnitNode* FindNodeOfKind(int x, int y, ItemKind kind) const;
  bool HexHasLeader(int x, int y) const;
  bool HexHasSupply(int x, int y) const;
  bool HexHasInfantry(int x, int y) const;
  // The hex's bridge has a side and a value of at least the minimum.
  bool HexHasBridge(int x, int y, int minimum) const;
  // The n-th unit (1-based) counting only units that are not leaders; null when there
  // are fewer or n is below 1.
  UnitNode* NthNonLeader(int x, int y, int n) const;

  // Whether the map and the hex panel show the objective of hex (x, y): not when the hex
  // has none, nor when it is hidden from a player facing a computer side with fog of war
  // that holds it, unless the player's side holds the hex.
  bool IsObjectiveShown(const Objective& objective, int x, int y) const;

  // The phase sequence.

  // Moves the turn state to the next phase and resets the unit marks that last a phase:
  // charges end as a Movement or Offensive Fire phase begins; outside the Melee phase the
  // acting side's units may fire again, the other side's lose their loss marks, and a
  // Movement phase gives back the movement used. False, with nothing changed, when the game
  // is over: the last phase has been played, or no side has anything left to play for.
  // The computer-opponent layers have a next-phase entry of their own that hides this one:
  // above them call it as Units::NextPhase.
  bool NextPhase(int firstSide, int minutesPerTurn);
  // Some side with units on the map or reinforcements to come has an objective to play
  // for; also true when no objective gives either side anything to play for.
  bool HasObjectiveToPlay() const;
  // Guns captured by the side, standing in hexes it holds, may fire again.
  void ClearCapturedFired(int side);

  // Resets of the first state word.
  void ClearHexFlags(int x, int y, std::uint32_t bits);
  void ClearHexFlagsOfSide(int x, int y, std::uint32_t bits, int side);
  void ClearFlagsEverywhere(std::uint32_t bits);
  void ClearFlagsOfSideEverywhere(std::uint32_t bits, int side);
  // Units that used movement get the recovery mark and their movement back; every unit
  // loses its moved and retreated marks.
  void StartMovementPhase();

  // The first wagon of hex (x, y) gives up the amount; an emptied wagon leaves the map
  // unless it stands in the kept hex.
  void ConsumeWagonSupply(int amount, int keepX, int keepY, int x, int y);

  // Steps a result (losses) the side suffers by the advantage setting: down toward 0
  // when the advantage favours the side, else up toward the maximum, one step for each
  // fresh draw below |advantage| / 100.
  void ApplyAdvantage(int& value, int maximum, int side) const;

  virtual void PrepareComputerTurn();
  // The computer opponent's base range; 0 without it.
  virtual int AiBaseRange() const;
  // Hexes from the hex to the nearest enemy of each kind; the largest int when unknown.
  virtual int EnemyCavalryDistance(int x, int y) const;
  virtual int EnemyFootDistance(int x, int y) const;
  virtual int EnemyArtilleryDistance(int x, int y) const;
  virtual int EnemyFormedDistance(int x, int y) const;
  // True until line of sight is known.
  virtual bool HasLineOfSight(int fromX, int fromY, int toX, int toY) const;
  virtual bool UsesAlternateRanks(const MapUnit& unit) const;
  // Movement distances to the nearest enemy of each kind; the largest int when unknown.
  virtual int EnemyMoveDistance(int x, int y) const;
  virtual int EnemyCavalryMoveDistance(int x, int y) const;
  virtual int EnemyFootMoveDistance(int x, int y) const;
  virtual int EnemyArtilleryMoveDistance(int x, int y) const;
  virtual int NearestEnemyMoveDistance(int x, int y) const;

protected:
  // Calls the visit for every hex of the map, column by column and each column row by row.
  template <class Visit>
  void ForEachHex(Visit visit) const {
    for (int x = 0; x < unitStacks.Width(); ++x) {
      for (int y = 0; y < unitStacks.Height(); ++y) visit(x, y);
    }
  }
  // As ForEachHex, for the hexes holding a stack only: whole-map scans for units read the
  // columns directly instead of asking about every empty hex.
  template <class Visit>
  void ForEachOccupiedHex(Visit visit) const {
    for (int x = 0; x < unitStacks.Width(); ++x) {
      const UnitStack* column = unitStacks[x];
      for (int y = 0; y < unitStacks.Height(); ++y) {
        if (!column[y].IsEmpty()) visit(x, y);
      }
    }
  }
};
