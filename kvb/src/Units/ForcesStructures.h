#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvb/src/Units/ForcesTables.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"

// A forces layer of the game object (Forces.h): the fort structures, ladders and siege
// towers of the map's hexes, as the tables below hold them, and the stacking weight
// that decides who may climb.
class ForcesStructures : public ForcesTables {
public:
  // Forts, ladders and siege towers. A structure exists where its sides are not None;
  // it stands while its value is not 0.
  bool IsFortHex(int x, int y) const;
  bool IsWallOrTower(int x, int y) const;
  bool IsGateStanding(int x, int y) const;
  bool IsGateDestroyed(int x, int y) const;
  // The first structure in the order wall A, wall B, tower A, tower B is destroyed.
  bool HasDestroyedWallOrTower(int x, int y) const;
  bool HasDestroyedStructure(int x, int y) const;
  bool IsStandingFortHex(int x, int y) const;
  bool IsStandingWallOrTower(int x, int y) const;
  // Of the unit's facing side and the next one clockwise, those toward a standing gate
  // (a standing wall or tower).
  DirectionSet StandingGateSidesToward(const MapUnit& unit, int x, int y) const;
  DirectionSet StandingWallSidesToward(const MapUnit& unit, int x, int y) const;
  // The same toward a wall or tower whose structure is destroyed.
  DirectionSet BreachedSidesToward(const MapUnit& unit, int x, int y) const;
  // Siege titles: the side toward which a ladder stands in the hex; None when none.
  DirectionSet HexLadder(int x, int y) const;
  bool HasLadder(int x, int y) const;
  bool IsSiegeTower(const MapUnit& unit) const;
  bool HasSiegeTower(int x, int y) const;
  // The hexes that hold a siege tower, column by column; none outside siege titles.
  std::vector<HexCoor> SiegeTowerHexes() const;
  // Infantry in column, not an engineer, of a weight a fort takes, or a leader out of
  // column; neither on a ladder nor in a tower.
  bool CanClimbLadder(const MapUnit& unit) const;
  // The weight of a unit against the stacking limits: men, or men for the guns.
  int StackingWeight(const MapUnit& unit) const;

  // Ladders and siege towers against walls.
  bool IsLadderBetween(int x, int y, int x2, int y2, bool back) const;
  // The directions of the wall hex's neighbours whose ladder points back at it.
  bool LaddersAgainst(int x, int y, DirectionSet& sides) const;
  bool HasLadderAgainst(int x, int y) const;
  bool HasMannedLadderAgainst(int x, int y) const;
  bool IsLadderManned(int x, int y) const;
  bool IsSiegeTowerManned(int x, int y) const;
  bool HasHotOil(int x, int y) const;

  // The structures of each kind.
  bool IsFortWallA(int x, int y) const;
  bool IsFortWallB(int x, int y) const;
  bool IsFortTowerA(int x, int y) const;
  bool IsFortTowerB(int x, int y) const;
  bool IsFortGate(int x, int y) const;
  bool IsFortWall(int x, int y) const;
  bool IsFortTower(int x, int y) const;
  bool IsStandingWall(int x, int y) const;
  bool IsStandingTower(int x, int y) const;
  // A wall or tower hex whose structure has been destroyed.
  bool IsBreachedWallOrTower(int x, int y) const;
  // A wall (tower) hex whose structure has been destroyed.
  bool IsBreachedWall(int x, int y) const;
  bool IsBreachedTower(int x, int y) const;
  // A fort hex without a standing wall, tower or gate.
  bool IsBreachedFortHex(int x, int y) const;
  // A standing wall or tower, or a closed gate.
  bool HasIntactStructure(int x, int y) const;
  bool IsStandingWallOrTowerHex(int x, int y) const;
  int StandingStructureValue(int x, int y) const;
  // The structure exists; without a neighbour ((-1, -1)) its inside can be entered at
  // all, otherwise it can be entered from (x, y) toward (x2, y2).
  bool WallAAccess(int x, int y, int x2, int y2) const;
  bool WallBAccess(int x, int y, int x2, int y2) const;
  bool TowerAAccess(int x, int y, int x2, int y2) const;
  bool TowerBAccess(int x, int y, int x2, int y2) const;
  bool GateAccess(int x, int y, int x2, int y2) const;
  bool WallAccess(int x, int y, int x2, int y2) const;
  bool TowerAccess(int x, int y, int x2, int y2) const;
  bool HasWallAccessNeighbor(int x, int y) const;
  bool HasTowerAccessNeighbor(int x, int y) const;
  bool HasGateAccessNeighbor(int x, int y) const;
  bool HasStructureAccessNeighbor(int x, int y) const;
  // Fort number 1 to 10.
  bool IsFortHeldBy(int fortNumber, int side) const;
  // The wall in the unit's facing, else clockwise of it, that still stands (or, with
  // `repairable`, can be repaired); (-1, -1) when neither.
  HexCoor FacedWallA(const MapUnit& unit, int x, int y, bool repairable) const;
  HexCoor FacedWallB(const MapUnit& unit, int x, int y, bool repairable) const;

  // While one lives, whether a hex is a fort hex and whether its wall or tower is destroyed
  // are kept hex by hex: for a path search, which asks them of each hex many times over
  // structures that hold still meanwhile. The first one made starts from none kept; the
  // answers go when it does.
  class StructureMemo {
  public:
    explicit StructureMemo(const ForcesStructures& structures);
    ~StructureMemo();
    StructureMemo(const StructureMemo&) = delete;
    StructureMemo& operator=(const StructureMemo&) = delete;

  private:
    const ForcesStructures& structures_;
    bool outer_;
  };

protected:
  // A unit that may take a place in a tower or on a ladder: it climbs and its weight is
  // one a fort takes.
  bool CanTakeFortPlace(const MapUnit& unit) const;

private:
  bool ScanFortHex(int x, int y) const;
  bool ScanDestroyedWallOrTower(int x, int y) const;
  // The kept answers of (x, y), asked of the tables the first time; 0 when none are kept.
  std::uint8_t StructureAnswers(int x, int y) const;
  using AccessTest = bool (ForcesStructures::*)(int x, int y, int x2, int y2) const;
  // Some neighbour of (x, y) has an entrance toward (x, y) by the test.
  bool HasAccessNeighbor(int x, int y, AccessTest access) const;
  // Of the unit's facing side and the next one clockwise, those whose neighbour passes the test.
  DirectionSet FacedSidesWhere(const MapUnit& unit, int x, int y, bool (ForcesStructures::*holds)(int, int) const) const;

  // The answers a StructureMemo keeps: a bit that they are known, and one for each answer.
  mutable HexTable<std::uint8_t> structureAnswers_;
  mutable bool structureMemoOn_ = false;
};
