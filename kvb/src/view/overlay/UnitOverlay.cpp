/*
 * Keeps the one overlay that is on, together with the data it draws from. Each setter replaces the
 * mode, so turning one overlay on ends the one before. The fire plan and command lists stay stored
 * after their mode ends and matter only while that mode is on.
 */
#include "kvb/src/view/overlay/UnitOverlay.h"

#include <algorithm>

#include "kvb/src/Units/oob/CompoundItem.h"

bool UnitOverlay::Toggle(int mode) {
  item_ = secondItem_ = nullptr;
  // The new mode is compared with the old one: asking for Moved while it is on gives None, asking
  // for Fixed gives Fixed.
  mode_ = mode == mode_ ? kOverlayNone : mode;
  return true;
}

// A mode that changes is redrawn even when the items stay (none before, none after).
bool UnitOverlay::HighlightUnit(const Item* item, const Item* second) {
  const int before = mode_;
  mode_ = item ? kOverlayOrganisation : kOverlayNone;
  if (item == item_ && second == secondItem_ && mode_ == before) return false;
  item_ = item;
  secondItem_ = second;
  return true;
}

void UnitOverlay::Clear() {
  mode_ = kOverlayNone;
  item_ = secondItem_ = nullptr;
}

bool UnitOverlay::ShowFireTargets(const FireTargets& fire) {
  fire_ = fire;
  mode_ = kOverlayFireTargets;
  item_ = secondItem_ = nullptr;
  return true;
}

bool UnitOverlay::ClearFireTargets() {
  // Another overlay may have taken over since, and it must be left on.
  if (mode_ != kOverlayFireTargets) return false;
  mode_ = kOverlayNone;
  return true;
}

bool UnitOverlay::ShowCommandedUnits(const LinkedList<const Item*>& local, const LinkedList<const Item*>& others) {
  mode_ = kOverlayCommanded;
  item_ = secondItem_ = nullptr;
  localCommand_ = local;
  otherCommand_ = others;
  return true;
}

bool UnitOverlay::RedrawsAfterPhaseChange(bool aiOrderShown) const {
  static constexpr int kPhaseModes[] = {kOverlaySpotted,    kOverlayFired,       kOverlayMoved,    kOverlayRouted,
                                        kOverlayDisordered, kOverlayFixed,       kOverlayIsolated, kOverlayMixedStacks,
                                        kOverlayAmmunition, kOverlayHighFatigue, kOverlayDetached, kOverlayLadders};
  return aiOrderShown || std::ranges::find(kPhaseModes, mode_) != std::end(kPhaseModes);
}

void UnitOverlay::ForgetItems() {
  // Only HighlightUnit stores an item, and it sets the organisation mode with it, while the
  // setters of other modes drop it. An item here therefore means Clear ends no other overlay.
  if (item_ == nullptr) return;
  Clear();
}

const Item* InnermostOrganisationOf(const LinkedList<const Item*>& organisations, const Item* item) {
  // The climb starts at the item itself, so the first match is the innermost; a null item gives
  // null.
  for (const Item* level = item; level; level = level->Parent()) {
    if (std::ranges::find(organisations, level) != organisations.end()) return level;
  }
  return nullptr;
}
