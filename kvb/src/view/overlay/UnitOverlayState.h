#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/view/units/OverlayMark.h"

class Item;

// The unit overlay modes: the map picks out units that share a property. The View menu's
// highlight commands 801 to 818 select mode id - 801.
enum OverlayMode : int {
  kOverlayNone = -1,
  kOverlaySpotted = 0,
  kOverlayFired = 1,
  kOverlayMoved = 2,
  kOverlayRouted = 3,
  kOverlayDisordered = 4,
  kOverlaySupplyWagons = 5,
  kOverlayNotFullStrength = 6,
  kOverlayFixed = 7,
  kOverlayIsolated = 8,
  kOverlayMixedStacks = 9,
  kOverlayOrganisation = 10,
  kOverlayAmmunition = 11,
  kOverlayHighFatigue = 12,
  kOverlayDetached = 13,
  kOverlayExtendedLine = 14,
  kOverlayFireTargets = 15,
  kOverlayCommanded = 16,
  kOverlayLadders = 17,
};

inline constexpr int kFirstHighlightCommand = 801;
inline constexpr int kLastHighlightCommand = 818;

// Which overlay the player chose, with what it needs: the highlighted order-of-battle item
// and a second one (organisation overlay), the planned fire and the commanded organisations,
// which it keeps. Each change answers whether the view must be redrawn.
class UnitOverlayState {
public:
  UnitOverlayState() = default;
  // The overlay points into the state's own lists.
  UnitOverlayState(const UnitOverlayState&) = delete;
  UnitOverlayState& operator=(const UnitOverlayState&) = delete;

  // What the unit layer marks units by (see OverlayMark).
  const UnitOverlay& Overlay() const { return overlay_; }
  int Mode() const { return overlay_.mode; }
  const Item* HighlightedItem() const { return overlay_.item; }
  const Item* SecondItem() const { return overlay_.secondItem; }

  // The mode goes off when it is on, else on; a highlighted item is forgotten.
  bool Toggle(int mode);
  // The organisation overlay on the item (off without one); a redraw only when the items
  // or the mode change.
  bool HighlightUnit(const Item* item, const Item* second);
  // Nothing on; no redraw.
  void Clear();
  bool ShowFireTargets(int range, HexCoor firingHex, HexDirection facing);
  // Overlay 15 off; a redraw only when it was on.
  bool ClearFireTargets();
  // Organisations under the local player's command and under the other players'.
  bool ShowCommandedUnits(const LinkedList<Item*>& local, const LinkedList<Item*>& others);
  // After a phase change: only the marks of some modes change with the phase, and an AI
  // order on the map is drawn anew anyway.
  bool RedrawsAfterPhaseChange(bool aiOrderShown) const;
  // A new scenario: an item highlight goes with its mode; a mode without an item stays.
  void ForgetItems();

private:
  void ForgetHighlight() { overlay_.item = overlay_.secondItem = nullptr; }

  UnitOverlay overlay_;
  LinkedList<Item*> localCommands_;
  LinkedList<Item*> otherCommands_;
};
