#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "kvb/src/Ai/AiOrderLists.h"
#include "kvb/src/Units/map/HexCoor.h"

class ItemLookup;

// The computer opponent's section of a battle file: for side 0 and then side 1 a line with
// the number of orders and one line per order, then a line with the 1-based position of
// the current order in the phasing side's list (0 for none) and the scan hex.
struct AiBattleSection {
  std::array<AiOrderLists::OrderList, 2> orders;
  int currentPosition = 0;
  HexCoor scanHex;
};

// What a read of the section may hold: the file comes from another player.
struct AiSectionLimits {
  const ItemLookup& items;
  int fileVersion;
  int mapWidth;
  int mapHeight;
  int maxOrders;  // per side: no more than the order of battle has items
};

void WriteAiBattleSection(std::ostream& out, const std::array<AiOrderLists::OrderList, 2>& orders, int currentPosition,
                          HexCoor scanHex, const ItemLookup& items);

// Reads the whole section into the record; false with the reason at the first fault, the
// stream left where it stopped. An order whose path names no item is dropped with a
// warning in the computer opponent's log.
bool ReadAiBattleSection(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section,
                         std::string& reason);
