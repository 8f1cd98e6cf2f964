/*
 * Decides the shade of a hex from the chosen highlight and the time of day. The constructor works
 * out once what the kind needs: the visibility rule, the command range or a table of listed hexes.
 * ShadeAt then asks IsHexLit about one hex, and ShadeOf turns the answer into a shade. The
 * prepared data is not renewed later, so a change of highlight, current hex or daylight needs a
 * new object.
 */
#include "kvb/src/view/overlay/HexLighting.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/view/overlay/HexHighlightState.h"

namespace {

HexCoor HexOf(const AreaRecord& record) { return record.hex; }
HexCoor HexOf(HexCoor hex) { return hex; }

}  // namespace

bool IsNightShadingActive(bool optionOn, const DaylightState& time) {
  // Dawn and dusk bring the shading on even while daylight is set.
  return optionOn && !(time.daylight && !time.dawn && !time.dusk);
}

int NightShadeIndex(const DaylightState& time) {
  if (time.dawn) return 4;
  if (time.dusk) return 5;
  return 3;
}

HexShade ShadeOf(bool nightShadingActive, int highlightKind, bool lit) {
  // At night a highlight works by leaving its lit hexes bright. Without one every hex is dark,
  // although IsHexLit answers true for that kind.
  if (nightShadingActive) return highlightKind == kHighlightNone || !lit ? HexShade::Night : HexShade::None;
  return lit ? HexShade::None : HexShade::Highlight;
}

// fallback_ is the answer for a highlight with nothing to show: lit by day, so nothing is shaded,
// and unlit under night shading, so the map stays dark.
HexLighting::HexLighting(const Control& game, const HexHighlightState& highlight, HexCoor currentHex,
                         bool nightShadingActive)
    : game_(game), highlight_(highlight), currentHex_(currentHex), fallback_(!nightShadingActive) {
  if (highlight_.Kind() == kHighlightVisibleHexes) visibleRule_ = ChooseVisibleHexesRule();
  if (highlight_.Kind() == kHighlightCommandRange && highlight_.CommandRangeHex().x != -1 &&
      highlight_.CommandRangeHex().y != -1) {
    commandRange_ = game_.CommandRange(highlight_.CommandRangeUnit(), false);
  }
  if (highlight_.Kind() == kHighlightReachableHexes) MarkListed(highlight_.ReachableHexes());
  if (highlight_.Kind() == kHighlightFireRange) MarkListed(highlight_.FireRangeHexes());
}

template <class List>
void HexLighting::MarkListed(const List& list) {
  listedRows_ = game_.grid.Height();
  // One flag per hex, column after column: on a map 40 rows high, hex (2, 5) has index 2 x 40 + 5
  // = 85.
  listed_.assign(static_cast<std::size_t>(game_.grid.Width()) * listedRows_, false);
  for (const auto& element : list) {
    const HexCoor hex = HexOf(element);
    if (game_.grid.IsOnMap(hex.x, hex.y)) listed_[static_cast<std::size_t>(hex.x) * listedRows_ + hex.y] = true;
  }
}

bool HexLighting::IsListed(int x, int y) const {
  return game_.grid.IsOnMap(x, y) && listed_[static_cast<std::size_t>(x) * listedRows_ + y];
}

// Without control of the game (the other player's turn in network play) the view shows no
// lines of sight. Under "Strict Line of Sight" a player sees only from hexes of his own
// side where the other side is the computer with fog of war, and only from hexes with a
// spotter unless his own side is played so.
HexLighting::VisibleHexesRule HexLighting::ChooseVisibleHexesRule() const {
  if (!game_.localControl && !game_.replaying) return VisibleHexesRule::Fallback;
  if (!game_.ruleFlags.Has(OptionalRule::StrictLineOfSight)) return VisibleHexesRule::LineOfSight;
  if (!game_.grid.IsOnMap(currentHex_.x, currentHex_.y)) return VisibleHexesRule::Fallback;
  const int a = game_.turnState.side;
  const int b = OtherSide(a);
  const int level = game_.HexWallCounters(currentHex_.x, currentHex_.y) > 0 ? 1 : 0;
  const int d = game_.HexSide(currentHex_.x, currentHex_.y, level);
  // Side a has the turn. If a is automatic with fog of war, only hexes of b pass; if b is, only
  // hexes of a; if both are, none does.
  if ((game_.IsAutomaticWithFow(a) && d != b) || (game_.IsAutomaticWithFow(b) && d != a)) {
    return VisibleHexesRule::Fallback;
  }
  if (game_.IsAutomaticWithFow(d) || game_.HasSpotter(currentHex_.x, currentHex_.y, false)) {
    return VisibleHexesRule::LineOfSight;
  }
  return VisibleHexesRule::Fallback;
}

bool HexLighting::IsHexLit(int x, int y) const {
  switch (highlight_.Kind()) {
    case kHighlightVisibleHexes:
      if (visibleRule_ == VisibleHexesRule::Fallback) return fallback_;
      return IsSeenFromCurrentHex(x, y);
    case kHighlightCommandRange:
      if (highlight_.CommandRangeHex().x == -1 || highlight_.CommandRangeHex().y == -1) return fallback_;
      return IsInCommandRange(x, y);
    case kHighlightReachableHexes:
      // An empty set must not reach IsListed, which would answer unlit for every hex and shade the
      // whole map.
      if (highlight_.ReachableHexes().Count() == 0) return fallback_;
      return IsListed(x, y);
    case kHighlightFireRange:
      if (highlight_.FireRangeHexes().Count() == 0) return fallback_;
      // The firing hex itself is never a target.
      return HexCoor(x, y) != currentHex_ && IsListed(x, y);
    default: return true;
  }
}

bool HexLighting::IsSeenFromCurrentHex(int x, int y) const {
  return game_.HasLineOfSight(currentHex_.x, currentHex_.y, x, y);
}

HexShade HexLighting::ShadeAt(int x, int y) const { return ShadeOf(!fallback_, highlight_.Kind(), IsHexLit(x, y)); }

// A range of 0 (the leader commands nothing) lights every hex.
bool HexLighting::IsInCommandRange(int x, int y) const {
  const HexCoor centre = highlight_.CommandRangeHex();
  // The edge counts as inside: with a range of 3, a hex 3 away is lit and one 4 away is not.
  return commandRange_ == 0 || HexDistance(x, y, centre.x, centre.y) <= commandRange_;
}
