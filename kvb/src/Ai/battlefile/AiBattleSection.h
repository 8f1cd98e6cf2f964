#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrderLists.h"
#include "kvb/src/Units/map/HexCoor.h"

class BattleFileLine;
class CountingStreamBuffer;
class ItemLookup;

// The computer opponent's section of a battle file: for side 0 and then side 1 a line with
// the number of orders and one line per order, then a line with the 1-based position of
// the current order in the phasing side's list (0 for none) and the scan hex.
struct AiBattleSection {
  // The order at a position of the file's list of the side; null when the reader dropped
  // it or the position is past the list.
  const AiOrder* WrittenOrder(int side, int writtenPosition) const;

  std::array<AiOrderLists::OrderList, 2> orders;
  // The 1-based position in the file of each order kept, in list order: a dropped order
  // shifts the ones after it.
  std::array<std::vector<int>, 2> writtenPositions;
  int currentPosition = 0;  // as written
  HexCoor scanHex;
};

// What a read of the section may hold: the file comes from another player.
struct AiSectionLimits {
  const ItemLookup& items;
  int fileVersion;
  int mapWidth;
  int mapHeight;
  int maxEntries;                     // of a list: no more than the order of battle has items
  const char* fileName;               // for the warnings
  const CountingStreamBuffer* lines;  // the stream's line count; null when it has none
};

// A line with the number of orders, then one line per order, in list order.
void WriteOrderLines(std::ostream& out, const LinkedList<AiOrder>& orders, const ItemLookup& items);

void WriteAiBattleSection(std::ostream& out, const std::array<AiOrderLists::OrderList, 2>& orders, int currentPosition,
                          HexCoor scanHex, const ItemLookup& items);

// Reads the whole section into the record, each line whole: a line with a word missing or
// left over is refused. False with the reason at the first fault, the stream left on the
// line that holds it. An order whose path names no item is dropped with a
// warning in the computer opponent's log, and so is an order's leader that is not a leader
// of the order's side.
bool ReadAiBattleSection(std::istream& in, const AiSectionLimits& limits, AiBattleSection& section,
                         std::string& reason);

// The pieces the computer opponent's sections share. A count line: one number from 0 to
// maxCount, named in the reason as the what "of whom" ("order count", " of side 0").
bool ReadSectionCount(std::istream& in, const std::string& what, const std::string& ofWhom, int maxCount, int& count,
                      std::string& reason);
// A warning in the computer opponent's log about an entry of the section ("order 2 of
// side 0"), naming the file and the line just read.
void WarnOfSectionEntry(const AiSectionLimits& limits, const std::string& subject, const std::string& what);
// Reads an order's line whole into the order. NoOrganization: the path names no item and
// the order is to be dropped (warned of); Refused: the reason names the subject.
AiOrderRead ReadSectionOrder(BattleFileLine& line, const AiSectionLimits& limits, const std::string& subject,
                             AiOrder& order, std::string& reason);
// An order's leader must be a leader of the side; any other is dropped with a warning.
void DropForeignLeader(const AiSectionLimits& limits, int side, const std::string& subject, AiOrder& order);
