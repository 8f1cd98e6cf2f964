#pragma once

#include <optional>

#include "kvb/kvb/dialogs/ArtilleryRoster.h"
#include "kvb/kvb/widgets/IconList.h"

class Target;

// The artillery dialog's list: one gun a row, its counter icon and "name at (x, y)", the
// guns without a spotted enemy in reach greyed.
class ArtList : public IconList {
public:
  ArtList(wxWindow* parent, wxWindowID id, Target& game);

  void AddEntry(int position, int x, int y);
  // Deletes the row and its entry, then marks the guns that remain again.
  void RemoveRow(int row);
  void ClearEntries();
  void UpdateFireMarks();
  std::optional<ArtilleryEntry> EntryAt(int row) const { return roster_.EntryAt(row); }

  // The system's grey-text colour as it is now.
  wxColour GreyTextColor() const override;
  const MapUnit* UnitAt(int row) const override { return roster_.UnitAt(row); }
  bool IsGreyed(int row) const override { return roster_.IsGreyed(row); }

private:
  ArtilleryRoster roster_;
};
