#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/AiBattleSection.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

bool ReadCount(std::istream& in, int side, int maxOrders, int& count, std::string& reason) {
  if (!(in >> count)) {
    reason = "the order count of side " + std::to_string(side) + " is missing or not a number";
    return false;
  }
  if (count < 0 || count > maxOrders) {
    reason = "the order count " + std::to_string(count) + " of side " + std::to_string(side) + " is outside 0 to " +
             std::to_string(maxOrders);
    return false;
  }
  return true;
}

bool ReadOrderList(std::istream& in, const AiSectionLimits& limits, int side, AiOrderLists::OrderList& orders,
                   std::string& reason) {
  int count = 0;
  if (!ReadCount(in, side, limits.maxOrders, count, reason)) return false;
  for (int i = 0; i < count; ++i) {
    AiOrder order;
    std::string why;
    const AiOrderRead read =
        order.Read(in, limits.items, limits.fileVersion, limits.mapWidth, limits.mapHeight, why);
    if (read == AiOrderRead::Refused) {
      reason = "order " + std::to_string(i + 1) + " of side " + std::to_string(side) + ": " + why;
      return false;
    }
    if (read == AiOrderRead::NoOrganization) {
      Log(LogDestination::AiLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
          "order %d of side %d dropped: %s", i + 1, side, why.c_str());
      continue;
    }
    const int itemSide = ItemSide(order.organization);
    if (itemSide != side) {
      reason = "order " + std::to_string(i + 1) + " of side " + std::to_string(side) + " names an item of " +
               (IsSide(itemSide) ? "the other side" : "no side");
      return false;
    }
    const auto sameItem = [&order](const AiOrder& other) { return other.organization == order.organization; };
    if (std::any_of(orders.begin(), orders.end(), sameItem)) {
      reason = "order " + std::to_string(i + 1) + " of side " + std::to_string(side) + " gives an item a second order";
      return false;
    }
    orders.Append(order);
  }
  return true;
}

bool ReadCurrentLine(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section, std::string& reason) {
  if (!(in >> section.currentPosition >> section.scanHex.x >> section.scanHex.y)) {
    reason = "the current order and scan hex are missing or not numbers";
    return false;
  }
  if (section.currentPosition < 0) {
    reason = "the current order " + std::to_string(section.currentPosition) + " is below 0";
    return false;
  }
  const HexCoor hex = section.scanHex;
  const bool onMap = hex.x >= 0 && hex.x < limits.mapWidth && hex.y >= 0 && hex.y < limits.mapHeight;
  if (!onMap && hex != HexCoor()) {
    reason = "the scan hex " + std::to_string(hex.x) + "," + std::to_string(hex.y) + " is not on the map";
    return false;
  }
  return true;
}

}  // namespace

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

bool ReadAiBattleSection(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section,
                         std::string& reason) {
  for (int side = 0; side < 2; ++side) {
    if (!ReadOrderList(in, limits, side, section.orders[side], reason)) return false;
  }
  return ReadCurrentLine(in, limits, section, reason);
}
