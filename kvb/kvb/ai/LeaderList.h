#pragma once

#include <vector>

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/src/Units/state/MapUnit.h"

class Forces;
class Item;

// The icon list of the leader selection: one leader a row, each with its counter, its
// organisation in the row text, and greyed when the leader is not in the game yet.
class LeaderList : public IconList {
public:
  LeaderList(wxWindow* parent, wxWindowID id);

  // Appends the leader's row.
  void AddLeader(Item* leader);
  void ClearLeaders();
  // Greys the rows of leaders neither on the map nor expected (see AbsentLeaders).
  void MarkAbsentLeaders(const Forces& game);
  // The leader of a row; null outside the list.
  Item* ItemAt(int row) const;

  const MapUnit* UnitAt(int row) const override;
  bool IsGreyed(int row) const override;

private:
  bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(units_.size()); }

  std::vector<MapUnit> units_;
  std::vector<bool> absent_;
};
