#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/xmfc/CSmartDialog.h"

class wxListBox;

// The strength report: each side's organisations with their strength on the map and the
// share of it in good order, Side A's above and Side B's below.
class StrengthDialog : public CSmartDialog {
public:
  static constexpr int kSideAList = 101;
  static constexpr int kSideBList = 102;
  static constexpr int kSideALabel = 103;
  static constexpr int kSideBLabel = 104;

  // The lines of each side (see StrengthLines).
  StrengthDialog(wxWindow* parent, const std::array<std::vector<std::string>, 2>& lines);

  wxListBox& List(int side) const { return *lists_[side != 0 ? 1 : 0]; }

protected:
  void OnInitDialog() override;

private:
  std::array<wxListBox*, 2> lists_;
};
