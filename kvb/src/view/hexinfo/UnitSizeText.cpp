/*
 * Turns a strength into a rounded size: 340 gives 3XX, or XXX when concealed, and 12500 gives
 * 12XXX.
 */
#include "kvb/src/view/hexinfo/UnitSizeText.h"

std::string RoundedSizeText(int strength, const std::string& noun, bool concealed) {
  if (strength < 10) return "X " + noun;
  int unit = 10;
  std::string marks = "X";
  while (strength >= unit * 10 && unit < 1000) {
    unit *= 10;
    marks += "X";
  }
  if (concealed) return marks + "X " + noun;
  return std::to_string(strength / unit) + marks + " " + noun;
}
