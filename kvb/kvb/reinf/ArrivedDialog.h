#pragma once

#include <memory>

#include "common/addons/Callback.h"
#include "common/addons/LinkedList.h"
#include "kvb/kvb/widgets/ListDialog.h"

class Forces;

// The reinforcements of the phasing side that have arrived and wait to be placed. A
// double click on a row runs the place callback, which places the row's group, and then
// lists what is left; the dialog stays open until the player ends it or its last group is
// placed.
class ArrivedDialog : public ListDialog {
public:
  ArrivedDialog(wxWindow* parent, Forces& game, std::unique_ptr<Callbackk> onPlace);

  // Lists the arrived groups afresh; no row is selected afterwards.
  void FillList();
  // The 1-based position in the arrived list of the selected row's group; 0 when none.
  int SelectedGroup() const;

protected:
  void Fill() override { FillList(); }

private:
  void OnDoubleClick();

  Forces& game_;
  std::unique_ptr<Callbackk> onPlace_;
  LinkedList<int> rowPositions_;
  int selectedRow_ = -1;
};
