#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/state/UnitTraits.h"

#include <cstdlib>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

namespace {

// A gun counts as this many men when strengths are compared.
constexpr int kMenPerGunPiece = 25;

// Loss tables 0 to 2 carry a marker bit besides the losses.
constexpr int kLossMarker = 0x4000;
constexpr int kMarkedLossTables = 3;
enum LossMarkerTable { kGunWreckTable = 0, kCasualtiesTable = 1, kWagonWreckTable = 2 };

const DirectionSet kNoSides(HexDirection::None.Value());

// The fighting strength a unit adds to its nation in a hex.
int FightingStrength(const MapUnit& unit, bool guns) {
  if (!unit.item) return 0;
  const ItemKind kind = unit.item->Kind();
  if (kind == ItemKind::Leader || kind == ItemKind::Supply) return 0;
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.item->WeaponId() == 0) return 0;
  switch (unit.item->Arm()) {
    case kArmInfantry:
      return unit.strength;
    case kArmArtillery:
    case kArmSecondArtillery:
      return guns && unit.item->IsGun() ? kMenPerGunPiece * unit.strength : 0;
    case kArmCavalry:
      return unit.InTravelFormation() ? unit.strength : unit.strength * 3 / 4;
    default:
      return 0;
  }
}

}  // namespace

void Forces::NationStrengthsInHex(int x, int y, std::array<int, kMaxNations>& strengths, bool guns) const {
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    const int strength = FightingStrength(node->value, guns);
    const int nation = node->value.item ? node->value.item->Nation() : kNoNation;
    if (strength != 0 && nation >= 0 && nation < kMaxNations) strengths[nation] += strength;
  }
}

int Forces::HexStrength(int x, int y, bool guns) const {
  int total = 0;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) total += FightingStrength(node->value, guns);
  return total;
}

int Forces::CaptorNation(int x, int y, const UnitNode* unit) const {
  if (IsSiegeTitle() || !unit || !unit->value.Has(kUncrewed)) return -1;
  const int hexSide = HexSide(x, y, 0);
  std::array<int, kMaxNations> remaining{};
  NationStrengthsInHex(x, y, remaining, false);
  // The guns are shared out in stack order, each to the first nation strong enough.
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    int captor = -1;
    if (node->value.Has(kUncrewed) && UnitSide(node->value) != hexSide) {
      const int needed = kMenPerGunPiece * node->value.strength;
      for (int nation = 0; nation < kMaxNations && captor < 0; ++nation) {
        if (remaining[nation] >= needed) {
          remaining[nation] -= needed;
          captor = nation;
        }
      }
    }
    if (node == unit) return captor;
  }
  return -1;
}

bool Forces::IsHexVisible(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return false;  // no hex, nothing to see
  if (EnemySpottedLevel(x, y) != 0) return true;
  const int side = HexSide(x, y, 0);
  if (side != -1 && !IsAutomaticWithFow(side)) return true;
  if (spotted[0].At(x, y) != 0 && !IsAutomaticWithFow(0)) return true;
  if (spotted[1].At(x, y) != 0 && !IsAutomaticWithFow(1)) return true;
  return !IsAutomaticWithFow(0) && !IsAutomaticWithFow(1);
}

bool Forces::HasSideUnits(int x, int y, int side) const { return HexSide(x, y, 0) == side || HexSide(x, y, 1) == side; }

bool Forces::HasFriendlyUnits(int x, int y) const { return HasSideUnits(x, y, turnState.side); }

bool Forces::HasEnemyUnits(int x, int y) const { return HasSideUnits(x, y, OtherSide(turnState.side)); }

UnitNode* Forces::FindUnitOfItem(const Item* item, int x, int y) const {
  for (UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (node->value.item == item) return node;
  }
  return nullptr;
}


namespace {

bool IsSameItemInLine(const MapUnit& unit, const Item* item) { return unit.item == item && !unit.Has(kSkirmish); }

}  // namespace

UnitNode* Forces::FindOtherNodeWhere(const UnitNode* unit, int x, int y, HexCoor& hex, NodeTest matches) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      for (UnitNode* node = unitStacks[column][row].Head(); node; node = node->next) {
        const bool itself = node == unit && column == x && row == y;
        if (!itself && matches(node->value, unit->value.item)) {
          hex = HexCoor(column, row);
          return node;
        }
      }
    }
  }
  return nullptr;
}

UnitNode* Forces::FindPartnerWhere(const UnitNode* unit, int x, int y, HexCoor& hex, FindInHex inNeighbor,
                                   FindElsewhere inOwnHex) const {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    if (UnitNode* node = (this->*inNeighbor)(unit->value.item, neighbor.x, neighbor.y)) {
      hex = neighbor;
      return node;
    }
  }
  HexCoor found;
  UnitNode* node = (this->*inOwnHex)(unit, x, y, found);
  if (!node || found != HexCoor(x, y)) return nullptr;
  hex = found;
  return node;
}

UnitNode* Forces::FindOtherNode(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindOtherNodeWhere(unit, x, y, hex, IsSameItemInLine);
}

UnitNode* Forces::FindFlankPartner(const UnitNode* unit, int x, int y, HexCoor& hex) const {
  return FindPartnerWhere(unit, x, y, hex, &Forces::FindUnitOfItem, &Forces::FindOtherNode);
}

int Forces::FindItemOnMap(const Item* item, HexCoor& hex, bool leader) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      int position = 1;
      for (const UnitNode* node = unitStacks[column][row].Head(); node; node = node->next, ++position) {
        const MapUnit& unit = node->value;
        const bool found = leader ? unit.IsCommander() && unit.Organization() == item
                                  : unit.item == item && !unit.Has(kReplacementLeader);
        if (found) {
          hex = HexCoor(column, row);
          return position;
        }
      }
    }
  }
  return 0;
}

bool Forces::SelectionSharesItemWith(int x, int y, const int* positions, int count, int x2, int y2) const {
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAtPosition(unitStacks.At(x, y), positions[i]);
    if (node && FindMarchHalfInHex(node->value.item, x2, y2)) return true;
  }
  return false;
}


bool Forces::HasArrivedUnitsToPlace() const {
  const int side = turnState.side;
  return turnState.phase == 0 && (side == 0 || side == 1) && !arrivedGroups[side].IsEmpty();
}

bool Forces::IsMeleeTarget(int x, int y) const { return (meleeMarks.At(x, y) & kMeleeTargetMark) != 0; }

bool Forces::IsBridgeMeleed(int x, int y) const { return (meleeMarks.At(x, y) & kBridgeMeleedMark) != 0; }

bool Forces::IsStructureMeleed(int x, int y) const { return (meleeMarks.At(x, y) & kStructureMeleedMark) != 0; }

void Forces::ClearMeleeTarget(int x, int y) {
  meleeMarks.Update(x, y, [](int& marks) { marks &= ~kMeleeTargetMark; });
}

void Forces::TakeMeleeTargets(LinkedList<HexCoor>& targets) {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      if (IsMeleeTarget(column, row)) targets.Append(HexCoor(column, row));
    }
  }
  meleeMarks.Clear();
}

int Forces::EnemySpottedLevel(int x, int y) const {
  const int enemy = OtherSide(HexSide(x, y, 0));
  return enemy < 0 ? 0 : spotted[enemy].At(x, y);
}

DirectionSet Forces::Breastworks(int x, int y) const { return breastworks.At(x, y); }

void Forces::AddBreastworks(int x, int y, DirectionSet sides) {
  breastworks.Update(x, y, [sides](DirectionSet& set) { set = DirectionSet(set.Bits() | sides.Bits()); });
}

void Forces::AddArcherStakes(int x, int y, DirectionSet sides) {
  archerStakes.Update(x, y, [sides](DirectionSet& set) { set = DirectionSet(set.Bits() | sides.Bits()); });
}


void Forces::SetLadder(int x, int y, DirectionSet sides) {
  ladders.Update(x, y, [sides](DirectionSet& ladder) { ladder = sides; });
}


bool Forces::IsLadderBetween(int x, int y, int x2, int y2, bool back) const {
  if (!IsSiegeTitle()) return false;
  const auto laddersInto = [this](int fromX, int fromY, int toX, int toY) {
    HexCoor neighbor;
    return grid.Neighbor(HexDirection(ladders.At(fromX, fromY).Bits()), fromX, fromY, neighbor) &&
           neighbor == HexCoor(toX, toY);
  };
  return laddersInto(x, y, x2, y2) || (back && laddersInto(x2, y2, x, y));
}

namespace {

// How the ladders against a wall are counted.
enum class LadderCount { Any, Manned };

}  // namespace

bool Forces::LaddersAgainst(int x, int y, DirectionSet& sides) const {
  if (!IsSiegeTitle() || !IsFortWall(x, y)) return false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    if (ladders[neighbor.x][neighbor.y].Bits() == direction.Opposite().Value()) sides.Add(direction);
  }
  return !sides.IsEmpty();
}

bool Forces::HasLadderAgainst(int x, int y) const {
  DirectionSet sides;
  return LaddersAgainst(x, y, sides);
}

bool Forces::HasMannedLadderAgainst(int x, int y) const {
  DirectionSet sides;
  if (!LaddersAgainst(x, y, sides)) return false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (sides.Contains(direction) && grid.Neighbor(direction, x, y, neighbor) && IsLadderManned(neighbor.x, neighbor.y))
      return true;
  }
  return false;
}

bool Forces::IsLadderManned(int x, int y) const {
  if (!HasLadder(x, y)) return false;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (IsInfantry(node->value) && node->value.Has(kOnLadder)) return true;
  }
  return false;
}


namespace {

bool StackHasUnitWithWeapon(const UnitStack& stack, char letter) {
  for (const UnitNode* node = stack.Head(); node; node = node->next) {
    if (IsCombatUnit(node->value) && HasWeaponLetter(node->value, letter)) return true;
  }
  return false;
}

}  // namespace


bool Forces::IsSiegeTowerManned(int x, int y) const {
  if (!HasSiegeTower(x, y)) return false;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (IsInfantry(node->value) && node->value.Has(kInTower)) return true;
  }
  return false;
}

bool Forces::HasHotOil(int x, int y) const { return IsSiegeTitle() && StackHasUnitWithWeapon(unitStacks.At(x, y), 'V'); }

bool Forces::HasHexFlag(int x, int y, int mask) const { return (hexFlags.At(x, y) & mask) != 0; }

bool Forces::IsFortWallA(int x, int y) const { return wallsA.At(x, y).Exists(); }
bool Forces::IsFortWallB(int x, int y) const { return wallsB.At(x, y).Exists(); }
bool Forces::IsFortTowerA(int x, int y) const { return towersA.At(x, y).Exists(); }
bool Forces::IsFortTowerB(int x, int y) const { return towersB.At(x, y).Exists(); }
bool Forces::IsFortGate(int x, int y) const { return gates.At(x, y).Exists(); }
bool Forces::IsFortWall(int x, int y) const { return IsFortWallA(x, y) || IsFortWallB(x, y); }
bool Forces::IsFortTower(int x, int y) const { return IsFortTowerA(x, y) || IsFortTowerB(x, y); }





bool Forces::IsStandingWall(int x, int y) const { return IsFortWall(x, y) && !HasDestroyedStructure(x, y); }

bool Forces::IsStandingTower(int x, int y) const { return IsFortTower(x, y) && !HasDestroyedStructure(x, y); }

bool Forces::IsBreachedTower(int x, int y) const { return IsFortTower(x, y) && HasDestroyedStructure(x, y); }

bool Forces::IsBreachedFortHex(int x, int y) const {
  return IsFortHex(x, y) && !IsStandingWallOrTower(x, y) && !IsGateStanding(x, y);
}

bool Forces::IsStandingWallOrTowerHex(int x, int y) const { return IsStandingWall(x, y) || IsStandingTower(x, y); }

int Forces::StandingStructureValue(int x, int y) const {
  if (!IsStandingFortHex(x, y)) return 0;
  for (const HexTable<FortStructure>* table : {&wallsA, &wallsB, &gates, &towersA, &towersB}) {
    if ((*table)[x][y].value != 0) return (*table)[x][y].value;
  }
  return 0;
}

namespace {

// The structure exists; with no neighbour its inside has an entrance at all, otherwise one
// of its entrances leads from (x, y) to (x2, y2).
bool HasAccess(const HexTable<FortStructure>& table, const HexGrid& grid, int x, int y, int x2, int y2) {
  const FortStructure& structure = table.At(x, y);
  if (!structure.Exists()) return false;
  const DirectionSet access = structure.interiorAccess;
  if (x2 == -1 && y2 == -1) return !access.IsEmpty();
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (access.Contains(direction) && grid.Neighbor(direction, x, y, neighbor) && neighbor == HexCoor(x2, y2))
      return true;
  }
  return false;
}

}  // namespace

bool Forces::WallAAccess(int x, int y, int x2, int y2) const { return HasAccess(wallsA, grid, x, y, x2, y2); }
bool Forces::WallBAccess(int x, int y, int x2, int y2) const { return HasAccess(wallsB, grid, x, y, x2, y2); }
bool Forces::TowerAAccess(int x, int y, int x2, int y2) const { return HasAccess(towersA, grid, x, y, x2, y2); }
bool Forces::TowerBAccess(int x, int y, int x2, int y2) const { return HasAccess(towersB, grid, x, y, x2, y2); }
bool Forces::GateAccess(int x, int y, int x2, int y2) const { return HasAccess(gates, grid, x, y, x2, y2); }

bool Forces::WallAccess(int x, int y, int x2, int y2) const {
  return WallAAccess(x, y, x2, y2) || WallBAccess(x, y, x2, y2);
}

bool Forces::TowerAccess(int x, int y, int x2, int y2) const {
  return TowerAAccess(x, y, x2, y2) || TowerBAccess(x, y, x2, y2);
}

bool Forces::HasAccessNeighbor(int x, int y, AccessTest access) const {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (grid.Neighbor(direction, x, y, neighbor) && (this->*access)(neighbor.x, neighbor.y, x, y)) return true;
  }
  return false;
}

bool Forces::HasWallAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &Forces::WallAccess); }

bool Forces::HasTowerAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &Forces::TowerAccess); }

bool Forces::HasGateAccessNeighbor(int x, int y) const { return HasAccessNeighbor(x, y, &Forces::GateAccess); }

bool Forces::HasStructureAccessNeighbor(int x, int y) const { return HasWallAccessNeighbor(x, y) || HasTowerAccessNeighbor(x, y); }

bool Forces::IsWallBelowBreach(int x, int y) const { return IsBelowBreach(x, y, wallsA, wallsB, &FortGroup::wallBreachValue); }

bool Forces::IsTowerBelowBreach(int x, int y) const {
  return IsBelowBreach(x, y, towersA, towersB, &FortGroup::towerBreachValue);
}

bool Forces::IsBelowBreach(int x, int y, const HexTable<FortStructure>& tableA, const HexTable<FortStructure>& tableB,
                           int FortGroup::*breachValue) const {
  bool taken = false;
  const int fort = FortIndex(x, y, taken);
  const FortStructure structure = tableA.At(x, y).Exists() ? tableA.At(x, y) : tableB.At(x, y);
  return fort != 0 && structure.Exists() && structure.value < fortGroups[fort - 1].*breachValue;
}

bool Forces::IsFortHeldBy(int fortNumber, int side) const {
  if (fortNumber < 1 || fortNumber > kFortGroupCount) return false;
  return fortGroups[fortNumber - 1].holderSide == side;
}

namespace {

// The unit's facing and the side clockwise of it.
std::array<HexDirection, 2> FacedSides(const MapUnit& unit) {
  const HexDirection facing = unit.FacingDirection();
  return {facing, facing.Clockwise()};
}

}  // namespace



namespace {

// Walls below the full value can be repaired.
HexCoor FacedWall(const HexTable<FortStructure>& walls, const HexGrid& grid, const MapUnit& unit, int x, int y,
                  bool repairable) {
  for (HexDirection direction : FacedSides(unit)) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    const FortStructure& wall = walls[neighbor.x][neighbor.y];
    if (wall.Exists() && (repairable ? wall.value < kFullWallValue : wall.value != 0)) return neighbor;
  }
  return HexCoor();
}

}  // namespace

HexCoor Forces::FacedWallA(const MapUnit& unit, int x, int y, bool repairable) const {
  return FacedWall(wallsA, grid, unit, x, y, repairable);
}

HexCoor Forces::FacedWallB(const MapUnit& unit, int x, int y, bool repairable) const {
  return FacedWall(wallsB, grid, unit, x, y, repairable);
}

void Forces::AddMeleeMark(int x, int y, int mark) {
  meleeMarks.Update(x, y, [mark](int& marks) { marks |= mark; });
}

void Forces::MarkMeleeTarget(int x, int y) { AddMeleeMark(x, y, kMeleeTargetMark); }
void Forces::MarkBridgeMeleed(int x, int y) { AddMeleeMark(x, y, kBridgeMeleedMark); }
void Forces::MarkStructureMeleed(int x, int y) { AddMeleeMark(x, y, kStructureMeleedMark); }
void Forces::ClearLadder(int x, int y) { SetLadder(x, y, kNoSides); }
DirectionSet Forces::HexStakes(int x, int y) const { return archerStakes.At(x, y); }
void Forces::RemoveStakes(int x, int y, HexDirection direction) {
  archerStakes.Update(x, y, [direction](DirectionSet& stakes) { stakes.Remove(direction); });
}

void Forces::MarkGunWreck(int x, int y) { MarkLosses(x, y, kGunWreckTable); }
void Forces::MarkCasualties(int x, int y) { MarkLosses(x, y, kCasualtiesTable); }
void Forces::MarkWagonWreck(int x, int y) { MarkLosses(x, y, kWagonWreckTable); }

void Forces::MarkLosses(int x, int y, int table) {
  lossTables[table].Update(x, y, [](int& losses) { losses |= kLossMarker; });
}

void Forces::AddLosses(const Item* item, int x, int y, int amount, bool mark, bool wreck, bool ship) {
  if (amount <= 0 || !item) return;
  const int side = Nations().NationSide(item->Nation());
  if (side != 0 && side != 1) return;
  const auto count = [&](LossKind kind, int number, int points) {
    lossCounts.At(kind, side) += number;
    lossPoints.At(kind, side) += points;
  };
  if (item->IsShip()) {
    if (ship) count(LossKind::Ships, 1, item->VictoryPoints());
    return;
  }
  switch (item->Arm()) {
    case kArmInfantry:
      count(LossKind::Infantry, amount, amount * item->VictoryPoints());
      break;
    case kArmCavalry:
      count(LossKind::Cavalry, amount, amount * item->VictoryPoints());
      MarkCasualties(x, y);
      break;
    case kArmArtillery:
    case kArmSecondArtillery:
      count(LossKind::OtherArms, amount, amount * item->VictoryPoints());
      if (mark) MarkCasualties(x, y);
      if (wreck) MarkGunWreck(x, y);
      break;
    default:
      break;
  }
  if (item->Kind() == ItemKind::Supply) {
    count(LossKind::Supply, amount, amount * item->VictoryPoints());
    if (mark) MarkCasualties(x, y);
    if (wreck) MarkWagonWreck(x, y);
  }
  const int nation = item->Nation();
  if (nation >= 0 && nation < LossTableCount()) AddHexLosses(amount, x, y, nation);
}

int Forces::HexLosses(int x, int y, int table) const {
  if (table < 0 || table >= kMaxNations) return 0;
  const int losses = lossTables[table].At(x, y);
  return table < kMarkedLossTables ? losses & ~kLossMarker : losses;
}

void Forces::AddHexLosses(int amount, int x, int y, int table) {
  if (table < 0 || table >= kMaxNations) return;
  lossTables[table].Update(x, y, [amount](int& losses) { losses += amount; });
}

bool Forces::HasHexLosses(int x, int y) const {
  for (int table = 0; table < LossTableCount(); ++table) {
    if (lossTables[table].At(x, y) != 0) return true;
  }
  return false;
}

bool Forces::HasGunWreck(int x, int y) const { return (lossTables[kGunWreckTable].At(x, y) & kLossMarker) != 0; }
bool Forces::HasCasualties(int x, int y) const { return (lossTables[kCasualtiesTable].At(x, y) & kLossMarker) != 0; }
bool Forces::HasWagonWreck(int x, int y) const { return (lossTables[kWagonWreckTable].At(x, y) & kLossMarker) != 0; }

void Forces::CapturedGunValues(std::array<int, 2>& points, std::array<int, 2>& count) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) {
      for (const UnitNode* node = unitStacks[column][row].Head(); node; node = node->next) {
        const MapUnit& unit = node->value;
        const int side = UnitSide(unit);
        if (!IsGun(unit) || side < 0) continue;
        const int holder = HexSide(column, row, unit.Has(kOnWall) ? 1 : 0);
        if (holder == side) continue;
        points[side] += unit.strength * unit.item->VictoryPoints();
        count[side] += unit.strength;
      }
    }
  }
}

SideLossReport Forces::GetLossTotals() const {
  SideLossReport report;
  report.counts = lossCounts;
  for (int side = 0; side < 2; ++side) {
    report.points.At(LossKind::Infantry, side) = lossPoints.At(LossKind::Infantry, side) / 25;
    report.points.At(LossKind::Cavalry, side) = lossPoints.At(LossKind::Cavalry, side) / 25;
    report.points.At(LossKind::OtherArms, side) = lossPoints.At(LossKind::OtherArms, side);
    report.points.At(LossKind::Ships, side) = lossPoints.At(LossKind::Ships, side);
    report.points.At(LossKind::Supply, side) = lossPoints.At(LossKind::Supply, side) / 10;
  }
  std::array<int, 2> capturedPoints{};
  CapturedGunValues(capturedPoints, report.capturedGuns);
  for (int side = 0; side < 2; ++side) report.points.At(LossKind::OtherArms, side) += capturedPoints[side];
  if (ruleFlags.Has(OptionalRule::VictoryPointsForLeaderCasualties)) {
    WithdrawnValueTotals(report.withdrawnCount, report.withdrawnValue);
  }
  return report;
}

void Forces::CountGunsInList(const LinkedList<MapUnit>& units, std::array<int, kMaxNations>& pieces,
                             std::array<int, kMaxNations>& batteries) const {
  for (const UnitNode* node = units.Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    const int nation = unit.item ? unit.item->Nation() : kNoNation;
    if (!IsGun(unit) || unit.Has(kUncrewed) || nation < 0 || nation >= kMaxNations) continue;
    pieces[nation] += unit.strength;
    batteries[nation] += 1;
  }
}

void Forces::CountGunsOnMap(std::array<int, kMaxNations>& pieces, std::array<int, kMaxNations>& batteries) const {
  for (int column = 0; column < grid.Width(); ++column) {
    for (int row = 0; row < grid.Height(); ++row) CountGunsInList(unitStacks[column][row], pieces, batteries);
  }
}

void Forces::CountGunsInReinforcements(std::array<int, kMaxNations>& pieces,
                                       std::array<int, kMaxNations>& batteries) const {
  for (const auto* entry = reinforcements.Head(); entry; entry = entry->next) {
    CountGunsInList(entry->value.group.units, pieces, batteries);
  }
}

int Forces::SupplyPerGun(int nation) const {
  if (nation < 0 || nation >= kMaxNations) return 0;
  std::array<int, kMaxNations> pieces{};
  std::array<int, kMaxNations> batteries{};
  CountGunsOnMap(pieces, batteries);
  return pieces[nation] == 0 ? 0 : supplyPoints[nation] / pieces[nation];
}

void Forces::ScaleSupplyByGuns() {
  std::array<int, kMaxNations> pieces{};
  std::array<int, kMaxNations> batteries{};
  CountGunsOnMap(pieces, batteries);
  CountGunsInReinforcements(pieces, batteries);
  for (int nation = 0; nation < kMaxNations; ++nation) {
    if (batteries[nation] != 0) supplyPoints[nation] = supplyPoints[nation] * pieces[nation] / batteries[nation];
  }
}

bool Forces::IsInSelectedAiScript(const Item* item) const {
  if (chosenAiScript < 0 || chosenAiScript >= static_cast<int>(aiScripts.size())) return false;
  for (const auto* order = aiScripts[chosenAiScript].orders.Head(); order; order = order->next) {
    if (order->value.item == item) return true;
  }
  return false;
}

void Forces::ClearSelectedAiScript() {
  if (chosenAiScript >= 0 && chosenAiScript < static_cast<int>(aiScripts.size())) aiScripts[chosenAiScript].orders.Clear();
}
