/*
 * Keeps one overlay mode at a time in overlay_, with the items, fire plan or command lists that go
 * with it. A new mode replaces the last one, and the setters that take no item drop the
 * highlighted pair, so a highlighted item does not outlive its mode.
 */
#include "kvb/src/view/overlay/UnitOverlayState.h"

#include <algorithm>

bool UnitOverlayState::Toggle(int mode) {
  ForgetHighlight();
  overlay_.mode = mode == overlay_.mode ? kOverlayNone : mode;
  return true;
}

// A mode that changes is redrawn even when the items stay (none before, none after).
bool UnitOverlayState::HighlightUnit(const Item* item, const Item* second) {
  // Read before the overwrite: after Toggle(10), a call with two nulls changes no item but takes
  // the mode from 10 to -1, so it returns true.
  const int before = overlay_.mode;
  overlay_.mode = item ? kOverlayOrganisation : kOverlayNone;
  if (item == overlay_.item && second == overlay_.secondItem && overlay_.mode == before) return false;
  overlay_.item = item;
  overlay_.secondItem = second;
  return true;
}

void UnitOverlayState::Clear() {
  overlay_.mode = kOverlayNone;
  ForgetHighlight();
}

bool UnitOverlayState::ShowFireTargets(int range, HexCoor firingHex, HexDirection facing) {
  overlay_.fireRange = range;
  overlay_.firingHex = firingHex;
  overlay_.firingFacing = facing;
  overlay_.mode = kOverlayFireTargets;
  ForgetHighlight();
  return true;
}

bool UnitOverlayState::ClearFireTargets() {
  if (overlay_.mode != kOverlayFireTargets) return false;
  overlay_.mode = kOverlayNone;
  return true;
}

bool UnitOverlayState::ShowCommandedUnits(const LinkedList<Item*>& local, const LinkedList<Item*>& others) {
  overlay_.mode = kOverlayCommanded;
  ForgetHighlight();
  localCommands_ = local;
  otherCommands_ = others;
  overlay_.localCommands = &localCommands_;
  overlay_.otherCommands = &otherCommands_;
  return true;
}

bool UnitOverlayState::RedrawsAfterPhaseChange(bool aiOrderShown) const {
  static constexpr int kPhaseModes[] = {kOverlaySpotted,    kOverlayFired,       kOverlayMoved,    kOverlayRouted,
                                        kOverlayDisordered, kOverlayFixed,       kOverlayIsolated, kOverlayMixedStacks,
                                        kOverlayAmmunition, kOverlayHighFatigue, kOverlayDetached, kOverlayLadders};
  // kOverlayNone is not in the list, so with nothing on only an AI order asks for a redraw.
  return aiOrderShown || std::ranges::find(kPhaseModes, overlay_.mode) != std::end(kPhaseModes);
}

void UnitOverlayState::ForgetItems() {
  // Toggle drops the item, so a mode chosen that way returns here and survives.
  if (overlay_.item == nullptr) return;
  Clear();
}
