/*
 * Carries out orders on the units stacked in a hex: restacking, seating, turning, formation and
 * mode changes, and the disorder, rout and rally of single units. An order for a selection first
 * turns its positions into nodes through SelectedNodes, then edits those units inside unitStacks.
 * Most formation changes end in AlignAndDisorder, which settles the facing and then tests the hex
 * for mixed formations. Rout and rally are a pair: rally undoes marks that rout has set.
 */
#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/state/UnitTraits.h"

Changes::Changes() = default;

Changes::~Changes() = default;

PdtTable* Changes::GetPdtTable() const { return nullptr; }

// Nodes come back in selection order, and positions that hold no unit are skipped. Callers work
// from nodes because a position goes stale as soon as the stack is reordered.
std::vector<UnitNode*> Changes::SelectedNodes(int x, int y, std::span<const int> positions) const {
  std::vector<UnitNode*> nodes;
  for (const int position : positions) {
    UnitNode* node = UnitAtPosition(unitStacks.At(x, y), position);
    if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  }
  return nodes;
}

void Changes::UnitsToTop(int x, int y, std::span<const int> positions) {
  UnitStack& stack = unitStacks[x][y];
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, positions);
  // Going backwards keeps the selection order, since each unit is put on top of the one before.
  // Selecting A, B in the stack C, A, B gives B, C, A and then A, B, C.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    // The unit is copied out first because its node leaves the stack on the next line.
    const MapUnit unit = (*node)->value;
    stack.Remove(*node);
    stack.Prepend(unit);
  }
  ReseatHex(x, y);
}

void Changes::UnitsToBottom(int x, int y, std::span<const int> positions) {
  UnitStack& stack = unitStacks[x][y];
  // Appending needs the forward order: selecting A, B in A, B, C gives B, C, A and then C, A, B.
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    const MapUnit unit = node->value;
    stack.Remove(node);
    stack.Append(unit);
  }
  ReseatHex(x, y);
}

void Changes::ReseatHex(int x, int y) {
  std::vector<MapUnit*> units;
  for (MapUnit& unit : unitStacks[x][y]) {
    // Old places are wiped for the whole hex before the single AssignPlaces call, so none of them
    // carries over into the new seating.
    unit.place = DirectionSet(HexDirection::None.Value());
    units.push_back(&unit);
  }
  AssignPlaces(units, x, y, false);
}

// Only the selected units lose their place here; the rest of the hex stays seated, unlike in
// ReseatHex.
void Changes::AssignSelectedPlaces(int x, int y, std::span<const int> positions, bool opposite) {
  std::vector<MapUnit*> units;
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    node->value.place = DirectionSet(HexDirection::None.Value());
    units.push_back(&node->value);
  }
  AssignPlaces(units, x, y, opposite);
}

void Changes::ChangePosition(int x, int y, std::span<const int> positions) {
  AssignSelectedPlaces(x, y, positions, true);
}

void Changes::AssignPositions(int x, int y, std::span<const int> positions) {
  AssignSelectedPlaces(x, y, positions, false);
}

void Changes::TurnClockwise(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    node->value.TurnClockwise();
    // The wall formation depends on what the unit faces, so it is worked out again after the turn.
    SetWallTravelFormation(x, y, node->value);
  }
}

void Changes::TurnCounterclockwise(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    node->value.TurnCounterClockwise();
    SetWallTravelFormation(x, y, node->value);
  }
}

void Changes::AboutFaceSelection(int x, int y, std::span<const int> positions) {
  // A half already turned with its partner is not turned back when it is selected too.
  std::vector<const UnitNode*> turnedPartners;
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    if (std::find(turnedPartners.begin(), turnedPartners.end(), node) != turnedPartners.end()) continue;
    MapUnit& unit = node->value;
    unit.AboutFace();
    if (!unit.Has(kColumnOfMarch)) continue;
    HexCoor hex;
    // The partner is looked up while the unit still carries its old leader or child mark. A
    // marching unit without a partner has simply turned about and keeps its marks.
    UnitNode* partner = FindMarchPartner(node, x, y, hex);
    if (!partner) continue;
    unit.Set(kMarchChild);
    unit.Clear(kMarchLeader);
    partner->value.AboutFace();
    partner->value.Set(kMarchLeader);
    partner->value.Clear(kMarchChild);
    turnedPartners.push_back(partner);
  }
}

HexDirection Changes::HexLineFacing(int x, int y) const {
  // The first match in stack order decides, so restacking a hex can change the facing that others
  // align to.
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if ((IsInfantry(unit) || IsCavalry(unit)) && !unit.InTravelFormation()) return unit.FacingDirection();
  }
  return HexDirection::None;
}

void Changes::AlignFacingWithHex(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  const HexDirection facing = HexLineFacing(toX, toY);
  // With no formed infantry or cavalry in the destination there is no line to join, and the units
  // keep their facing.
  if (!facing.IsValid()) return;
  for (UnitNode* node : SelectedNodes(fromX, fromY, positions)) {
    MapUnit& unit = node->value;
    if ((IsInfantry(unit) || IsCavalry(unit)) && !unit.InTravelFormation()) unit.facing = DirectionSet(facing.Value());
  }
}

void Changes::SetWallTravelFormation(int x, int y, MapUnit& unit) {
  if (!IsCombatUnit(unit) || !unit.Has(kOnWall) || IsSkirmishing(unit)) return;
  if (StandingWallSidesToward(unit, x, y).IsEmpty() && StandingGateSidesToward(unit, x, y).IsEmpty()) {
    unit.Clear(kTravel);
  } else {
    unit.Set(kTravel);
  }
}

void Changes::SetSelectionWallTravelFormation(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) SetWallTravelFormation(x, y, node->value);
}

void Changes::AlignAndDisorder(int x, int y, std::span<const int> positions) {
  // Source and destination are the same hex here, so the selected units take the facing of the
  // first formed unit in their own stack.
  AlignFacingWithHex(x, y, x, y, positions);
  DisorderMixedFormations(x, y);
}

void Changes::ToggleFormation(int x, int y, std::span<const int> positions) {
  MapUnit* tower = nullptr;
  if (HasSiegeTower(x, y)) {
    for (MapUnit& unit : unitStacks[x][y]) {
      if (IsSiegeTower(unit)) {
        tower = &unit;
        break;
      }
    }
  }
  // A tower can be boarded only while it faces a standing wall or gate. The pointer stays good
  // through the loop below, which neither adds nor removes nodes.
  const bool canBoard = tower && (!StandingWallSidesToward(*tower, x, y).IsEmpty() ||
                                  !StandingGateSidesToward(*tower, x, y).IsEmpty());
  const bool hasLadder = HasLadder(x, y);
  const DirectionSet ladder = HexLadder(x, y);
  bool someoneClimbed = false;
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    MapUnit& unit = node->value;
    // Travel is toggled before the climbing tests, so CanClimbLadder sees the unit in its new
    // formation.
    if (unit.IsLeader() || (IsCombatUnit(unit) && !IsSkirmishing(unit) && IsInGoodOrder(unit))) unit.ToggleTravel();
    if (canBoard && CanClimbLadder(unit)) {
      // The first climber takes an empty tower and after that only leaders may join. With
      // infantry, infantry and a leader that can all climb, the first and the leader board; the
      // second does not fall through to the ladder.
      if (!tower->Has(kOccupied) || unit.IsLeader()) {
        tower->Set(kOccupied);
        unit.Set(kInTower);
        unit.facing = tower->facing;
      }
    } else if (hasLadder && !unit.Has(kHasLadder) && CanClimbLadder(unit) && (!someoneClimbed || unit.IsLeader())) {
      unit.Set(kOnLadder);
      unit.facing = ladder;
      someoneClimbed = true;
    }
  }
  AlignAndDisorder(x, y, positions);
}

void Changes::ToggleBlock(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    MapUnit& unit = node->value;
    // A unit already in block may leave it whatever its item allows; only forming block needs the
    // ability.
    if (IsInfantry(unit) && IsInGoodOrder(unit) && (unit.Has(kBlock) || unit.item->HasAbility(kAbilityCanBlock))) {
      unit.ToggleBlock();
    }
  }
  AlignAndDisorder(x, y, positions);
}

void Changes::ToggleOpenOrder(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    MapUnit& unit = node->value;
    const bool mayOpen = !IsSkirmishing(unit) && unit.item && unit.item->CanOpenOrder();
    // Closing up again is allowed even where opening would not be, so a unit cannot get stuck in
    // open order.
    if (!IsCavalry(unit) && IsInGoodOrder(unit) && (unit.Has(kOpenOrder) || mayOpen)) unit.ToggleOpenOrder();
  }
  AlignAndDisorder(x, y, positions);
}

void Changes::SetCharging(int x, int y, std::span<const int> positions) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    if (!node->value.IsLeader() && IsInGoodOrder(node->value)) node->value.Set(kCharging);
  }
}

void Changes::DeployLadders(int x, int y, std::span<const int> positions, DirectionSet ladderDirection) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    if (IsInfantry(node->value) && IsInGoodOrder(node->value)) node->value.ClimbLadder();
  }
  // A hex holds one ladder direction, so a second deployment replaces the first.
  ladders[x][y] = ladderDirection;
  AlignAndDisorder(x, y, positions);
}

void Changes::ToggleSapper(int x, int y, std::span<const int> positions, HexDirection miningDirection) {
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    if (node->value.item && node->value.item->IsEngineer()) node->value.ToggleMining(miningDirection);
  }
  AlignAndDisorder(x, y, positions);
}

void Changes::CancelMiningAgainst(int x, int y) {
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor)) continue;
    // This is the direction seen from the neighbour back to the hex. Units there that mine toward
    // another hexside carry on.
    const HexDirection towardHex(neighbor.x, neighbor.y, x, y);
    for (MapUnit& unit : unitStacks[neighbor.x][neighbor.y]) {
      if (unit.Has(kMining) && unit.miningDirection == towardHex) unit.ToggleMining(HexDirection::None);
    }
  }
}

void Changes::DisorderUnit(MapUnit& unit, bool newly) {
  if (unit.IsLeader() || IsGun(unit) || unit.Has(kRouted)) return;
  unit.SetDisordered(newly);
  unit.Clear(kBreastworks);
  unit.Clear(kStakesPlaced);
  unit.ToggleMining(HexDirection::None);
}

void Changes::ClearDisorder(MapUnit& unit) {
  unit.Clear(kDisordered);
  unit.Clear(kNewlyDisordered);
}

// Rout put the unit in travel formation but left its extended line mark, so a unit in line drops
// travel here to stand in line again.
void Changes::RallyUnit(MapUnit& unit) {
  unit.Clear(kRouted);
  if (unit.Has(kExtendedLine)) unit.Clear(kTravel);
  if (!IsGun(unit)) unit.SetDisordered(false);
}

void Changes::RoutUnit(int x, int y, UnitNode* node) {
  MapUnit& unit = node->value;
  if (unit.IsLeader()) return;
  // Only a fresh rout turns the unit about; routing it again must not turn it back toward the
  // enemy.
  if (!unit.Has(kRouted)) unit.AboutFace();
  for (const UnitState2 bit : {kHasLadder, kStakesPlaced, kOpenOrder, kNewlyDisordered}) unit.Clear(bit);
  for (const UnitState bit : {kRepairing, kBreastworks, kBlock, kDisordered, kFixed}) unit.Clear(bit);
  unit.Set(kRouted);
  // The partner half is merged while the unit still has its column mark, before LeaveColumnOfMarch
  // ends the column.
  if (unit.Has(kColumnOfMarch)) MergeMarchPartner(x, y, node);
  unit.LeaveColumnOfMarch();
  unit.Set(kTravel);
}

// Sets disorder directly and not through DisorderUnit, so breastworks, stakes and mining survive
// it. Skirmishers, guns and routed units are passed over.
bool Changes::DisorderMixedFormations(int x, int y) {
  if (!HexHasMixedFormations(x, y)) return false;
  for (MapUnit& unit : unitStacks[x][y]) {
    if (!unit.Has(kRouted) && ((IsInfantry(unit) && !IsSkirmishing(unit)) || IsCavalry(unit))) {
      unit.SetDisordered(false);
    }
  }
  return true;
}

// Integer division drops fractions. Strength 500 at 4 points is 2000, worth 80 for infantry or
// cavalry and 200 for supply, while 6 guns at 4 points earn the full 24. Supply is tested first,
// so its tenth applies whatever its arm.
int Changes::ExitValue(const MapUnit& unit) {
  if (!unit.item) return 0;
  const int points = unit.strength * unit.item->VictoryPoints();
  if (unit.IsSupply()) return points / 10;
  switch (unit.item->Arm()) {
    case kArmInfantry:
    case kArmCavalry:
      return points / 25;
    case kArmArtillery:
    case kArmSecondArtillery:
      return points;
    default:
      return 0;
  }
}
