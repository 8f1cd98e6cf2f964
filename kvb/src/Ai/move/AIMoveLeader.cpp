// Leader moves of the computer player: whether a leader still stands with the body of its
// organisation, the move back to it, and the leaders that go along with column moves.
#include <optional>
#include <string>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// How long the path search of a leader's move may run, in milliseconds.
constexpr int kLeaderPathTimeLimit = 250;

// A unit that does not make up the main body of its organisation: skirmishers, guns and,
// in a siege, the siege troops (towers, type "N" engines, ladder carriers, engineers).
bool IsSupportTroop(const AIMove& game, const MapUnit& unit, bool siege) {
  if (unit.Has(kSkirmish) || IsGun(unit)) return true;
  return siege &&
         (game.IsSiegeTower(unit) || Count::IsWeaponTypeN(unit) || unit.Has(kHasLadder) || unit.item->IsEngineer());
}

// The unit counts for the organisation: any unit below it that is not charging off, and a
// brigade's or regiment's own units even when they charge.
bool CountsForOrganization(const Item& organization, const MapUnit& unit) {
  if (organization.Kind() > ItemKind::Level2 && unit.Organization() == &organization) return true;
  return organization.IsAncestorOf(unit.item) && !unit.Has(kCharging);
}

// Some unit item below the organisation could stand on the map as a formed unit: one that is
// a support troop by its item alone (a gun, a siege engine, an engineer) never can, whatever
// its state, so an organisation of such items needs no look at the map.
bool MayFieldFormedUnit(const AIMove& game, const Item& organization, bool siege) {
  const auto* compound = dynamic_cast<const CompoundItem*>(&organization);
  if (compound == nullptr) return false;
  for (Item* child : compound->Children()) {
    if (child->Kind() == ItemKind::Unit) {
      if (!IsSupportTroop(game, MapUnit(child), siege)) return true;
    } else if (MayFieldFormedUnit(game, *child, siege)) {
      return true;
    }
  }
  return false;
}

// The step text of a leader's move from start to end.
CharString LeaderMoveText(const AIMove& game, const MapUnit& leader, HexCoor start, HexCoor end) {
  std::string text;
  if (game.CanSeeHex(start.x, start.y)) {
    text = "Moving leader" + HexLocationText(start.x, start.y).str() + "\n";
    if (!game.IsAutomaticWithFow(game.turnState.side)) text += "    " + leader.DisplayName().str() + "\n";
  } else {
    text = "Moving units at unknown location\n";
  }
  text += game.CanSeeHex(end.x, end.y) ? "to hex" + HexLocationText(end.x, end.y).str()
                                       : std::string("to hex at unknown location");
  return text.c_str();
}

}  // namespace

bool AIMove::HexHoldsOrganization(const Item* organization, int x, int y) const {
  std::optional<bool> onlySupport;
  return HexHoldsOrganization(organization, x, y, onlySupport);
}

bool AIMove::HexHoldsOrganization(const Item* organization, int x, int y, std::optional<bool>& onlySupport) const {
  if (organization == nullptr || !grid.IsOnMap(x, y)) return false;
  if (HexSide(x, y, 0) != ItemSide(organization) || IsBreachedWallOrTower(x, y)) return false;
  const bool siege = GetPdtTable()->IsSiegeScenario();
  // Support troops count only for an organisation that has nothing else; that costs a look
  // over the map, so it is asked once, and only when such a troop of the organisation is here.
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (!IsCombatUnit(unit) || unit.Has(kMarchChild) || !CountsForOrganization(*organization, unit)) continue;
    if (!IsSupportTroop(*this, unit, siege)) return true;
    if (!onlySupport) onlySupport = OrganizationLacksFormedUnits(organization);
    if (*onlySupport) return true;
  }
  return false;
}

bool AIMove::OrganizationLacksFormedUnits(const Item* organization) const {
  if (organization == nullptr) return true;
  const bool siege = GetPdtTable()->IsSiegeScenario();
  if (!MayFieldFormedUnit(*this, *organization, siege)) return true;
  const int side = ItemSide(organization);
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != side) continue;
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        if (IsCombatUnit(unit) && organization->IsAncestorOf(unit.item) && !IsSupportTroop(*this, unit, siege)) {
          return false;
        }
      }
    }
  }
  return true;
}

bool AIMove::LeaderShouldRejoin(const UnitNode* leader, int x, int y) {
  if (leader == nullptr || !grid.IsOnMap(x, y)) return false;
  const MapUnit& unit = leader->value;
  const Item* organization = unit.Organization();
  if (organization == nullptr || HexHoldsOrganization(organization, x, y) ||
      HexHoldsOrganization(organization->Parent(), x, y)) {
    return false;
  }
  const int range = CommandRange(unit, true);
  const HexCoor centre = OrganizationCentre(x, y, range, UnitSide(unit), organization, 0);
  // No unit of the organisation within the range leaves the leader as far from it as can be.
  if (!centre.IsSet() || HexDistance(x, y, centre.x, centre.y) > range / 2) return true;
  return EnemyDistance(x, y) < LeaderStandoff(unit);
}

bool AIMove::LeaderIsolated(const UnitNode* leader, int x, int y) {
  if (leader == nullptr || !grid.IsOnMap(x, y)) return false;
  const Item* organization = leader->value.Organization();
  if (organization == nullptr || HexHoldsOrganization(organization, x, y) ||
      HexHoldsOrganization(organization->Parent(), x, y)) {
    return false;
  }
  bool isolated = true;
  std::optional<bool> onlySupport;
  ForEachHexWithin(x, y, AiBaseRange(), [&](int tx, int ty, int distance) {
    isolated = isolated && (distance == 0 || !HexHoldsOrganization(organization, tx, ty, onlySupport));
  });
  return isolated;
}

bool AIMove::LeaderRejoin(UnitNode* leader, int x, int y, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  if (leader == nullptr) return false;
  const Item* organization = leader->value.Organization();
  if (organization == nullptr) return false;
  HexCoor target = NearestOrganizationHex(organization, x, y);
  if (!target.IsSet() && organization->Parent() != nullptr) {
    target = NearestOrganizationHex(organization->Parent(), x, y);
  }
  if (!target.IsSet()) return false;
  return MoveLeaderTo(leader, x, y, target.x, target.y, movedHexes);
}

bool AIMove::MoveLeaderTo(UnitNode* leader, int x, int y, int targetX, int targetY, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  const int position = grid.IsOnMap(x, y) ? unitStacks.At(x, y).IndexOf(leader) : 0;
  if (position == 0) return false;
  const MapUnit unit = leader->value;  // the node may not survive the move
  Selection selection{position};
  LinkedList<HexCoor> path;
  const int length =
      FindMovePath(x, y, targetX, targetY, selection.Data(), selection.Count(), path, true, kLeaderPathTimeLimit);
  if (length <= 0) return false;
  const HexCoor start(x, y);
  const HexCoor last = path.At(0)->value;
  if (last == start || HexSide(last.x, last.y, 0) != ItemSide(unit.Organization())) {
    return WithdrawStack(x, y, selection, LeaderStandoff(unit), false, movedHexes).Length() > 0;
  }
  HexCoor current = start;
  movedHexes.Append(start);
  for (const LinkedList<HexCoor>::Node* step = path.Head()->next; step != nullptr; step = step->next) {
    if (!MoveStep(current.x, current.y, step->value.x, step->value.y, selection)) break;
    current = step->value;
    movedHexes.Append(current);
  }
  if (current == start) {
    movedHexes.Clear();
    return false;
  }
  AddArrivalToOrders(current, selection, false);
  UpdateHexSpotted(current.x, current.y);
  moveState.stepText = LeaderMoveText(*this, unit, start, current);
  return true;
}

void AIMove::CollectOrganizationLeaders(const Item* organization, Selection& selection, int x, int y) {
  if (organization == nullptr || !grid.IsOnMap(x, y)) return;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (KindOf(unit) != ItemKind::Leader || unit.movementUsed != 0) continue;
    const Item* own = unit.Organization();
    const bool subordinate = own == organization && !unit.CommandsOrganization(organization);
    const bool superior = own != nullptr && own != organization && own->IsAncestorOf(organization);
    if (subordinate || superior) selection.Add(position);
  }
}

bool AIMove::SelectOrganizationCommander(const Item* organization, Selection& selection, int x, int y) {
  if (organization == nullptr || !grid.IsOnMap(x, y)) return false;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (!unit.IsCommander() || unit.Organization() != organization || unit.movementUsed != 0) continue;
    if (!selection.Contains(position)) selection.Add(position);
    return true;
  }
  return false;
}
