/*
 * Reads and writes a supply wagon's line with the fields in the same order both ways: strength,
 * picture, movement, victory points, then the name.
 */
#include "kvb/src/Units/oob/SupplyType.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/oob/OobReader.h"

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
