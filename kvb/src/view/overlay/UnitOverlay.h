#pragma once

#include "kvb/kvb/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"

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

// The planned fire whose possible targets overlay 15 marks.
struct FireTargets {
  int range = 0;
  HexCoor firingHex{-1, -1};
  HexDirection facing = HexDirection::Up;
};

// Which overlay is on, with what it needs: the highlighted order-of-battle item and a
// second one (organisation overlay), the planned fire and the commanded organisations.
// Each change answers whether the view must be redrawn.
class UnitOverlay {
public:
  int Mode() const { return mode_; }
  const Item* HighlightedItem() const { return item_; }
  const Item* SecondItem() const { return secondItem_; }
  const FireTargets& Fire() const { return fire_; }
  // Organisations under the local player's command and under the other players'.
  const LinkedList<const Item*>& LocalCommand() const { return localCommand_; }
  const LinkedList<const Item*>& OtherCommand() const { return otherCommand_; }

  // The mode goes off when it is on, else on; a highlighted item is forgotten.
  bool Toggle(int mode);
  // The organisation overlay on the item (off without one); a redraw only when the items
  // or the mode change.
  bool HighlightUnit(const Item* item, const Item* second);
  // Nothing on; no redraw.
  void Clear();
  bool ShowFireTargets(const FireTargets& fire);
  // Overlay 15 off; a redraw only when it was on.
  bool ClearFireTargets();
  bool ShowCommandedUnits(const LinkedList<const Item*>& local, const LinkedList<const Item*>& others);
  // After a phase change: only the marks of some modes change with the phase, and an AI
  // order on the map is drawn anew anyway.
  bool RedrawsAfterPhaseChange(bool aiOrderShown) const;
  // A new scenario: an item highlight goes with its mode; a mode without an item stays.
  void ForgetItems();

private:
  int mode_ = kOverlayNone;
  const Item* item_ = nullptr;
  const Item* secondItem_ = nullptr;
  FireTargets fire_;
  LinkedList<const Item*> localCommand_;
  LinkedList<const Item*> otherCommand_;
};

// The innermost organisation of the list that holds the item: the item's own or one of its
// superiors; null when none.
const Item* InnermostOrganisationOf(const LinkedList<const Item*>& organisations, const Item* item);
