#include "kvb/src/view/hexinfo/FortDamageBar.h"

#include "kvb/src/view/hexinfo/PanelText.h"

namespace {

struct BarRow {
  const char* text;
  RgbColour colour;
  int reach;            // largest distance it is read from
  int largeScaleReach;  // the same with the scale switch set
};

// By the fraction left: none, a quarter, a half, three quarters, more.
constexpr BarRow kRows[] = {
    {"----", {255, 0, 0}, 50, 100},
    {"---|", {255, 235, 0}, 10, 20},
    {"--||", {200, 206, 41}, 5, 10},
    {"-|||", {235, 235, 0}, 2, 5},
    {"||||", {0, 235, 0}, 2, 5},
};

const BarRow& RowFor(int value, int maximum) {
  if (value <= 0) return kRows[0];
  const double left = maximum > 0 ? static_cast<double>(value) / maximum : 1.0;
  if (left <= 0.25) return kRows[1];
  if (left <= 0.5) return kRows[2];
  if (left <= 0.75) return kRows[3];
  return kRows[4];
}

}  // namespace

FortBar FortDamageBar(int value, int maximum, int distance, bool largeScale) {
  const BarRow& row = RowFor(value, maximum);
  const int reach = largeScale ? row.largeScaleReach : row.reach;
  if (distance <= 0 || distance > reach) return {"??", panel_colour::kLight};
  return {row.text, row.colour};
}
