#pragma once

#include <string>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/kvb/organisation/FindResults.h"

class Forces;
class Item;
class wxListBox;
class wxTextCtrl;

// The modal "Find Unit Dialog": the player types part of a name, "Search" lists every
// leader, unit and organisation whose name holds it, and picking a row puts its name into
// the edit box. OK (or a double click on a row) ends the dialog on the picked item.
class FindDialog : public CSmartDialog {
public:
  static constexpr int kResultsId = 1201;
  static constexpr int kSearchTextId = 1202;
  static constexpr int kSearchId = 1203;
  static constexpr int kHelpId = 9;

  FindDialog(const std::string& templateName, wxWindow* parent, const Forces& game);

  // The item the dialog ended on with OK (see FindResults::Chosen); null before and otherwise.
  const Item* FoundItem() const { return found_; }

  wxListBox& ResultsList() const { return *list_; }
  wxTextCtrl& SearchBox() const { return *edit_; }

protected:
  void OnInitDialog() override;
  void OnOK() override;

private:
  void OnSearch();
  void OnRowPicked();

  const Forces& game_;
  wxListBox* list_;
  wxTextCtrl* edit_;
  FindResults results_;
  const Item* found_ = nullptr;
};
