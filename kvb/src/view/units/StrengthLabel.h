#pragma once

#include <string>

// The strength label of a hex ("Map Unit Strength"): men and guns. A side the computer plays
// with fog of war shows only rough figures: "X" for each digit, or the leading digit and an
// "X" for each other one when the enemy is close and the hex does not conceal them.
struct HexStrengthFigures {
  bool fogOfWar = false;
  bool hidden = false;     // fog of war, concealing terrain and no enemy within 3 hexes
  int men = 0;
  int guns = 0;
  bool limbered = false;  // fog of war: limbered artillery in the hex

  bool operator==(const HexStrengthFigures&) const = default;
};

// "men / guns", either alone, or "" when there is nothing to show.
std::string StrengthLabelText(const HexStrengthFigures& figures);
