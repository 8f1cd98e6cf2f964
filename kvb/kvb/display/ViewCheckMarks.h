#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class MapState;

// The check marks of the View menu (701 to 730) and its Highlight submenu (801 to 818),
// read from what the map view, the frame and the options hold.

struct ViewMarksInput {
  const MapState& view;  // overlay mode, number overlays, objectives, zoom level
  bool unitsShown = true;
  bool supplySources = true;
  bool aiOrdersShown = false;
  int hexHighlightKind = 0;
  bool fullScreenMap = false;
  std::function<std::int32_t(const std::string&)> option;  // an option's value by its name
};

// The command's check mark; none for a command that has no check mark.
std::optional<bool> ViewCheckMark(int command, const ViewMarksInput& input);
