/*
 * Writes and reads the computer opponent's order lists, the current order's position and the scan
 * hex, and supplies the count, order and warning helpers that other sections share. Reading goes
 * side by side, then line by line: each line is taken whole, parsed, checked and only then
 * accepted. A fault ends the read with a reason, while an order without an organisation or a
 * leader of the wrong side costs only a warning. The record may be partly filled after a failure,
 * so callers should use it only when the read returns true.
 */
#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "common/addons/Logging.h"
#include "common/addons/MessageNames.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Ai/battlefile/AiBattleSection.h"
#include "kvb/src/Ai/battlefile/BattleFileLine.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

std::string OrderSubject(int side, int number) {
  return "order " + std::to_string(number) + " of side " + std::to_string(side);
}

// Reads the order at a position of the side's list from its line; an order kept goes to
// the end of the list.
bool ReadOrder(BattleFileLine& line, const AiSectionLimits& limits, int side, int number, AiBattleSection& section,
               std::string& reason) {
  AiOrder order;
  const std::string subject = OrderSubject(side, number);
  const AiOrderRead read = ReadSectionOrder(line, limits, subject, order, reason);
  // An order without an organisation counts as success here, so the caller accepts its line and
  // goes on with the next; only a refused order stops the list.
  if (read != AiOrderRead::Read) return read == AiOrderRead::NoOrganization;
  AiOrderLists::OrderList& orders = section.orders[static_cast<std::size_t>(side)];
  // Checked against the orders kept so far, so this has to come before the append.
  const std::string refused = RefusedOrderReason(orders, order, side);
  if (!refused.empty()) {
    reason = subject + " " + refused;
    return false;
  }
  DropForeignLeader(limits, side, subject, order);
  orders.Append(order);
  // Grows in step with the order list, one entry per kept order. If the second of three orders is
  // dropped, the positions are 1 and 3.
  section.writtenPositions[static_cast<std::size_t>(side)].push_back(number);
  return true;
}

bool ReadOrderList(std::istream& in, const AiSectionLimits& limits, int side, AiBattleSection& section,
                   std::string& reason) {
  int count = 0;
  if (!ReadSectionCount(in, "order count", " of side " + std::to_string(side), limits.maxEntries, count, reason)) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    BattleFileLine line(in);
    // Orders are numbered from 1, as in the reasons and in the written positions. On a failure the
    // line stays unaccepted.
    if (!line.Take(reason) || !ReadOrder(line, limits, side, i + 1, section, reason)) return false;
    line.Accept();
  }
  return true;
}

bool ReadCurrentLine(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section, std::string& reason) {
  BattleFileLine line(in);
  if (!line.Take(reason)) return false;
  if (!(line.Words() >> section.currentPosition >> section.scanHex.x >> section.scanHex.y)) {
    reason = "the current order and scan hex are missing or not numbers";
    return false;
  }
  if (!line.IsUsedUp()) {
    reason = "the current order line has words after the scan hex";
    return false;
  }
  // Only a negative position is refused. One past the list is kept as written, and WrittenOrder
  // answers null for it.
  if (section.currentPosition < 0) {
    reason = "the current order " + std::to_string(section.currentPosition) + " is below 0";
    return false;
  }
  const HexCoor hex = section.scanHex;
  const bool onMap = hex.x >= 0 && hex.x < limits.mapWidth && hex.y >= 0 && hex.y < limits.mapHeight;
  // A default HexCoor is accepted as well, whether or not it lies on the map.
  if (!onMap && hex != HexCoor()) {
    reason = "the scan hex " + std::to_string(hex.x) + "," + std::to_string(hex.y) + " is not on the map";
    return false;
  }
  line.Accept();
  return true;
}

}  // namespace

bool ReadSectionCount(std::istream& in, const std::string& what, const std::string& ofWhom, int maxCount, int& count,
                      std::string& reason) {
  BattleFileLine line(in);
  if (!line.Take(reason)) return false;
  if (!(line.Words() >> count)) {
    reason = "the " + what + ofWhom + " is missing or not a number";
    return false;
  }
  if (!line.IsUsedUp()) {
    reason = "the " + what + " line" + ofWhom + " has words after the count";
    return false;
  }
  // Bounding the count here also bounds the loops that callers run over it.
  if (count < 0 || count > maxCount) {
    reason = "the " + what + " " + std::to_string(count) + ofWhom + " is outside 0 to " + std::to_string(maxCount);
    return false;
  }
  line.Accept();
  return true;
}

void WarnOfSectionEntry(const AiSectionLimits& limits, const std::string& subject, const std::string& what) {
  const int line = limits.lines ? limits.lines->PreviousCharacterLine() : 0;
  Log(LogDestination::AiLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s, line %d: %s %s", limits.fileName,
      line, subject.c_str(), what.c_str());
}

AiOrderRead ReadSectionOrder(BattleFileLine& line, const AiSectionLimits& limits, const std::string& subject,
                             AiOrder& order, std::string& reason) {
  std::string why;
  AiOrderRead read = order.Read(line.Words(), limits.items, limits.fileVersion, limits.mapWidth, limits.mapHeight, why);
  // Leftover words refuse the line even when the order would merely have been dropped, since the
  // line itself is malformed.
  if (read != AiOrderRead::Refused && !line.IsUsedUp()) {
    why = "the line has words after the order's flags";
    read = AiOrderRead::Refused;
  }
  if (read == AiOrderRead::Refused) reason = subject + ": " + why;
  if (read == AiOrderRead::NoOrganization) WarnOfSectionEntry(limits, subject, "dropped: " + why);
  return read;
}

void DropForeignLeader(const AiSectionLimits& limits, int side, const std::string& subject, AiOrder& order) {
  const MapUnit& leader = order.leader;
  // An order without a leader has nothing to lose. The item is tested first, so ItemSide is never
  // asked about a null one.
  if (!leader.item || (leader.IsLeader() && ItemSide(leader.item) == side)) return;
  WarnOfSectionEntry(limits, subject,
                     "loses its leader " + ShownName(leader.DisplayName().str()) + ": not a leader of the side");
  // The order itself stays; its leader and the leader's hex are cleared together so that they keep
  // matching.
  order.SetLeader(MapUnit(), kNoHex);
}

// Translates a position in the file to one in the kept list. With kept positions 1 and 3, a
// written 3 is found at index 1 and gives the list's second order, while a written 2 gives null.
// The pointer leads into this record's own list and lasts no longer than that entry.
const AiOrder* AiBattleSection::WrittenOrder(int side, int writtenPosition) const {
  if (!IsSide(side)) return nullptr;
  const std::vector<int>& positions = writtenPositions[static_cast<std::size_t>(side)];
  const auto kept = std::find(positions.begin(), positions.end(), writtenPosition);
  if (kept == positions.end()) return nullptr;
  return &orders[static_cast<std::size_t>(side)].At(static_cast<int>(kept - positions.begin()) + 1)->value;
}

void WriteOrderLines(std::ostream& out, const LinkedList<AiOrder>& orders, const ItemLookup& items) {
  out << orders.Count() << '\n';
  for (const AiOrder& order : orders) {
    order.Write(out, items);
    out << '\n';
  }
}

void WriteAiBattleSection(std::ostream& out, const std::array<AiOrderLists::OrderList, 2>& orders, int currentPosition,
                          HexCoor scanHex, const ItemLookup& items) {
  // Side 0 goes first, the order in which the reader expects the lists.
  for (const auto& list : orders) WriteOrderLines(out, list, items);
  out << currentPosition << ' ' << scanHex.x << ' ' << scanHex.y << '\n';
}

bool ReadAiBattleSection(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section,
                         std::string& reason) {
  for (int side = 0; side < 2; ++side) {
    if (!ReadOrderList(in, limits, side, section, reason)) return false;
  }
  return ReadCurrentLine(in, limits, section, reason);
}
