/*
 * Writes and reads the computer opponent's section of a battle file: for each side an order count
 * and a line per order, then a line with the current order and the scan hex. Each line is taken,
 * parsed, checked for leftover words and only then accepted. The first refusal ends the read with
 * a reason and leaves what was read so far in the section, so its contents count only after
 * success. Some orders are dropped without a failure, so the written positions of the kept ones
 * are recorded beside the lists.
 */
#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "common/addons/Logging.h"
#include "common/addons/MessageNames.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Ai/AiBattleSection.h"
#include "kvb/src/Ai/BattleFileLine.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

bool ReadCount(std::istream& in, int side, int maxOrders, int& count, std::string& reason) {
  BattleFileLine line(in);
  if (!line.Take(reason)) return false;
  const std::string ofSide = " of side " + std::to_string(side);
  if (!(line.Words() >> count)) {
    reason = "the order count" + ofSide + " is missing or not a number";
    return false;
  }
  if (!line.IsUsedUp()) {
    reason = "the order count line" + ofSide + " has words after the count";
    return false;
  }
  // Both ends are allowed: 0 gives an empty list, and the maximum itself still passes.
  if (count < 0 || count > maxOrders) {
    reason = "the order count " + std::to_string(count) + ofSide + " is outside 0 to " + std::to_string(maxOrders);
    return false;
  }
  line.Accept();
  return true;
}

// A warning in the computer opponent's log about the order at a position of the side's
// list, naming the file and the line just read.
void WarnOfOrder(const AiSectionLimits& limits, int side, int number, const std::string& what) {
  const int line = limits.lines ? limits.lines->PreviousCharacterLine() : 0;
  Log(LogDestination::AiLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s, line %d: order %d of side %d %s",
      limits.fileName, line, number, side, what.c_str());
}

// An order's leader must be a leader of the order's side; any other is dropped.
void DropForeignLeader(const AiSectionLimits& limits, int side, int number, AiOrder& order) {
  const MapUnit& leader = order.leader;
  // An order that names no leader has nothing to lose and passes without a warning.
  if (!leader.item || (leader.IsLeader() && ItemSide(leader.item) == side)) return;
  WarnOfOrder(limits, side, number,
              "loses its leader " + ShownName(leader.DisplayName().str()) + ": not a leader of the side");
  order.SetLeader(MapUnit(), kNoHex);
}

// Reads the order at a position of the side's list from its line; an order kept goes to
// the end of the list.
bool ReadOrder(BattleFileLine& line, const AiSectionLimits& limits, int side, int number, AiBattleSection& section,
               std::string& reason) {
  AiOrder order;
  std::string why;
  AiOrderRead read = order.Read(line.Words(), limits.items, limits.fileVersion, limits.mapWidth, limits.mapHeight, why);
  // Leftover words refuse even an order that would only have been dropped; a read already refused
  // keeps its own reason.
  if (read != AiOrderRead::Refused && !line.IsUsedUp()) {
    why = "the line has words after the order's flags";
    read = AiOrderRead::Refused;
  }
  const std::string ofSide = "order " + std::to_string(number) + " of side " + std::to_string(side);
  if (read == AiOrderRead::Refused) {
    reason = ofSide + ": " + why;
    return false;
  }
  if (read == AiOrderRead::NoOrganization) {
    WarnOfOrder(limits, side, number, "dropped: " + why);
    // The read goes on without this order, so the list ends up shorter than the count in the file.
    return true;
  }
  AiOrderLists::OrderList& orders = section.orders[static_cast<std::size_t>(side)];
  // Tested against the orders kept so far, so this comes before the order joins them.
  const std::string refused = RefusedOrderReason(orders, order, side);
  if (!refused.empty()) {
    reason = ofSide + " " + refused;
    return false;
  }
  DropForeignLeader(limits, side, number, order);
  orders.Append(order);
  // Grows in step with the orders: entry i belongs to the order at list position i + 1. When the
  // second of three orders is dropped, the entries are 1 and 3.
  section.writtenPositions[static_cast<std::size_t>(side)].push_back(number);
  return true;
}

bool ReadOrderList(std::istream& in, const AiSectionLimits& limits, int side, AiBattleSection& section,
                   std::string& reason) {
  int count = 0;
  if (!ReadCount(in, side, limits.maxOrders, count, reason)) return false;
  for (int i = 0; i < count; ++i) {
    BattleFileLine line(in);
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
  // Only the lower end is tested here; WrittenOrder answers null for a position whose order was
  // not kept.
  if (section.currentPosition < 0) {
    reason = "the current order " + std::to_string(section.currentPosition) + " is below 0";
    return false;
  }
  const HexCoor hex = section.scanHex;
  const bool onMap = hex.x >= 0 && hex.x < limits.mapWidth && hex.y >= 0 && hex.y < limits.mapHeight;
  // The default hex, -1,-1, means no scan hex and passes; any other hex off the map, such as 5,-1,
  // is refused.
  if (!onMap && hex != HexCoor()) {
    reason = "the scan hex " + std::to_string(hex.x) + "," + std::to_string(hex.y) + " is not on the map";
    return false;
  }
  line.Accept();
  return true;
}

}  // namespace

// Finds an order by its position in the file, which differs from its place in the list once an
// earlier order was dropped. The answer is null for an invalid side or an order not kept, and
// otherwise points into this section's own list.
const AiOrder* AiBattleSection::WrittenOrder(int side, int writtenPosition) const {
  if (!IsSide(side)) return nullptr;
  const std::vector<int>& positions = writtenPositions[static_cast<std::size_t>(side)];
  const auto kept = std::find(positions.begin(), positions.end(), writtenPosition);
  if (kept == positions.end()) return nullptr;
  // List positions start at 1: with the entries 1 and 3, written position 3 is found at index 1
  // and leads to At(2).
  return &orders[static_cast<std::size_t>(side)].At(static_cast<int>(kept - positions.begin()) + 1)->value;
}

// The lines must keep the order in which ReadAiBattleSection takes them, side 0 first and the
// current order last.
void WriteAiBattleSection(std::ostream& out, const std::array<AiOrderLists::OrderList, 2>& orders, int currentPosition,
                          HexCoor scanHex, const ItemLookup& items) {
  for (const auto& list : orders) {
    out << list.Count() << '\n';
    for (const auto* node = list.Head(); node; node = node->next) {
      node->value.Write(out, items);
      out << '\n';
    }
  }
  out << currentPosition << ' ' << scanHex.x << ' ' << scanHex.y << '\n';
}

// The orders are appended to the section, so it has to come in empty; otherwise WrittenOrder would
// find those of an earlier read first.
bool ReadAiBattleSection(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section,
                         std::string& reason) {
  for (int side = 0; side < 2; ++side) {
    if (!ReadOrderList(in, limits, side, section, reason)) return false;
  }
  return ReadCurrentLine(in, limits, section, reason);
}
