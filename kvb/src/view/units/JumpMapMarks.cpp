/*
 * Builds the marks of the reduced map in two passes over the grid: first the hexes with shown
 * forces, then the objectives. A MarkPlacer, set up once for the picture's size, turns each hex
 * into a box. The first pass also gathers the extent of the highlighted organisation, from which
 * the ellipse is made at the end.
 */
#include "kvb/src/view/units/JumpMapMarks.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/rules/HexArea.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ReducedMap.h"

namespace {

constexpr int kOrganizationOverlay = 10;
// An ellipse around fewer than this many columns or rows gets a margin on those sides.
constexpr int kNarrowSpan = 10;
constexpr int kNarrowMargin = 5;

// Places marks of one size, each centred on its hex's point in the picture.
class MarkPlacer {
public:
  // Divides by the grid's size, so neither side may be 0; CollectJumpMapMarks checks this
  // beforehand. The placer keeps a reference to the view, which must outlive it.
  MarkPlacer(const Control& game, const MapState& view, int width, int height)
      : view_(view), width_(width), height_(height) {
    const int columns = game.grid.Width();
    const int rows = game.grid.Height();
    // The column width alone decides the style. A picture 600 wide over 100 columns has 6 pixels a
    // column and gets outlined boxes 7 wide; one 300 wide has 3 and gets plain squares of 6 x 6.
    outlined_ = width / columns >= JumpMapMarks::kPlainBelow;
    // The extra pixel makes up for the fraction the division drops, so an outlined mark is never
    // narrower than its column.
    markWidth_ = outlined_ ? width / columns + 1 : JumpMapMarks::kPlainSide;
    markHeight_ = outlined_ ? height / rows + 1 : JumpMapMarks::kPlainSide;
  }

  MapPoint Point(int x, int y) const {
    return ReducedPoint(view_.HexX(x, y), view_.HexY(x, y), width_, height_, view_.MapPixelWidth(), view_.MapPixelHeight());
  }

  JumpMapMark Mark(int x, int y, RgbColour colour) const {
    const MapPoint centre = Point(x, y);
    // A mark 7 wide centred at 100 runs from 97 to 104.
    const int left = centre.x - markWidth_ / 2;
    const int top = centre.y - markHeight_ / 2;
    return {{left, top, left + markWidth_, top + markHeight_}, colour, outlined_};
  }

private:
  const MapState& view_;
  int width_;
  int height_;
  bool outlined_ = false;
  int markWidth_ = 0;
  int markHeight_ = 0;
};

RgbColour NationColour(int nation) {
  const NationTable& nations = Nations();
  return {nations.NationRed(nation), nations.NationGreen(nation), nations.NationBlue(nation)};
}

bool HasShownForces(const Control& game, int x, int y) { return game.HasUnits(x, y) || game.IsSpottedFar(x, y); }

// The objectives a side holds and the player may see.
bool HasHeldObjective(const Control& game, int x, int y) {
  const Objective& objective = game.objectives.At(x, y);
  // The holder is compared with -1 first, so NationSide is not asked about an objective nobody
  // holds.
  return objective.holder != -1 && Nations().NationSide(objective.holder) != -1 &&
         game.IsObjectiveShown(objective, x, y);
}

MapRect EllipseAround(const HexArea& area, const MarkPlacer& placer) {
  const MapPoint first = placer.Point(area.minX, area.minY);
  const MapPoint last = placer.Point(area.maxX, area.maxY);
  const int dc = area.maxX - area.minX;
  const int dr = area.maxY - area.minY;
  // The span is counted in hexes but the margin is in pixels: 6 columns give 2 + 5 = 7, 12 columns
  // give 4. An organisation in a single hex still gets 5 on each side, so its ellipse does not
  // shrink to a point.
  const int marginX = dc / 3 + (dc < kNarrowSpan ? kNarrowMargin : 0);
  const int marginY = dr / 3 + (dr < kNarrowSpan ? kNarrowMargin : 0);
  return {first.x - marginX, first.y - marginY, last.x + marginX, last.y + marginY};
}

}  // namespace

JumpMapMarks CollectJumpMapMarks(const Control& game, const MapState& view, int width, int height) {
  JumpMapMarks result;
  // An empty picture or grid gives no marks, and the placer's divisions are never reached with a
  // zero.
  if (width <= 0 || height <= 0 || game.grid.Width() <= 0 || game.grid.Height() <= 0) return result;
  const MarkPlacer placer(game, view, width, height);
  const UnitOverlay& overlay = view.overlay.Overlay();
  const bool organizationShown = overlay.mode == kOrganizationOverlay;
  HexArea organization;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      const int nation = game.HexNation(x, y);
      // Hexes skipped here do not stretch the organisation's area either, so the ellipse covers
      // only hexes that get a mark.
      if (nation == -1 || !HasShownForces(game, x, y)) continue;
      if (organizationShown && game.HexHasOrganization(x, y, overlay.item)) organization.Extend(x, y);
      result.marks.push_back(placer.Mark(x, y, NationColour(nation)));
    }
  }
  // A separate pass, so that objective marks follow all unit marks in the list and come out over
  // them.
  if (view.showObjectives) {
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        if (HasHeldObjective(game, x, y)) result.marks.push_back(placer.Mark(x, y, JumpMapMarks::kObjectiveColour));
      }
    }
  }
  // The area stays empty when the overlay is in another mode or no marked hex holds the
  // organisation; the ellipse is then left unset.
  if (!organization.IsEmpty()) result.organizationEllipse = EllipseAround(organization, placer);
  return result;
}
