#pragma once

#include <array>
#include <string>
#include <vector>

#include "kvb/kvb/widgets/SideListsDialog.h"

// The strength report: each side's organisations with their strength on the map and the
// share of it in good order, Side A's above and Side B's below.
class StrengthDialog : public SideListsDialog {
public:
  // The lines of each side (see StrengthLines).
  StrengthDialog(wxWindow* parent, const std::array<std::vector<std::string>, 2>& lines);
};
