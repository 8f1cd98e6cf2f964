/*
 * Reads and writes a leader's line; both functions must keep the same field order for a saved line
 * to read back.
 */
#include "kvb/src/Units/oob/Leader.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OobReader.h"

bool Leader::Read(OobReader& reader) {
  // Taken before the fields, because extraction skips line breaks and may end further down.
  const int tagLine = reader.Line();
  reader.Stream() >> strength_ >> rating_ >> picture_ >> movement_;
  return ReadNameAfterFields(reader, tagLine, "leader line");
}

void Leader::Write(std::ostream& out, int depth) const {
  WriteLead(out, depth);
  out << ' ' << strength_ << ' ' << rating_ << ' ' << picture_ << ' ' << movement_;
  WriteName(out);
}

void Leader::CollectLeaders(int side, LinkedList<Item*>& list) {
  if (Nations().NationSide(Nation()) == side) list.Append(this);
}
