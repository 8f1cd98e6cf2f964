/*
 * Answers what stands in a hex, whether it is intact, which ways lead into it, and how ladders and
 * siege towers bear on it. Walls, towers and gates lie in separate tables, where a destroyed
 * structure stays present with value 0, so existing and standing are separate questions. The
 * combined tests are built from these two. Two frequent answers can be kept per hex while a
 * StructureMemo lives; otherwise they are worked out from the tables on each call. Ladder and
 * siege tower questions answer no outside siege titles.
 */
#include "kvb/src/Units/ForcesStructures.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// Both parts are needed: a hex without a structure is not a destroyed one.
bool IsDestroyed(const FortStructure& structure) { return structure.Exists() && structure.value == 0; }

constexpr char kSiegeTowerLetter = 'P';

bool StackHasUnitWithWeapon(const UnitStack& stack, char letter) {
  for (const UnitNode* node = stack.Head(); node; node = node->next) {
    if (IsCombatUnit(node->value) && HasWeaponLetter(node->value, letter)) return true;
  }
  return false;
}

// The structure exists; with no neighbour its inside has an entrance at all, otherwise one
// of its entrances leads from (x, y) to (x2, y2).
bool HasAccess(const HexTable<FortStructure>& table, const HexGrid& grid, int x, int y, int x2, int y2) {
  const FortStructure& structure = table.At(x, y);
  if (!structure.Exists()) return false;
  const DirectionSet access = structure.interiorAccess;
  // The pair (-1, -1) stands for "no particular neighbour" throughout the access tests.
  if (x2 == -1 && y2 == -1) return !access.IsEmpty();
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    // Only adjacent hexes are compared, so a target further away gives false even when the
    // structure is open on that side.
    if (access.Contains(direction) && grid.Neighbor(direction, x, y, neighbor) && neighbor == HexCoor(x2, y2))
      return true;
  }
  return false;
}

// The unit's facing and the side clockwise of it.
std::array<HexDirection, 2> FacedSides(const MapUnit& unit) {
  const HexDirection facing = unit.FacingDirection();
  return {facing, facing.Clockwise()};
}

// Walls below the full value can be repaired.
HexCoor FacedWall(const HexTable<FortStructure>& walls, const HexGrid& grid, const MapUnit& unit, int x, int y,
                  bool repairable) {
  // The facing side is tried before the one clockwise of it, and the first fitting wall is
  // returned.
  for (HexDirection direction : FacedSides(unit)) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    const FortStructure& wall = walls[neighbor.x][neighbor.y];
    // A destroyed wall, at value 0, passes the repair test but not the other one. An undamaged
    // wall is the reverse: it can be faced but not repaired.
    if (wall.Exists() && (repairable ? wall.value < kFullWallValue : wall.value != 0)) return neighbor;
  }
  return HexCoor();
}

}  // namespace

namespace {

// Marks an entry as worked out, so that two negative answers are kept as 1 and differ from 0,
// which means not yet asked. A standing wall gives 1 + 2 = 3, a destroyed one 1 + 2 + 4 = 7.
constexpr std::uint8_t kAnswersKnown = 1;
constexpr std::uint8_t kFortHexAnswer = 2;
constexpr std::uint8_t kDestroyedWallOrTowerAnswer = 4;

}  // namespace

bool ForcesStructures::IsFortHex(int x, int y) const {
  const std::uint8_t answers = StructureAnswers(x, y);
  // Zero means that no kept answer is available, not that the answer is no, so the tables are
  // scanned instead.
  return answers != 0 ? (answers & kFortHexAnswer) != 0 : ScanFortHex(x, y);
}

bool ForcesStructures::ScanFortHex(int x, int y) const { return IsWallOrTower(x, y) || gates.At(x, y).Exists(); }

// Works out both answers on the first question about a hex and keeps them. It returns 0 while the
// memo is off or when the hex lies outside the kept grid.
std::uint8_t ForcesStructures::StructureAnswers(int x, int y) const {
  if (!structureMemoOn_ || !structureAnswers_.Contains(x, y)) return 0;
  // A reference, so that the assignment below fills the table and not a copy.
  std::uint8_t& kept = structureAnswers_[x][y];
  if (kept == 0) {
    kept = kAnswersKnown | (ScanFortHex(x, y) ? kFortHexAnswer : 0) |
           (ScanDestroyedWallOrTower(x, y) ? kDestroyedWallOrTowerAnswer : 0);
  }
  return kept;
}

// Switches the memo on for the lifetime of the object. Kept answers are not refreshed by the
// queries, so the wall, tower and gate tables must not change while one is alive. An object
// created inside another's lifetime changes nothing.
ForcesStructures::StructureMemo::StructureMemo(const ForcesStructures& structures)
    : structures_(structures), outer_(!structures.structureMemoOn_) {
  if (!outer_) return;
  structures_.structureAnswers_.Fit(structures_.grid.Width(), structures_.grid.Height());
  structures_.structureMemoOn_ = true;
}

ForcesStructures::StructureMemo::~StructureMemo() {
  // Only the outermost object switches the memo off. If an inner one did, the rest of the outer
  // scope would lose it.
  if (outer_) structures_.structureMemoOn_ = false;
}

// Gates are not included; IsFortHex adds them. Destroyed walls and towers still count.
bool ForcesStructures::IsWallOrTower(int x, int y) const {
  return std::ranges::any_of(WallAndTowerTables(), [&](const HexTable<FortStructure>* structures) {
    return structures->At(x, y).Exists();
  });
}

bool ForcesStructures::IsGateStanding(int x, int y) const {
  const FortStructure gate = gates.At(x, y);
  return gate.Exists() && gate.value != 0;
}

bool ForcesStructures::IsGateDestroyed(int x, int y) const { return IsDestroyed(gates.At(x, y)); }

bool ForcesStructures::HasDestroyedWallOrTower(int x, int y) const {
  const std::uint8_t answers = StructureAnswers(x, y);
  return answers != 0 ? (answers & kDestroyedWallOrTowerAnswer) != 0 : ScanDestroyedWallOrTower(x, y);
}

bool ForcesStructures::ScanDestroyedWallOrTower(int x, int y) const {
  for (const HexTable<FortStructure>* structures : WallAndTowerTables()) {
    const FortStructure structure = structures->At(x, y);
    // The first table with a structure here decides, and later tables are not asked. A destroyed
    // structure found first gives true even if another one stands in the same hex.
    if (structure.Exists()) return structure.value == 0;
  }
  return false;
}

bool ForcesStructures::HasDestroyedStructure(int x, int y) const { return HasDestroyedWallOrTower(x, y) || IsGateDestroyed(x, y); }

// One destroyed part is enough to make this false: a standing wall with a destroyed gate in its
// hex does not pass.
bool ForcesStructures::IsStandingFortHex(int x, int y) const { return IsFortHex(x, y) && !HasDestroyedStructure(x, y); }

bool ForcesStructures::IsStandingWallOrTower(int x, int y) const { return IsWallOrTower(x, y) && !HasDestroyedWallOrTower(x, y); }

// Returns directions as seen from the unit's hex, at most two: its facing and the side clockwise
// of it.
DirectionSet ForcesStructures::StandingGateSidesToward(const MapUnit& unit, int x, int y) const {
  return FacedSidesWhere(unit, x, y, &ForcesStructures::IsGateStanding);
}

DirectionSet ForcesStructures::StandingWallSidesToward(const MapUnit& unit, int x, int y) const {
  return FacedSidesWhere(unit, x, y, &ForcesStructures::IsStandingWallOrTower);
}

DirectionSet ForcesStructures::BreachedSidesToward(const MapUnit& unit, int x, int y) const {
  return FacedSidesWhere(unit, x, y, &ForcesStructures::HasDestroyedWallOrTower);
}

// The test is applied to the neighbour, not to the unit's own hex. A side that leads to no
// neighbour is left out.
DirectionSet ForcesStructures::FacedSidesWhere(const MapUnit& unit, int x, int y, bool (ForcesStructures::*holds)(int, int) const) const {
  DirectionSet sides;
  for (const HexDirection side : {unit.FacingDirection(), unit.FacingDirection().Clockwise()}) {
    HexCoor neighbor;
    if (grid.Neighbor(side, x, y, neighbor) && (this->*holds)(neighbor.x, neighbor.y)) sides.Add(side);
  }
  return sides;
}

DirectionSet ForcesStructures::HexLadder(int x, int y) const {
  return ladders.At(x, y);
}

bool ForcesStructures::HasLadder(int x, int y) const {
  return IsSiegeTitle() && HexLadder(x, y).Bits() != HexDirection::None.Value();
}

bool ForcesStructures::IsSiegeTower(const MapUnit& unit) const {
  return IsSiegeTitle() && !unit.IsLeader() && !unit.IsSupply() && HasWeaponLetter(unit, kSiegeTowerLetter);
}

bool ForcesStructures::HasSiegeTower(int x, int y) const {
  if (!IsSiegeTitle() || !unitStacks.Contains(x, y)) return false;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (IsCombatUnit(unit) && HasWeaponLetter(unit, kSiegeTowerLetter)) return true;
  }
  return false;
}

std::vector<HexCoor> ForcesStructures::SiegeTowerHexes() const {
  std::vector<HexCoor> hexes;
  if (!IsSiegeTitle()) return hexes;
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      // The cheap test for an empty stack spares the weapon check on most of the map.
      if (!unitStacks.At(x, y).IsEmpty() && HasSiegeTower(x, y)) hexes.emplace_back(x, y);
    }
  }
  return hexes;
}

bool ForcesStructures::CanClimbLadder(const MapUnit& unit) const {
  // A unit already on a ladder or in a tower cannot start another climb.
  if (!unit.item || unit.Has(kOnLadder) || unit.Has(kInTower)) return false;
  // Leaders and infantry follow opposite rules: a leader must not have kTravel, while infantry
  // must have it.
  if (unit.IsLeader()) return !unit.Has(kTravel);
  const int weight = StackingWeight(unit);
  // For infantry the weight is its strength, so a unit without men fails the lower bound. With a
  // limit of 200, a unit of 200 may climb and one of 201 may not.
  return unit.item->Arm() == kArmInfantry && !unit.item->IsEngineer() && unit.Has(kTravel) && weight >= 1 &&
         weight <= Parameters().stacking.maxFortStacking;
}

// In effect this is CanClimbLadder without the leaders: their weight is 0, which fails the lower
// bound, while infantry has already passed the same limits.
bool ForcesStructures::CanTakeFortPlace(const MapUnit& unit) const {
  const int weight = StackingWeight(unit);
  return CanClimbLadder(unit) && weight >= 1 && weight <= Parameters().stacking.maxFortStacking;
}

int ForcesStructures::StackingWeight(const MapUnit& unit) const {
  if (!unit.item || unit.IsLeader()) return 0;
  const int arm = unit.item->Arm();
  if (arm == kArmCavalry) return unit.strength * Parameters().stacking.cavalryDivisor;
  // Guns and ships weigh by the piece: with menPerGun at 50, 6 pieces weigh 300. Any arm not
  // matched here or around this line weighs 0.
  if (unit.item->IsGun() || unit.IsShip()) return unit.strength * Parameters().stacking.menPerGun;
  return arm == kArmInfantry ? unit.strength : 0;
}

// Asks whether the ladder in the first hex leads into the second. With back set, a ladder in the
// second hex leading into the first counts as well.
bool ForcesStructures::IsLadderBetween(int x, int y, int x2, int y2, bool back) const {
  if (!IsSiegeTitle()) return false;
  const auto laddersInto = [this](int fromX, int fromY, int toX, int toY) {
    HexCoor neighbor;
    // Turns the whole set of bits into a single direction, which works only while a hex holds at
    // most one ladder direction.
    return grid.Neighbor(HexDirection(ladders.At(fromX, fromY).Bits()), fromX, fromY, neighbor) &&
           neighbor == HexCoor(toX, toY);
  };
  return laddersInto(x, y, x2, y2) || (back && laddersInto(x2, y2, x, y));
}

// Adds to sides without clearing it, and the result tells whether the set is non-empty. Pass an
// empty set, or earlier entries make the answer true.
bool ForcesStructures::LaddersAgainst(int x, int y, DirectionSet& sides) const {
  if (!IsSiegeTitle() || !IsFortWall(x, y)) return false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    // The ladder lies in the neighbour and must point back at this hex, so a ladder in the Up
    // neighbour has to carry the opposite of Up. Equality, not membership, is tested, so a ladder
    // set with a second direction would not match.
    if (ladders.At(neighbor.x, neighbor.y).Bits() == direction.Opposite().Value()) sides.Add(direction);
  }
  return !sides.IsEmpty();
}

bool ForcesStructures::HasLadderAgainst(int x, int y) const {
  DirectionSet sides;
  return LaddersAgainst(x, y, sides);
}

bool ForcesStructures::HasMannedLadderAgainst(int x, int y) const {
  DirectionSet sides;
  if (!LaddersAgainst(x, y, sides)) return false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    // The climbers are looked for in the neighbour, because they stand in the hex of the ladder
    // and not in that of the wall.
    if (sides.Contains(direction) && grid.Neighbor(direction, x, y, neighbor) && IsLadderManned(neighbor.x, neighbor.y))
      return true;
  }
  return false;
}

// Having a ladder and infantry in the hex is not enough: the infantry must carry the kOnLadder
// mark.
bool ForcesStructures::IsLadderManned(int x, int y) const {
  if (!HasLadder(x, y)) return false;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (IsInfantry(node->value) && node->value.Has(kOnLadder)) return true;
  }
  return false;
}

// Works like the ladder test, but the tower is itself a unit of the stack, and the infantry marked
// kInTower must be in the same hex.
bool ForcesStructures::IsSiegeTowerManned(int x, int y) const {
  if (!HasSiegeTower(x, y)) return false;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (IsInfantry(node->value) && node->value.Has(kInTower)) return true;
  }
  return false;
}

bool ForcesStructures::HasHotOil(int x, int y) const { return IsSiegeTitle() && StackHasUnitWithWeapon(unitStacks.At(x, y), 'V'); }

// This test and its siblings below ask only whether a structure exists. One battered down to 0
// still answers yes, so use the standing or breached tests where its condition matters.
bool ForcesStructures::IsFortWallA(int x, int y) const { return wallsA.At(x, y).Exists(); }

bool ForcesStructures::IsFortWallB(int x, int y) const { return wallsB.At(x, y).Exists(); }

bool ForcesStructures::IsFortTowerA(int x, int y) const { return towersA.At(x, y).Exists(); }

bool ForcesStructures::IsFortTowerB(int x, int y) const { return towersB.At(x, y).Exists(); }

bool ForcesStructures::IsFortGate(int x, int y) const { return gates.At(x, y).Exists(); }

bool ForcesStructures::IsFortWall(int x, int y) const { return IsFortWallA(x, y) || IsFortWallB(x, y); }

bool ForcesStructures::IsFortTower(int x, int y) const { return IsFortTowerA(x, y) || IsFortTowerB(x, y); }

// Also false when a gate in the same hex is destroyed, because the combined test is used.
// IsStandingWallOrTower looks at walls and towers only.
bool ForcesStructures::IsStandingWall(int x, int y) const { return IsFortWall(x, y) && !HasDestroyedStructure(x, y); }

bool ForcesStructures::IsStandingTower(int x, int y) const { return IsFortTower(x, y) && !HasDestroyedStructure(x, y); }

bool ForcesStructures::IsBreachedWallOrTower(int x, int y) const { return IsWallOrTower(x, y) && HasDestroyedWallOrTower(x, y); }

bool ForcesStructures::IsBreachedWall(int x, int y) const { return IsFortWall(x, y) && HasDestroyedWallOrTower(x, y); }

bool ForcesStructures::IsBreachedTower(int x, int y) const { return IsFortTower(x, y) && HasDestroyedStructure(x, y); }

// A standing gate keeps the hex from counting as breached even if a wall there is destroyed. This
// is therefore not simply the opposite of IsStandingFortHex, which fails on any destroyed part.
bool ForcesStructures::IsBreachedFortHex(int x, int y) const { return IsFortHex(x, y) && !HasIntactStructure(x, y); }

bool ForcesStructures::HasIntactStructure(int x, int y) const { return IsStandingWallOrTower(x, y) || IsGateStanding(x, y); }

bool ForcesStructures::IsStandingWallOrTowerHex(int x, int y) const { return IsStandingWall(x, y) || IsStandingTower(x, y); }

// Returns the first non-zero value in the order walls, gate, towers. With a wall at 30 and a tower
// at 50 in one hex the answer is 30.
int ForcesStructures::StandingStructureValue(int x, int y) const {
  if (!IsStandingFortHex(x, y)) return 0;
  for (const HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) {
    // Takes the value without asking whether the structure exists, so an absent one has to carry
    // 0.
    if ((*table)[x][y].value != 0) return (*table)[x][y].value;
  }
  return 0;
}

bool ForcesStructures::WallAAccess(int x, int y, int x2, int y2) const { return HasAccess(wallsA, grid, x, y, x2, y2); }

bool ForcesStructures::WallBAccess(int x, int y, int x2, int y2) const { return HasAccess(wallsB, grid, x, y, x2, y2); }

bool ForcesStructures::TowerAAccess(int x, int y, int x2, int y2) const { return HasAccess(towersA, grid, x, y, x2, y2); }

bool ForcesStructures::TowerBAccess(int x, int y, int x2, int y2) const { return HasAccess(towersB, grid, x, y, x2, y2); }

bool ForcesStructures::GateAccess(int x, int y, int x2, int y2) const { return HasAccess(gates, grid, x, y, x2, y2); }

// Either table is enough. The special pair (-1, -1) is passed on, so this can also ask whether a
// wall here has any entrance.
bool ForcesStructures::WallAccess(int x, int y, int x2, int y2) const {
  return WallAAccess(x, y, x2, y2) || WallBAccess(x, y, x2, y2);
}

bool ForcesStructures::TowerAccess(int x, int y, int x2, int y2) const {
  return TowerAAccess(x, y, x2, y2) || TowerBAccess(x, y, x2, y2);
}

bool ForcesStructures::HasAccessNeighbor(int x, int y, AccessTest access) const {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    // The arguments are turned round on purpose: the neighbour's structure is asked for an
    // entrance leading into (x, y). A wall at (5, 4) open towards (5, 5) makes the test true for
    // (5, 5), which itself may have no structure.
    if (grid.Neighbor(direction, x, y, neighbor) && (this->*access)(neighbor.x, neighbor.y, x, y)) return true;
  }
  return false;
}

bool ForcesStructures::HasWallAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &ForcesStructures::WallAccess); }

bool ForcesStructures::HasTowerAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &ForcesStructures::TowerAccess); }

bool ForcesStructures::HasGateAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &ForcesStructures::GateAccess); }

// Covers walls and towers only; an entrance from a neighbouring gate has to be asked for with
// HasGateAccessNeighbor.
bool ForcesStructures::HasStructureAccessNeighbor(int x, int y) const { return HasWallAccessNeighbor(x, y) || HasTowerAccessNeighbor(x, y); }

bool ForcesStructures::IsFortHeldBy(int fortNumber, int side) const {
  // Fort numbers start at 1, as FortIndex returns them, and its 0 for "no fort" gives false here.
  // A side of -1 asks whether the fort has no holder.
  if (fortNumber < 1 || fortNumber > kFortGroupCount) return false;
  return fortGroups[fortNumber - 1].holderSide == side;
}

// Searches table A alone, so a faced wall of table B is not reported. A caller that accepts either
// kind has to ask both methods.
HexCoor ForcesStructures::FacedWallA(const MapUnit& unit, int x, int y, bool repairable) const {
  return FacedWall(wallsA, grid, unit, x, y, repairable);
}

HexCoor ForcesStructures::FacedWallB(const MapUnit& unit, int x, int y, bool repairable) const {
  return FacedWall(wallsB, grid, unit, x, y, repairable);
}
