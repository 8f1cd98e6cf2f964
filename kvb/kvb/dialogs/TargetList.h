#pragma once

#include <span>

#include "kvb/kvb/dialogs/TargetChoices.h"
#include "kvb/kvb/widgets/IconList.h"

class Count;

// The target dialog's list: the candidate target units of one fire, each with its
// counter icon, greyed when uncrewed or short of ammunition.
class TargetList : public IconList {
public:
  TargetList(wxWindow* parent, wxWindowID id, const Count& game, std::span<const int> firingPositions,
             HexCoor firingHex, HexCoor targetHex);

  // Adds a row for each candidate and selects the first.
  void FillTargets();
  const TargetChoices& Choices() const { return choices_; }

  const MapUnit* UnitAt(int row) const override { return choices_.UnitAt(row); }
  bool IsGreyed(int row) const override { return choices_.IsGreyed(row); }

private:
  TargetChoices choices_;
};
