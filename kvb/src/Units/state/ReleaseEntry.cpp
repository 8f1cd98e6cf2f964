/*
 * Writes one scheduled release as a line of text and reads it back, finding the item by its path.
 */
#include "kvb/src/Units/state/ReleaseEntry.h"

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/support/NumberText.h"

void ReleaseEntry::Write(std::ostream& out, const ItemLookup& items) const {
  time.Write(out);
  out << ' ' << chance << ' ' << ItemPathText(items, item) << ' ' << flags << '\n';
}

bool ReleaseEntry::Read(std::istream& in, const ItemLookup& items, int fileVersion) {
  std::string path;
  time.Read(in);
  ReadIntField(in, chance);
  if (!(in >> path)) return false;
  // An unknown path does not stop the reading: the flags are still taken before false comes back.
  item = items.FindByPath(path);
  flags = 0;
  if (fileVersion >= kReleaseFlagsVersion && !ReadUnsignedField(in, flags)) return false;
  return item != nullptr;
}
