/*
 * Places the names of a hex's side features around a small hexagon. Each of the six sides has an
 * inner and an outer slot; HexsideLabels walks the features, picks a slot for each side that
 * carries one, and adds breastworks or stakes last. Names that meet in a slot are joined into one
 * label, and the slots become centred panel texts at the end.
 */
#include "kvb/src/view/hexinfo/HexsideDiagram.h"

#include <optional>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexDirection.h"

namespace {

struct Offset {
  int dx;
  int dy;
};

// By direction Up, Up-Right, Down-Right, Down, Down-Left, Up-Left.
constexpr Offset kInner[6] = {{0, -36}, {19, -12}, {19, 12}, {0, 36}, {-19, 12}, {-19, -12}};
constexpr Offset kOuter[6] = {{0, -48}, {34, -24}, {34, 24}, {0, 48}, {-34, 24}, {-34, -24}};
// The sideways move of a label once it holds more than one name.
constexpr int kJoinedShift = 15;
constexpr int kLabelHalfWidth = 60;
constexpr int kLabelHalfHeight = 7;

constexpr int kUp = 0;
constexpr int kDown = 3;

struct Slot {
  std::string text;
  int x = 0;
  int y = 0;
};

class DiagramSlots {
public:
  DiagramSlots(int cx, int cy, bool vertical) : cx_(cx), cy_(cy), vertical_(vertical) {}

  // The direction indexes both the slots and the offsets, so it must be 0 to 5, counted from Up.
  void Add(int direction, bool outer, const std::string& name) {
    std::optional<Slot>& slot = (outer ? outer_ : inner_)[direction];
    const Offset offset = (outer ? kOuter : kInner)[direction];
    const int nudge = VerticalNudge(direction, outer);
    if (slot) {
      slot->text += "/" + name;
      // The shift is set from the slot's own offset, not added up: with cx = 60, the inner
      // Up-Right label moves from 79 to 94 and stays there for a third name. Its height is kept.
      slot->x = cx_ + offset.dx + kJoinedShift;
      return;
    }
    slot = Slot{name, cx_ + offset.dx, cy_ + offset.dy + nudge};
  }

  // Inner labels come before outer ones, each in a box of 120 by 14 pixels around its point.
  PanelTexts Texts() const {
    PanelTexts texts;
    for (const auto* slots : {&inner_, &outer_}) {
      for (const std::optional<Slot>& slot : *slots) {
        if (!slot) continue;
        const PanelRect rect{slot->x - kLabelHalfWidth, slot->y - kLabelHalfHeight, slot->x + kLabelHalfWidth,
                             slot->y + kLabelHalfHeight};
        texts.push_back(CentredText(slot->text, rect, panel_colour::kLight, PanelFont::kLeaderLine));
      }
    }
    return texts;
  }

private:
  // In the vertical layout the Up names move down and the Down names up: 2 pixels outside,
  // 1 inside.
  int VerticalNudge(int direction, bool outer) const {
    if (!vertical_) return 0;
    const int step = outer ? 2 : 1;
    if (direction == kUp) return step;
    if (direction == kDown) return -step;
    return 0;
  }

  int cx_;
  int cy_;
  bool vertical_;
  std::array<std::optional<Slot>, 6> inner_;
  std::array<std::optional<Slot>, 6> outer_;
};

bool Carries(const HexsideDiagramInput& input, HexsideFeature feature, HexDirection direction) {
  return input.features[static_cast<int>(feature)].Contains(direction);
}

bool HasRoad(const HexsideDiagramInput& input, HexDirection d) {
  return Carries(input, HexsideFeature::Path, d) || Carries(input, HexsideFeature::Road, d) ||
         Carries(input, HexsideFeature::Pike, d) || Carries(input, HexsideFeature::Rail, d);
}

// Chooses the slot so that names likely to share a side stay apart: roads lie outside, so a hedge
// or fence moves inside where a road crosses, and an embankment goes outside where a stream or
// creek holds the inner slot.
bool IsOuter(const HexsideDiagramInput& input, HexsideFeature feature, HexDirection d) {
  switch (feature) {
    case HexsideFeature::Path:
    case HexsideFeature::Road:
    case HexsideFeature::Pike:
    case HexsideFeature::Rail: return true;
    case HexsideFeature::Hedge:
    case HexsideFeature::Fence: return !HasRoad(input, d);
    case HexsideFeature::Embank: return Carries(input, HexsideFeature::Stream, d) || Carries(input, HexsideFeature::Creek, d);
    default: return false;
  }
}

}  // namespace

// The corners run clockwise from the top left.
std::array<std::array<int, 2>, 6> HexsideDiagramCorners(int cx, int cy) {
  return {{{cx - 17, cy - 30}, {cx + 17, cy - 30}, {cx + 35, cy}, {cx + 17, cy + 30}, {cx - 17, cy + 30}, {cx - 35, cy}}};
}

PanelTexts HexsideLabels(const HexsideDiagramInput& input, int cx, int cy) {
  DiagramSlots slots(cx, cy, input.vertical);
  for (int f = 0; f < kHexsideFeatureCount; ++f) {
    const auto feature = static_cast<HexsideFeature>(f);
    int index = 0;
    // The index advances together with the direction, so stepping from Up must follow the order of
    // the offset tables.
    for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next(), ++index) {
      if (!Carries(input, feature, d)) continue;
      slots.Add(index, IsOuter(input, feature, d), HexsideFeatureDisplayName(feature, input.terrain).c_str());
    }
  }
  int index = 0;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next(), ++index) {
    // Breastworks take precedence: stakes on the same side are then not named.
    if (input.breastworks.Contains(d)) {
      slots.Add(index, true, "Breastworks");
    } else if (input.stakes.Contains(d)) {
      slots.Add(index, true, "Stakes");
    }
  }
  return slots.Texts();
}
