#include "kvb/src/Units/map/LabelEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

namespace {

// The edits one at a time on a plain list, walking it from its head each time: what
// LabelEdits must give, in quadratic time.
void ApplyByWalking(std::list<MapLabel>& labels, const MapLabel& edit) {
  if (edit.text.Length() > 0) {
    auto next = labels.begin();
    while (next != labels.end() && std::strcmp(next->text.c_str(), edit.text.c_str()) <= 0) ++next;
    labels.insert(next, edit);
    return;
  }
  for (auto label = labels.begin(); label != labels.end(); ++label) {
    if (std::fabs(label->x - edit.x) <= LabelEdits::kLabelMatchTolerance &&
        std::fabs(label->y - edit.y) <= LabelEdits::kLabelMatchTolerance && label->style == edit.style &&
        label->alignment == edit.alignment && label->colour == edit.colour) {
      labels.erase(label);
      return;
    }
  }
}

// Few texts, places and styles, so that equal texts, places within the tolerance and
// deletions that find their label are common. Places within the tolerance of one another
// sit on both sides of a grid step.
MapLabel RandomLabel(std::mt19937& random, bool withText) {
  static const char* const kTexts[] = {"Ashby", "Bracken", "Millford", "Zell", "bracken", "Ash", "Millford"};
  static const double kOffsets[] = {0.0, 0.00005, -0.00009, 0.0001, 0.00015, -0.0003};
  MapLabel label;
  label.x = static_cast<double>(random() % 4) + kOffsets[random() % std::size(kOffsets)];
  label.y = static_cast<double>(random() % 3) + kOffsets[random() % std::size(kOffsets)];
  label.style = static_cast<int>(random() % 2);
  label.alignment = static_cast<int>(random() % 2);
  label.colour = 0;
  label.text = withText ? kTexts[random() % std::size(kTexts)] : "";
  return label;
}

std::vector<MapLabel> Listed(const LinkedList<MapLabel>& labels) {
  std::vector<MapLabel> listed;
  for (const MapLabel& label : labels) listed.push_back(label);
  return listed;
}

// Base lists in any order, then runs of inserts and deletes: the result and its order are
// those of the edits applied one by one.
TEST(LabelEditsTest, EditsGiveWhatApplyingThemOneByOneGives) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    LinkedList<MapLabel> base;
    std::list<MapLabel> expected;
    const int baseCount = static_cast<int>(random() % 12);
    for (int i = 0; i < baseCount; ++i) {
      const MapLabel label = RandomLabel(random, true);
      base.Append(label);
      expected.push_back(label);
    }
    LabelEdits edits(base);
    const int editCount = static_cast<int>(random() % 40);
    for (int i = 0; i < editCount; ++i) {
      const MapLabel edit = RandomLabel(random, random() % 3 != 0);
      edits.Apply(edit);
      ApplyByWalking(expected, edit);
    }
    EXPECT_EQ(Listed(edits.Labels()), std::vector<MapLabel>(expected.begin(), expected.end()));
  }
}

}  // namespace
