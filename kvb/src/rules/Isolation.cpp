/*
 * Works out which hexes a side's supply reaches and updates the isolated flags and gun ammunition
 * of its units. IsolationPhase first floods the connected grid from every passable source, then
 * walks the side's hexes and marks their units from that grid. FloodFromSource asks
 * IsPassableForSide about the hex itself and CanCrossTo about the step into it. The grid, the
 * changed flag and the listed count are shared working state, valid only for the side and phase
 * being handled.
 */
#include "kvb/src/rules/Isolation.h"

#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

constexpr int kNamedIsolatedUnits = 8;
constexpr int kFordBridgeWeight = 50;

}  // namespace

Isolation::Isolation() { SizeGrid(); }

Isolation::~Isolation() = default;

bool Isolation::Read(CharString& errorText) {
  connected_.Free();
  const bool read = Command::Read(errorText);
  SizeGrid();
  return read;
}

void Isolation::SizeGrid() {
  // Keeps the old contents when the size already fits, so IsolationPhase clears the grid itself
  // before each flood.
  if (connected_.Width() == grid.Width() && connected_.Height() == grid.Height()) return;
  connected_.Allocate(grid.Width(), grid.Height());
}

CharString Isolation::IsolationPhase(CharString& report, int side, LinkedList<HexCoor>& changedHexes) {
  SizeGrid();
  connected_.Clear();
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      // A hex reached by an earlier flood is skipped, since its surroundings were already
      // explored. A source the side cannot pass starts nothing.
      if (IsSupplySourceHex(x, y, side) && !IsConnected(x, y) && IsPassableForSide(x, y, side)) {
        FloodFromSource(x, y, side);
      }
    }
  }
  // Marking waits until all floods are done, because a later source may still reach a hex that
  // earlier ones missed. The count restarts here and runs on across hexes.
  listed_ = 0;
  CharString list;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != side && HexSide(x, y, 1) != side) continue;
      // Reset for each hex, so a hex enters changedHexes at most once however many of its units
      // change.
      changed_ = false;
      list += IsolateHex(x, y, side);
      if (changed_) changedHexes.Append(HexCoor(x, y));
    }
  }
  if (list.Length() != 0) {
    report += "***** The following units are isolated *****\n";
    report += list;
  }
  return report;
}

bool Isolation::IsSupplySourceHex(int x, int y, int side) const {
  const bool edge = x == 0 || y == 0 || x == grid.Width() - 1 || y == grid.Height() - 1;
  return edge || grid.Terrain(x, y) == TerrainType::Blocked || supplySourceSide.At(x, y) == side;
}

bool Isolation::IsPassableForSide(int x, int y, int side) const {
  const int enemy = OtherSide(side);
  // A gate hex stops supply only when the enemy holds both the wall and the ground.
  if (IsFortGate(x, y)) return !(WallUnitsSide(x, y) == enemy && GroundUnitsSide(x, y) == enemy);
  // The side's own presence on the ground outweighs an enemy zone of control, so this test comes
  // first.
  if (HexSide(x, y, 0) == side) return true;
  return !IsInEnemyZoc(x, y, side) && !HasSideUnits(x, y, enemy);
}

bool Isolation::IsBreachedFortHex(int x, int y) const { return IsFortHex(x, y) && HasDestroyedStructure(x, y); }

bool Isolation::HasEnemyNeighbor(HexCoor hex, int enemy, bool skipBreachedFort) const {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, hex.x, hex.y, neighbor)) continue;
    if (skipBreachedFort && IsBreachedFortHex(neighbor.x, neighbor.y)) continue;
    if (HasSideUnits(neighbor.x, neighbor.y, enemy)) return true;
  }
  return false;
}

bool Isolation::CanCrossTo(HexCoor from, HexCoor to, int side) const {
  const int enemy = OtherSide(side);
  // Unfrozen water is settled here by ford or bridge alone; frozen water goes on to the land rules
  // below.
  if (grid.IsWater(to.x, to.y) && !IsFrozen()) {
    return grid.IsFord(to.x, to.y) || BridgeCarries(from.x, from.y, to.x, to.y, kFordBridgeWeight);
  }
  if (TowerAccess(from.x, from.y, to.x, to.y)) {
    return !HasSideUnits(to.x, to.y, enemy) && !HasEnemyNeighbor(to, enemy, true);
  }
  if (HasDestroyedWallOrTower(to.x, to.y)) {
    return IsBreachedFortHex(from.x, from.y) || HasSiegeTower(from.x, from.y) ||
           IsLadderBetween(from.x, from.y, to.x, to.y, false);
  }
  // From a breached fort hex the gate can be entered whoever holds it. Otherwise enemy units in or
  // beside it, or an enemy holder of its objective, close it; a holder of -1 skips the ownership
  // test.
  if (IsFortGate(to.x, to.y)) {
    const bool breachedSource = IsBreachedFortHex(from.x, from.y);
    if (breachedSource) return true;
    if (HexSide(to.x, to.y, 0) == enemy || HasEnemyNeighbor(to, enemy, true)) return false;
    const int holder = objectives.At(to.x, to.y).holder;
    if (holder != -1 && Nations().NationSide(holder) == enemy) return false;
  }
  return !IsHexsideImpassable(from.x, from.y, HexDirection(from.x, from.y, to.x, to.y));
}

void Isolation::FloodFromSource(int x, int y, int side) {
  struct Step {
    HexCoor hex;
    int direction;  // the index of the direction taken out of the hex
  };
  // An explicit stack replaces recursion, whose depth could approach the number of hexes on the
  // map. Hexes are marked on entry, so none is pushed again by a loop in the path.
  std::vector<Step> stack;
  HexCoor current(x, y);
  connected_[x][y] = 1;
  int next = 0;
  for (;;) {
    bool moved = false;
    for (int index = next; index < 6 && !moved; ++index) {
      HexCoor neighbor;
      if (!grid.Neighbor(DirectionFromIndex(index), current.x, current.y, neighbor)) continue;
      if (IsConnected(neighbor.x, neighbor.y) || !IsPassableForSide(neighbor.x, neighbor.y, side) ||
          !CanCrossTo(current, neighbor, side)) {
        continue;
      }
      stack.push_back(Step{current, index});
      current = neighbor;
      connected_[current.x][current.y] = 1;
      next = 0;
      moved = true;
    }
    if (moved) continue;
    if (stack.empty()) return;
    current = stack.back().hex;
    // Resumes after the direction already tried: a hex left by direction 2 continues with 3, and
    // one left by 5 has none remaining and is backed out of in turn.
    next = stack.back().direction + 1;
    stack.pop_back();
  }
}

CharString Isolation::IsolateHex(int x, int y, int side) {
  CharString lines;
  // Units on open water without a bridge count as connected, since the flood could not be expected
  // to reach them.
  const bool cutOffByWater = grid.IsWater(x, y) && !IsFrozen() && !HexHasBridge(x, y, 0);
  const bool connected = IsConnected(x, y) || cutOffByWater;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    if (UnitSide(unit) != side) continue;
    if (connected || unit.Has(kUncrewed) || unit.IsShip()) {
      MarkConnected(unit);
      continue;
    }
    MarkIsolated(unit);
    ++listed_;
    // The first eight units are named, the ninth adds the closing line, and later ones are marked
    // without any text.
    if (listed_ <= kNamedIsolatedUnits) {
      lines += unit.DisplayName();
      lines += HexLocationText(x, y);
      lines += "\n";
    } else if (listed_ == kNamedIsolatedUnits + 1) {
      lines += "and others...\n";
    }
  }
  return lines;
}

void Isolation::MarkIsolated(MapUnit& unit) {
  if (!unit.Has(kIsolated)) changed_ = true;
  unit.Set(kIsolated);
}

void Isolation::MarkConnected(MapUnit& unit) {
  if (unit.Has(kIsolated)) changed_ = true;
  unit.Clear(kIsolated);
  if (!unit.item || !unit.item->IsGun()) return;
  const int nation = unit.item->Nation();
  // The range test must come before supplyPoints is indexed.
  if (nation < 0 || nation >= kMaxNations || supplyPoints[nation] <= 0) return;
  // The else-if holds recovery to one level per call: a gun that is out becomes low now and full
  // at the next connected phase.
  if (unit.Has(kLowAmmo)) {
    unit.Clear(kLowAmmo);
  } else if (unit.Has(kNoAmmo)) {
    const WeaponRecord* weapon = unit.item->Weapon();
    if (weapon && weapon->HasFlag(kWeaponSingleUse)) return;
    unit.Clear(kNoAmmo);
    unit.Set(kLowAmmo);
  }
}
