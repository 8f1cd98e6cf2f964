// After a melee is won: the defenders give ground, what stays behind is captured, and
// the attackers advance into the hex. Also the melee against an empty hex (overrun) and
// the advance that only pushes skirmishers back.
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Melee.h"

namespace {

// The withdrawn-unit kind of a leader taken prisoner.
constexpr int kLeaderCaptured = 2;
constexpr const char* kCapturedHeading = "Defending units captured and removed:\n";

}  // namespace

void Melee::ShipsRetreat(HexCoor hex, CharString& text) {
  std::vector<int> ships;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if (unit.IsShip()) ships.push_back(position);
  }
  int count = static_cast<int>(ships.size());
  if (count > 0) RetreatStack(text, hex, ships.data(), count, 1, true);
}

bool Melee::PushBackSkirmishers(HexCoor& hex, GiveGround mode, CharString& text) {
  ShipsRetreat(hex, text);
  std::vector<int> positions;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if (unit.item && unit.item->IsFighting() && !IsGun(unit) && AtMeleeLevel(unit)) positions.push_back(position);
  }
  if (positions.empty()) return true;
  const HexCoor from = hex;
  int count = static_cast<int>(positions.size());
  if (mode == GiveGround::Retreat) {
    RetreatStack(text, hex, positions.data(), count, 1, true);
  } else if (!PushBack(hex, positions.data(), count)) {
    text += "Cannot push skirmishers\n";
    return false;
  }
  if (hex != from) RevealContacts(hex.x, hex.y, 1 - turnState.side);
  return true;
}

void Melee::CaptureGun(MapUnit& unit) {
  if (!unit.Has(kUncrewed)) {
    const int nation = unit.item->Nation();
    const int supply = SupplyPerGun(nation) * unit.strength;
    SpendSupply(nation, supply);
    SpendSupply(melee.attackingNation, -supply);
  }
  unit.Set(kUncrewed);
  unit.Set(kFired);
  unit.Clear(kRouted);
  unit.Clear(kDisordered);
  unit.Clear(kTravel);
  unit.LeaveColumnOfMarch();
  unit.Clear(kNewlyDisordered);
}

void Melee::FreeMarchPartner(const UnitNode* unit, HexCoor hex) {
  if (!unit->value.Has(kColumnOfMarch)) return;
  HexCoor partnerHex;
  UnitNode* partner = FindMarchPartner(unit, hex.x, hex.y, partnerHex);
  if (!partner || partnerHex == hex) return;
  partner->value.Clear(kMarchLeader);
  partner->value.Clear(kMarchChild);
}

CharString Melee::RemoveWithList(const char* heading, HexCoor hex, const std::vector<int>& positions,
                              const std::string& names) {
  EliminateUnits(hex.x, hex.y, positions.data(), static_cast<int>(positions.size()));
  return names.empty() ? CharString() : CharString(heading + names);
}

CharString Melee::CaptureDefenders() {
  const HexCoor d = melee.defendingHex;
  const bool siege = IsSiegeTitle();
  std::vector<int> taken;
  std::string names;
  int position = 0;
  for (UnitNode* node = unitStacks[d.x][d.y].Head(); node; node = node->next) {
    ++position;
    MapUnit& unit = node->value;
    FreeMarchPartner(node, d);
    const bool fighting = unit.item && unit.item->IsFighting();
    if (!fighting || (IsGun(unit) && !siege)) {
      if (IsGun(unit)) CaptureGun(unit);
      continue;
    }
    if (!AtMeleeLevel(unit)) continue;
    names += unit.DisplayName().str() + "\n";
    if (unit.IsLeader()) WithdrawUnit(unit, d.x, d.y, kLeaderCaptured);
    taken.push_back(position);
  }
  return RemoveWithList(kCapturedHeading, d, taken, names);
}

CharString Melee::CaptureGunsSiege() {
  const HexCoor d = melee.defendingHex;
  std::vector<int> taken;
  std::string names;
  int position = 0;
  for (UnitNode* node = unitStacks[d.x][d.y].Head(); node; node = node->next) {
    ++position;
    if (!IsGun(node->value)) continue;
    names += node->value.DisplayName().str() + "\n";
    FreeMarchPartner(node, d);
    CaptureGun(node->value);
    taken.push_back(position);
  }
  return RemoveWithList(kCapturedHeading, d, taken, names);
}

CharString Melee::CaptureSupplyAndGuns() {
  const HexCoor d = melee.defendingHex;
  const bool siege = IsSiegeTitle();
  const bool bridge = HexHasBridge(d.x, d.y, 1);
  std::vector<int> removed;
  std::string text;
  int position = 0;
  for (UnitNode* node = unitStacks[d.x][d.y].Head(); node; node = node->next) {
    ++position;
    MapUnit& unit = node->value;
    if (unit.IsSupply()) {
      if (CaptureSupplyWagon(unit, d.x, d.y, melee.attackingNation)) {
        text += "Supply unit captured\n";
      } else {
        removed.push_back(position);
      }
    } else if (IsGun(unit) && !siege) {
      FreeMarchPartner(node, d);
      if (bridge) {
        removed.push_back(position);
        text += "Artillery on bridge destroyed\n";
      } else {
        CaptureGun(unit);
      }
    }
  }
  EliminateUnits(d.x, d.y, removed.data(), static_cast<int>(removed.size()));
  return CharString(text);
}

void Melee::Advance() {
  const HexCoor d = melee.defendingHex;
  const bool breach = HasDestroyedStructure(d.x, d.y) || IsGateStanding(d.x, d.y);
  for (const HexCoor hex : DefendingNeighbors()) {
    std::vector<int> positions = CommittedPositions(hex, false);
    if (positions.empty()) continue;
    const bool passesBreach = breach && !IsWallOrTower(hex.x, hex.y);
    const bool entersTower = IsStandingTower(d.x, d.y) && TowerAccess(hex.x, hex.y, d.x, d.y);
    for (const int position : positions) {
      MapUnit& unit = unitStacks[hex.x][hex.y].At(position)->value;
      unit.Clear(kCommittedToAttack);
      if (IsCombatUnit(unit) && !unit.InTravelFormation() && (passesBreach || entersTower)) unit.Set(kTravel);
    }
    DisorderOnEntry(hex.x, hex.y, d.x, d.y, positions);
    MoveUnits(hex.x, hex.y, d.x, d.y, positions.data(), static_cast<int>(positions.size()));
    if (melee.meleeLevel == 2) UnitsToTop(d.x, d.y, positions);
  }
  RevealContacts(d.x, d.y, turnState.side);
}

CharString Melee::Overrun() {
  const HexCoor d = melee.defendingHex;
  CharString report;
  if (!IsMeleeTarget(d.x, d.y)) {
    CharString ships;
    ShipsRetreat(d, ships);
    report = CaptureDefenders();
    if (report.Length() == 0) report = "Defending hex overrun\n";
    // What is left changes hands either way; the map shows only the word.
    report += CaptureSupplyAndGuns();
    if (onMapResults) report = "Overrun";
  }
  if (AttackersAfterMelee(false, false, true) && !onMapResults) report += "Attacking cavalry can continue to melee\n";
  Advance();
  ClearMeleeTarget(d.x, d.y);
  ClearMelee();
  return report;
}

CharString Melee::AttackerAdvance() {
  HexCoor hex = melee.defendingHex;
  CharString report;
  PushBackSkirmishers(hex, GiveGround::Push, report);
  if (report.Length() == 0) report = CharString("Attacker advance to hex") + HexLocationText(melee.defendingHex.x, melee.defendingHex.y);
  AttackersAfterMelee(false, false, false);
  Advance();
  ClearMelee();
  return report;
}
