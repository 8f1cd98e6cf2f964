#pragma once

#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

class Control;
class HexHighlightState;

// How a hex is shaded over the terrain: not at all, by the hex highlight (it lies outside
// the highlighted set) or by the night shade of dawn, dusk or night.
enum class HexShade { None, Highlight, Night };

// The time of day as the night shading draws it.
struct DaylightState {
  bool daylight = true;
  bool dawn = false;
  bool dusk = false;
};

// The option "nightshading" is on and it is not plain daylight.
bool IsNightShadingActive(bool optionOn, const DaylightState& time);
// The night shade's cell: 4 at dawn, 5 at dusk, 3 at night.
int NightShadeIndex(const DaylightState& time);
// By night every hex the highlight leaves unlit (all of them without a highlight) lies
// under the night shade; by day the unlit hexes of a highlight are shaded.
HexShade ShadeOf(bool nightShadingActive, int highlightKind, bool lit);

// Which hexes the chosen hex highlight lights, read from the game at drawing time. A
// highlight without its data lights every hex by day and none by night, as no highlight.
class HexLighting {
public:
  HexLighting(const Control& game, const HexHighlightState& highlight, HexCoor currentHex, bool nightShadingActive);

  bool IsHexLit(int x, int y) const;
  HexShade ShadeAt(int x, int y) const;

private:
  // How "Visible Hexes" decides, fixed for one drawing pass.
  enum class VisibleHexesRule { Fallback, LineOfSight };
  VisibleHexesRule ChooseVisibleHexesRule() const;
  bool IsInCommandRange(int x, int y) const;
  bool IsSeenFromCurrentHex(int x, int y) const;
  // The hexes of the reachable area or the fire range, marked on a grid of the map's size.
  template <class List>
  void MarkListed(const List& list);
  bool IsListed(int x, int y) const;

  const Control& game_;
  const HexHighlightState& highlight_;
  HexCoor currentHex_;
  bool fallback_;  // what a hex is when the highlight has nothing to say: lit by day
  VisibleHexesRule visibleRule_ = VisibleHexesRule::Fallback;
  int commandRange_ = 0;
  std::vector<bool> listed_;
  int listedRows_ = 0;
};
