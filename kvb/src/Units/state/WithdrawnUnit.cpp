/*
 * Saves and loads a unit that left the map, with its exit details after the unit's own record, in
 * the same order both ways.
 */
#include "kvb/src/Units/state/WithdrawnUnit.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/state/GameDateTime.h"

void WithdrawnUnit::Write(std::ostream& out, const ItemLookup& items) const {
  unit.Write(out, items);
  out << ' ';
  hex.Write(out) << ' ' << value << ' ' << (flag ? 1 : 0);
}

bool WithdrawnUnit::Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  if (!unit.Read(in, items, fileVersion, error)) return false;
  int readFlag = 0;
  hex.Read(in);
  ReadIntField(in, value);
  // The flag's own member changes only after this read succeeds.
  if (!ReadIntField(in, readFlag)) return false;
  flag = readFlag != 0;
  return true;
}
