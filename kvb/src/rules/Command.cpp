/*
 * Works out which leaders of the phasing side are in command and lets disordered units try to
 * recover with the result. CommandPhase lists the commanders, links each to his superior, then
 * walks the chain from the top, so that every check can hand its bonus down. The checks leave each
 * leader's value in his strength field, which UnitCommandValue reads, so the undisorder step has
 * to come last. The links outlast the phase, and FindLeader brings their hexes up to date whenever
 * they are used.
 */
#include "kvb/src/rules/Command.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/StepReport.h"

namespace {

constexpr int kMaxCommandValue = 6;
constexpr int kSmallScaleReach = 3;
constexpr int kReach = 1;

// Null counts as no organisation. The comparison relies on the organisation levels standing before
// the other kinds in the enumeration.
bool IsOrganization(const Item* item) { return item && item->Kind() <= ItemKind::Level4; }

}  // namespace

Command::Command() = default;

Command::~Command() = default;

CharString Command::CommandPhase(CharString& report, LinkedList<HexCoor>& changedHexes) {
  BuildLeaderList(changedHexes);
  LinkLeaders();
  CommandChain(nullptr, 0, HexCoor(0, 0));
  return UndisorderPhase(report, changedHexes);
}

void Command::RecomputeCommand() {
  CharString report;
  LinkedList<HexCoor> changedHexes;
  CommandPhase(report, changedHexes);
}

// A null organisation gives 0, which the top call of CommandChain relies on. The nation is checked
// before it indexes the distance tables.
int Command::OrgCommandRange(const Item* organization) const {
  if (!IsOrganization(organization)) return 0;
  const int nation = organization->Nation();
  if (nation < 0 || nation >= kMaxNations) return 0;
  const CommandDistances& distances = GetPdtTable()->command;
  switch (organization->Kind()) {
    case ItemKind::Level0:
      return distances.army[nation];
    case ItemKind::Level1:
      return distances.wing[nation];
    case ItemKind::Level2:
      return distances.corps[nation];
    case ItemKind::Level3:
      return distances.division[nation];
    default:
      return distances.brigade[nation];
  }
}

int Command::CommandRange(const MapUnit& leader, bool forced) const {
  if (!leader.IsCommander() && !forced) return 0;
  return OrgCommandRange(leader.Organization());
}

void Command::BuildLeaderList(LinkedList<HexCoor>& leaderHexes) {
  links_.Clear();
  const int side = turnState.side;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasSideUnits(x, y, side)) continue;
      bool leaderHere = false;
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        MapUnit& leader = node->value;
        if (KindOf(leader) != ItemKind::Leader || UnitSide(leader) != side) continue;
        leaderHere = true;
        leader.Clear(kDisordered);
        leader.Clear(kNewlyDisordered);
        if (leader.IsCommander()) links_.Append(CommandLink{leader.item, HexCoor(x, y), leader.Organization()});
      }
      if (leaderHere) leaderHexes.Append(HexCoor(x, y));
    }
  }
}

// Keeps the lowest ancestor that has a commander, whatever the list order: for a Level4
// organisation a Level3 ancestor replaces a Level0 one, but not the reverse. A leader with nobody
// above him keeps a null superior, which is where CommandChain starts.
void Command::LinkLeaders() {
  for (CommandLink& link : links_) {
    const Item* own = link.organization;
    for (const CommandLink& other : links_) {
      const Item* candidate = other.organization;
      if (candidate == own || !candidate || !candidate->IsAncestorOf(own)) continue;
      if (!link.superior || link.superior->IsAncestorOf(candidate)) link.superior = candidate;
    }
  }
}

UnitNode* Command::FindLeader(CommandLink& link) const {
  if (UnitNode* node = FindUnitOfItem(link.leader, link.hex.x, link.hex.y)) return node;
  // A replacement leader carries the item of the leader he replaced: any node of the item is his.
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (UnitNode* node = FindUnitOfItem(link.leader, x, y)) {
        // Callers measure distances from link.hex after this call, so it must follow the leader;
        // the next lookup then also avoids the map scan.
        link.hex = HexCoor(x, y);
        return node;
      }
    }
  }
  return nullptr;
}

// Each leader is checked before his subordinates, because their bonus is what his check returns. A
// range of 0 sets no limit here, so nobody is detached by it. Being out of range costs a leader
// the bonus but not the check itself.
void Command::CommandChain(const Item* superior, int bonus, HexCoor superiorHex) {
  const int range = OrgCommandRange(superior);
  int ordinal = 0;
  for (CommandLink& link : links_) {
    if (link.superior != superior) continue;
    UnitNode* node = FindLeader(link);
    if (!node) continue;
    MapUnit& leader = node->value;
    ++ordinal;
    int given = bonus;
    if (superior && range != 0 && HexDistance(link.hex.x, link.hex.y, superiorHex.x, superiorHex.y) > range) {
      leader.Set(kDetached);
      given = 0;
    } else {
      leader.Clear(kDetached);
    }
    const int passedOn = LeaderCommandCheck(leader, superiorHex, given, ordinal);
    // When both are null, recursing would start the top-level pass again without end.
    if (link.organization != superior) CommandChain(link.organization, passedOn, link.hex);
  }
}

// With rating 3, bonus 1 and daylight the value is 4: a roll of 4 or less returns 2 for the
// subordinates, a higher one disorders the leader and returns 0. An isolated leader who passes
// returns 1, since his own bonus is not counted.
int Command::LeaderCommandCheck(MapUnit& leader, HexCoor superiorHex, int bonus, int ordinal) {
  // The command rating is the leader item's strength; his leadership rating serves rallies.
  const int commandRating = leader.Has(kReplacementLeader) ? 1 : leader.item->Strength();
  const int rating = commandRating - (IsNight() ? 1 : 0);
  const int counted = leader.Has(kIsolated) ? 0 : bonus;
  leader.strength = std::min(rating + counted, kMaxCommandValue);
  ReseedRandom(CombatSeed(leader, superiorHex.x, superiorHex.y, turnState.turn, turnState.phase, ordinal),
               Draw::Combat);
  if (RollDie(6, Draw::Combat) <= leader.strength) return counted + 1;
  leader.Set(kDisordered);
  return 0;
}

// The first link in list order that commands the unit within range decides, even if a later one
// has a better value. A disordered commander still keeps the unit from being detached but lends it
// 0. As in CommandChain, range 0 never detaches, though here it means the distance is not tested.
int Command::UnitCommandValue(MapUnit& unit, int x, int y) {
  for (CommandLink& link : links_) {
    const UnitNode* node = FindLeader(link);
    if (!node || !node->value.Commands(unit.item)) continue;
    const int range = CommandRange(node->value, false);
    if (range != 0 && range < HexDistance(link.hex.x, link.hex.y, x, y)) continue;
    unit.Clear(kDetached);
    CaptureObjective(x, y);
    return node->value.Has(kDisordered) ? 0 : node->value.strength;
  }
  if (HasNearbyHigherLeader(unit, x, y)) return 0;
  unit.Set(kDetached);
  return 0;
}

bool Command::HasNearbyHigherLeader(MapUnit& unit, int x, int y) {
  const int reach = HasSmallHexes() ? kSmallScaleReach : kReach;
  const int side = UnitSide(unit);
  int minX, maxX, minY, maxY;
  grid.ClampBox(x, y, reach, minX, maxX, minY, maxY);
  for (int nx = minX; nx <= maxX; ++nx) {
    for (int ny = minY; ny <= maxY; ++ny) {
      // The clamped box can hold corners farther away than the reach, so the hex distance is
      // tested as well.
      if (HexDistance(x, y, nx, ny) > reach || !HasSideUnits(nx, ny, side)) continue;
      for (const UnitNode* node = unitStacks[nx][ny].Head(); node; node = node->next) {
        const MapUnit& leader = node->value;
        if (!leader.IsCommander() || !leader.Organization()) continue;
        const ItemKind level = leader.Organization()->Kind();
        // Leaders of Level0 to Level2 serve any unit nearby; one of Level3 has to command this
        // unit.
        const bool higher = level <= ItemKind::Level2 || (level == ItemKind::Level3 && leader.Commands(unit.item));
        if (!higher) continue;
        unit.Clear(kDetached);
        CaptureObjective(nx, ny);
        return true;
      }
    }
  }
  return false;
}

// A commander's strength of 4 gives 5 by day and 4 at night; without a commander the value is 1 or
// 0. The call also updates the unit's detached flag and may capture an objective.
int Command::UnitUndisorderValue(MapUnit& unit, int x, int y) {
  return UnitCommandValue(unit, x, y) + (IsNight() ? 0 : 1);
}

CharString Command::UndisorderPhase(CharString& report, LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int recovered = 0;
  int checked = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HasSideUnits(x, y, side) && UndisorderHex(x, y, recovered, checked)) changedHexes.Append(HexCoor(x, y));
    }
  }
  // Without a single check the report gets no line.
  if (checked > 0) report += StepReportLine(recovered, "undisordered", checked);
  return report;
}

bool Command::UndisorderHex(int x, int y, int& recovered, int& checked) {
  bool any = false;
  for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    if (KindOf(unit) != ItemKind::Unit) continue;
    // Every unit's value is asked, so that every detached flag is brought up to date.
    const int value = UnitUndisorderValue(unit, x, y);
    if (!unit.Has(kDisordered)) continue;
    bool recovers = false;
    // Newly disordered units recover without a roll, yet count as checked. Others need a roll, and
    // only where position and formations in the hex allow it.
    if (unit.Has(kNewlyDisordered)) {
      ++checked;
      recovers = true;
    } else if (PassesPositionLimits(unit, x, y) && !HexHasMixedFormations(x, y)) {
      ++checked;
      // The running count, raised just before, enters the seed, so units checked in the same hex
      // do not share one.
      ReseedRandom(CombatSeed(unit, x, y, turnState.turn, turnState.phase, checked), Draw::Combat);
      recovers = RollDie(6, Draw::Combat) <= value;
    }
    if (!recovers) continue;
    ClearDisorder(unit);
    ++recovered;
    any = true;
  }
  return any;
}
