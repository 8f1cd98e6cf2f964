/*
 * Keeps a unit and an absent flag for each row in two parallel vectors, which the row queries read
 * by row number.
 */
#include "kvb/kvb/ai/LeaderList.h"

#include "kvb/kvb/ai/LeaderRows.h"

LeaderList::LeaderList(wxWindow* parent, wxWindowID id) : IconList(parent, id, Selection::Multiple) {}

void LeaderList::AddLeader(Item* leader) {
  // Both vectors grow before AddRow, so the new row already has its unit and flag when it is
  // added.
  units_.push_back(LeaderRowUnit(leader));
  absent_.push_back(false);
  AddRow(LeaderRowText(units_.back()));
}

void LeaderList::ClearLeaders() {
  units_.clear();
  absent_.clear();
  ClearRows();
}

void LeaderList::MarkAbsentLeaders(const Forces& game) {
  absent_ = AbsentLeaders(game, units_);
  Refresh();
}

Item* LeaderList::ItemAt(int row) const { return IsRow(row) ? units_[row].item : nullptr; }

// The pointer leads into units_, so it holds only until the next AddLeader or ClearLeaders.
const MapUnit* LeaderList::UnitAt(int row) const { return IsRow(row) ? &units_[row] : nullptr; }

bool LeaderList::IsGreyed(int row) const { return IsRow(row) && absent_[row]; }
