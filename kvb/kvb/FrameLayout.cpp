/*
 * Splits the frame's client area between map and panel by arithmetic alone, touching no window.
 */
#include "kvb/kvb/FrameLayout.h"

ClientLayout LayOutClient(const ClientLayoutInput& input) {
  const int cx = input.width;
  const int t = input.toolBarBottom;
  const int h = input.height - t - input.statusBarHeight;
  ClientLayout layout;
  if (input.fullScreenMap) {
    layout.map = {0, t, cx, h};
    // The panel's rectangle stays empty, so hiding the panel does not move it.
    layout.panelShown = false;
    return layout;
  }
  switch (input.panelPosition) {
    case 0:
      layout.map = {kPanelWidth, t, cx - kPanelWidth, h};
      layout.panel = ClientRect{0, t, kPanelWidth, h};
      break;
    case 1:
      layout.map = {0, t, cx - kPanelWidth, h};
      layout.panel = ClientRect{cx - kPanelWidth, t, kPanelWidth, h};
      break;
    case 2:
      layout.map = {0, t + kPanelHeight, cx, h - kPanelHeight};
      layout.panel = ClientRect{0, t, cx, kPanelHeight};
      break;
    case 3:
      layout.map = {0, t, cx, h - kPanelHeight};
      // With height 600, toolbar bottom 30 and status bar 20, h is 550: the map ends and the panel
      // starts at 447.
      layout.panel = ClientRect{0, t + h - kPanelHeight, cx, kPanelHeight};
      break;
    default:
      layout.map = {0, t, cx, h};
      break;
  }
  return layout;
}
