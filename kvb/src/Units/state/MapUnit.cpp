/*
 * Changes a map unit's formation and facing, answers who leads whom, and writes and reads the
 * unit's text record. The readers take the item path first and then hand a named unit to
 * ReadNamed, which finds the item before the fields because the strength limits come from it. The
 * formation methods trade bits of the shared state word against each other. The command queries
 * climb the item tree by Parent, and kCommandsAbove moves a commander's reach one level up.
 */
#include "kvb/src/Units/state/MapUnit.h"

#include <algorithm>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "common/addons/MessageNames.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// Siege titles stored the second state word from file version 4, the others from 10.
bool HasSecondStateWord(int fileVersion) { return fileVersion >= 10 || (fileVersion >= 4 && engineVariant == kSiegeEngineVariant); }
// Files from this version on carry the mining direction after the second state word; for older
// ones ReadFields leaves the member as it was.
constexpr int kMiningDirectionVersion = 11;

// An empty direction set becomes Up, the value a new unit starts with; any other set stays as
// read.
void NoneToUp(DirectionSet& side) {
  if (side.Bits() == HexDirection::None.Value()) side = DirectionSet(HexDirection::Up.Value());
}

// A null item is of no kind, so callers need no check of their own.
bool IsKind(const Item* item, ItemKind kind) { return item && item->Kind() == kind; }

// Reads the word that names the unit's item; a word longer than any item path fails the
// stream, with its reason appended to the error text.
bool ReadCappedItemPath(std::istream& in, std::string& path, std::string& error) {
  in >> std::setw(kMaxItemPathLength + 1) >> path;
  // The width above lets one character more than the limit through, so an overlong word shows by
  // its size without being read whole.
  if (path.size() <= kMaxItemPathLength) return true;
  error += "ID " + ShownName(path) + " is too long for an item path";
  in.setstate(std::ios::failbit);
  return false;
}

// A fatigue, movement used or weapon ready value beyond kMaxUnitCounter either side of 0
// refuses the unit line, with its reason appended to the error text.
bool CountersInRange(const MapUnit& unit, const std::string& path, std::string& error) {
  const std::pair<const char*, int> counters[] = {
      {"fatigue", unit.fatigue}, {"movement used", unit.movementUsed}, {"weapon ready value", unit.weaponReady}};
  for (const auto& [name, value] : counters) {
    // Both limits are allowed: 1000000 passes and 1000001 is refused.
    if (value < -kMaxUnitCounter || value > kMaxUnitCounter) {
      error += "ID " + ShownName(path) + ": the " + name + " " + std::to_string(value) + " is outside " +
               std::to_string(-kMaxUnitCounter) + " to " + std::to_string(kMaxUnitCounter);
      return false;
    }
  }
  return true;
}

}  // namespace

// The item must not be null, because its strength is read at once.
MapUnit::MapUnit(Item* unitItem) : item(unitItem), miningDirection(HexDirection::Up) {
  strength = item->Strength();
  if (IsSupply() || IsLeader() || item->Arm() == kArmCavalry) Set(kTravel);
}

// A change of facing ends repairing and mining. miningDirection keeps its value, so kMining alone
// tells whether the unit is mining.
void MapUnit::AboutFace() {
  facing = DirectionSet(FacingDirection().Opposite().Value());
  Clear(kRepairing);
  Clear(kMining);
}

void MapUnit::TurnClockwise() {
  facing = DirectionSet(FacingDirection().Clockwise().Value());
  Clear(kRepairing);
  Clear(kMining);
}

void MapUnit::TurnCounterClockwise() {
  facing = DirectionSet(FacingDirection().CounterClockwise().Value());
  Clear(kRepairing);
  Clear(kMining);
}

// kDisordered must be tested before it is set below, or no unit would ever count as newly
// disordered. With newly true, a unit already disordered keeps its newly mark as it was.
void MapUnit::SetDisordered(bool newly) {
  if (!newly) {
    Clear(kNewlyDisordered);
  } else if (!Has(kDisordered)) {
    Set(kNewlyDisordered);
  }
  Set(kDisordered);
}

void MapUnit::ToggleBlock() {
  if (Has(kBlock)) {
    Clear(kBlock);
    Set(kTravel);
  } else {
    Clear(kTravel);
    LeaveColumnOfMarch();
    Set(kBlock);
  }
}

// Travel and column of march replace each other here, so InTravelFormation holds after either way
// of the toggle.
void MapUnit::ToggleColumnOfMarch() {
  if (Has(kColumnOfMarch)) {
    LeaveColumnOfMarch();
    Set(kTravel);
  } else {
    Set(kColumnOfMarch);
    Clear(kTravel);
  }
  // These go whichever way the toggle went.
  Clear(kExtendedLine);
  Clear(kBlock);
  Clear(kOpenOrder);
}

// The march leader and child marks go with the column bit, so a unit that quits the column keeps
// no role in it.
void MapUnit::LeaveColumnOfMarch() {
  Clear(kColumnOfMarch);
  Clear(kMarchLeader);
  Clear(kMarchChild);
}

void MapUnit::ToggleTravel() {
  if (Has(kTravel)) {
    Clear(kTravel);
    // Cavalry that can open its order goes straight into it on leaving travel; other units get no
    // formation bit in exchange.
    if (item && item->Arm() == kArmCavalry && item->CanOpenOrder()) Set(kOpenOrder);
  } else {
    Set(kTravel);
    Clear(kOpenOrder);
  }
  Clear(kBlock);
}

// Opening the order ends travel, but closing it does not bring travel back.
void MapUnit::ToggleOpenOrder() {
  if (Has(kOpenOrder)) {
    Clear(kOpenOrder);
  } else if (item && item->CanOpenOrder()) {
    Clear(kTravel);
    Set(kOpenOrder);
  }
  Clear(kBlock);
}

// A unit already mining stops whatever direction is passed, so choosing another hexside takes two
// calls.
void MapUnit::ToggleMining(HexDirection direction) {
  if (!item || !item->IsEngineer()) return;
  if (!Has(kMining) && direction.IsValid()) {
    Set(kMining);
    miningDirection = direction;
  } else {
    Clear(kMining);
    miningDirection = HexDirection::None;
  }
}

void MapUnit::ClimbLadder() {
  if (!Has(kHasLadder)) return;
  Clear(kHasLadder);
  Set(kOnLadder);
}

bool MapUnit::IsLeader() const { return IsKind(item, ItemKind::Leader); }

bool MapUnit::IsSupply() const { return IsKind(item, ItemKind::Supply); }

bool MapUnit::IsFormedInfantry() const {
  return item && item->Arm() == kArmInfantry && !Has(kTravel) && !Has(kSkirmish) && !Has(kRouted) &&
         !Has(kColumnOfMarch);
}

bool MapUnit::HasRatingBonus() const { return item && item->HasRatingBonus() && !Has(kSkirmish); }

bool MapUnit::IsShip() const { return item && item->IsShip(); }

bool MapUnit::IsCommander() const {
  // IsLeader comes first because it is false without an item, which the next test dereferences.
  return IsLeader() && (item->IsCommander() || Has(kReplacementLeader) || Has(kCommandsAbove));
}

// For a commander with parent P and grandparent G, kCommandsAbove gives G, or P when there is no
// G. An item without a parent is its own organisation.
Item* MapUnit::Organization() const {
  if (!item) return nullptr;
  Item* parent = item->Parent();
  if (!parent) return item;
  if (IsLeader() && item->IsCommander() && Has(kCommandsAbove) && parent->Parent()) return parent->Parent();
  return parent;
}

// The item must not be null; callers make sure through IsCommander. Unlike Organization, this
// gives null when the climb passes the top of the tree.
const Item* MapUnit::CommandOrganization() const {
  const Item* commandItem = item;
  if (item->IsCommander() && Has(kCommandsAbove) && item->Parent()) commandItem = item->Parent();
  return commandItem->Parent();
}

// Leaders in between do not matter here, unlike in Commands. The search starts at the item's
// parent, so the item itself never counts.
bool MapUnit::CommandsAncestorOf(const Item* other) const {
  if (!IsCommander() || !other) return false;
  const Item* command = CommandOrganization();
  if (!command) return false;
  for (const Item* ancestor = other->Parent(); ancestor; ancestor = ancestor->Parent()) {
    if (ancestor == command) return true;
  }
  return false;
}

bool MapUnit::Commands(const Item* other) const {
  return IsCommander() && other && CommandsOrganization(other->Parent());
}

bool MapUnit::CommandsOrganization(const Item* organization) const {
  if (!IsCommander()) return false;
  for (const Item* led = organization; led; led = led->Parent()) {
    // The first organisation with a leader decides, so a higher leader does not command past a
    // lower one.
    if (led->HasLeader()) return led == CommandOrganization();
  }
  return false;
}

int MapUnit::Rating() const {
  if (!item || Has(kReplacementLeader)) return 1;
  return item->Rating();
}

CharString MapUnit::DisplayName() const {
  if (!item) return "None";
  if (IsLeader() && Has(kReplacementLeader)) return engineVariant == kSiegeEngineVariant ? "Reserve Leader" : "Col. Anonymous";
  return item->Name();
}

void MapUnit::Write(std::ostream& out, const ItemLookup& items) const {
  out << ItemPathText(items, item) << ' ';
  facing.Write(out) << ' ';
  // The order must match ReadFields, which takes all of these fields from version 11 on.
  place.Write(out) << ' ' << strength << ' ' << fatigue << ' ' << movementUsed << ' ' << weaponReady << ' '
                   << (state & ~kCommittedToAttack) << ' ' << state2 << ' ' << miningDirection.Value();
}

bool MapUnit::Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  std::string path;
  return ReadCappedItemPath(in, path, error) && ReadNamed(in, path, items, fileVersion, error);
}

bool MapUnit::ReadOrBlank(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  std::string path;
  if (!ReadCappedItemPath(in, path, error)) return false;
  if (path != kNoItemPath) return ReadNamed(in, path, items, fileVersion, error);
  // The fields of a blank record are still read, so that the stream moves past them; the
  // assignment below then drops their values.
  ReadFields(in, fileVersion);
  *this = MapUnit();
  return !in.fail();
}

void MapUnit::ReadFields(std::istream& in, int fileVersion) {
  facing.Read(in);
  place.Read(in);
  // The innermost call runs first, so the file order is strength, fatigue, movement used, weapon
  // ready.
  ReadIntField(ReadIntField(ReadIntField(ReadIntField(in, strength), fatigue), movementUsed), weaponReady);
  ReadUnsignedField(in, state);
  if (HasSecondStateWord(fileVersion)) {
    ReadUnsignedField(in, state2);
    int direction = 0;
    if (fileVersion >= kMiningDirectionVersion && ReadIntField(in, direction)) miningDirection = HexDirection(direction);
  }
}

bool MapUnit::ReadNamed(std::istream& in, const std::string& path, const ItemLookup& items, int fileVersion,
                        std::string& error) {
  item = items.FindByPath(path);
  if (!item) {
    // A unit on the map without its item would fail every rule that asks about it.
    error += "ID " + ShownName(path) + " names no item of the order of battle";
    return false;
  }
  if (IsOrganization(item->Kind())) {
    error += "ID " + ShownName(path) + " is an Organization and cannot be placed on the map";
    return false;
  }
  ReadFields(in, fileVersion);
  // The counters are judged only when the whole record was read, so a broken stream is not
  // reported as a range error.
  if (!in.fail() && !CountersInRange(*this, path, error)) return false;
  NoneToUp(facing);
  NoneToUp(place);
  const int full = item->Strength();
  // With a full strength of 500, a stored 800 becomes 500, 0 becomes 500 and -20 becomes 0. The
  // zero test must come before the last line, or a negative strength would end up full. A leader's
  // strength is not capped.
  if (!IsLeader()) strength = std::min(strength, full);
  if (strength == 0) strength = full;
  strength = std::max(strength, 0);
  return !in.fail();
}

bool MapUnit::Read(std::istream& in, const ItemLookup& items, int fileVersion) {
  std::string ignored;
  return Read(in, items, fileVersion, ignored);
}
