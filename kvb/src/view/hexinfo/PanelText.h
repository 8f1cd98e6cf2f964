#pragma once

#include <string>
#include <vector>

#include "kvb/src/view/RgbColour.h"

// One text of the hex information panel as the panel's models lay it out: what to write,
// where, in which font, colour and style. The window only paints these.

enum class PanelFont {
  kSmall,       // names and the organisation chain
  kHexLine,     // hex facts
  kUnitLine,    // unit lines, state labels, leader command lines, weapon details
  kLeaderLine,  // leader details, threat lines, the hexside diagram
};

enum class PanelTextStyle {
  kPlain,
  kShadowed,  // the text in the shadow colour one pixel right and down first
  kOutlined,  // the text in the light colour at the four diagonal neighbours first
};

enum class PanelAlign { kLeft, kRight, kCentre };

// Pixels from the top-left corner of the box or fact area; right and bottom are exclusive.
struct PanelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const PanelRect&) const = default;
};

struct PanelText {
  std::string text;
  PanelRect rect;
  RgbColour colour;
  PanelFont font = PanelFont::kUnitLine;
  PanelTextStyle style = PanelTextStyle::kShadowed;
  PanelAlign align = PanelAlign::kLeft;
  bool opaque = false;  // drawn over a light background box (state labels without "map alt labels")
  bool topAligned = false;  // top-left in its rectangle instead of centred vertically

  bool operator==(const PanelText&) const = default;
};

using PanelTexts = std::vector<PanelText>;

namespace panel_colour {
inline constexpr RgbColour kLight{255, 255, 255};
inline constexpr RgbColour kShadow{0, 0, 0};
inline constexpr RgbColour kHighlight{255, 235, 0};
inline constexpr RgbColour kRed{235, 0, 0};
inline constexpr RgbColour kOrange{255, 128, 0};
inline constexpr RgbColour kBlack{0, 0, 0};
}  // namespace panel_colour

// A one-line text centred both ways in its rectangle, without shadow or outline.
PanelText CentredText(const std::string& text, PanelRect rect, RgbColour colour, PanelFont font);

// The text of a list of panel texts, for tests and logs: the texts in order, one per line.
std::string JoinedTexts(const PanelTexts& texts);
// The first text that equals the string; null when none.
const PanelText* FindText(const PanelTexts& texts, const std::string& text);
