#pragma once

#include <array>
#include <string>

#include "common/xmfc/CSmartDialog.h"

class wxListBox;

// A resizable dialog with a list for each side, Side A's (control 101, under heading 103)
// above Side B's (102, under 104), each heading the side's name and a suffix, and OK and
// Help (in "user.pdf") along the bottom; the lists share the growth of the height.
class SideListsDialog : public CSmartDialog {
public:
  static constexpr int kSideAList = 101;
  static constexpr int kSideBList = 102;
  static constexpr int kSideAHeading = 103;
  static constexpr int kSideBHeading = 104;

  struct Template {
    const char* name;
    const char* caption;
    const char* headingSuffix;  // " Leaders"
    const char* help;
    float placement;
  };

  SideListsDialog(wxWindow* parent, const Template& layout);

  wxListBox& List(int side) const { return *lists_[side != 0 ? 1 : 0]; }
  // The headings name the sides as they are named now.
  void NameSides();

protected:
  void OnInitDialog() override;

private:
  std::string headingSuffix_;
  std::array<wxListBox*, 2> lists_;
};
