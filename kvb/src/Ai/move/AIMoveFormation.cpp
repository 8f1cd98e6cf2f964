// Formation and mode changes of computer units: block against cavalry, formation or open
// order by the enemy's distance and the ground, and the selection changes of the path moves.
#include <algorithm>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// Enemy cavalry close enough by move and by path, and threat enough, to form block.
bool IsBlockThreatened(AIMove& game, int x, int y) {
  // The same reach bounds both the move distance and the path cost, and the cost is also handed to
  // the path query as its limit.
  const int reach = game.FormationRange();
  const int cavalry = game.EnemyCavalryMoveDistance(x, y);
  // Leaving here spares the path query. Past this point cavalry is within reach, so the maximum
  // below turns on pathCost alone, and the threat is only weighed once that passes.
  if (cavalry > reach) return false;
  const int pathCost = game.EnemyCavalryPathCost(x, y, static_cast<int>(PathMoverClass::MountedCavalry), reach);
  return std::max(cavalry, pathCost) <= reach &&
         game.ThreatAtHex(x, y, game.turnState.side, false) >= game.CloseFormationRange();
}

}  // namespace

// The hex is recorded before the fire is drawn, so it stays listed even if the fire removes the
// units. The result tells whether anything is left in the selection, not whether the action took
// place.
bool AIMove::FinishActionInPlace(int x, int y, Selection& selection, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Append(HexCoor(x, y));
  TripFireAfterAction(x, y, selection);
  return !selection.IsEmpty();
}

// Settles one direction for the whole stack, into block or out of it, and collects the infantry
// whose state differs from it. A true result means the change was made. The flag emptied is only
// ever set here, never cleared, so the caller must start it at false.
bool AIMove::ConsiderBlock(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied) {
  if (!grid.IsOnMap(x, y)) return false;
  const int enemy = EnemyDistance(x, y);
  const int closeRange = AreaDistanceCap();
  const bool threatened = IsBlockThreatened(*this, x, y);
  // Without the switch, infantry not threatened keeps its block while enemy cavalry is
  // still within half as far again as the formation range.
  const bool cavalryNear = EnemyCavalryMoveDistance(x, y) < FormationRange() * 3 / 2;
  const bool noLineSwitch = parameters[kAiFormationSwitch] != 0;
  bool intoBlock = false;  // once set it holds for the rest of the stack
  bool formedStayOut = false;
  std::vector<int> changing;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (!IsInfantry(unit)) continue;
    if (noLineSwitch) {
      const bool noLine = unit.item != nullptr && unit.item->HasAbility(kAbilityNoLine);
      const bool close = enemy <= closeRange;
      // With the switch on, a unit with the no-line ability goes by the enemy's distance alone.
      // Others need the cavalry threat, or an enemy in close range while they have no ranged load.
      intoBlock = intoBlock || (noLine ? close : threatened || (HasNoRangedLoad(unit) && close));
    } else if (threatened) {
      intoBlock = true;
    } else if (cavalryNear) {
      // Skipped units count neither as changing nor as staying out. With a formation range of 5
      // the limit is 15 / 2 = 7, so cavalry at 6 ends up here and cavalry at 7 does not.
      continue;
    }
    const int one[] = {position};
    if (unit.Has(kBlock) != intoBlock && CanBlock(x, y, one)) {
      changing.push_back(position);
    } else if (!unit.Has(kTravel) && !unit.Has(kBlock)) {
      formedStayOut = true;
    }
  }
  // Leaving block is dropped when other infantry already stands there neither in block nor in
  // travel. With unit 1 in block and unit 2 formed, the list is {1}, yet nothing changes. Entering
  // block ignores this flag.
  if (changing.empty() || (!intoBlock && formedStayOut)) return false;
  CharString report;
  if (!DoBlock(x, y, changing, report)) return false;
  DescribeBlockChange(x, y, changing, report, intoBlock);
  Selection changed(changing);
  // The change has been made by now, so the answer stays true even when the fire leaves none of
  // the changed units.
  if (!FinishActionInPlace(x, y, changed, movedHexes)) emptied = true;
  return true;
}

bool AIMove::ConsiderBlockInOpenGround(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied) {
  if (!grid.IsOnMap(x, y) || grid.IsObstructedTerrain(x, y, false, true)) return false;
  return ConsiderBlock(x, y, movedHexes, emptied);
}

// Each eligible infantry unit votes for formation, open order or neither, and then a single change
// is applied to the whole list, including the units that cast no vote.
bool AIMove::ConsiderFormationOrOpenOrder(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied) {
  if (!grid.IsOnMap(x, y)) return false;
  const int formedEnemy = EnemyFormedDistance(x, y);
  const bool obstructed = grid.IsObstructedTerrain(x, y, false, true);
  const bool siege = GetPdtTable()->IsSiegeScenario();
  bool fortLost = false;
  // The call also fills fortLost, so it has to come before groundAllows is worked out.
  const bool inFort = FortIndex(x, y, fortLost) != 0;
  // Obstructed ground allows a formation change only inside a fort still held, in contact.
  const bool groundAllows = !obstructed || (inFort && !fortLost && formedEnemy == 1);
  bool formation = false;
  bool openOrder = false;
  std::vector<int> changing;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (!IsInfantry(unit) || !MayChangeFormation(x, y, unit)) continue;
    changing.push_back(position);
    const int one[] = {position};
    const bool open = unit.Has(kOpenOrder);
    // CanOpenOrder serves both ways: for a unit not yet open it allows entering, and for an open
    // one it counts below as a way back to formation.
    const bool canOpen = !open && CanOpenOrder(x, y, one);
    const bool marching = unit.Has(kTravel) && !unit.Has(kSkirmish);
    const bool canChange =
        groundAllows && ((marching && CanChangeFormation(x, y, one)) || (open && CanOpenOrder(x, y, one)));
    // In a siege outside a fort, open order comes first, and a unit already open never votes to go
    // back.
    if (siege && !inFort) {
      openOrder = openOrder || canOpen;
      formation = formation || (!canOpen && canChange && !open);
    } else if (formedEnemy <= AiBaseRange()) {
      // With a formed enemy in base range, formation comes first. Open order is the choice only on
      // obstructed ground, for units that cannot change formation.
      formation = formation || canChange;
      openOrder = openOrder || (!canChange && obstructed && canOpen);
    } else {
      // Farther off, open order is preferred. An already open unit has canOpen false, so here it
      // can still vote for formation.
      openOrder = openOrder || canOpen;
      formation = formation || (!canOpen && canChange);
    }
  }
  if (changing.empty() || HasUnselectedFootInColumn(x, y, changing)) return false;
  CharString report;
  // Formation is tried first when both have votes, and open order is the fallback if that change
  // is refused.
  if (formation && ChangeSelectionFormation(x, y, changing, report)) {
    DescribeFormationChange(x, y, changing, report);
  } else if (openOrder && DoOpenOrder(x, y, changing, report)) {
    DescribeOpenOrder(x, y, changing, report);
  } else {
    return false;
  }
  Selection changed(changing);
  if (!FinishActionInPlace(x, y, changed, movedHexes)) emptied = true;
  return true;
}

bool AIMove::SelectionIntoTravelFormation(int x, int y, std::span<const int> selection, bool markLeaders) {
  if (selection.empty() || HasUnselectedDeployed(x, y, selection)) return false;
  std::vector<int> deploying;
  for (const int position : selection) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node != nullptr && !node->value.InTravelFormation() && CanDeploy(node->value, x, y, false)) {
      deploying.push_back(position);
    }
  }
  // Asked again because the list may have shrunk: from a selection {1, 2} where unit 2 cannot
  // deploy, only {1} remains, and unit 2 now counts as unselected.
  if (HasUnselectedDeployed(x, y, deploying)) return false;
  CharString report;
  if (!DoChangeFormation(x, y, deploying, report)) return false;
  // Leaders are marked only after the change succeeded, and they get the travel flag directly,
  // whether or not they were in the deploying list.
  if (markLeaders) {
    for (const int position : selection) {
      UnitNode* node = UnitAt(x, y, position);
      if (node == nullptr || !node->value.IsLeader()) continue;
      node->value.Set(kAiMark);
      node->value.Set(kTravel);
    }
  }
  DescribeFormationChange(x, y, deploying, report);
  return true;
}

// Only the first selected position matters: it names the organisation to change. With breach set,
// units of every organisation in the hex are taken.
bool AIMove::OrganizationIntoTravelFormation(int x, int y, std::span<const int> selection, bool breach) {
  if (!grid.IsOnMap(x, y) || selection.empty()) return false;
  const UnitNode* first = UnitAt(x, y, selection.front());
  if (first == nullptr) return false;
  const Item* organization = first->value.Organization();
  std::vector<int> deploying;
  int position = 0;
  for (MapUnit& unit : unitStacks[x][y]) {
    ++position;
    if (unit.IsLeader()) {
      // Leaders ride with a march and go on foot through a breach.
      breach ? unit.Clear(kTravel) : unit.Set(kTravel);
      continue;
    }
    // Without the null check, units lacking an organisation would match each other as one body.
    const bool own = breach || (organization != nullptr && unit.Organization() == organization);
    if (own && !unit.InTravelFormation() && CanDeploy(unit, x, y, false)) deploying.push_back(position);
  }
  // The first selected unit alone is not a change of the organisation. If the selection starts
  // with 2, a list {2} is refused, while {3} or {2, 3} goes ahead.
  if (deploying.empty() || (deploying.size() == 1 && deploying.front() == selection.front())) return false;
  CharString report;
  if (!DoChangeFormation(x, y, deploying, report)) return false;
  DescribeFormationChange(x, y, deploying, report);
  return true;
}

bool AIMove::SelectionIntoOpenOrder(int x, int y, std::span<const int> selection) {
  std::vector<int> opening;
  for (const int position : selection) {
    const UnitNode* node = UnitAt(x, y, position);
    // Units already open are left out, so the list holds only units that are to enter open order.
    if (node != nullptr && !node->value.Has(kOpenOrder) && MayLeaveBlock(node->value, x, y)) {
      opening.push_back(position);
    }
  }
  CharString report;
  if (opening.empty() || !DoOpenOrder(x, y, opening, report)) return false;
  DescribeOpenOrder(x, y, opening, report);
  return true;
}

bool AIMove::ChangeSelectionFormation(int x, int y, std::span<const int> selection, CharString& report) {
  // In a siege the leaders change with their units, to climb into towers and onto ladders.
  const bool withLeaders = GetPdtTable()->IsSiegeScenario();
  std::vector<int> changing;
  for (const int position : selection) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node != nullptr && (withLeaders || !node->value.IsLeader())) changing.push_back(position);
  }
  // A selection of leaders alone gives false outside a siege. The step text is left to the caller,
  // which gets the report.
  return !changing.empty() && DoChangeFormation(x, y, changing, report);
}
