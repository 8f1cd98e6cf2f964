#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/addons/Callback.h"
#include "common/addons/LinkedList.h"
#include "kvb/kvb/info/PlaceLines.h"
#include "kvb/kvb/widgets/ListDialog.h"

// A list of map places of the Info menu: each line stands for a hex, and choosing a line
// makes it the selected hex and runs the selection callback, which moves the map there
// while the list stays open.
class PlaceListDialog : public ListDialog {
public:
  struct Kind {
    const char* templateName;
    const char* caption;
    const char* heading;
    const char* help;
  };
  using Lines = std::function<std::vector<PlaceLine>()>;

  PlaceListDialog(wxWindow* parent, const Kind& kind, Lines lines, std::unique_ptr<Callbackk> onSelect);

  // The hex of the line chosen last; (-1, -1) before any.
  HexCoor SelectedHex() const { return selectedHex_; }

protected:
  void Fill() override;

private:
  void OnSelect();

  Lines lines_;
  std::unique_ptr<Callbackk> onSelect_;
  LinkedList<HexCoor> hexes_;
  HexCoor selectedHex_;
};
