/*
 * Decides which tint, if any, a unit takes under the current overlay. OverlayMark packs the game,
 * overlay, unit and hex into a MarkQuery, and ModeMark picks the test for the overlay's mode,
 * handing the longer ones to helpers of their own. The answer is worked out afresh on each call
 * from the game's state. Fog of war is applied mode by mode, so a new mode has to decide for
 * itself what a fogged unit may reveal.
 */
#include "kvb/src/view/overlay/OverlayMark.h"

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/overlay/UnitOverlay.h"

namespace {

constexpr int kMeleePhase = 3;

// What the marks of one unit are computed from.
struct MarkQuery {
  Count& game;
  const UnitOverlay& overlay;
  const UnitNode& node;
  int x;
  int y;

  const MapUnit& Unit() const { return node.value; }
  ItemKind Kind() const { return Unit().item->Kind(); }
  bool Has(UnitState bit) const { return Unit().Has(bit); }
  // Needs a unit with an item, which OverlayMark checks before any query is built.
  bool FogOfWar() const { return game.IsAutomaticWithFow(Nations().NationSide(Unit().item->Nation())); }
  // Asks about the hex as a whole, not about the side of the unit being marked.
  bool PhasingSideHere() const { return game.HasSideUnits(x, y, game.turnState.side); }
  bool InMeleePhase() const { return game.turnState.phase == kMeleePhase; }
  bool OutOfAmmunitionOrUncrewed() const { return Has(kNoAmmo) || Has(kUncrewed); }
};

// 1 when the first test holds, else 2 when the second holds, else 0.
int FirstOrSecond(bool first, bool second) { return first ? 1 : (second ? 2 : 0); }

// The second item is tested first, so it takes tint 2 even when it lies under the highlighted one.
// Units below the highlighted item take tint 1, and commanding leaders of organisations above it
// take tint 2.
int OrganisationMark(const MarkQuery& q) {
  const Item* highlighted = q.overlay.HighlightedItem();
  if (highlighted == nullptr) return 0;
  if (q.overlay.SecondItem() != nullptr && q.overlay.SecondItem() == q.Unit().item) return 2;
  const Item* organisation = q.Unit().Organization();
  if (highlighted->IsAncestorOf(organisation)) return 1;
  const bool commandsIt = q.Kind() == ItemKind::Leader && organisation && organisation->IsAncestorOf(highlighted) &&
                          q.Unit().item->IsCommander();
  return commandsIt ? 2 : 0;
}

// One ship that cannot bear fails the whole stack. Other units are passed over, so a stack without
// ships would give true; the caller asks for a ship first.
bool EveryShipBears(const MarkQuery& q, HexCoor firing) {
  for (const MapUnit& unit : q.game.unitStacks[firing.x][firing.y]) {
    if (unit.IsShip() && !IsInShipFireArc(unit, firing.x, firing.y, q.x, q.y, q.game.grid.Width(), q.game.grid.Height())) {
      return false;
    }
  }
  return true;
}

int FireTargetMark(const MarkQuery& q) {
  const FireTargets& fire = q.overlay.Fire();
  const HexCoor from = fire.firingHex;
  if (q.game.EnemySpottedLevel(q.x, q.y) != 1 || q.PhasingSideHere()) return 0;
  // The map test must come before the stack lookup in EveryShipBears, which indexes by the firing
  // hex. It also makes the default hex (-1, -1) mark nothing. The range is inclusive: with range
  // 5, a target 5 hexes away passes and one 6 away does not.
  if (!q.game.grid.IsOnMap(from.x, from.y) || HexDistance(from.x, from.y, q.x, q.y) > fire.range) return 0;
  if (q.game.HexHasShip(from.x, from.y)) {
    // Ships are judged by their own fire arcs, so the planned facing counts only for a hex without
    // ships; there, a facing of None lifts the sector limit.
    if (!EveryShipBears(q, from)) return 0;
  } else if (fire.facing != HexDirection::None && !InSector(from.x, from.y, fire.facing, q.x, q.y)) {
    return 0;
  }
  return q.game.HasLineOfSight(from.x, from.y, q.x, q.y) ? 1 : 0;
}

int CommandedMark(const MarkQuery& q) {
  const Item* organisation = q.Unit().Organization();
  const Item* local = InnermostOrganisationOf(q.overlay.LocalCommand(), organisation);
  const Item* other = InnermostOrganisationOf(q.overlay.OtherCommand(), organisation);
  // The closest command wins. If the local player holds a division and another player one of its
  // brigades, that brigade's units stay unmarked; with the roles swapped, the local brigade is
  // marked inside the other's division.
  return local && (other == nullptr || other->IsAncestorOf(local)) ? 1 : 0;
}

int ModeMark(const MarkQuery& q) {
  const bool fog = q.FogOfWar();
  switch (q.overlay.Mode()) {
    case kOverlaySpotted: return FirstOrSecond(q.PhasingSideHere() && q.game.EnemySpottedLevel(q.x, q.y) == 1, false);
    case kOverlayFired:
      // In the melee phase only charging counts, and the second tint for units without ammunition
      // or crew is left out.
      return FirstOrSecond(q.Has(q.InMeleePhase() ? kCharged : kFired),
                           !q.InMeleePhase() && q.OutOfAmmunitionOrUncrewed() && !fog);
    case kOverlayMoved: return FirstOrSecond(q.Unit().movementUsed != 0, q.Has(kFixed) && q.PhasingSideHere());
    // A disordered leader gets nothing here, but takes the second tint in the disordered overlay
    // below.
    case kOverlayRouted: return FirstOrSecond(q.Has(kRouted), q.Has(kDisordered) && q.Kind() != ItemKind::Leader);
    case kOverlayDisordered:
      return FirstOrSecond(q.Has(kDisordered) && q.Kind() != ItemKind::Leader,
                           q.Has(kDisordered) && q.Kind() == ItemKind::Leader && !fog);
    case kOverlaySupplyWagons: return FirstOrSecond(q.Kind() == ItemKind::Supply, false);
    case kOverlayNotFullStrength:
      return FirstOrSecond(!q.game.IsAtFullStrength(&q.node, q.x, q.y) && !q.Has(kSkirmish) && !q.Has(kSquadron) && !fog,
                           false);
    case kOverlayFixed: return FirstOrSecond(q.Has(kFixed) && !fog, false);
    case kOverlayIsolated: return FirstOrSecond(q.Has(kIsolated), false);
    case kOverlayMixedStacks: return FirstOrSecond(q.game.HexHasOtherFormationUnit(q.x, q.y, q.Unit()) && !fog, false);
    case kOverlayOrganisation: return OrganisationMark(q);
    case kOverlayAmmunition:
      // A weapon id of 0 counts as being out of ammunition, so such a unit takes the first tint
      // even if it is also low.
      return FirstOrSecond((q.OutOfAmmunitionOrUncrewed() || q.Unit().item->WeaponId() == 0) && !fog,
                           q.Has(kLowAmmo) && !fog);
    case kOverlayHighFatigue: return FirstOrSecond(Fatigue::FatigueLevel(q.Unit()) == 2 && !fog, false);
    case kOverlayDetached:
      return q.Has(kDetached) && !fog ? (q.Kind() == ItemKind::Supply ? 2 : 1) : 0;
    case kOverlayExtendedLine: return FirstOrSecond(q.Has(kExtendedLine), false);
    case kOverlayFireTargets: return FireTargetMark(q);
    case kOverlayCommanded: return CommandedMark(q);
    case kOverlayLadders: return FirstOrSecond(q.Unit().Has(kHasLadder) && !fog, false);
    // kOverlayNone is -1 and has no case of its own, so it lands here.
    default: return FirstOrSecond(q.Has(kCommittedToAttack), false);
  }
}

}  // namespace

int OverlayMark(Count& game, const UnitOverlay& overlay, const UnitNode& unit, int x, int y) {
  // The tests below read the item without checking it again, so this must stay first.
  if (unit.value.item == nullptr) return 0;
  return ModeMark(MarkQuery{game, overlay, unit, x, y});
}
