#pragma once

#include <array>
#include <istream>
#include <string>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/tables/NationLimits.h"

struct WeaponRecord;

// Files of this version and later give weapons as numbers, earlier ones as letters.
constexpr int kFirstNumericWeaponVersion = 3;

// What the reader of one order-of-battle file marks while it reads: the nations its
// items belong to, and the sides whose organisations name a nation of their own
// for a child.
struct OobReadMarks {
  std::array<bool, kMaxNations>& nationSeen;
  std::array<bool, 2>& sideMixedNations;
};

// The reading state of one order-of-battle file: the stream with its line count,
// the file version, the weapon table that weapon ids are looked up in, and the
// first error met, with its line.
class OobReader {
public:
  OobReader(std::istream& source, const LinkedList<WeaponRecord>& weapons, OobReadMarks marks);
  OobReader(const OobReader&) = delete;
  OobReader& operator=(const OobReader&) = delete;

  std::istream& Stream() { return in_; }
  int Line() const { return buffer_.Line(); }

  // Reads the number that starts the first line and skips the rest of that line.
  bool ReadVersion();
  int Version() const { return version_; }

  // The next blank-separated word; false at the end of the file.
  bool ReadToken(CharString& token);
  // A weapon id: a number from version 3 on, one letter before ("A" is 1).
  void ReadWeaponId(int& id);
  // The weapon of an id; null when the table has none.
  const WeaponRecord* FindWeapon(int id) const;
  // The nation a word names in its file form; -1 when it names none.
  int FindNation(const CharString& token) const;

  void MarkNationSeen(int nation);
  // Notes that an organisation of the nation's side named a child's nation itself.
  void MarkSideMixed(int nation);

  // Keeps the first failure's line and reason; returns false for the caller to pass on.
  bool Fail(int line, const std::string& reason);
  // "line N: reason" of the first failure; empty while there is none.
  const CharString& Error() const { return error_; }

private:
  CountingStreamBuffer buffer_;
  std::istream in_;
  const LinkedList<WeaponRecord>& weapons_;
  OobReadMarks marks_;
  int version_ = 0;
  CharString error_;
};

// The weapon id of an old file's weapon letter: the character code less 64.
int WeaponIdFromCharacter(char character);

// The text in double quotes, for error reasons.
std::string Quoted(const CharString& text);
