/*
 * Holds the state that the items share while they read themselves from one stream. ReadVersion has
 * to come first, because the version decides how ReadWeaponId reads.
 */
#include "kvb/src/Units/oob/OobReader.h"

#include "common/addons/MessageNames.h"
#include "common/addons/SkipLine.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

// The stream reads through the counting buffer, so the buffer is declared and built before it.
OobReader::OobReader(std::istream& source, const LinkedList<WeaponRecord>& weapons, OobReadMarks marks)
    : buffer_(*source.rdbuf()), in_(&buffer_), weapons_(weapons), marks_(marks) {}

bool OobReader::ReadVersion() {
  if (!(in_ >> version_)) return Fail(Line(), "the first line must start with the file version");
  SkipLine(in_);
  return true;
}

bool OobReader::ReadToken(CharString& token) {
  return static_cast<bool>(token.ReadToken(in_));
}

void OobReader::ReadWeaponId(int& id) {
  if (version_ >= kFirstNumericWeaponVersion) {
    in_ >> id;
    return;
  }
  char letter = ' ';
  // At the end of the input the id keeps its earlier value.
  if (in_ >> letter) id = WeaponIdFromCharacter(letter);
}

const WeaponRecord* OobReader::FindWeapon(int id) const {
  return FindWeaponById(id, weapons_);
}

int OobReader::FindNation(const CharString& token) const {
  return Nations().FindNationByFileName(token.str());
}

void OobReader::MarkNationSeen(int nation) {
  if (nation >= 0 && nation < kMaxNations) marks_.nationSeen[nation] = true;
}

void OobReader::MarkSideMixed(int nation) {
  const int side = Nations().NationSide(nation);
  if (side == 0 || side == 1) marks_.sideMixedNations[side] = true;
}

bool OobReader::Fail(int line, const std::string& reason) {
  // Later calls do not replace the first reason, so a caller may report again without hiding the
  // original fault.
  if (error_.Length() == 0) error_ = "line " + std::to_string(line) + ": " + reason;
  return false;
}

int WeaponIdFromCharacter(char character) {
  // 'C' is code 67 and gives 3.
  return character - 64;
}

std::string Quoted(const CharString& text) { return QuotedName(text.str()); }
