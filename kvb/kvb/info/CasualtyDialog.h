#pragma once

#include <array>
#include <memory>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/kvb/info/PlaceLines.h"
#include "kvb/kvb/widgets/SideListsDialog.h"

class Forces;

// The leader casualties of the battle that have a hex, Side A's above and Side B's below.
// Choosing a line clears the other list's selection, takes the casualty's hex and kind and
// runs the selection callback, which moves the map there and names the kind at the hex.
// Every showing builds the lists afresh from the game.
class CasualtyDialog : public SideListsDialog {
public:
  CasualtyDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect);

  bool Show(bool show = true) override;

  // The chosen casualty's hex, (-1, -1) before any, and kind (0 killed, 1 wounded, 2 captured).
  HexCoor SelectedHex() const { return selectedHex_; }
  int SelectedKind() const { return selectedKind_; }

private:
  void Fill();
  void OnSelect(int side);

  const Forces& game_;
  std::unique_ptr<Callbackk> onSelect_;
  std::array<std::vector<CasualtyLine>, 2> lines_;
  HexCoor selectedHex_;
  int selectedKind_ = 0;
};
