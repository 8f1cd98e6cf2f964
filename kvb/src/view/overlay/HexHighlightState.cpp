/*
 * Holds which highlight is on and the data it draws by, and answers after a change whether a
 * redraw is due. Toggle drops the old data; for a kind that needs data it asks for it and leaves
 * the old picture standing. The matching Show call stores the data and settles the redraw.
 * oldHighlightShown_ carries that debt from one call to the other.
 */
#include "kvb/src/view/overlay/HexHighlightState.h"

namespace {

bool SameHexes(const LinkedList<AreaRecord>& a, const LinkedList<AreaRecord>& b) {
  if (a.Count() != b.Count()) return false;
  // Equal counts keep y from running out before x. Hexes are compared in list order, so the same
  // set in another order counts as changed.
  const auto* y = b.Head();
  for (const auto* x = a.Head(); x; x = x->next, y = y->next) {
    if (x->value.hex != y->value.hex) return false;
  }
  return true;
}

bool SameHexes(const LinkedList<HexCoor>& a, const LinkedList<HexCoor>& b) {
  if (a.Count() != b.Count()) return false;
  const auto* y = b.Head();
  for (const auto* x = a.Head(); x; x = x->next, y = y->next) {
    if (x->value != y->value) return false;
  }
  return true;
}

bool NeedsData(int kind) {
  return kind == kHighlightCommandRange || kind == kHighlightReachableHexes || kind == kHighlightFireRange;
}

}  // namespace

HighlightToggle HexHighlightState::Toggle(int kind) {
  // Has to be read before the kind and data change. The flag is included so that a second switch
  // made before any data arrives still remembers the shading left on the screen.
  const bool shownBefore = ShadesAnything() || oldHighlightShown_;
  kind_ = kind == kind_ ? kHighlightNone : kind;
  DropData();
  if (NeedsData(kind_)) {
    oldHighlightShown_ = shownBefore;
    return {false, true};
  }
  oldHighlightShown_ = false;
  return {shownBefore || ShadesAnything(), false};
}

void HexHighlightState::Clear() {
  kind_ = kHighlightNone;
  DropData();
  oldHighlightShown_ = false;
}

void HexHighlightState::DropData() {
  commandRangeUnit_ = MapUnit();
  commandRangeHex_ = HexCoor();
  reachable_.Clear();
  fireRange_.Clear();
}

bool HexHighlightState::ShowCommandRange(const MapUnit& unit, HexCoor hex) {
  const bool changed = unit.item != commandRangeUnit_.item || hex != commandRangeHex_;
  commandRangeUnit_ = unit;
  commandRangeHex_ = hex;
  return Settle(kHighlightCommandRange, changed);
}

bool HexHighlightState::ShowReachableHexes(const LinkedList<AreaRecord>& hexes) {
  const bool changed = !SameHexes(hexes, reachable_);
  reachable_ = hexes;
  // The records' parent links point into the caller's list: the copy keeps only the hexes
  // and costs it draws by.
  for (AreaRecord& record : reachable_) record.parent = nullptr;
  return Settle(kHighlightReachableHexes, changed);
}

bool HexHighlightState::ShowFireRange(const LinkedList<HexCoor>& hexes) {
  const bool changed = !SameHexes(hexes, fireRange_);
  fireRange_ = hexes;
  return Settle(kHighlightFireRange, changed);
}

bool HexHighlightState::Settle(int kind, bool changed) {
  // Data for a kind that is not on has been stored but draws nothing, and a redraw still owed
  // stays open.
  if (kind != kind_) return false;
  const bool redraw = changed || oldHighlightShown_;
  oldHighlightShown_ = false;
  return redraw;
}

bool HexHighlightState::ShadesAnything() const {
  switch (kind_) {
    case kHighlightVisibleHexes: return true;
    case kHighlightCommandRange: return commandRangeHex_.x != -1 && commandRangeHex_.y != -1;
    case kHighlightReachableHexes: return reachable_.Count() > 0;
    case kHighlightFireRange: return fireRange_.Count() > 0;
    default: return false;
  }
}
