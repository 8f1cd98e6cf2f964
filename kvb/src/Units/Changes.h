#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/src/Units/state/FormationClasses.h"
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
  // The hex holds a unit able to take an objective (see CaptureObjective).
  bool HexCanTakeObjective(int x, int y) const;
  // Mounted cavalry of the side opposite the phasing side stands next to the hex across a
  // hexside it may charge over: neither high ground nor a gate, and no creek unless a road
  // crosses it or the ground is frozen.
  bool IsAdjacentToEnemyCavalry(int x, int y) const;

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

  // The unit's strength, with its flank half's when it is in extended line, is its item's;
  // false when the half cannot be found.
  bool IsAtFullStrength(const UnitNode* unit, int x, int y) const;

  // The first node of the hex for the item that is neither skirmishing nor a squadron.
  UnitNode* FindUnitNode(const Item* item, int x, int y) const;

  // Formation classes. With a threshold t above 0, skirmishers count as formed foot once
  // their strength, summed over the group, exceeds t / 8; without one they are not classified.
  static FormationClasses ClassifyFormation(const MapUnit& unit, int threshold);
  FormationClasses ClassifyHexFormations(int x, int y, int threshold) const;
  FormationClasses ClassifySelectionFormations(int x, int y, std::span<const int> positions, int threshold) const;

  // Moving, placing and removing.

  // Moves the selected units of (fromX, fromY) into (toX, toY): they take the line facing
  // there and stand on or off the wall as their facing allows; then they may take the
  // hex's objective, and a hex of mixed formations falls into disorder. Afterwards each
  // position names its moved unit in the destination, or is 0 when it named no unit.
  void MoveUnits(int fromX, int fromY, int toX, int toY, int* positions, int count);
  // The selected units leave the map through the hex: each closes up its column of march,
  // is kept among the exited units, and adds its exit value to an exit objective of its
  // side in the hex. The interface is told of other hexes that lost a partner half.
  void RemoveUnits(int x, int y, std::span<const int> positions);
  // Places an arrived group on its hex, leaders marked for the computer opponent and in
  // travel formation, and units in column of march over their limit as two halves. Each
  // arriving combat unit adds the cost to the hex's arrival costs; then the arrivals may
  // take the hex's objective.
  void PlaceArrivals(const UnitGroup& group, int cost);

  // Stacking order and places in the hex.

  // The selected units go to the top of the stack in selection order (to the bottom),
  // then the whole hex is re-seated.
  void UnitsToTop(int x, int y, std::span<const int> positions);
  void UnitsToBottom(int x, int y, std::span<const int> positions);
  // Every unit of the hex takes a new place, in stack order.
  void ReseatHex(int x, int y);
  // The selected units take new places, starting from the side opposite their facing.
  void ChangePosition(int x, int y, std::span<const int> positions);
  // The selected units take new places from their facing.
  void AssignPositions(int x, int y, std::span<const int> positions);

  // Facing.

  void TurnClockwise(int x, int y, std::span<const int> positions);
  void TurnCounterclockwise(int x, int y, std::span<const int> positions);
  // A unit in column of march turning about becomes the rear half, its partner the head;
  // with both halves selected the column turns about once.
  void AboutFaceSelection(int x, int y, std::span<const int> positions);
  // Infantry and cavalry out of travel formation take the line facing of the destination.
  void AlignFacingWithHex(int fromX, int fromY, int toX, int toY, std::span<const int> positions);
  // The facing of the first infantry or cavalry unit out of travel formation; None when none.
  HexDirection HexLineFacing(int x, int y) const;
  // A combat unit on a wall stands in travel formation while it faces a standing wall or
  // gate, and out of it otherwise.
  void SetWallTravelFormation(int x, int y, MapUnit& unit);
  void SetSelectionWallTravelFormation(int x, int y, std::span<const int> positions);

  // Formation and mode changes; each ends by aligning the hex's facing and disordering
  // mixed formations where the mode change may have mixed them.

  // Travel formation for leaders and combat units in good order, boarding a siege tower
  // or climbing the hex's ladder where they may.
  void ToggleFormation(int x, int y, std::span<const int> positions);
  void ToggleBlock(int x, int y, std::span<const int> positions);
  void ToggleOpenOrder(int x, int y, std::span<const int> positions);
  void SetCharging(int x, int y, std::span<const int> positions);
  void DeployLadders(int x, int y, std::span<const int> positions, DirectionSet ladderDirection);
  void ToggleSapper(int x, int y, std::span<const int> positions, HexDirection miningDirection);
  // Units in the six neighbours stop mining toward the hex.
  void CancelMiningAgainst(int x, int y);

  // Column of march. A unit over its nation's limit splits into two halves that march
  // one behind the other; ending the column merges them again.

  // Each selected unit ends or begins column of march; afterwards the positions name the
  // surviving and new units and count is their number. Hexes other than (x, y) that lost
  // a partner half are added to changedHexes.
  void ToggleColumnOfMarch(int x, int y, int* positions, int& count, LinkedList<HexCoor>& changedHexes);
  void BeginColumnOfMarch(int x, int y, UnitNode* unit);
  void EndColumnOfMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes);
  // Infantry over the infantry limit, cavalry over the cavalry limit, or more than 2 guns.
  bool IsOverMarchLimit(const MapUnit& unit) const;

  // Detachments.

  // Each selected combat unit in good order enters extended line, putting half its
  // strength into the flank hex, or leaves it, taking its half back; flankHex then names
  // the hex where the last half taken back stood. A flank hex off the map puts nobody into
  // line. Returns the number of units that changed.
  int ToggleExtendedLine(int x, int y, std::span<const int> positions, HexCoor& flankHex);
  // Selected infantry sends out skirmishers and cavalry a squadron, the item's strength over
  // the divisor but at least the smallest detachment; a selected detachment rejoins its
  // parent. Afterwards the positions name the detachments and parents in selection order,
  // and count is their number; other units drop out. A divisor below 1 is a data error of
  // the parameter file: it is reported and that arm detaches nothing.
  void ToggleSkirmishers(int x, int y, int* positions, int& count, int infantryDivisor, int cavalryDivisor);

  // Disorder, rally and rout of one unit.

  // Leaders, guns and routed units are left alone.
  void DisorderUnit(MapUnit& unit, bool newly);
  void ClearDisorder(MapUnit& unit);
  // Only guns rally straight to good order; the others come back disordered.
  void RallyUnit(MapUnit& unit);
  void RoutUnit(int x, int y, UnitNode* unit);
  // Disorders the infantry and cavalry of a hex of mixed formations; true when it was.
  bool DisorderMixedFormations(int x, int y);

  // Units able to take an objective that stand in the hex take it from the other side:
  // a point objective whose value is not negative, or a capture objective not yet taken,
  // whose values then turn negative to mark it taken.
  void CaptureObjective(int x, int y);
  // The victory points a unit leaving the map earns.
  static int ExitValue(const MapUnit& unit);

  // Told of each hex whose stack changed outside the command's own hex; null until the
  // interface installs it.
  std::unique_ptr<Callbackk1<HexCoor>> hexRedrawCallback;

private:
  // The selection's nodes, looked up before anything changes; a unit named twice is taken once.
  std::vector<UnitNode*> SelectedNodes(int x, int y, std::span<const int> positions) const;
  void AlignAndDisorder(int x, int y, std::span<const int> positions);
  // Ends a unit's column of march; the removed partner's node and hex, when one was merged.
  std::pair<const UnitNode*, HexCoor> EndMarch(int x, int y, UnitNode* unit);
  // Ends the unit's column of march when it is in one. A partner half merged from another
  // hex adds that hex to changedHexes; one merged from (x, y) is returned, its node gone.
  const UnitNode* CloseUpMarch(int x, int y, UnitNode* unit, LinkedList<HexCoor>& changedHexes);
  // Merges the partner half found for the unit and removes the half's node.
  std::pair<const UnitNode*, HexCoor> MergeMarchPartner(int x, int y, UnitNode* unit);
  void AssignSelectedPlaces(int x, int y, std::span<const int> positions, bool opposite);
  // Adds the half's strength to the unit's and averages their fatigue by strength.
  static void MergeStrengths(MapUnit& unit, const MapUnit& half);
  // Places an arriving unit in column of march, split in two when over its limit.
  void PlaceMarchingArrival(MapUnit unit, int x, int y);
  // The unit enters extended line, half of it standing in the flank hex.
  void ExtendLine(MapUnit& unit, HexCoor flank);
  // Skirmishers (from infantry) or a squadron (from cavalry) leave the unit for the top of
  // the stack, taking its whole strength when too little would be left; the new node.
  UnitNode* Detach(int x, int y, UnitNode* unit, int divisor, int smallest);
  // A detachment's strength, fatigue and movement return to its parent.
  static void Rejoin(MapUnit& parent, const MapUnit& detachment);
};
