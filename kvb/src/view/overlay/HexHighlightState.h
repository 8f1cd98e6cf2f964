#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/PathQuery.h"

// The hex highlights of the View menu; every hex outside the highlighted set is shaded.
enum HexHighlight : int {
  kHighlightNone = 0,
  kHighlightVisibleHexes = 1,      // "Visible Hexes": seen from the current hex
  kHighlightCommandRange = 2,      // "Command Range": within the command range of a leader
  kHighlightReachableHexes = 4,    // "Reachable Hexes": the selected units can move there
  kHighlightFireRange = 5,         // "Fire Range": the selected units can fire there
};

// What a highlight command asks of its caller: whether to redraw now, and whether it must
// now send the data of the kind it switched on.
struct HighlightToggle {
  bool redraw = false;
  bool wantsData = false;
};

// The hex highlight the player chose with the data it shows: the command-range leader and
// hex, the reachable area, the fire-range hexes. Each change answers whether the picture
// changes. A kind that needs data is drawn when its data arrives: switching to it redraws
// nothing, and data that changes nothing on the map (a refusal sends an empty set) redraws
// only when the switch left an old highlight on the screen.
class HexHighlightState {
public:
  int Kind() const { return kind_; }
  const MapUnit& CommandRangeUnit() const { return commandRangeUnit_; }
  HexCoor CommandRangeHex() const { return commandRangeHex_; }
  const LinkedList<AreaRecord>& ReachableHexes() const { return reachable_; }
  const LinkedList<HexCoor>& FireRangeHexes() const { return fireRange_; }

  // The kind goes off when it is on, else on; its old data is dropped.
  HighlightToggle Toggle(int kind);
  // Off, without a redraw (the caller redraws the whole view anyway).
  void Clear();
  bool ShowCommandRange(const MapUnit& unit, HexCoor hex);
  bool ShowReachableHexes(const LinkedList<AreaRecord>& hexes);
  bool ShowFireRange(const LinkedList<HexCoor>& hexes);

  // The highlight shades some hexes by day: visible hexes always, the others with data.
  bool ShadesAnything() const;

private:
  void DropData();
  // The redraw owed once data of the kind has arrived.
  bool Settle(int kind, bool changed);

  int kind_ = kHighlightNone;
  MapUnit commandRangeUnit_;
  HexCoor commandRangeHex_;
  LinkedList<AreaRecord> reachable_;
  LinkedList<HexCoor> fireRange_;
  bool oldHighlightShown_ = false;  // a switch left the previous highlight's shading on the screen
};
