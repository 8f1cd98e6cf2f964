#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

using UnitRefs = std::vector<const MapUnit*>;

UnitRefs StackUnits(const UnitStack& stack) {
  UnitRefs units;
  for (const MapUnit& unit : stack) units.push_back(&unit);
  return units;
}

// The selected units in selection order; positions that name no unit are passed over.
UnitRefs SelectedUnits(const UnitStack& stack, std::span<const int> positions) {
  UnitRefs units;
  for (const int position : positions) {
    if (const auto* node = UnitAtPosition(stack, position)) units.push_back(&node->value);
  }
  return units;
}

template <class Test>
bool Every(const UnitRefs& units, Test test) {
  return std::all_of(units.begin(), units.end(), [&](const MapUnit* unit) { return test(*unit); });
}

template <class Test>
bool Some(const UnitRefs& units, Test test) {
  return std::any_of(units.begin(), units.end(), [&](const MapUnit* unit) { return test(*unit); });
}

template <class Test>
bool OccupiedAndEvery(const UnitRefs& units, Test test) {
  return !units.empty() && Every(units, test);
}

bool IsNonGunCombatUnit(const MapUnit& unit) { return IsCombatUnit(unit) && !IsGun(unit); }

// Builds the formation classes of a group of units walked in order. Skirmisher
// strengths are summed as the walk goes; formed foot is set on the level of the
// skirmisher whose strength takes the sum past threshold / 8.
class FormationClassifier {
public:
  explicit FormationClassifier(int threshold) : threshold_(threshold) {}

  void Add(const MapUnit& unit) {
    if (!IsInfantry(unit) && !IsCavalry(unit)) return;
    const int level = unit.Has(kOnWall) ? 1 : 0;
    if (IsCavalry(unit)) {
      AddCavalry(unit, level);
    } else if (!IsSkirmishing(unit)) {
      AddFormedInfantry(unit, level);
    }
    if (IsSkirmishing(unit) && threshold_ > 0) {
      skirmisherStrength_ += unit.strength;
      if (skirmisherStrength_ > threshold_ / 8) classes_.formedFoot[level] = true;
    }
  }

  const FormationClasses& Classes() const { return classes_; }

private:
  void AddCavalry(const MapUnit& unit, int level) {
    if (unit.InTravelFormation()) {
      classes_.mounted[level] = true;
      return;
    }
    classes_.formedFoot[level] = true;
    classes_.line[level] = true;
  }

  void AddFormedInfantry(const MapUnit& unit, int level) {
    classes_.formedFoot[level] = true;
    if (unit.Has(kBlock)) classes_.block[level] = true;
    if (unit.InTravelFormation()) classes_.column[level] = true;
    if (!unit.Has(kBlock) && !unit.InTravelFormation()) classes_.line[level] = true;
  }

  int threshold_;
  int skirmisherStrength_ = 0;
  FormationClasses classes_;
};

FormationClasses Classify(const UnitRefs& units, int threshold) {
  FormationClassifier classifier(threshold);
  for (const MapUnit* unit : units) classifier.Add(*unit);
  return classifier.Classes();
}

// Cavalry may charge across the hexside of (x, y): it is neither high ground nor a gate,
// and a creek stops it unless a road crosses the creek or the ground is frozen.
bool CavalryMayCharge(const HexGrid& grid, int x, int y, HexDirection direction, int groundState) {
  if (grid.HasHighOrGateSide(x, y, direction)) return false;
  const auto carries = [&](HexsideFeature feature) { return grid.HexsideFeatures(x, y, feature).Contains(direction); };
  return !carries(HexsideFeature::Creek) || carries(HexsideFeature::Pike) || carries(HexsideFeature::Road) ||
         carries(HexsideFeature::Path) || carries(HexsideFeature::Rail) || IsFrozenGround(groundState);
}

}  // namespace

Changes::Changes() = default;

Changes::~Changes() = default;

PdtTable* Changes::GetPdtTable() const { return nullptr; }

bool Changes::CombatUnitsAreAllGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) {
    return u.IsLeader() || u.IsSupply() || IsSkirmishing(u) || IsGun(u);
  });
}

bool Changes::NonLeadersAreAllGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || IsSkirmishing(u) || IsGun(u); });
}

bool Changes::AllUnitsAreGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return IsGun(u); });
}

bool Changes::HexAllInBlock(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.IsLeader() || u.Has(kBlock); });
}

bool Changes::HexIsInBlockOrMounted(int x, int y) const {
  const auto inBlockOrMounted = [](const MapUnit& u) { return u.Has(kBlock) || IsMountedCavalry(u); };
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, inBlockOrMounted) && Every(units, [&](const MapUnit& u) {
           return inBlockOrMounted(u) || !IsNonGunCombatUnit(u) || IsSkirmishing(u);
         });
}

bool Changes::HexIsInBlock(int x, int y) const {
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, [](const MapUnit& u) { return u.Has(kBlock); }) && Every(units, [](const MapUnit& u) {
           return u.Has(kBlock) || !IsNonGunCombatUnit(u) || IsSkirmishing(u);
         });
}

bool Changes::HexHasOnlyFormedTroops(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return !IsSkirmishing(u) && !u.Has(kRouted) && !IsGun(u); });
}

bool Changes::HexHasOnlySupply(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || u.IsSupply(); });
}

bool Changes::HexHasOnlyLeaders(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.IsLeader(); });
}

bool Changes::HexHasOnlyMountedCavalry(int x, int y) const {
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, IsMountedCavalry) &&
         Every(units, [](const MapUnit& u) { return !IsCombatUnit(u) || IsMountedCavalry(u) || IsGun(u); });
}

bool Changes::HexAllOnWall(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.Has(kOnWall); });
}

bool Changes::HexAllOffWall(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return !u.Has(kOnWall); });
}

bool Changes::HexAllInOpenOrder(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || IsSkirmishing(u) || u.Has(kOpenOrder); });
}

bool Changes::HexHasOnlySkirmishersOutsideChateau(int x, int y) const {
  const auto isSupport = [](const MapUnit& u) { return u.IsLeader() || u.IsSupply(); };
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  if (!OccupiedAndEvery(units, [&](const MapUnit& u) { return isSupport(u) || IsSkirmishing(u); })) return false;
  return Every(units, isSupport) || grid.Terrain(x, y) != TerrainType::Chateau;
}

bool Changes::HexAllSkirmishers(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || IsSkirmishing(u); });
}

bool Changes::HexHasOnlyArtilleryOrSupply(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return IsGun(u) || u.IsSupply(); });
}

bool Changes::HexAllUncrewed(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.Has(kUncrewed); });
}

bool Changes::HexHasArtilleryOfSide(int x, int y, int side, bool anyFormation) const {
  return Some(StackUnits(unitStacks.At(x, y)), [&](const MapUnit& u) {
    return IsGun(u) && UnitSide(u) == side && (anyFormation || !u.InTravelFormation());
  });
}

bool Changes::HexHasAttackingUnit(int x, int y) const {
  return Some(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.Has(kCommittedToAttack); });
}

bool Changes::HexHasUnitInLine(int x, int y) const {
  return Some(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) {
    return (IsInfantry(u) && !u.Has(kTravel) && !u.Has(kBlock) && !u.Has(kColumnOfMarch)) || IsDismountedCavalry(u);
  });
}

bool Changes::HexHasMountedCavalry(int x, int y) const {
  return Some(StackUnits(unitStacks.At(x, y)), IsMountedCavalry);
}

bool Changes::HexHasSkirmishers(int x, int y) const { return Some(StackUnits(unitStacks.At(x, y)), IsSkirmishing); }

bool Changes::HexHasDeployedArtillery(int x, int y) const {
  return Some(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) {
    return IsGun(u) && !u.Has(kTravel) && !u.Has(kUncrewed) && !u.Has(kColumnOfMarch);
  });
}

bool Changes::HexHasSkirmishersAndMountedCavalry(int x, int y) const {
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, [](const MapUnit& u) { return IsInfantry(u) && IsSkirmishing(u); }) &&
         Some(units, IsMountedCavalry);
}

bool Changes::HexHasMixedFormations(int x, int y) const { return ClassifyHexFormations(x, y, 0).Mix(); }

bool Changes::IsAdjacentToEnemyCavalry(int x, int y) const {
  const int enemy = OtherSide(turnState.side);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (!grid.Neighbor(direction, x, y, neighbor) || !CavalryMayCharge(grid, x, y, direction, groundState)) continue;
    if (HexSide(neighbor.x, neighbor.y, 0) == enemy && HexHasMountedCavalry(neighbor.x, neighbor.y)) return true;
  }
  return false;
}

bool Changes::AllSelectedSupportOrGuns(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) {
    return u.IsLeader() || u.IsSupply() || IsSkirmishing(u) || IsGun(u);
  });
}

bool Changes::AllSelectedCharging(int x, int y, std::span<const int> positions) const {
  const UnitRefs units = SelectedUnits(unitStacks.At(x, y), positions);
  return Some(units, [](const MapUnit& u) { return !u.IsLeader(); }) &&
         Every(units, [](const MapUnit& u) { return u.IsLeader() || u.Has(kCharging); });
}

bool Changes::AllSelectedDisrupted(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return !IsCombatUnit(u) || !IsInGoodOrder(u); });
}

bool Changes::AllSelectedInExtendedLine(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return !IsCombatUnit(u) || u.Has(kExtendedLine); });
}

bool Changes::AllSelectedInTravelFormation(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || u.Has(kTravel); });
}

bool Changes::AllSelectedInColumnOfMarch(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || u.Has(kColumnOfMarch); });
}

bool Changes::AllSelectedInTower(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.Has(kInTower); });
}

bool Changes::AllSelectedCanMountWall(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) {
    return (IsInfantry(u) && u.InTravelFormation()) || (u.IsLeader() && !u.Has(kTravel));
  });
}

bool Changes::AllSelectedCanEnterBreach(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return (IsInfantry(u) && u.InTravelFormation()) || u.IsLeader(); });
}

bool Changes::AllSelectedLeaders(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.IsLeader(); });
}

bool Changes::AllSelectedOnWall(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.Has(kOnWall); });
}

bool Changes::AllSelectedInOpenOrder(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || u.Has(kOpenOrder); });
}

bool Changes::AllSelectedSkirmishers(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || IsSkirmishing(u); });
}

bool Changes::SelectionMixesLevels(int x, int y, std::span<const int> positions) const {
  const UnitRefs units = SelectedUnits(unitStacks.At(x, y), positions);
  return Some(units, [](const MapUnit& u) { return u.Has(kOnWall); }) &&
         Some(units, [](const MapUnit& u) { return !u.Has(kOnWall); });
}

bool Changes::AnySelectedArtillery(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions), IsGun);
}

bool Changes::AnySelectedInfantryDisordered(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions),
              [](const MapUnit& u) { return IsInfantry(u) && u.Has(kDisordered); });
}

bool Changes::AnySelectedHasLadder(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.Has(kHasLadder); });
}

bool Changes::AnySelectedMountedCavalry(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions), IsMountedCavalry);
}

bool Changes::AnySelectedShip(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.IsShip(); });
}

bool Changes::AnySelectedSupply(int x, int y, std::span<const int> positions) const {
  return Some(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.IsSupply(); });
}

bool Changes::UnitWouldMixFormations(const MapUnit& unit, int x, int y, int threshold) const {
  return ClassifyFormation(unit, threshold).MixesWith(ClassifyHexFormations(x, y, threshold));
}

bool Changes::SelectionWouldMixFormations(int x, int y, std::span<const int> positions, int toX, int toY,
                                          int threshold) const {
  return ClassifySelectionFormations(x, y, positions, threshold)
      .MixesWith(ClassifyHexFormations(toX, toY, threshold));
}

UnitNode* Changes::FindUnitNode(const Item* item, int x, int y) const {
  for (ListIterator<MapUnit> it(unitStacks.At(x, y)); auto* node = it.Next();) {
    const MapUnit& unit = node->value;
    if (unit.item == item && !IsSkirmishing(unit) && !unit.Has(kSquadron)) return node;
  }
  return nullptr;
}

FormationClasses Changes::ClassifyFormation(const MapUnit& unit, int threshold) {
  return Classify(UnitRefs{&unit}, threshold);
}

FormationClasses Changes::ClassifyHexFormations(int x, int y, int threshold) const {
  return Classify(StackUnits(unitStacks.At(x, y)), threshold);
}

FormationClasses Changes::ClassifySelectionFormations(int x, int y, std::span<const int> positions,
                                                      int threshold) const {
  return Classify(SelectedUnits(unitStacks.At(x, y), positions), threshold);
}

namespace {

// Kinds that take column of march: combat units and supply wagons, in good order and
// not skirmishing.
bool CanChangeMarch(const MapUnit& unit) {
  return (IsCombatUnit(unit) || unit.IsSupply()) && !IsSkirmishing(unit) && IsInGoodOrder(unit);
}

void AddOnce(LinkedList<HexCoor>& hexes, HexCoor hex) {
  for (const HexCoor& listed : hexes) {
    if (listed == hex) return;
  }
  hexes.Append(hex);
}

int NationLimit(const PerNation& limits, const Item& item) {
  const int nation = item.Nation();
  return nation >= 0 && nation < kMaxNations ? limits[nation] : 0;
}

}  // namespace

void Changes::MergeStrengths(MapUnit& unit, const MapUnit& half) {
  const int total = unit.strength + half.strength;
  if (total > 0) unit.fatigue = (unit.strength * unit.fatigue + half.strength * half.fatigue) / total;
  unit.strength = total;
}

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
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    const MapUnit unit = (*node)->value;
    stack.Remove(*node);
    stack.Prepend(unit);
  }
  ReseatHex(x, y);
}

void Changes::UnitsToBottom(int x, int y, std::span<const int> positions) {
  UnitStack& stack = unitStacks[x][y];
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
    unit.place = DirectionSet(HexDirection::None.Value());
    units.push_back(&unit);
  }
  AssignPlaces(units, x, y, false);
}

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
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if ((IsInfantry(unit) || IsCavalry(unit)) && !unit.InTravelFormation()) return unit.FacingDirection();
  }
  return HexDirection::None;
}

void Changes::AlignFacingWithHex(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  const HexDirection facing = HexLineFacing(toX, toY);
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
  const bool canBoard = tower && (!StandingWallSidesToward(*tower, x, y).IsEmpty() ||
                                  !StandingGateSidesToward(*tower, x, y).IsEmpty());
  const bool hasLadder = HasLadder(x, y);
  const DirectionSet ladder = HexLadder(x, y);
  bool someoneClimbed = false;
  for (UnitNode* node : SelectedNodes(x, y, positions)) {
    MapUnit& unit = node->value;
    if (unit.IsLeader() || (IsCombatUnit(unit) && !IsSkirmishing(unit) && IsInGoodOrder(unit))) unit.ToggleTravel();
    if (canBoard && CanClimbLadder(unit)) {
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
    const HexDirection towardHex(neighbor.x, neighbor.y, x, y);
    for (MapUnit& unit : unitStacks[neighbor.x][neighbor.y]) {
      if (unit.Has(kMining) && unit.miningDirection == towardHex) unit.ToggleMining(HexDirection::None);
    }
  }
}

bool Changes::IsOverMarchLimit(const MapUnit& unit) const {
  if (!unit.item) return false;
  const MarchModifiers& limits = Parameters().marchModifiers;
  if (IsInfantry(unit)) return unit.strength > NationLimit(limits.infantryThreshold, *unit.item);
  if (IsCavalry(unit)) return unit.strength > NationLimit(limits.cavalryThreshold, *unit.item);
  return IsGun(unit) && unit.strength > 2;
}

void Changes::BeginColumnOfMarch(int x, int y, UnitNode* unit) {
  MapUnit& head = unit->value;
  if (!CanChangeMarch(head) || head.Has(kColumnOfMarch)) return;
  head.ToggleColumnOfMarch();
  if (!IsOverMarchLimit(head)) return;
  MapUnit rear = head;
  rear.strength = head.strength / 2;
  rear.Set(kMarchChild);
  SetTrailDirection(rear, x, y);
  UnitStack& stack = unitStacks[x][y];
  stack.InsertAfter(unit == stack.Head() ? nullptr : unit->prev, rear);
  head.strength -= rear.strength;
  head.Set(kMarchLeader);
  head.Clear(kMarchChild);
}

void Changes::PlaceMarchingArrival(MapUnit unit, int x, int y) {
  if (!CanChangeMarch(unit) || !IsOverMarchLimit(unit)) {
    PlaceUnit(unit, x, y);
    return;
  }
  MapUnit rear = unit;
  rear.strength = unit.strength / 2;
  rear.Set(kMarchChild);
  rear.Clear(kMarchLeader);
  unit.strength -= rear.strength;
  unit.Set(kMarchLeader);
  unit.Clear(kMarchChild);
  PlaceUnit(unit, x, y);
  PlaceUnit(rear, x, y);
}

std::pair<const UnitNode*, HexCoor> Changes::MergeMarchPartner(int x, int y, UnitNode* unit) {
  HexCoor hex;
  UnitNode* partner = FindMarchPartner(unit, x, y, hex);
  if (!partner) return {nullptr, hex};
  MergeStrengths(unit->value, partner->value);
  unitStacks[hex.x][hex.y].Remove(partner);
  return {partner, hex};
}

std::pair<const UnitNode*, HexCoor> Changes::EndMarch(int x, int y, UnitNode* unit) {
  unit->value.ToggleColumnOfMarch();
  return MergeMarchPartner(x, y, unit);
}

void Changes::EndColumnOfMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes) {
  if (!CanChangeMarch(unit->value) || !unit->value.Has(kColumnOfMarch)) return;
  const auto [partner, hex] = EndMarch(x, y, unit);
  if (partner) AddOnce(changedHexes, hex);
}

const UnitNode* Changes::CloseUpMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes) {
  if (!CanChangeMarch(unit->value) || !unit->value.Has(kColumnOfMarch)) return nullptr;
  const auto [partner, hex] = EndMarch(x, y, unit);
  if (!partner) return nullptr;
  if (hex == HexCoor(x, y)) return partner;
  AddOnce(changedHexes, hex);
  return nullptr;
}

void Changes::ToggleColumnOfMarch(int x, int y, int* positions, int& count, LinkedList<HexCoor>& changedHexes) {
  const std::vector<UnitNode*> nodes = SelectedNodes(x, y, std::span<const int>(positions, count));
  std::vector<const UnitNode*> removed;
  const auto wasRemoved = [&](const UnitNode* node) {
    return std::find(removed.begin(), removed.end(), node) != removed.end();
  };
  for (UnitNode* node : nodes) {
    if (wasRemoved(node) || !CanChangeMarch(node->value)) continue;
    if (!node->value.Has(kColumnOfMarch)) {
      BeginColumnOfMarch(x, y, node);
      continue;
    }
    if (const UnitNode* partner = CloseUpMarch(x, y, node, changedHexes)) removed.push_back(partner);
  }
  count = 0;
  for (UnitNode* node : nodes) {
    if (!wasRemoved(node)) positions[count++] = unitStacks[x][y].IndexOf(node);
  }
  DisorderMixedFormations(x, y);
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

void Changes::RallyUnit(MapUnit& unit) {
  unit.Clear(kRouted);
  if (unit.Has(kExtendedLine)) unit.Clear(kTravel);
  if (!IsGun(unit)) unit.SetDisordered(false);
}

void Changes::RoutUnit(int x, int y, UnitNode* node) {
  MapUnit& unit = node->value;
  if (unit.IsLeader()) return;
  if (!unit.Has(kRouted)) unit.AboutFace();
  for (const UnitState2 bit : {kHasLadder, kStakesPlaced, kOpenOrder, kNewlyDisordered}) unit.Clear(bit);
  for (const UnitState bit : {kRepairing, kBreastworks, kBlock, kDisordered, kFixed}) unit.Clear(bit);
  unit.Set(kRouted);
  if (unit.Has(kColumnOfMarch)) MergeMarchPartner(x, y, node);
  unit.LeaveColumnOfMarch();
  unit.Set(kTravel);
}

bool Changes::DisorderMixedFormations(int x, int y) {
  if (!HexHasMixedFormations(x, y)) return false;
  for (MapUnit& unit : unitStacks[x][y]) {
    if (!unit.Has(kRouted) && ((IsInfantry(unit) && !IsSkirmishing(unit)) || IsCavalry(unit))) {
      unit.SetDisordered(false);
    }
  }
  return true;
}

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
