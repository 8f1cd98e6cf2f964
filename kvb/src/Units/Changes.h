#pragma once

#include <memory>
#include <span>

#include "kvb/kvb/Callback.h"
#include "kvb/src/Units/FormationClasses.h"
#include "kvb/src/Units/Forces.h"

class PdtTable;

// A layer of the game object: the operations that change the per-hex stacks for a
// selection of units, and the tests the rules ask of a hex's stack or a selection
// before they act.
//
// A selection names units by their 1-based positions in the stack of hex (x, y).
// Unless a test says otherwise, an empty hex makes a test about every unit false, and
// an empty selection makes a test about every unit true and one about some unit false.
class Changes : public Forces {
public:
  Changes();
  ~Changes() override;

  // The parameter data table; null until a layer above provides one.
  virtual PdtTable* GetPdtTable() const;

  // Hex tests. "Other" units are leaders, supply wagons and skirmishers as each names.
  bool CombatUnitsAreAllGuns(int x, int y) const;  // leaders, wagons and skirmishers aside
  bool NonLeadersAreAllGuns(int x, int y) const;   // leaders and skirmishers aside
  bool AllUnitsAreGuns(int x, int y) const;
  bool HexAllInBlock(int x, int y) const;  // every non-leader
  // Some unit mounted or in block (or just in block), every other non-gun combat unit skirmishing.
  bool HexIsInBlockOrMounted(int x, int y) const;
  bool HexIsInBlock(int x, int y) const;
  bool HexHasOnlyFormedTroops(int x, int y) const;  // no skirmisher, routed unit or gun
  bool HexHasOnlySupply(int x, int y) const;        // every non-leader a wagon
  bool HexHasOnlyLeaders(int x, int y) const;
  // Mounted cavalry, with no combat unit besides it but guns; no other condition on leaders and wagons.
  bool HexHasOnlyMountedCavalry(int x, int y) const;
  bool HexAllOnWall(int x, int y) const;
  bool HexAllOffWall(int x, int y) const;
  bool HexAllInOpenOrder(int x, int y) const;  // leaders and skirmishers aside
  // Everything but leaders and wagons skirmishes; when something does, not in a chateau.
  bool HexHasOnlySkirmishersOutsideChateau(int x, int y) const;
  bool HexAllSkirmishers(int x, int y) const;            // every non-leader
  bool HexHasOnlyArtilleryOrSupply(int x, int y) const;  // a leader makes it false
  bool HexAllUncrewed(int x, int y) const;
  // A gun of the side out of travel formation, or in any formation when asked.
  bool HexHasArtilleryOfSide(int x, int y, int side, bool anyFormation) const;
  bool HexHasAttackingUnit(int x, int y) const;
  bool HexHasUnitInLine(int x, int y) const;
  bool HexHasMountedCavalry(int x, int y) const;
  bool HexHasSkirmishers(int x, int y) const;
  bool HexHasDeployedArtillery(int x, int y) const;
  bool HexHasSkirmishersAndMountedCavalry(int x, int y) const;
  bool HexHasMixedFormations(int x, int y) const;

  // Selection tests.
  bool AllSelectedSupportOrGuns(int x, int y, std::span<const int> positions) const;
  // At least one non-leader, and every non-leader charging.
  bool AllSelectedCharging(int x, int y, std::span<const int> positions) const;
  bool AllSelectedDisrupted(int x, int y, std::span<const int> positions) const;       // combat units only
  bool AllSelectedInExtendedLine(int x, int y, std::span<const int> positions) const;  // combat units only
  bool AllSelectedInTravelFormation(int x, int y, std::span<const int> positions) const;  // non-leaders
  bool AllSelectedInColumnOfMarch(int x, int y, std::span<const int> positions) const;    // non-leaders
  bool AllSelectedInTower(int x, int y, std::span<const int> positions) const;
  // Infantry in travel, or a leader out of travel.
  bool AllSelectedCanMountWall(int x, int y, std::span<const int> positions) const;
  // Infantry in travel, or a leader.
  bool AllSelectedCanEnterBreach(int x, int y, std::span<const int> positions) const;
  bool AllSelectedLeaders(int x, int y, std::span<const int> positions) const;
  bool AllSelectedOnWall(int x, int y, std::span<const int> positions) const;
  bool AllSelectedInOpenOrder(int x, int y, std::span<const int> positions) const;  // non-leaders
  bool AllSelectedSkirmishers(int x, int y, std::span<const int> positions) const;  // non-leaders
  // Units on the wall and units off it.
  bool SelectionMixesLevels(int x, int y, std::span<const int> positions) const;
  bool AnySelectedArtillery(int x, int y, std::span<const int> positions) const;
  bool AnySelectedInfantryDisordered(int x, int y, std::span<const int> positions) const;
  bool AnySelectedHasLadder(int x, int y, std::span<const int> positions) const;
  bool AnySelectedMountedCavalry(int x, int y, std::span<const int> positions) const;
  bool AnySelectedShip(int x, int y, std::span<const int> positions) const;
  bool AnySelectedSupply(int x, int y, std::span<const int> positions) const;

  // Whether the unit, or the selection, would mix formations with the units of hex (x, y),
  // both classified with the skirmisher threshold.
  bool UnitWouldMixFormations(const MapUnit& unit, int x, int y, int threshold) const;
  bool SelectionWouldMixFormations(int x, int y, std::span<const int> positions, int toX, int toY,
                                   int threshold) const;

  // The first node of the hex for the item that is neither skirmishing nor a squadron.
  UnitNode* FindUnitNode(const Item* item, int x, int y) const;

  // Formation classes. With a threshold t above 0, skirmishers count as formed foot once
  // their strength, summed over the group, exceeds t / 8; without one they are not classified.
  static FormationClasses ClassifyFormation(const MapUnit& unit, int threshold);
  FormationClasses ClassifyHexFormations(int x, int y, int threshold) const;
  FormationClasses ClassifySelectionFormations(int x, int y, std::span<const int> positions, int threshold) const;

  // Told of each hex whose stack changed outside the command's own hex; null until the
  // interface installs it.
  std::unique_ptr<Callbackk1<HexCoor>> hexRedrawCallback;
};
