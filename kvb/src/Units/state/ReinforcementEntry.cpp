/*
 * Writes a scheduled reinforcement as text and reads it back, with the file version deciding which
 * fields are there.
 */
#include "kvb/src/Units/state/ReinforcementEntry.h"

#include <istream>
#include <ostream>

void ReinforcementEntry::Write(std::ostream& out, const ItemLookup& items) const {
  arrival.Write(out);
  out << ' ' << chance << ' ' << bonus << ' ';
  group.Write(out, items);
  // The count goes first because Read relies on it to know how many hexes follow.
  out << "    " << entryHexes.size() << '\n';
  for (const EntryHex& entry : entryHexes) {
    out << "    ";
    entry.hex.Write(out) << ' ' << entry.percent << '\n';
  }
}

bool ReinforcementEntry::Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error) {
  arrival.Read(in);
  ReadIntField(in, chance);
  bonus = 0;
  if (fileVersion >= kReinforcementBonusVersion) ReadIntField(in, bonus);
  if (in.fail() || !group.Read(in, items, fileVersion, error)) return false;
  // Clearing comes before the version test, so an older file leaves no hexes from an earlier use
  // of the entry.
  entryHexes.clear();
  if (fileVersion < kEntryHexesVersion) return true;
  int count = 0;
  if (!ReadIntField(in, count)) return false;
  for (int i = 0; i < count; ++i) {
    EntryHex entry;
    entry.hex.Read(in);
    if (!ReadIntField(in, entry.percent)) return false;
    entryHexes.push_back(entry);
  }
  return true;
}
