// Siege actions of the computer player: the ground around forts, assault positions and the
// hexes from which to approach a gate, tower or wall.
// A fort's wall or tower is breached when its structure has fallen (value 0); a gate is
// open when it has fallen.
#include <functional>
#include <limits>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"

namespace {

using SiegeHexTest = bool (ForcesStructures::*)(int x, int y) const;
using SiegeAccessTest = bool (ForcesStructures::*)(int x, int y, int x2, int y2) const;

// Inside a fort a neighbouring structure opens toward the hex and the hex is no breach of
// its own; outside no neighbouring structure opens toward it.
bool IsOnFortSide(const AIMove& game, int x, int y, bool inside, SiegeHexTest hasAccessNeighbour) {
  const bool entered = (game.*hasAccessNeighbour)(x, y);
  return inside ? entered && !game.IsBreachedWallOrTower(x, y) : !entered;
}

// At least n neighbours of the kind whose breached state is the one asked.
bool CountSiegeNeighbours(const AIMove& game, int x, int y, int n, SiegeHexTest kind, SiegeHexTest breached,
                          bool state) {
  int found = 0;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (!game.grid.Neighbor(direction, x, y, neighbour)) continue;
    if ((game.*kind)(neighbour.x, neighbour.y) && (game.*breached)(neighbour.x, neighbour.y) == state) ++found;
  }
  return found >= n;
}

// One member of the random approaches: the structure, its state and its entrance tests.
struct SiegeApproach {
  SiegeHexTest structure;
  SiegeHexTest state;
  SiegeAccessTest access;
  bool avoidsWater;
};

constexpr SiegeApproach kGateApproach{&ForcesStructures::IsFortGate, &ForcesStructures::IsGateDestroyed,
                                      &ForcesStructures::GateAccess, true};
constexpr SiegeApproach kTowerApproach{&ForcesStructures::IsFortTower, &ForcesStructures::IsBreachedTower,
                                       &ForcesStructures::TowerAccess, false};
constexpr SiegeApproach kWallApproach{&ForcesStructures::IsFortWall, &ForcesStructures::IsBreachedWall,
                                      &ForcesStructures::WallAccess, false};

// A neighbour of the structure at (x, y), chosen uniformly among those whose entrance test
// answers as asked and that are no fort hex (nor water, for a gate).
HexCoor RandomSiegeApproach(const AIMove& game, const SiegeApproach& kind, int x, int y, bool state, bool access) {
  if (!game.grid.IsOnMap(x, y) || !(game.*kind.structure)(x, y) || (game.*kind.state)(x, y) != state) return kNoHex;
  // The game's general generator, which the game's seed starts, so that a replay of the
  // game chooses the same hexes.
  RandomTieBreaker ties(DrawSeed(Draw::General));
  HexCoor kept = kNoHex;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (!game.grid.Neighbor(direction, x, y, neighbour)) continue;
    if ((game.*kind.access)(x, y, neighbour.x, neighbour.y) != access || game.IsFortHex(neighbour.x, neighbour.y)) {
      continue;
    }
    if (kind.avoidsWater && game.grid.IsWater(neighbour.x, neighbour.y)) continue;
    if (ties.TakeTie()) kept = neighbour;
  }
  return kept;
}

// The roles whose equally near positions are told apart by the distance to the target hex.
bool IsTieBreakable(SiegeRole role) { return role != SiegeRole::AssaultInfantry; }

// H is an assault position for the role, t hexes from where the search started.
bool IsSiegePositionFor(const AIMove& game, SiegeRole role, HexCoor h, bool inside, bool breachNear, int t) {
  const int side = game.turnState.side;
  const bool openGateOutside = game.HasGateNeighbour(h.x, h.y, true, false, -1);
  switch (role) {
    case SiegeRole::AssaultInfantry:
      if (inside) return game.HasGateNeighbour(h.x, h.y, true, true, OtherSide(side));
      return breachNear && t <= game.AiDistanceLimit1(side) &&
             ((game.HasSiegeTower(h.x, h.y) && !game.IsSiegeTowerManned(h.x, h.y)) ||
              (game.HasLadder(h.x, h.y) && !game.IsLadderManned(h.x, h.y)));
    case SiegeRole::SiegeTower: return breachNear && !openGateOutside;
    case SiegeRole::SiegeEngine:
    case SiegeRole::Engineer:
    case SiegeRole::LadderCarrier:
      return game.CountWallNeighbours(h.x, h.y, true, false, 1) && !openGateOutside &&
             (role != SiegeRole::Engineer || !game.IsAdjacentToSide(h.x, h.y, OtherSide(side)));
  }
  return false;
}

}  // namespace

bool AIMove::CountStructureNeighbours(int x, int y, bool breached, bool inside, int n) const {
  if (!grid.IsOnMap(x, y) || !IsOnFortSide(*this, x, y, inside, &ForcesStructures::HasStructureAccessNeighbor)) {
    return false;
  }
  return CountSiegeNeighbours(*this, x, y, n, &ForcesStructures::IsWallOrTower,
                              &ForcesStructures::IsBreachedWallOrTower, breached);
}

bool AIMove::CountWallNeighbours(int x, int y, bool breached, bool inside, int n) const {
  if (!grid.IsOnMap(x, y) || !IsOnFortSide(*this, x, y, inside, &ForcesStructures::HasWallAccessNeighbor)) {
    return false;
  }
  return CountSiegeNeighbours(*this, x, y, n, &ForcesStructures::IsFortWall, &ForcesStructures::IsBreachedWall,
                              breached);
}

bool AIMove::HasGateNeighbour(int x, int y, bool open, bool inside, int side) const {
  if (!grid.IsOnMap(x, y)) return false;
  return FirstNeighbourWhere({x, y}, [&](HexCoor gate) {
           return IsFortGate(gate.x, gate.y) && IsGateDestroyed(gate.x, gate.y) == open &&
                  GateAccess(gate.x, gate.y, x, y) == inside &&
                  (side == -1 || IsObjectiveHeldBySide(gate.x, gate.y, side));
         }) != kNoHex;
}

bool AIMove::IsBeforeOpenGate(HexCoor hex) const {
  return hex.IsSet() && grid.IsOnMap(hex.x, hex.y) && !IsFortHex(hex.x, hex.y) &&
         HasGateNeighbour(hex.x, hex.y, true, false, -1);
}

bool AIMove::HasLadderNeighbour(int x, int y, bool manned) const {
  if (!grid.IsOnMap(x, y)) return false;
  return FirstNeighbourWhere({x, y}, [&](HexCoor hex) {
           return HasLadder(hex.x, hex.y) && (!manned || IsLadderManned(hex.x, hex.y));
         }) != kNoHex;
}

bool AIMove::HasSiegeTowerNeighbour(int x, int y, bool manned) const {
  if (!grid.IsOnMap(x, y)) return false;
  return FirstNeighbourWhere({x, y}, [&](HexCoor hex) {
           return HasSiegeTower(hex.x, hex.y) && (!manned || IsSiegeTowerManned(hex.x, hex.y));
         }) != kNoHex;
}

HexCoor AIMove::FirstNeighbourWhere(HexCoor hex, const std::function<bool(HexCoor)>& test) const {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (grid.Neighbor(direction, hex.x, hex.y, neighbour) && test(neighbour)) return neighbour;
  }
  return kNoHex;
}

HexCoor AIMove::FindSiegePosition(int x, int y, SiegeRole role, bool inside) {
  const HexCoor start(x, y);
  const HexCoor target = moveState.targetHex;
  HexCoor kept = kNoHex;
  int keptT = std::numeric_limits<int>::max();
  int keptV = std::numeric_limits<int>::max();
  for (int hx = 0; hx < grid.Width(); ++hx) {
    for (int hy = 0; hy < grid.Height(); ++hy) {
      const HexCoor h(hx, hy);
      const bool breachNear = CountStructureNeighbours(hx, hy, true, inside, 1);
      // Another hex already busy with the siege's gear is left to it.
      if (role != SiegeRole::AssaultInfantry && h != start && breachNear && HoldsSiegeGear(h)) continue;
      if (IsFortHex(hx, hy) || grid.IsWater(hx, hy) || grid.IsObstructedTerrain(hx, hy, false, false)) continue;
      const int t = HexDistance(x, y, hx, hy);
      if (t > keptT || !IsSiegePositionFor(*this, role, h, inside, breachNear, t)) continue;
      // Without a target hex equally near positions keep the first found.
      const int v = target.IsSet() ? HexDistance(target.x, target.y, hx, hy) : std::numeric_limits<int>::max();
      const bool better = t < keptT || (IsTieBreakable(role) && v < keptV && v > 2);
      if (!better) continue;
      kept = h;
      keptT = t;
      keptV = v;
    }
  }
  return kept;
}

bool AIMove::HoldsSiegeGear(HexCoor h) const {
  return HexHasGunsOf(h.x, h.y, turnState.side) || HexHasEngineer(h.x, h.y) || HasLadder(h.x, h.y) ||
         HexHasLadderCarrier(h.x, h.y);
}

HexCoor AIMove::RandomGateApproach(int x, int y, bool open, bool access) {
  return RandomSiegeApproach(*this, kGateApproach, x, y, open, access);
}

HexCoor AIMove::RandomTowerApproach(int x, int y, bool breached, bool access) {
  return RandomSiegeApproach(*this, kTowerApproach, x, y, breached, access);
}

HexCoor AIMove::RandomWallApproach(int x, int y, bool breached, bool access) {
  return RandomSiegeApproach(*this, kWallApproach, x, y, breached, access);
}
