/*
 * Decides whether units may fire at a hex and supplies the text shown when they may not. CanFire
 * tests the whole selection, then hands each unit to CanFireAtHex, which runs the const chain
 * under CheckFireAtHex: target, unit, facing, and last sight, range and weather. The first refusal
 * ends the chain, and an empty optional means the shot is allowed. The order matters, because
 * later steps use the item and weapon that earlier ones found present. Only the non-const entry
 * points store a result, through Refuse and KeepSightLine.
 */
#include <span>
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Target.h"

namespace {

bool IsFirePhase(int phase) { return phase == kDefensiveFirePhase || phase == kOffensiveFirePhase; }

bool HasRangedLoadSlot(const WeaponRecord* weapon) {
  if (!weapon) return false;
  for (const LoadRecord* load : weapon->loads) {
    if (load && load->maxRange > 0) return true;
  }
  return false;
}

CharString RangeText(const char* lead, int hexes) {
  return CharString(lead + std::to_string(hexes) + (hexes == 1 ? " hex" : " hexes"));
}

}  // namespace

// Returns false in both cases, so a caller can refuse and leave in one statement. With reporting
// off, fireRefusal keeps the text of an earlier call, so it means something only after a reported
// refusal.
bool Target::Refuse(const CharString& text) {
  if (reportRefusals) fireRefusal = text;
  return false;
}

bool Target::IsEmptyTargetHex(int x, int y) const { return !HasUnits(x, y) && !IsSpottedFar(x, y); }

// A unit with kOnWall is judged by the side HexSide gives for 1 instead of 0, so the units of one
// hex need not share an answer.
bool Target::IsOwnSide(const MapUnit& unit, int x, int y) const {
  return HexSide(x, y, unit.Has(kOnWall) ? 1 : 0) == turnState.side;
}

// All or nothing: one unit that may not fire refuses the whole selection. Leaders and positions
// without a unit are passed over, but at least one other unit must remain. The flag set first
// governs each Refuse below, including those in the helpers.
bool Target::CanFire(int x1, int y1, int x2, int y2, const int* positions, int count, bool report) {
  reportRefusals = report;
  if (count == 0) return Refuse("No units have been selected to fire");
  if (ruleFlags.Has(OptionalRule::ManualDefensiveFire) && !IsFirePhase(turnState.phase)) {
    return Refuse("Cannot fire on units except in fire phases");
  }
  if (ruleFlags.Has(OptionalRule::OptionalMeleeResolution) && turnState.phase == kMeleePhase) {
    return Refuse("Cannot fire on units in Melee Phase");
  }
  if (SelectionSide(x1, y1, positions, count) != turnState.side) {
    return Refuse("Cannot fire using units from other side");
  }
  // The hex is called empty here only when it can be seen. Without a line of sight the question is
  // left to the checks of the single units.
  if (HasLineOfSight(x1, y1, x2, y2) && IsEmptyTargetHex(x2, y2) && bridges.At(x2, y2).value == 0 &&
      !IsStandingWallOrTower(x2, y2)) {
    return Refuse("Target hex is empty");
  }
  const std::span<const int> selection(positions, static_cast<std::size_t>(count));
  // A selection made up of ships alone skips the stacking limit. CanFireFromHex has already stored
  // its own text when it fails.
  if (!AllSelectedShips(x1, y1, selection) && !CanFireFromHex(x1, y1)) return false;
  bool anyFirer = false;
  for (const int position : selection) {
    const UnitNode* node = UnitAtPosition(unitStacks.At(x1, y1), position);
    if (!node || node->value.IsLeader()) continue;
    anyFirer = true;
    if (!CanFireAtHex(node->value, x1, y1, x2, y2)) return false;
  }
  if (!anyFirer) return Refuse("No valid firing units have been selected");
  return true;
}

bool Target::CanFireAtHex(const MapUnit& unit, int x1, int y1, int x2, int y2) {
  const HexFireCheck check = CheckFireAtHex(unit, x1, y1, x2, y2, reportRefusals);
  // A sight result exists only if the line was traced; indirect fire and earlier refusals leave
  // none, and the line kept before stays as it was. A blocked line in a silent check also resets
  // blockingHex to (-1, -1).
  if (check.sight) {
    KeepSightLine(*check.sight);
    if (!check.sight->visible && !reportRefusals) blockingHex = HexCoor(-1, -1);
  }
  return !check.refusal || Refuse(*check.refusal);
}

// The answer of CanFireAtHex without its side effects: neither fireRefusal nor the kept sight line
// changes.
RuleRefusal Target::FireAtHexRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const {
  return CheckFireAtHex(unit, x1, y1, x2, y2, true).refusal;
}

Target::HexFireCheck Target::CheckFireAtHex(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report) const {
  // HexTargetRefusal has to run first: it turns away units without an item or weapon, and
  // HexFacingRefusal and the range check then use the item without a test.
  RuleRefusal refusal = HexTargetRefusal(unit, x1, y1, x2, y2);
  if (!refusal) refusal = UnitFireRefusal(unit, x1, y1);
  if (!refusal) refusal = HexFacingRefusal(unit, x1, y1, x2, y2);
  if (refusal) return {refusal, std::nullopt};
  return HexReachCheck(unit, x1, y1, x2, y2, report);
}

// What the unit's arms allow against the hex: the first part of the hex check.
RuleRefusal Target::HexTargetRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const {
  const Item* item = unit.item;
  const WeaponRecord* weapon = item ? item->Weapon() : nullptr;
  // A missing item gives a null weapon, which has no ranged load either, so both pointers may be
  // used freely below this line.
  if (!HasRangedLoadSlot(weapon)) return "Unit is not capable of firing";
  if (IsEmptyTargetHex(x2, y2)) {
    if (!item->IsGun() && (bridges.At(x2, y2).value != 0 || IsStandingFortHex(x2, y2))) {
      return "Only artillery may fire at bridges or forts";
    }
    if (item->HasAbility(kAbilityNoFireAtEmptyHex) || weapon->HasFlag(kWeaponNotAtEmptyHex)) {
      return "Target hex is empty";
    }
  }
  // The test above accepts a range on any load; this one asks about the load now in use.
  if (MaxRangeHexes(CurrentLoad(unit)) == 0) return "Unit is not capable of firing";
  if (HasUnits(x2, y2) && (item->HasAbility(kAbilityNoFireAtOccupiedHex) || weapon->HasFlag(kWeaponNotAtOccupiedHex))) {
    return "Target hex is not empty";
  }
  const int distance = HexDistance(x1, y1, x2, y2);
  if (distance == 0) return "Cannot fire at own hex";
  if (distance > MaximumVisibility()) return "Maximum visibility exceeded";
  return std::nullopt;
}

// The unit's facing toward the target.
RuleRefusal Target::HexFacingRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const {
  const Item* item = unit.item;
  // Facing binds only formed units: skirmishers, blocks and items with all-round fire may shoot in
  // any direction, and ships are judged by their own arc below.
  if (item->Kind() == ItemKind::Unit && !unit.Has(kSkirmish) && !unit.Has(kBlock) && !item->IsShip() &&
      !item->HasAbility(kAbilityAllRoundFire) && !InSector(x1, y1, unit.FacingDirection(), x2, y2)) {
    return "Firing unit is not facing target";
  }
  if (item->IsShip() && !IsInShipFireArc(unit, x1, y1, x2, y2, grid.Width(), grid.Height())) {
    if (item->Kind() == ItemKind::Ship) return "Firing unit is not broadside to target";
    if (item->Kind() == ItemKind::ShallowShip) return "Target is not fore or aft of the firing unit";
    return "Firing unit cannot bear on target";
  }
  return std::nullopt;
}

// Sight, range and weather: the last part of the hex check. A blocked line without a text
// of its own refuses with the last text a reported trace left.
Target::HexFireCheck Target::HexReachCheck(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report) const {
  // An indirect weapon needs no line of sight, so nothing is traced and the sight part of the
  // result stays empty.
  if (FiresIndirect(unit.item)) return {RangeOrWeatherRefusal(unit, x1, y1, x2, y2), std::nullopt};
  const SightLineResult sight = TraceLineOfSight(x1, y1, x2, y2, report);
  if (!sight.visible) return {sight.refusal.Length() > 0 ? sight.refusal : losMessage, sight};
  return {RangeOrWeatherRefusal(unit, x1, y1, x2, y2), sight};
}

RuleRefusal Target::RangeOrWeatherRefusal(const MapUnit& unit, int x1, int y1, int x2, int y2) const {
  const Item* item = unit.item;
  const int distance = HexDistance(x1, y1, x2, y2);
  // Range is read from the soft damage table: no damage at this distance means out of reach, even
  // where the load's own limits would allow the shot.
  if (RangeDamage(item->WeaponId(), unit.load, distance, false) == 0) {
    const CharString text = RangeRefusal(CurrentLoad(unit), distance);
    // A load whose range gives no text is still out of reach here.
    return text.Length() > 0 ? text : CharString("Target is out of range of weapon");
  }
  if (!item->IsGun() && GetPdtTable()->WeatherFire(weatherPeriod) == 0) {
    return "Weather prevents firing by non-artillery units";
  }
  return std::nullopt;
}

// Asks only about the unit and its hex, so a yes here says nothing yet about a target, facing or
// range.
bool Target::CanUnitFire(const MapUnit& unit, int x, int y, bool report) {
  reportRefusals = report;
  const RuleRefusal refusal = UnitFireRefusal(unit, x, y);
  return !refusal || Refuse(*refusal);
}

RuleRefusal Target::UnitFireRefusal(const MapUnit& unit, int x, int y) const {
  const Item* item = unit.item;
  if (!item || !item->Weapon()) return "Unit is not capable of firing";
  // A unit pushed back by the enemy may fire outside the fire phases.
  if (ruleFlags.Has(OptionalRule::ManualDefensiveFire) && !IsFirePhase(turnState.phase) && !unit.Has(kRetreated)) {
    return "Cannot fire on units except in fire phases";
  }
  if (ruleFlags.Has(OptionalRule::OptionalMeleeResolution) && turnState.phase == kMeleePhase && IsOwnSide(unit, x, y)) {
    return "Cannot fire on units in Melee Phase";
  }
  // Water stops a unit unless it is a ship or the hex is frozen, bridged or a ford.
  if (grid.IsWater(x, y) && !IsFrozen() && !HexHasBridge(x, y, 0) && !grid.IsFord(x, y) &&
      !item->IsShip()) {
    return "Cannot fire while in water hex";
  }
  if (RuleRefusal refusal = CapturedGunRefusal(unit, x, y)) return refusal;
  if (FirstLoadMaxRangeHexes(item->Weapon()) == 0) return "Unit is not capable of firing";
  if (RuleRefusal refusal = UnitStateRefusal(unit, x, y)) return refusal;
  return UnitArmRefusal(unit, x, y);
}

RuleRefusal Target::CapturedGunRefusal(const MapUnit& unit, int x, int y) const {
  if (!unit.Has(kUncrewed)) return std::nullopt;
  const int hexSide = HexSide(x, y, unit.Has(kOnWall) ? 1 : 0);
  // An uncrewed gun fires only for the other side: the hex must have changed hands and a captor
  // must be found in it. Back in a hex of its own nation's side it still stays silent.
  if (Nations().NationSide(unit.item->Nation()) == hexSide || CaptorNationOf(unit, x, y) < 0) {
    return "Uncrewed artillery unit cannot fire";
  }
  if (HexHasOnlyMountedCavalry(x, y)) return "Mounted cavalry cannot fire captured artillery";
  return std::nullopt;
}

int Target::CaptorNationOf(const MapUnit& unit, int x, int y) const {
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    // The unit is found by address, not by value, so the caller must pass the element in the stack
    // itself. A copy yields -1, which the callers read as no captor.
    if (&node->value == &unit) return CaptorNation(x, y, node);
  }
  return -1;
}

// Ammunition, set-up, earlier fire and melee, rout.
RuleRefusal Target::UnitStateRefusal(const MapUnit& unit, int x, int y) const {
  const bool ownSide = IsOwnSide(unit, x, y);
  // Low ammunition silences a unit only in its own side's turn, and even then not in the defensive
  // fire phase.
  if (unit.Has(kLowAmmo) && ownSide && turnState.phase != kDefensiveFirePhase) {
    return "Units low on ammo cannot fire during their turn";
  }
  if (unit.weaponReady != 0) return "Unit must setup before firing";
  if (unit.Has(kNoAmmo)) return "Units with no ammo cannot fire";
  // Only units of the side to move are held to one shot; earlier fire does not stop a unit of the
  // other side here.
  if (unit.Has(kFired) && ownSide) return "Cannot fire using unit that has already fired";
  if (unit.Has(kCharged)) return "Cannot fire using unit that has meleed";
  if (unit.Has(kRouted)) return "Routed units cannot fire";
  return std::nullopt;
}

// What the unit's arm and weapon allow: the last part of the unit check.
RuleRefusal Target::UnitArmRefusal(const MapUnit& unit, int x, int y) const {
  const Item* item = unit.item;
  const WeaponRecord* weapon = item->Weapon();
  if (item->IsGun()) {
    if (unit.InTravelFormation() && !item->IsShip()) return "Limbered artillery cannot fire";
    // Movement costs a gun its fire, with two exceptions: ships and kArmSecondArtillery, the arm
    // that both wordings of the refusal describe.
    if (unit.movementUsed != 0 && !item->IsShip() && item->Arm() != kArmSecondArtillery) {
      return NamesHorseArtillery(engineVariant) ? "Only horse artillery can move and fire in the same turn"
                                                : "Only light artillery can move and fire in the same turn";
    }
    // Supply is checked for the nation that MarkFired later charges, the captor for an uncrewed
    // gun. The range test guards the array index, and without a valid nation the supply check is
    // skipped.
    const int captor = unit.Has(kUncrewed) ? CaptorNationOf(unit, x, y) : item->Nation();
    if (captor >= 0 && captor < kMaxNations && supplyPoints[captor] == 0) return "No artillery ammunition";
  }
  if (item->Arm() == kArmCavalry) {
    if (unit.InTravelFormation() && !weapon->HasFlag(kWeaponFiresMounted)) {
      return "Unsuitable weapon for mounted fire";
    }
    if (unit.Has(kCharging)) return "Charging cavalry cannot fire";
  }
  if (item->Kind() == ItemKind::Unit && !UnitHasFireValue(unit, x, y)) return "No part of unit is in front";
  // Such a weapon needs both conditions: its own side is to move, and the phase is not the
  // defensive fire phase.
  if (weapon->HasFlag(kWeaponNoDefensiveFire) && !(IsOwnSide(unit, x, y) && turnState.phase != kDefensiveFirePhase)) {
    return "Unit cannot fire using defensive fire";
  }
  return std::nullopt;
}

bool Target::CanFireFromHex(int x, int y) {
  const PdtTable& table = *GetPdtTable();
  const int counters = HexGroundCounters(x, y);
  // The counter limit binds in each case, the weight limit only from two counters up. With a limit
  // of 8 counters, a single unit heavier than maxStacking may fire, while nine light ones may not.
  if ((HexOwnerGroundStackingWeight(x, y) <= table.stacking.maxStacking || counters < 2) && counters <= table.stacking.maxCounters) {
    return true;
  }
  return Refuse("Cannot fire from over-stacked hex");
}

// An empty string means the fire may go ahead. DropUnitsWithoutFire works on the caller's own
// array, so positions and count should be read again after the call.
CharString Target::FireRefusal(int x1, int y1, int x2, int y2, int* positions, int& count) {
  if (!CanFire(x1, y1, x2, y2, positions, count, true)) return fireRefusal;
  if (DropUnitsWithoutFire(std::span<int>(positions, static_cast<std::size_t>(count)), count, x1, y1)) {
    fireRefusal = "No part of unit is in front";
    return fireRefusal;
  }
  return CharString();
}

bool Target::CanUnitFireAt(const MapUnit& unit, int x1, int y1, int x2, int y2, bool report) {
  reportRefusals = report;
  if (!CanFireFromHex(x1, y1) || !CanFireAtHex(unit, x1, y1, x2, y2)) return false;
  // UnitArmRefusal asks this only for ItemKind::Unit; here it applies to the other kinds as well.
  if (!UnitHasFireValue(unit, x1, y1)) return Refuse("No part of unit is in front");
  return true;
}

// A quick test without target or text. It leaves out ammunition, weapon set-up and phase, so a
// unit that passes can still be refused by UnitFireRefusal.
bool Target::IsFireCapable(const MapUnit& unit, int x, int y) const {
  const Item* item = unit.item;
  if (!item || (item->Kind() != ItemKind::Unit && !item->IsShip())) return false;
  if (unit.Has(kRouted) || unit.Has(kFired) || unit.Has(kCharging)) return false;
  if (unit.Has(kUncrewed)) {
    // A coordinate of -1 means that no hex is known. Without one no captor can be looked up, so an
    // uncrewed gun does not count as capable.
    if (x == -1 || y == -1 || Nations().NationSide(item->Nation()) == turnState.side) return false;
    if (CaptorNationOf(unit, x, y) < 0) return false;
  }
  if (!item->Weapon() || MaxRangeHexes(CurrentLoad(unit)) == 0) return false;
  if (item->IsGun() && unit.InTravelFormation()) return false;
  if (item->Arm() == kArmCavalry && (unit.Has(kTravel) || unit.Has(kColumnOfMarch))) {
    return item->Weapon()->HasFlag(kWeaponFiresMounted);
  }
  return true;
}

// This is a trait of the weapon alone. IsIndirectFireUnit and IsIndirectFire instead ask about the
// situation: a gun whose target is out of sight.
bool Target::FiresIndirect(const Item* item) {
  const WeaponRecord* weapon = item ? item->Weapon() : nullptr;
  return weapon && weapon->HasFlag(kWeaponFiresIndirect);
}

bool Target::IsIndirectFireUnit(const Item* item, int x1, int y1, int x2, int y2) {
  return item && item->IsGun() && !HasLineOfSight(x1, y1, x2, y2);
}

bool Target::IsIndirectFire(const int* positions, int count, int x1, int y1, int x2, int y2) {
  if (HasLineOfSight(x1, y1, x2, y2)) return false;
  // One gun in the selection is enough to make the fire indirect.
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = UnitAtPosition(unitStacks.At(x1, y1), positions[i]);
    if (node && node->value.item && node->value.item->IsGun()) return true;
  }
  return false;
}

// An empty text has two meanings, a distance within limits or a load without any range, so callers
// must not take it for permission. With limits of 3 and 10 hexes, distance 12 is "exceeded by 2
// hexes" and distance 2 "lacking by 1 hex".
CharString Target::RangeRefusal(const LoadRecord* load, int distance) const {
  const int maxRange = MaxRangeHexes(load);
  if (maxRange == 0) return CharString();
  if (distance > maxRange) return RangeText("Range of weapon exceeded by ", distance - maxRange);
  const int minRange = MinRangeHexes(load);
  if (minRange > distance) return RangeText("Range of weapon lacking by ", minRange - distance);
  return CharString();
}

int Target::FireRangeAtLevel(const MapUnit& unit, int level) const {
  const LoadRecord* load = CurrentLoad(unit);
  const int maxRange = load ? MaxRangeHexes(load) : 0;
  // For a maximum of 10 the half level gives 10 / 2 + 1 = 6. The short level gives the minimum
  // range, except for a gun whose minimum is 6 or more, which gets 10 / 3 + 1 = 4. Other levels
  // give the full 10.
  const int halfRange = maxRange / 2 + 1;
  if (level == kAutoFireHalf) return halfRange;
  if (level != kAutoFireShort) return maxRange;
  const int minRange = load ? MinRangeHexes(load) : 0;
  const bool gun = unit.item && unit.item->IsGun();
  return gun && minRange >= halfRange ? maxRange / 3 + 1 : minRange;
}

// The tables are indexed by weapon, load slot and distance in hexes. A missing table or an index
// outside it gives 0, which RangeOrWeatherRefusal treats as out of range.
double Target::RangeDamage(int weaponId, int slot, int distance, bool hard) const {
  const LoadDamageTable* table = hard ? hardDamage.get() : softDamage.get();
  if (!table || weaponId < 0 || weaponId >= static_cast<int>(table->size())) return 0.0;
  if (slot < 0 || slot >= kWeaponLoadSlots) return 0.0;
  const auto& steps = (*table)[weaponId][slot];
  if (distance < 0 || distance >= static_cast<int>(steps.size())) return 0.0;
  return steps[distance];
}
