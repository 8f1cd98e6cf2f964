#pragma once

#include <string>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/PathQuery.h"

class Control;
class MinPath;

// The leader whose command range is shown, at the hex; a blank unit at (-1, -1) when no
// unit qualifies.
struct CommandRangeChoice {
  MapUnit unit;
  HexCoor hex;
};

// What the data-needing hex highlights show for a hex and the units selected in it (stack
// positions from 1, in the order selected): the command range of its highest commander,
// the hexes the selected unit can fire at and the area it can reach. Units of a side the
// computer plays with fog of war are not told about: a refusal leaves its text and the
// highlight gets what was found before it, or nothing. The game is only read; the area
// search works in the path searcher it is given.
class HighlightData {
public:
  HighlightData(const Control& game, HexCoor hex, std::vector<int> selectedPositions);

  CommandRangeChoice CommandRange();
  LinkedList<HexCoor> FireRange();
  LinkedList<AreaRecord> ReachableHexes(MinPath& search);

  // The refusal of the last query; empty when it had none.
  const std::string& Refusal() const { return refusal_; }

private:
  using UnitNode = LinkedList<MapUnit>::Node;

  // The selected unit that acts: the first that is not a leader, else the first.
  const UnitNode* ActingUnit() const;
  bool IsHidden(const MapUnit& unit) const;
  std::vector<const UnitNode*> SelectedUnits() const;

  const Control& game_;
  HexCoor hex_;
  std::vector<int> selected_;
  std::string refusal_;
};
