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

constexpr const char* kCapturedHeading = "Defending units captured and removed:\n";

}  // namespace

// Positions count from 1 at the head of the stack. They are gathered before RetreatStack is
// called, so the list is complete before the stack can change under the loop. With no ships there
// is no call and text stays as it was.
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

// Ships are dealt with first, so the positions gathered below are counted in the stack as their
// retreat left it; numbers taken earlier could point at the wrong units. The caller's hex may be
// different on return. False comes back only when PushBack refuses.
bool Melee::PushBackSkirmishers(HexCoor& hex, GiveGround mode, CharString& text) {
  ShipsRetreat(hex, text);
  std::vector<int> positions;
  int position = 0;
  for (const MapUnit& unit : unitStacks[hex.x][hex.y]) {
    ++position;
    if (unit.item && unit.item->IsFighting() && !IsGun(unit) && AtMeleeLevel(unit)) positions.push_back(position);
  }
  // With nobody to push, the way is already open, which counts as success.
  if (positions.empty()) return true;
  const HexCoor from = hex;
  int count = static_cast<int>(positions.size());
  if (mode == GiveGround::Retreat) {
    RetreatStack(text, hex, positions.data(), count, 1, true);
  } else if (!PushBack(hex, positions.data(), count)) {
    text += "Cannot push skirmishers\n";
    return false;
  }
  // A changed hex means that the defenders have moved. Contacts are then revealed at the new place
  // with the side not on turn, where Advance passes the side on turn.
  if (hex != from) RevealContacts(hex.x, hex.y, 1 - turnState.side);
  return true;
}

void Melee::TakeGun(MapUnit& unit) {
  CaptureGun(unit, melee.attackingNation);
  unit.LeaveColumnOfMarch();
}

// A column of march can tie a unit to a partner in another hex. Once the unit is taken, the
// partner must not keep the flags of a broken column, so both are cleared; a partner in the same
// hex is left alone. Callers run this before TakeGun, while the unit is still in its column.
void Melee::FreeMarchPartner(const UnitNode* unit, HexCoor hex) {
  if (!unit->value.Has(kColumnOfMarch)) return;
  HexCoor partnerHex;
  UnitNode* partner = FindMarchPartner(unit, hex.x, hex.y, partnerHex);
  if (!partner || partnerHex == hex) return;
  partner->value.Clear(kMarchLeader);
  partner->value.Clear(kMarchChild);
}

// The callback answers true for a unit that is taken out with the defenders. Outside a siege title
// a gun answers false although TakeGun has already handed it over, so it is not listed among the
// removed; in a siege title it is treated like other fighting units.
CharString Melee::CaptureDefenders() {
  const HexCoor d = melee.defendingHex;
  const bool siege = IsSiegeTitle();
  return TakeFromDefendingHex(kCapturedHeading, [&](UnitNode& node) {
    MapUnit& unit = node.value;
    FreeMarchPartner(&node, d);
    const bool fighting = unit.item && unit.item->IsFighting();
    if (!fighting || (IsGun(unit) && !siege)) {
      if (IsGun(unit)) TakeGun(unit);
      return false;
    }
    if (!AtMeleeLevel(unit)) return false;
    if (unit.IsLeader()) WithdrawUnit(unit, d.x, d.y, kLeaderCaptured);
    return true;
  });
}

CharString Melee::CaptureGunsSiege() {
  const HexCoor d = melee.defendingHex;
  return TakeFromDefendingHex(kCapturedHeading, [&](UnitNode& node) {
    if (!IsGun(node.value)) return false;
    FreeMarchPartner(&node, d);
    TakeGun(node.value);
    return true;
  });
}

// A wagon that CaptureSupplyWagon does not hand over is removed instead. A gun changes hands
// unless the hex has a bridge, in which case it is destroyed. In a siege title guns are passed
// over here.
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
        TakeGun(unit);
      }
    }
  }
  // Removal waits for the end of the walk, because taking a unit out earlier would disturb the
  // list being followed and shift later positions. If units 2 and 4 are marked, both numbers still
  // refer to the untouched stack.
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
    // Disorder is worked out while the units still stand in their old hex, since the positions
    // number them there. After MoveUnits those numbers no longer describe that stack.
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
  // The advance comes after the captures, so the attackers enter a hex already settled and are not
  // themselves met by the capture loops. ClearMelee has to come last, because Advance still reads
  // the defending hex and the melee level.
  Advance();
  ClearMeleeTarget(d.x, d.y);
  ClearMelee();
  return report;
}

CharString Melee::AttackerAdvance() {
  // PushBackSkirmishers may change the hex it is given, so it gets a copy. The report and Advance
  // need the defending hex as it was declared.
  HexCoor hex = melee.defendingHex;
  CharString report;
  PushBackSkirmishers(hex, GiveGround::Push, report);
  if (report.Length() == 0) report = CharString("Attacker advance to hex") + HexLocationText(melee.defendingHex.x, melee.defendingHex.y);
  AttackersAfterMelee(false, false, false);
  Advance();
  ClearMelee();
  return report;
}
