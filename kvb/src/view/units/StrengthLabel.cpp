/*
 * Writes a hex's strength as text. The men and guns parts are made separately, each empty when it
 * has nothing to show, and are then joined.
 */
#include "kvb/src/view/units/StrengthLabel.h"

namespace {

// Fog-of-war men: the order of magnitude, with its leading digit when not hidden.
std::string RoughMen(int men, bool hidden) {
  if (men < 10) return "X";
  int scale = 10;
  std::string marks = "X";
  // 345 men stop at scale 100 and give "3XX", or "XXX" when hidden. At most three marks are added,
  // so 12345 gives "12XXX".
  while (men >= scale * 10 && marks.size() < 3) {
    scale *= 10;
    marks += "X";
  }
  return hidden ? "X" + marks : std::to_string(men / scale) + marks;
}

std::string MenText(const HexStrengthFigures& figures) {
  if (figures.men == 0) return "";
  return figures.fogOfWar ? RoughMen(figures.men, figures.hidden) : std::to_string(figures.men);
}

std::string GunsText(const HexStrengthFigures& figures) {
  if (figures.guns == 0 && !figures.limbered) return "";
  if (!figures.fogOfWar) return std::to_string(figures.guns);
  // Four guns beside limbered ones read "4+"; limbered guns alone read "X", as their number is not
  // known.
  if (figures.limbered) return figures.guns != 0 ? std::to_string(figures.guns) + "+" : "X";
  return std::to_string(figures.guns);
}

}  // namespace

std::string StrengthLabelText(const HexStrengthFigures& figures) {
  const std::string men = MenText(figures);
  const std::string guns = GunsText(figures);
  if (!men.empty() && !guns.empty()) return men + " / " + guns;
  return men.empty() ? guns : men;
}
