/*
 * Stores and restores a group of units that enter together, handing the item lookup on to each
 * unit for its own text; the side is worked out from the first unit rather than stored.
 */
#include "kvb/src/Units/oob/UnitGroup.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/NationTable.h"

void UnitGroup::Write(std::ostream& out, const ItemLookup& items) const {
  out << value << ' ';
  hex.Write(out) << ' ' << units.Count();
  for (const MapUnit& unit : units) {
    out << "\n    ";
    unit.Write(out, items);
  }
}

bool UnitGroup::Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  units.Clear();
  int count = 0;
  ReadIntField(in, value);
  hex.Read(in);
  // A stream stays failed after a bad extraction, so testing the count covers the fields before it
  // too.
  if (!ReadIntField(in, count)) return false;
  for (int i = 0; i < count; ++i) {
    MapUnit unit;
    if (!unit.Read(in, items, fileVersion, error)) return false;
    units.Append(unit);
  }
  return true;
}

int UnitGroup::Side() const {
  const auto* first = units.Head();
  if (!first) return -1;
  return Nations().NationSide(first->value.item ? first->value.item->Nation() : kNoNation);
}
