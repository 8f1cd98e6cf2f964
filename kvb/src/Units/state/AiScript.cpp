/*
 * Writes and reads one computer-player script, a header line followed by its orders, and can pull
 * the orders' hexes onto the map.
 */
#include "kvb/src/Units/state/AiScript.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "common/addons/SkipLine.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/support/NumberText.h"

void AiScript::Write(std::ostream& out, const ItemLookup& items) const {
  out << orders.Count() << ' ' << weight << ' ' << name << '\n';
  for (const AiScriptOrder& order : orders) {
    order.Write(out, items);
    out << '\n';
  }
}

bool AiScript::Read(std::istream& in, const ItemLookup& items, int fileVersion) {
  int count = 0;
  if (!ReadIntField(in, count)) return false;
  if (fileVersion >= kAiScriptWeightVersion && !ReadUnsignedField(in, weight)) return false;
  // Takes only the one separator that Write puts out; further blanks are left to ReadLine.
  if (in.peek() == ' ') in.get();
  name.ReadLine(in, '\n');
  orders.Clear();
  int sequence = 0;
  for (int i = 0; i < count; ++i) {
    AiScriptOrder order;
    if (!order.Read(in, items)) return false;
    SkipLine(in);
    // A dropped order uses up no number: without the second of three, the others get 1 and 2.
    if (!order.item) continue;
    order.sequence = ++sequence;
    orders.Append(order);
  }
  return true;
}

void AiScript::ClampToMap(int width, int height) {
  for (AiScriptOrder& order : orders) {
    HexCoor& hex = order.hex;
    // The inner max keeps the upper bound at 0 or more, because std::clamp needs low <= high.
    hex.x = std::clamp(hex.x, 0, std::max(width - 1, 0));
    hex.y = std::clamp(hex.y, 0, std::max(height - 1, 0));
  }
}
