#pragma once

#include <array>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

class Forces;
class HexGrid;
class Units;

// The lines of the Info menu's lists of map places, each standing for a hex.

struct PlaceLine {
  std::string text;
  HexCoor hex;
};

// One line per objective shown to the local player that has a holder, columns first:
// "Side A\t( 3, 12) \tvalue = ..." with the value by the objective's kind.
std::vector<PlaceLine> ObjectiveLines(const Units& game);
// One line per supply-source hex, columns first: "Side B\t( 3, 12)".
std::vector<PlaceLine> SupplySourceLines(const Forces& game);
// One line per place label whose listing value is not 0, in the grid's label order:
// "Oldbridge (3, 12)" at the label's position cut to whole hexes.
std::vector<PlaceLine> LocationLines(const HexGrid& grid);

// The leader casualties with a hex, by the side of the leader's nation, in the list's order:
// "K-Name", or with the victory points "K (5VP)-Name".
struct CasualtyLine {
  std::string text;
  HexCoor hex;
  int kind = 0;  // 0 killed, 1 wounded, 2 captured
};
std::array<std::vector<CasualtyLine>, 2> CasualtyLines(const Forces& game, bool withVictoryPoints);

// "KILLED", "WOUNDED" or "CAPTURED"; the empty text for any other kind.
const char* CasualtyKindText(int kind);

// The text with each tab widened by blanks to the next multiple of the tab width, for list
// boxes that do not keep tab stops.
std::string ExpandTabs(const std::string& text, int tabWidth);
