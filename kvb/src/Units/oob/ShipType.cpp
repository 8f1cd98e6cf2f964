/*
 * Reads and writes a ship's line, with the same field order in both functions.
 */
#include "kvb/src/Units/oob/ShipType.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/oob/OobReader.h"

bool ShipType::Read(OobReader& reader) {
  const int tagLine = reader.Line();
  std::istream& in = reader.Stream();
  in >> shipCount_ >> strength_ >> rating_;
  // Goes through the reader because old files hold a letter here.
  reader.ReadWeaponId(weaponId_);
  in >> movement_ >> victoryPoints_ >> picture_ >> iconIndex_;
  // An id the table lacks gives a null weapon.
  weapon_ = reader.FindWeapon(weaponId_);
  return ReadNameAfterFields(reader, tagLine, "ship line");
}

void ShipType::Write(std::ostream& out, int depth) const {
  WriteLead(out, depth);
  // The weapon goes out as a number whatever the source version was.
  out << ' ' << shipCount_ << ' ' << strength_ << ' ' << rating_ << ' ' << weaponId_ << ' ' << movement_ << ' '
      << victoryPoints_ << ' ' << picture_ << ' ' << iconIndex_;
  WriteName(out);
}
