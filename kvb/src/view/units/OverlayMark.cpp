/*
 * Decides which highlight tint a unit's counter takes under the chosen overlay. OverlayMark works
 * out a few facts about the unit, then switches on the mode; the modes for planned fire,
 * organisations and assigned commands go to helpers. Several modes return 0 for a unit whose side
 * the computer plays under fog of war, so that the overlay does not give its condition away.
 * Nothing is changed or remembered between calls.
 */
#include "kvb/src/view/units/OverlayMark.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// The innermost organisation of the list that holds the organisation; null when none.
const Item* InnermostHolder(const LinkedList<Item*>* list, const Item* organization) {
  const Item* innermost = nullptr;
  if (list == nullptr) return nullptr;
  for (const Item* candidate : *list) {
    if (!candidate->IsAncestorOf(organization)) continue;
    // A candidate replaces the current one only when it lies inside it. With an army and one of
    // its divisions both listed, the division wins in either order.
    if (innermost == nullptr || innermost->IsAncestorOf(candidate)) innermost = candidate;
  }
  return innermost;
}

// Mode 15: the hex holds enemy units seen from near that the planned fire can reach.
bool IsFireTarget(const Control& game, const UnitOverlay& overlay, int x, int y) {
  // The firing hex is (-1, -1) by default, so the map test below must come before the lookups by
  // that hex.
  const HexCoor from = overlay.firingHex;
  if (game.EnemySpottedLevel(x, y) != 1 || game.HasSideUnits(x, y, game.turnState.side)) return false;
  // A hex at exactly the fire range still counts as reached.
  if (!game.grid.IsOnMap(from.x, from.y) || HexDistance(from.x, from.y, x, y) > overlay.fireRange) return false;
  if (game.HexHasShip(from.x, from.y)) {
    for (const MapUnit& unit : game.unitStacks[from.x][from.y]) {
      // Each ship in the firing hex must have the target in its arc; one that does not rules the
      // target out. Other units there are passed over, and the planned facing is not used.
      if (unit.IsShip() && !IsInShipFireArc(unit, from.x, from.y, x, y, game.grid.Width(), game.grid.Height())) return false;
    }
  } else if (overlay.firingFacing.IsValid() && !InSector(from.x, from.y, overlay.firingFacing, x, y)) {
    return false;
  }
  return game.HasLineOfSight(from.x, from.y, x, y);
}

// Mode 10: the unit's organisation lies within the highlighted one; the highlighted unit
// and the commanders above the highlighted organisation take the second tint.
int OrganizationMark(const UnitOverlay& overlay, const MapUnit& unit) {
  if (overlay.item == nullptr) return 0;
  // Tested first, because the highlighted unit may also belong to the highlighted organisation and
  // would then take the first tint. An unset second item matches no unit.
  if (overlay.secondItem != nullptr && overlay.secondItem == unit.item) return 2;
  const Item* organization = unit.Organization();
  if (overlay.item->IsAncestorOf(organization)) return 1;
  const bool commanderAbove = unit.item->Kind() == ItemKind::Leader && organization != nullptr &&
                              organization->IsAncestorOf(overlay.item) && unit.item->IsCommander();
  return commanderAbove ? 2 : 0;
}

int CommandedMark(const UnitOverlay& overlay, const MapUnit& unit) {
  const Item* organization = unit.Organization();
  const Item* local = InnermostHolder(overlay.localCommands, organization);
  const Item* other = InnermostHolder(overlay.otherCommands, organization);
  // The more closely assigned side wins. If the local list holds an army and the other list a
  // division in it, units of that division get 0 and the rest of the army gets 1; with the lists
  // exchanged, only the division gets 1.
  return local != nullptr && (other == nullptr || other->IsAncestorOf(local)) ? 1 : 0;
}

}  // namespace

int OverlayMark(const Control& game, const UnitOverlay& overlay, const LinkedList<MapUnit>::Node& node, int x, int y) {
  const MapUnit& unit = node.value;
  // Taken from the side of the unit itself, not from the side whose turn it is.
  const bool fog = game.IsAutomaticWithFow(Nations().NationSide(unit.item->Nation()));
  const bool leader = unit.item->Kind() == ItemKind::Leader;
  const bool meleePhase = game.turnState.phase == kMeleePhase;
  // Shared by modes 1 and 11.
  const bool spent = unit.Has(kUncrewed) || unit.Has(kNoAmmo);
  const auto mark = [](bool first) { return first ? 1 : 0; };
  switch (overlay.mode) {
    case 0: return mark(game.HasSideUnits(x, y, game.turnState.side) && game.EnemySpottedLevel(x, y) == 1);
    case 1:
      // In the melee phase the mark shows who has charged, in other phases who has fired. The
      // second tint, for units unable to fire, is left out in the melee phase.
      if (unit.Has(meleePhase ? kCharged : kFired)) return 1;
      return !meleePhase && spent && !fog ? 2 : 0;
    case 2:
      if (unit.movementUsed != 0) return 1;
      return unit.Has(kFixed) && game.HasSideUnits(x, y, game.turnState.side) ? 2 : 0;
    case 3:
      // The first tint is tested first, so a unit both routed and disordered takes 1.
      if (unit.Has(kRouted)) return 1;
      return unit.Has(kDisordered) && !leader ? 2 : 0;
    case 4:
      // Unlike mode 3, this one marks disordered leaders too, with their own tint and only when
      // fog does not hide them.
      if (!unit.Has(kDisordered)) return 0;
      if (!leader) return 1;
      return fog ? 0 : 2;
    case 5: return mark(unit.item->Kind() == ItemKind::Supply);
    case 6: return mark(!game.IsAtFullStrength(&node, x, y) && !unit.Has(kSkirmish) && !unit.Has(kSquadron) && !fog);
    case 7: return mark(unit.Has(kFixed) && !fog);
    case 8: return mark(unit.Has(kIsolated));
    case 9: return mark(game.HexHasOtherFormationUnit(x, y, unit) && !fog);
    case 10: return OrganizationMark(overlay, unit);
    case 11:
      // Fog is tested before both tints, so neither shortage shows.
      if (fog) return 0;
      if (spent || unit.item->IsUnarmed()) return 1;
      return unit.Has(kLowAmmo) ? 2 : 0;
    case 12: return mark(Fatigue::FatigueLevel(unit) == 2 && !fog);
    case 13:
      if (!unit.Has(kDetached) || fog) return 0;
      return unit.item->Kind() == ItemKind::Supply ? 2 : 1;
    case 14: return mark(unit.Has(kExtendedLine));
    case 15: return mark(IsFireTarget(game, overlay, x, y));
    case 16: return CommandedMark(overlay, unit);
    case 17: return mark(unit.Has(kHasLadder) && !fog);
    // Reached by mode -1 and by any mode above 17.
    default: return mark(unit.Has(kCommittedToAttack));
  }
}
