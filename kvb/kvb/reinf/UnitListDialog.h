#pragma once

#include <string>

#include "common/addons/LinkedList.h"
#include "common/xmfc/CSmartDialog.h"

class CounterList;
struct MapUnit;

// A list of units with their counters, each named in its row: the units of a scheduled
// reinforcement, or those that left the map through an exit hex.
class UnitListDialog : public CSmartDialog {
public:
  static constexpr int kListId = 101;

  UnitListDialog(const std::string& templateName, wxWindow* parent, const LinkedList<MapUnit>& units);

  CounterList& List() const { return *list_; }

protected:
  void OnInitDialog() override;

private:
  CounterList* list_;
};
