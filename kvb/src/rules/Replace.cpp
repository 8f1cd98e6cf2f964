/*
 * Takes lost units off the map and fills the posts their leaders leave. WithdrawUnit books a unit
 * as a WithdrawnUnit record with its flag clear; ReplaceRecords later walks such a list, asks
 * ReplaceLeader for a successor and sets the flag once there is one. ReplaceLeader promotes a
 * leader already on the map or creates a new one, and is called again from PromoteFromBelow when a
 * promotion opens a lower post. An empty string stands for an open post at each level, so the
 * report text also carries success or failure.
 */
#include "kvb/src/rules/Replace.h"

#include <climits>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

namespace {

constexpr const char* kReplacedHeading = "***** Leaders that have been replaced *****\n";

}  // namespace

Replace::Replace() = default;

Replace::~Replace() = default;

void Replace::WithdrawUnit(const MapUnit& unit, int x, int y, int reason) {
  AddWithdrawnUnit(withdrawnUnits, WithdrawnUnit(unit, HexCoor(x, y), reason, false));
}

void Replace::EliminateHex(int x, int y) {
  if (!unitStacks.Contains(x, y)) return;
  // The loop still reads the nodes, so the stack is cleared after it. A unit that is neither a
  // combat unit nor a leader leaves without a record.
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsCombatUnit(unit)) {
      AddLosses(unit.item, x, y, unit.strength, true, false, false);
      eliminatedUnits.Append(unit);
    } else if (unit.IsLeader()) {
      WithdrawUnit(unit, x, y, kLeaderKilled);
    }
  }
  unitStacks[x][y].Clear();
}

void Replace::EliminateUnits(int x, int y, const int* positions, int count) {
  if (!unitStacks.Contains(x, y)) return;
  for (int i = 0; i < count; ++i) {
    // Positions count from 1; zero and negative ones are skipped. Removal waits until the loop is
    // over, because taking a unit out earlier would shift the positions still to be read.
    const UnitNode* node = positions[i] > 0 ? unitStacks[x][y].At(positions[i]) : nullptr;
    if (!node || !IsCombatUnit(node->value)) continue;
    AddLosses(node->value.item, x, y, node->value.strength, true, false, false);
    eliminatedUnits.Append(node->value);
  }
  // Selected leaders go here too, without a withdrawn record, so ReplaceLeaders can fill their
  // posts only if the caller has booked them with WithdrawUnit.
  RemoveSelection(x, y, positions, count);
}

CharString Replace::ReplaceLeaders(CharString& report, LinkedList<HexCoor>& changedHexes, int side) {
  const int replacedSide = side == -1 ? turnState.side : side;
  const CharString body = ReplaceRecords(withdrawnUnits, changedHexes, [&](const MapUnit& unit) {
    return UnitSide(unit) == replacedSide && unit.IsCommander();
  });
  // Heading and body are added together, so a call that fills no post leaves the report as it was.
  if (body.Length() > 0) report += CharString(kReplacedHeading) + body;
  return report;
}

CharString Replace::ReplaceWithdrawnLeaders(CharString& report, LinkedList<HexCoor>& changedHexes,
                                            LinkedList<WithdrawnUnit>& withdrawn) {
  // Only a leader leaves a post: a withdrawn combat unit promotes nobody.
  const CharString body = ReplaceRecords(withdrawn, changedHexes, [](const MapUnit& unit) { return unit.IsLeader(); });
  if (body.Length() > 0) report += CharString(kReplacedHeading) + body;
  return report;
}

template <class Accept>
CharString Replace::ReplaceRecords(LinkedList<WithdrawnUnit>& records, LinkedList<HexCoor>& changedHexes,
                                   Accept accept) {
  CharString body;
  for (LinkedList<WithdrawnUnit>::Node* node = records.Head(); node; node = node->next) {
    WithdrawnUnit& record = node->value;
    if (record.flag || !accept(record.unit)) continue;
    const CharString lines = ReplaceLeader(record.unit, record.hex, changedHexes);
    // No line means no successor: the flag stays clear and a later call tries this record again.
    if (lines.Length() == 0) continue;
    record.flag = true;
    body += lines;
  }
  return body;
}

CharString Replace::ReplaceLeader(const MapUnit& lost, HexCoor lastHex, LinkedList<HexCoor>& changedHexes) {
  const Item* organization = lost.Organization();
  if (!organization || !lost.item) return CharString();
  const int side = UnitSide(lost);
  // An organisation with others below it can draw on their commanders. One without looks for
  // another leader of its own and, failing that, gets a new one.
  if (!HasNoSubOrganizations(organization)) return PromoteFromBelow(lost, organization, side, lastHex, changedHexes);
  const CharString line = FindSameOrgLeader(lost, organization, side, changedHexes);
  if (line.Length() > 0) return line;
  return CreateReplacementLeader(lost, organization, side, lastHex, changedHexes);
}

bool Replace::HasNoSubOrganizations(const Item* organization) {
  if (organization->Kind() == ItemKind::Level4) return true;
  // An item that is no CompoundItem has no children to look at, so it counts as having no
  // organisation below it.
  const auto* compound = dynamic_cast<const CompoundItem*>(organization);
  if (!compound) return true;
  for (const auto* child = compound->Children().Head(); child; child = child->next) {
    if (IsOrganization(child->value->Kind())) return false;
  }
  return true;
}

bool Replace::PromoteTo(MapUnit& leader, const Item* organization) {
  // The whole state is kept, so a failed try also gives back a kCommandsAbove flag that was set
  // before the call.
  const std::uint32_t before = leader.state;
  leader.Set(kCommandsAbove);
  if (leader.Organization() == organization) return true;
  leader.state = before;
  return leader.Organization() == organization;
}

template <class Visit>
void Replace::ForEachLeaderOfSide(int side, Visit visit) {
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasSideUnits(x, y, side)) continue;
      // The visit gets the node itself and may change the leader in place, but it must not remove
      // the node, whose next pointer is read afterwards.
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        if (node->value.IsLeader() && UnitSide(node->value) == side && visit(node, HexCoor(x, y))) return;
      }
    }
  }
}

CharString Replace::FindSameOrgLeader(const MapUnit& lost, const Item* organization, int side,
                                      LinkedList<HexCoor>& changedHexes) {
  CharString line;
  ForEachLeaderOfSide(side, [&](UnitNode* node, HexCoor hex) {
    MapUnit& leader = node->value;
    // Comparing items also matters when PromoteFromBelow seeks a successor for a man moving up: he
    // still stands on the map in his old post and would otherwise be found as his own successor.
    if (leader.item->Parent() != organization || leader.item == lost.item) return false;
    if (!PromoteTo(leader, organization)) return false;
    changedHexes.Append(hex);
    line = ReplacementLine(lost.item->Name(), leader.item->Name(), hex);
    return true;
  });
  return line;
}

CharString Replace::CreateReplacementLeader(const MapUnit& lost, const Item* organization, int side, HexCoor lastHex,
                                            LinkedList<HexCoor>& changedHexes) {
  HexCoor found;
  const MapUnit* member = nullptr;
  // Starts above any distance on the map. The strict comparison below keeps the first hex in
  // column order when another is equally near.
  int bestDistance = grid.Width() + grid.Height();
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != side || IsFortGate(x, y)) continue;
      const int distance = HexDistance(x, y, lastHex.x, lastHex.y);
      if (distance >= bestDistance) continue;
      for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        if (!node->value.item || node->value.item->Parent() != organization) continue;
        member = &node->value;
        found = HexCoor(x, y);
        bestDistance = distance;
        break;
      }
    }
  }
  if (!member) return CharString();
  MapUnit replacement(lost.item);
  replacement.Clear(kTravel);
  replacement.Set(kReplacementLeader);
  // The new leader stands where the member found stands: on the wall with it, or else with kTravel
  // set.
  if (member->Has(kOnWall)) {
    replacement.Set(kOnWall);
  } else {
    replacement.Set(kTravel);
  }
  UnitStack& stack = unitStacks[found.x][found.y];
  // The facing is read before the new leader joins the stack, so it comes from a unit that already
  // stood there.
  replacement.facing = stack.At(0)->value.facing;
  stack.Prepend(replacement);
  changedHexes.Append(found);
  // Both units share one item, so the item's name would read the same twice; the units are asked
  // for their names instead.
  return ReplacementLine(lost.DisplayName(), replacement.DisplayName(), found);
}

CharString Replace::PromoteFromBelow(const MapUnit& lost, const Item* organization, int side, HexCoor lastHex,
                                     LinkedList<HexCoor>& changedHexes) {
  CharString line;
  Successor best;
  int bestValue = 0;
  int bestDistance = INT_MAX;
  ForEachLeaderOfSide(side, [&](UnitNode* node, HexCoor hex) {
    MapUnit& leader = node->value;
    const Item* parent = leader.item->Parent();
    if (parent == organization && leader.item != lost.item) {
      if (!PromoteTo(leader, organization)) return false;
      changedHexes.Append(hex);
      line = ReplacementLine(lost.item->Name(), leader.item->Name(), hex);
      return true;
    }
    // One level down, replacement leaders are passed over, though the branch above accepts one who
    // belongs to the organisation itself.
    if (!parent || parent->Parent() != organization || !leader.item->IsCommander() ||
        leader.Has(kReplacementLeader)) {
      return false;
    }
    const int value = leader.item->Strength();
    const int distance = HexDistance(hex.x, hex.y, lastHex.x, lastHex.y);
    // Strength decides first, then nearness to the last hex. With strengths 3, 5 and 5 at
    // distances 2, 9 and 4, the second beats the first by strength and the third beats the second
    // because 4 is less than 9.
    if (value > bestValue || (value == bestValue && distance < bestDistance)) {
      best = Successor{node, hex};
      bestValue = value;
      bestDistance = distance;
    }
    return false;
  });
  if (line.Length() > 0) return line;
  if (!best.leader || best.leader->value.item == lost.item) return CharString();
  // The brigade commander moves up; his brigade gets its own successor first.
  const MapUnit formerPost = best.leader->value;
  line = ReplacementLine(lost.item->Name(), formerPost.item->Name(), best.hex);
  // The copy was taken before the promotion, so it still names the lower command whose successor
  // is sought. An empty answer leaves that lower post open and the promotion goes ahead.
  line += ReplaceLeader(formerPost, best.hex, changedHexes);
  PromoteTo(best.leader->value, organization);
  best.leader->value.Clear(kDetached);
  changedHexes.Append(best.hex);
  return line;
}

CharString Replace::ReplacementLine(const CharString& lost, const CharString& successor, HexCoor hex) {
  return lost + " with " + successor + HexLocationText(hex.x, hex.y) + "\n";
}
