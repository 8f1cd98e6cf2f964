#pragma once

class wxSizer;
class wxSlider;
class wxWindow;

// The Advantage slider between the sides' names: "Side A" - slider - "Side B", with the
// scale "100", "0", "100" under it. The slider runs from 0 at Side A's end to
// kAdvantageSliderMax at Side B's, with a tick every 10.
struct AdvantageSliderIds {
  int slider;
  int sideALabel;
  int sideBLabel;
};

struct AdvantageSliderRow {
  wxSizer* sizer;
  wxSlider* slider;
};

AdvantageSliderRow MakeAdvantageSliderRow(wxWindow& parent, const AdvantageSliderIds& ids, int position);
