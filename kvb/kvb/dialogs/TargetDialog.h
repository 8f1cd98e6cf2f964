#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/xmfc/CSmartDialog.h"
#include "kvb/src/Units/map/HexCoor.h"

class Count;
class TargetList;

// The modal "Target Dialog" of one direct fire: the player picks the unit of the target
// hex the fire aims at. A double click on a row is OK at once.
class TargetDialog : public CSmartDialog {
public:
  static constexpr int kListId = 901;

  TargetDialog(const std::string& templateName, wxWindow* parent, const Count& game,
               std::span<const int> firingPositions, HexCoor firingHex, HexCoor targetHex);

  // The unit to fire at, numbered as the fire resolution counts the hex's units; none
  // unless the dialog ended with OK on a row.
  std::optional<int> ChosenTargetNumber() const { return chosen_; }

  TargetList& List() const { return *list_; }

protected:
  void OnInitDialog() override;
  void OnOK() override;

private:
  TargetList* list_ = nullptr;
  std::optional<int> chosen_;
};
