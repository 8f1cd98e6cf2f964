/*
 * Answers yes-or-no questions about the units of a hex or of a selection within it, and sorts
 * units into formation classes to tell whether they would mix. Each question first gathers
 * pointers to the units concerned and then runs a test over them with Every, Some or
 * OccupiedAndEvery. The choice of helper settles the answer for no units: hex questions built on
 * OccupiedAndEvery say no, while selection questions built on Every alone say yes. The formation
 * questions go through FormationClassifier and compare the resulting classes.
 */
#include "kvb/src/Units/Changes.h"

#include <algorithm>
#include <vector>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

using UnitRefs = std::vector<const MapUnit*>;

// The pointers lead into the stack's own nodes, so the result is good only while the stack is left
// unchanged.
UnitRefs StackUnits(const UnitStack& stack) {
  UnitRefs units;
  for (const MapUnit& unit : stack) units.push_back(&unit);
  return units;
}

// The selected units in selection order; positions that name no unit are passed over.
UnitRefs SelectedUnits(const UnitStack& stack, std::span<const int> positions) {
  // A position given twice puts its unit in the result twice, which matters where strengths are
  // summed.
  UnitRefs units;
  for (const int position : positions) {
    if (const auto* node = UnitAtPosition(stack, position)) units.push_back(&node->value);
  }
  return units;
}

// True for an empty group, so a caller that needs at least one unit has to ask for it separately.
template <class Test>
bool Every(const UnitRefs& units, Test test) {
  return std::all_of(units.begin(), units.end(), [&](const MapUnit* unit) { return test(*unit); });
}

// False for an empty group.
template <class Test>
bool Some(const UnitRefs& units, Test test) {
  return std::any_of(units.begin(), units.end(), [&](const MapUnit* unit) { return test(*unit); });
}

// The form for whole-hex questions, where an empty hex must not pass as a hex full of matching
// units.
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

  // With a threshold of 800 the mark is 800 / 8 = 100. Skirmishers of 60 and 60 reach 120 at the
  // second unit, so formed foot is set on that unit's level; a sum of exactly 100 sets nothing.
  // The sum runs over both levels together. A threshold of 0 leaves the strength of skirmishers
  // out altogether.
  void Add(const MapUnit& unit) {
    if (!IsInfantry(unit) && !IsCavalry(unit)) return;
    // Index 1 of each class array stands for units on the wall, index 0 for the others.
    const int level = unit.Has(kOnWall) ? 1 : 0;
    if (IsCavalry(unit)) {
      AddCavalry(unit, level);
    } else if (!IsSkirmishing(unit)) {
      AddFormedInfantry(unit, level);
    }
    // Skirmishing cavalry gets here as well, after AddCavalry has already classed it, so it can
    // count in both ways.
    if (IsSkirmishing(unit) && threshold_ > 0) {
      skirmisherStrength_ += unit.strength;
      if (skirmisherStrength_ > threshold_ / 8) classes_.formedFoot[level] = true;
    }
  }

  const FormationClasses& Classes() const { return classes_; }

private:
  // Cavalry out of travel formation is classed like infantry in line, so it sets two classes where
  // mounted cavalry sets one.
  void AddCavalry(const MapUnit& unit, int level) {
    if (unit.InTravelFormation()) {
      classes_.mounted[level] = true;
      return;
    }
    classes_.formedFoot[level] = true;
    classes_.line[level] = true;
  }

  // Block and column are tested separately and may both be set by one unit; line is what remains
  // when neither applies.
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

// A new classifier is made for each call, so no skirmisher strength carries over from one group to
// another.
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
  // Without a creek the first test settles it. With one, a pike, road, path or rail on the same
  // hexside is enough, and so is frozen ground.
  return !carries(HexsideFeature::Creek) || carries(HexsideFeature::Pike) || carries(HexsideFeature::Road) ||
         carries(HexsideFeature::Path) || carries(HexsideFeature::Rail) || IsFrozenGround(groundState);
}

}  // namespace

// Leaders, supply and skirmishers are passed over, so a hex holding nothing but leaders also
// answers yes.
bool Changes::CombatUnitsAreAllGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) {
    return u.IsLeader() || u.IsSupply() || IsSkirmishing(u) || IsGun(u);
  });
}

// Stricter than CombatUnitsAreAllGuns in one point: a supply unit makes the answer no unless it
// passes as a skirmisher or gun.
bool Changes::NonLeadersAreAllGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || IsSkirmishing(u) || IsGun(u); });
}

bool Changes::AllUnitsAreGuns(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return IsGun(u); });
}

// Unlike HexIsInBlock, this excuses only leaders and does not ask for a unit in block, so a hex of
// leaders alone passes.
bool Changes::HexAllInBlock(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.IsLeader() || u.Has(kBlock); });
}

// At least one unit must be in block or mounted. Guns, skirmishers and units that are not combat
// units neither help nor spoil the answer.
bool Changes::HexIsInBlockOrMounted(int x, int y) const {
  const auto inBlockOrMounted = [](const MapUnit& u) { return u.Has(kBlock) || IsMountedCavalry(u); };
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, inBlockOrMounted) && Every(units, [&](const MapUnit& u) {
           return inBlockOrMounted(u) || !IsNonGunCombatUnit(u) || IsSkirmishing(u);
         });
}

// The same scheme as HexIsInBlockOrMounted, except that being mounted earns a unit no pass here.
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

// A hex of leaders without any supply passes too, so a yes does not prove that a supply unit is
// present.
bool Changes::HexHasOnlySupply(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)),
                          [](const MapUnit& u) { return u.IsLeader() || u.IsSupply(); });
}

bool Changes::HexHasOnlyLeaders(int x, int y) const {
  return OccupiedAndEvery(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.IsLeader(); });
}

// Guns and units that are not combat units may stand beside the cavalry, but one mounted cavalry
// unit has to be there.
bool Changes::HexHasOnlyMountedCavalry(int x, int y) const {
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, IsMountedCavalry) &&
         Every(units, [](const MapUnit& u) { return !IsCombatUnit(u) || IsMountedCavalry(u) || IsGun(u); });
}

// Not the opposite of HexAllOffWall: for an empty hex, and for one with units on both levels, both
// answer no.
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

// Leaders and supply alone pass on any terrain. As soon as one other unit is present it must be
// skirmishing, and the hex must not be a chateau.
bool Changes::HexHasOnlySkirmishersOutsideChateau(int x, int y) const {
  const auto isSupport = [](const MapUnit& u) { return u.IsLeader() || u.IsSupply(); };
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  if (!OccupiedAndEvery(units, [&](const MapUnit& u) { return isSupport(u) || IsSkirmishing(u); })) return false;
  return Every(units, isSupport) || grid.Terrain(x, y) != TerrainType::Chateau;
}

// Supply units are not excused here, as they are in HexHasOnlySkirmishersOutsideChateau.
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

// Without anyFormation, guns in travel formation are left out, so that only deployed ones count.
bool Changes::HexHasArtilleryOfSide(int x, int y, int side, bool anyFormation) const {
  return Some(StackUnits(unitStacks.At(x, y)), [&](const MapUnit& u) {
    return IsGun(u) && UnitSide(u) == side && (anyFormation || !u.InTravelFormation());
  });
}

bool Changes::HexHasAttackingUnit(int x, int y) const {
  return Some(StackUnits(unitStacks.At(x, y)), [](const MapUnit& u) { return u.Has(kCommittedToAttack); });
}

// Infantry counts as in line by having none of the three other formations; skirmish order is not
// tested.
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

// Two separate searches, because the skirmishing infantry and the mounted cavalry are usually
// different units.
bool Changes::HexHasSkirmishersAndMountedCavalry(int x, int y) const {
  const UnitRefs units = StackUnits(unitStacks.At(x, y));
  return Some(units, [](const MapUnit& u) { return IsInfantry(u) && IsSkirmishing(u); }) &&
         Some(units, IsMountedCavalry);
}

// The threshold of 0 keeps skirmisher strength from counting as formed foot, however large it is.
bool Changes::HexHasMixedFormations(int x, int y) const { return ClassifyHexFormations(x, y, 0).Mix(); }

// The enemy is the side opposed to the one whose turn it is, whoever stands in (x, y).
bool Changes::IsAdjacentToEnemyCavalry(int x, int y) const {
  const int enemy = OtherSide(turnState.side);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    // Neighbor must succeed before the coordinates it fills in are used; at the map edge the
    // direction is skipped.
    if (!grid.Neighbor(direction, x, y, neighbor) || !CavalryMayCharge(grid, x, y, direction, groundState)) continue;
    if (HexSide(neighbor.x, neighbor.y, 0) == enemy && HexHasMountedCavalry(neighbor.x, neighbor.y)) return true;
  }
  return false;
}

// A selection that names no unit answers yes, as it does in the other selection tests that rest on
// Every alone.
bool Changes::AllSelectedSupportOrGuns(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) {
    return u.IsLeader() || u.IsSupply() || IsSkirmishing(u) || IsGun(u);
  });
}

// The first test asks for a unit that is not a leader; without it, a selection of leaders alone or
// of nothing would count as charging.
bool Changes::AllSelectedCharging(int x, int y, std::span<const int> positions) const {
  const UnitRefs units = SelectedUnits(unitStacks.At(x, y), positions);
  return Some(units, [](const MapUnit& u) { return !u.IsLeader(); }) &&
         Every(units, [](const MapUnit& u) { return u.IsLeader() || u.Has(kCharging); });
}

// Units that are not combat units are passed over, so a selection without combat units answers
// yes.
bool Changes::AllSelectedDisrupted(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return !IsCombatUnit(u) || !IsInGoodOrder(u); });
}

bool Changes::AllSelectedInExtendedLine(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return !IsCombatUnit(u) || u.Has(kExtendedLine); });
}

// Only leaders are excused: a supply unit must be in travel formation itself, or the answer is no.
bool Changes::AllSelectedInTravelFormation(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || u.Has(kTravel); });
}

bool Changes::AllSelectedInColumnOfMarch(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions),
               [](const MapUnit& u) { return u.IsLeader() || u.Has(kColumnOfMarch); });
}

// Leaders get no exemption here; each selected unit must carry the flag.
bool Changes::AllSelectedInTower(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) { return u.Has(kInTower); });
}

// Infantry must be in travel formation, whereas a leader must not have kTravel set.
bool Changes::AllSelectedCanMountWall(int x, int y, std::span<const int> positions) const {
  return Every(SelectedUnits(unitStacks.At(x, y), positions), [](const MapUnit& u) {
    return (IsInfantry(u) && u.InTravelFormation()) || (u.IsLeader() && !u.Has(kTravel));
  });
}

// As AllSelectedCanMountWall, but a leader passes with or without kTravel.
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

// Needs one unit on the wall and one off it, so a selection of fewer than two units never mixes.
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

// The unit and the hex are classified apart and their skirmisher sums are not added together. With
// a threshold of 800, a skirmisher of 60 entering a hex with 60 more stays below the mark of 100
// on both sides.
bool Changes::UnitWouldMixFormations(const MapUnit& unit, int x, int y, int threshold) const {
  return ClassifyFormation(unit, threshold).MixesWith(ClassifyHexFormations(x, y, threshold));
}

// The selection's skirmishers are summed among themselves only, again apart from those in the
// target hex.
bool Changes::SelectionWouldMixFormations(int x, int y, std::span<const int> positions, int toX, int toY,
                                          int threshold) const {
  return ClassifySelectionFormations(x, y, positions, threshold)
      .MixesWith(ClassifyHexFormations(toX, toY, threshold));
}

// Skirmishers and squadrons can share the item of their parent, so they are passed over to find
// the main body. Returns the first match in stack order, or null when the hex holds none.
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
