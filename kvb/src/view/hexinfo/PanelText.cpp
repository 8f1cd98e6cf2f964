/*
 * Small helpers that build a plain centred text and read back or search a finished list.
 */
#include "kvb/src/view/hexinfo/PanelText.h"

#include <algorithm>

PanelText CentredText(const std::string& text, PanelRect rect, RgbColour colour, PanelFont font) {
  PanelText t;
  t.text = text;
  t.rect = rect;
  t.colour = colour;
  t.font = font;
  t.style = PanelTextStyle::kPlain;
  t.align = PanelAlign::kCentre;
  return t;
}

std::string JoinedTexts(const PanelTexts& texts) {
  std::string joined;
  // The last text gets its line break too.
  for (const PanelText& t : texts) joined += t.text + "\n";
  return joined;
}

// The result points into the caller's list and is void once that list changes or goes.
const PanelText* FindText(const PanelTexts& texts, const std::string& text) {
  const auto found = std::find_if(texts.begin(), texts.end(), [&text](const PanelText& t) { return t.text == text; });
  return found == texts.end() ? nullptr : &*found;
}
