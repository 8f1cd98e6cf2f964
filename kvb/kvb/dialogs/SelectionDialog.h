#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/src/Units/map/HexCoor.h"

class Count;
class UnitList;

// "Selection Dialog": the units of one hex in a list, one row per unit in stack order
// (row r is the unit at stack position r + 1), from which the player picks the units to
// act on. Units of a side the computer plays with fog of war show as "Unknown" or without
// their strength (see SelectionRows.h). OK or a double click takes the selected rows.
class SelectionDialog : public CSmartDialog {
public:
  static constexpr int kUnitListId = 101;
  static constexpr int kHelpButton = 9;

  SelectionDialog(const std::string& templateName, wxWindow* parent, const Count& game);

  // The hex whose units are listed, with the rows to select when the dialog opens; rows
  // outside the hex's stack are dropped.
  void SetHex(std::span<const int> rows, HexCoor hex);
  HexCoor Hex() const { return hex_; }
  // The rows selected when the dialog ended with OK; else the preselected ones.
  const std::vector<int>& Selection() const { return rows_; }

  UnitList& List() const { return *list_; }

protected:
  void OnInitDialog() override;
  // Takes the selected rows, then ends the dialog.
  void OnOK() override;

private:
  int UnitCount() const;

  const Count& game_;
  UnitList* list_ = nullptr;
  HexCoor hex_;
  std::vector<int> rows_;
};
