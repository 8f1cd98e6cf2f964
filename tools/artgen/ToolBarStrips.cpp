// Every button is a bevelled face with a badge in its command group's colour and a short
// code in block letters: the initials of its menu item, or a sign of its own for the
// commands that only the toolbar gives. A category button spans its three cells with the
// category's name.
#include "tools/artgen/ToolBarStrips.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvb/kvb/MainMenuLayout.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/toolbar/ToolBarSets.h"
#include "tools/artgen/BlockText.h"
#include "tools/artgen/Canvas.h"

namespace {

constexpr Colour kFace{212, 208, 200};
constexpr Colour kPressedFace{188, 184, 176};
constexpr Colour kLight{255, 255, 255};
constexpr Colour kShadow{128, 128, 128};
constexpr Colour kDark{64, 64, 64};
constexpr Colour kLetters{255, 255, 255};

// The commands that have no menu item; "Next" by phases, whose item the menu shows only
// under that optional rule.
const std::map<int, std::string>& OwnCodes() {
  static const std::map<int, std::string> codes{
      {kCmdNextPhase, "NEX"},     {kCmdZoomIn, "Z+"},        {kCmdZoomOut, "Z-"},        {kCmdNextStack, ">"},
      {kCmdPreviousStack, "<"},   {kCmdRoaming, "R"},        {kCmdMouseMode, "M/F"},     {kCmdSpeedNoDelay, "4"},
      {kCmdSpeedHalfSecond, "3"}, {kCmdSpeedOneSecond, "2"}, {kCmdSpeedTwoSeconds, "1"}, {kCmdSpeedPause, "||"},
  };
  return codes;
}

// The initials of the menu item's words, small words left out; a one-word item gives its
// first three letters. The category buttons carry their whole name.
std::string ButtonCode(int id, const MenuBarLayout& menu) {
  if (const auto own = OwnCodes().find(id); own != OwnCodes().end()) return own->second;
  const MenuNode* item = FindMenuItem(menu, id);
  if (!item) throw std::runtime_error("toolbar button " + std::to_string(id) + " has no menu item");
  std::string label = item->label;
  std::replace(label.begin(), label.end(), '/', ' ');
  std::vector<std::string> words;
  std::istringstream split(label);
  for (std::string word; split >> word;) {
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "to" || lower == "of" || lower == "on" || lower == "or" || lower == "the" || lower == "and") continue;
    words.push_back(word);
  }
  const bool category = id >= kCmdToolbarAll && id <= kCmdToolbarHighlight;
  std::string code;
  if (category || words.size() == 1) {
    code = category ? words.front() : words.front().substr(0, 3);
  } else {
    for (std::size_t i = 0; i < words.size() && code.size() < 3; ++i) code += words[i].front();
  }
  std::string upper;
  for (const char c : code) {
    if (HasGlyph(static_cast<char>(std::toupper(static_cast<unsigned char>(c))))) {
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return upper;
}

// The badge colour of a command's group: the hundreds of its id, as each menu and the keys
// number their commands.
Colour GroupColour(int id) {
  switch (id / 100) {
    case kCmdNew / 100: return {96, 96, 112};
    case kCmdNextPhase / 100: return {176, 128, 24};
    case kCmdToTop / 100: return {40, 72, 160};
    case kCmdBeginMelee / 100: return {168, 40, 40};
    case kCmdScheduled / 100: return {24, 128, 128};
    case kCmdStrength / 100: return {112, 56, 144};
    case kCmdFirstView / 100:
    case kCmdZoomIn / 100: return {40, 120, 56};
    case kCmdFirstHighlight / 100: return {208, 104, 24};
    case kCmdSideAManual / 100:
    case kCmdMoveDownLeft / 100: return {128, 24, 48};
    default: return {72, 88, 120};
  }
}

// One button over `cells` cells starting at (left, top); pressed buttons are sunken and
// their picture sits one pixel lower and to the right.
void Button(Canvas& canvas, int left, int top, int width, int height, int id, const std::string& code, bool pressed,
            int block) {
  canvas.FillRect(left, top, width, height, pressed ? kPressedFace : kFace);
  const Colour topLeft = pressed ? kDark : kLight;
  const Colour bottomRight = pressed ? kLight : kDark;
  canvas.FillRect(left, top, width, 1, topLeft);
  canvas.FillRect(left, top, 1, height, topLeft);
  canvas.FillRect(left, top + height - 1, width, 1, bottomRight);
  canvas.FillRect(left + width - 1, top, 1, height, bottomRight);
  canvas.FillRect(left + 1, top + height - 2, width - 2, 1, kShadow);
  canvas.FillRect(left + width - 2, top + 1, 1, height - 2, kShadow);
  const int shift = pressed ? 1 : 0;
  // The picture stands in the cell less 7 by 6 pixels, as the bar's images do.
  const int badgeLeft = left + 3 + shift;
  const int badgeTop = top + 3 + shift;
  const int badgeWidth = width - 7;
  const int badgeHeight = height - 6;
  canvas.FillRect(badgeLeft, badgeTop, badgeWidth, badgeHeight, GroupColour(id));
  BlockText(canvas, code, badgeLeft + badgeWidth / 2, badgeTop + badgeHeight / 2, block, kLetters);
}

void WriteStrip(const std::filesystem::path& home, const ToolBarShape& shape, const MenuBarLayout& menu) {
  std::vector<int> buttons;
  for (const int id : shape.entries) {
    if (id != kToolBarSeparator) buttons.push_back(id);
  }
  const int w = shape.buttonWidth;
  const int h = shape.buttonHeight;
  const int block = std::max(1, h / 15);
  Canvas canvas(w * static_cast<int>(buttons.size()), 2 * h);
  for (std::size_t i = 0; i < buttons.size();) {
    // Consecutive cells of one command make one wide button.
    std::size_t end = i + 1;
    while (end < buttons.size() && buttons[end] == buttons[i]) ++end;
    const int left = static_cast<int>(i) * w;
    const int width = static_cast<int>(end - i) * w;
    const std::string code = ButtonCode(buttons[i], menu);
    for (const bool pressed : {false, true}) Button(canvas, left, pressed ? h : 0, width, h, buttons[i], code, pressed, block);
    i = end;
  }
  canvas.WritePng(home / (ToolBarStripName(shape.strip) + ".png"));
}

}  // namespace

void WriteToolBarStrips(const std::filesystem::path& home) {
  const MenuBarLayout menu = MainMenuLayout();
  for (const ToolBarShape& shape : AllToolBarStrips()) WriteStrip(home, shape, menu);
}
