#pragma once

#include <optional>

// A rectangle of the frame's client area.
struct ClientRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

// Where the map view and the hex information panel go.
struct ClientLayout {
  ClientRect map;
  bool panelShown = true;
  std::optional<ClientRect> panel;  // empty: the panel keeps its place
};

// What the layout depends on: the client size, the toolbar's bottom edge, the status
// bar's height, the full-screen flag and the panel's position (0 left, 1 right, 2 top,
// 3 bottom; any other leaves the panel where it is).
struct ClientLayoutInput {
  int width = 0;
  int height = 0;
  int toolBarBottom = 0;
  int statusBarHeight = 0;
  bool fullScreenMap = false;
  int panelPosition = 0;
};

// The panel is a fixed 196 pixels wide at a side and 133 pixels high at the top or bottom.
inline constexpr int kPanelWidth = 196;
inline constexpr int kPanelHeight = 133;

ClientLayout LayOutClient(const ClientLayoutInput& input);
