#pragma once

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/view/units/JumpMapMarks.h"
#include "kvb/src/view/window/JumpMap.h"
#include "kvb/src/view/window/units/JumpMapMarkPainter.h"
#include "kvb/src/view/window/units/UnitPainter.h"
#include "tests/support/DemoGame.h"

// The map view with the forces drawn over the terrain, as the program's view draws them,
// with its switches in reach of a test.
class UnitMapView : public JumpMap {
public:
  UnitMapView(wxWindow* parent, Control& game) : JumpMap(parent, &game.grid), game_(game), units_(game, *this) {}

  void DrawArea(wxDC& dc, const MapRect& area) override {
    JumpMap::DrawArea(dc, area);
    units_.Paint(dc, area, switches3D, overlay, selected);
  }
  void DrawJumpMapUnits(wxDC& dc, int width, int height) override {
    PaintJumpMapMarks(dc, CollectJumpMapMarks(game_, *this, width, height));
  }

  UnitLayer3DSwitches switches3D;
  UnitLayerSwitches& switches = switches3D.common;
  UnitOverlay overlay;
  SelectedUnitMarks selected;

private:
  Control& game_;
  UnitPainter units_;
};

// The demo battle on the large map with its reinforcements standing on their entry hexes
// too; null when it does not open. The caller runs as the title meanwhile.
inline std::unique_ptr<Control> DeployedVeldmark(const std::string& gameHome) {
  auto game = OpenDemoGame(gameHome, "Veldmark.scn");
  if (!game) return nullptr;
  for (const auto* entry = game->reinforcements.Head(); entry; entry = entry->next) {
    const HexCoor hex = entry->value.group.hex;
    if (!game->grid.IsOnMap(hex.x, hex.y)) continue;
    for (const auto* unit = entry->value.group.units.Head(); unit; unit = unit->next) {
      game->unitStacks[hex.x][hex.y].Append(unit->value);
    }
  }
  return game;
}
