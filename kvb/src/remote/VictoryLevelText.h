#pragma once

#include <string>

// A victory level as the termination bids show it: the side's name (side 0 Side A, any other
// Side B, as the running title names them), a blank and "Major Defeat", "Minor Defeat",
// "Minor Victory" or "Major Victory" for levels 0, 1, 3 and 4; "Draw" alone for level 2; only
// the name and the blank for any other.
std::string VictoryLevelText(int side, int level);
