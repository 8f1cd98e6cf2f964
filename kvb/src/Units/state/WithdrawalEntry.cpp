/*
 * Saves and loads a scheduled withdrawal, with the item written as its path; Read looks that path
 * up again and fails when no item matches.
 */
#include "kvb/src/Units/state/WithdrawalEntry.h"

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/oob/ItemLookup.h"

void WithdrawalEntry::Write(std::ostream& out, const ItemLookup& items) const {
  time.Write(out);
  out << ' ' << chance << ' ' << ItemPathText(items, item);
}

bool WithdrawalEntry::Read(std::istream& in, const ItemLookup& items) {
  std::string path;
  time.Read(in);
  ReadIntField(in, chance);
  in >> path;
  item = items.FindByPath(path);
  return item != nullptr && !in.fail();
}
