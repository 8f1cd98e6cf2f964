/*
 * Hands out the fixed label places of a box in the order the labels are added. The two factories
 * choose the places, and Add fills in the shared look.
 */
#include "kvb/src/view/hexinfo/LabelSlots.h"

namespace {
constexpr int kSlotHeight = 20;

PanelRect Slot(int left, int width, int top) { return {left, top, left + width, top + kSlotHeight}; }
}  // namespace

LabelSlots LabelSlots::ForUnit(int stripWidth, bool opaque) {
  // Slots start 16 pixels apart but are 20 high, so neighbours overlap by 4.
  return LabelSlots({Slot(4, stripWidth, 25), Slot(4, stripWidth, 41), Slot(4, stripWidth, 57), Slot(4, stripWidth, 9)},
                    opaque);
}

LabelSlots LabelSlots::ForLeader(int stripWidth, bool opaque) {
  return LabelSlots({Slot(3, stripWidth, 25), Slot(3, stripWidth, 41)}, opaque);
}

bool LabelSlots::Add(const std::string& text, RgbColour colour) {
  // The number of labels doubles as the index of the next free slot.
  if (labels_.size() >= slots_.size()) return false;
  PanelText label;
  label.text = text;
  label.rect = slots_[labels_.size()];
  label.colour = colour;
  label.font = PanelFont::kUnitLine;
  label.style = PanelTextStyle::kOutlined;
  label.align = PanelAlign::kCentre;
  label.opaque = opaque_;
  labels_.push_back(std::move(label));
  return true;
}
