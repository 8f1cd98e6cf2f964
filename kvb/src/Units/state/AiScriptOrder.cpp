/*
 * Writes and reads one script order as blank-separated fields, storing the item as a path that is
 * looked up again on reading.
 */
#include "kvb/src/Units/state/AiScriptOrder.h"

#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/oob/ItemLookup.h"

void AiScriptOrder::Write(std::ostream& out, const ItemLookup& items) const {
  out << ItemPathText(items, item) << ' ';
  time.Write(out);
  out << ' ';
  hex.Write(out) << ' ' << value;
}

bool AiScriptOrder::Read(std::istream& in, const ItemLookup& items) {
  std::string path;
  in >> path;
  time.Read(in);
  hex.Read(in);
  ReadIntField(in, value);
  item = items.FindByPath(path);
  return !in.fail();
}
