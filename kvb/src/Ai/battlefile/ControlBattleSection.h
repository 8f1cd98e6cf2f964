#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/records/AiOrder.h"

class Item;
class ItemLookup;
struct AiSectionLimits;

// The last section of a battle file: who controls each side and the computer's orders
// still waiting to be passed down. For side 0 and then side 1 a line with the control
// mode, the fog-of-war flag (0 or 1) and the number of leaders the player keeps, then one
// line per leader: four blanks and its path ("0" for a leader outside the order of
// battle). Then a line with the number of queued orders and one line per order, head first.
struct ControlBattleSection {
  using LeaderList = LinkedList<const Item*>;

  std::array<int, 2> modes{};
  std::array<bool, 2> fogOfWar{};
  std::array<LeaderList, 2> leaders;
  LinkedList<AiOrder> queue;
};

void WriteControlBattleSection(std::ostream& out, const std::array<int, 2>& modes, const std::array<bool, 2>& fogOfWar,
                               const std::array<ControlBattleSection::LeaderList, 2>& leaders,
                               const LinkedList<AiOrder>& queue, const ItemLookup& items);

// Reads the whole section into the record, each line whole. False with the reason at the
// first fault: a line with a word missing or left over, a mode outside 0 to 2, a flag other
// than 0 or 1, a count above limits.maxEntries. A leader whose path names no leader of the
// side and a queued order whose path names no item are dropped with a warning in the
// computer opponent's log; so is a queued order's leader that is not a leader of the side
// of the order's organisation.
bool ReadControlBattleSection(std::istream& in, const AiSectionLimits& limits, ControlBattleSection& section,
                              std::string& reason);
