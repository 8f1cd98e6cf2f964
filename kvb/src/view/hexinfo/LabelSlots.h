#pragma once

#include <string>

#include "kvb/src/view/hexinfo/PanelText.h"

// The outlined state labels of a unit or leader box: each label takes the next free slot,
// and labels beyond the last slot are not drawn.
class LabelSlots {
public:
  // The unit box's four slots (the width of the name strip from x = 4): y 25, 41, 57, then 9.
  static LabelSlots ForUnit(int stripWidth, bool opaque);
  // A leader box's two slots from x = 3: y 25 and 41.
  static LabelSlots ForLeader(int stripWidth, bool opaque);

  // False when every slot is taken; the label is then dropped.
  bool Add(const std::string& text, RgbColour colour);
  const PanelTexts& Labels() const { return labels_; }

private:
  LabelSlots(std::vector<PanelRect> slots, bool opaque) : slots_(std::move(slots)), opaque_(opaque) {}

  std::vector<PanelRect> slots_;
  bool opaque_;
  PanelTexts labels_;
};
