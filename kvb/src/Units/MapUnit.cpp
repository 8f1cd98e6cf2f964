/*
 * Converts a map unit to and from its one-line text record. Both directions go through the item
 * lookup, since the record names the order-of-battle item by its path. The field order of Write
 * must match that of Read, which also accepts older versions with fewer fields and then corrects
 * directions and strength.
 */
#include "kvb/src/Units/MapUnit.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "kvb/src/Units/GameDateTime.h"
#include "kvb/src/Units/Item.h"
#include "kvb/src/Units/ItemLookup.h"
#include "kvb/src/Units/TitleTable.h"

namespace {

// Siege titles stored the second state word from file version 4, the others from 10.
bool HasSecondStateWord(int fileVersion) { return fileVersion >= 10 || (fileVersion >= 4 && engineVariant == 1); }
constexpr int kMiningDirectionVersion = 11;

void NoneToUp(DirectionSet& side) {
  if (side.Bits() == HexDirection::None.Value()) side = DirectionSet(HexDirection::Up.Value());
}

}  // namespace

void MapUnit::Write(std::ostream& out, const ItemLookup& items) const {
  out << ItemPathText(items, item) << ' ';
  facing.Write(out) << ' ';
  place.Write(out) << ' ' << strength << ' ' << fatigue << ' ' << movementUsed << ' ' << weaponReady << ' '
                   << (state & ~kCommittedToAttack) << ' ' << state2 << ' ' << miningDirection.Value();
}

bool MapUnit::Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  std::string path;
  in >> path;
  item = items.FindByPath(path);
  if (item && IsOrganization(item->Kind())) {
    error += "ID " + path + " is an Organization and cannot be placed on the map";
    return false;
  }
  facing.Read(in);
  place.Read(in);
  // The calls run from the inside out, which reads strength first and weapon readiness last.
  ReadIntField(ReadIntField(ReadIntField(ReadIntField(in, strength), fatigue), movementUsed), weaponReady);
  std::uint32_t word = 0;
  if (in >> word) state = word;
  if (HasSecondStateWord(fileVersion)) {
    if (in >> word) state2 = word;
    int direction = 0;
    if (fileVersion >= kMiningDirectionVersion && ReadIntField(in, direction)) miningDirection = HexDirection(direction);
  }
  NoneToUp(facing);
  NoneToUp(place);
  if (item) {
    const int full = item->Strength();
    // With a full strength of 500, 650 becomes 500, 0 becomes 500 and -20 ends as 0 through the
    // last step. A leader's strength is not capped, but 0 is still replaced.
    if (item->Kind() != ItemKind::Leader) strength = std::min(strength, full);
    if (strength == 0) strength = full;
  }
  strength = std::max(strength, 0);
  return !in.fail();
}
