/*
 * Reads and writes a supply item's four numbers in the same order, strength, picture, movement and
 * victory points, with the name after them; the two orders must stay alike.
 */
#include "kvb/src/Units/SupplyType.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/OobReader.h"

bool SupplyType::Read(OobReader& reader) {
  const int tagLine = reader.Line();
  reader.Stream() >> strength_ >> picture_ >> movement_ >> victoryPoints_;
  return ReadNameAfterFields(reader, tagLine, "supply line");
}

void SupplyType::Write(std::ostream& out, int depth) const {
  WriteLead(out, depth);
  out << ' ' << strength_ << ' ' << picture_ << ' ' << movement_ << ' ' << victoryPoints_;
  WriteName(out);
}
