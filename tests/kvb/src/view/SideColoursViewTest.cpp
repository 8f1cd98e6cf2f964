// The two armies of the demo battle told apart at every zoom: a stack of infantry of each
// side wears its nation's colour of the title's nation table, on the counters of the flat
// zooms and on the bases of the raised ones, pictured and saved with the test results. The
// pictures of these zooms change whenever the nations' colours do.
#include <optional>
#include <string>
#include <tuple>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/units/CounterStack.h"
#include "tests/kvb/src/view/units/UnitViewTest.h"
#include "tests/support/GameBuilder.h"

namespace {

class SideColoursViewTest : public UnitViewTest {
protected:
  // A hex whose stack holds units of the nation only, with a formed infantry unit on top.
  std::optional<HexCoor> InfantryStackOf(int nation) const {
    for (int x = 0; x < game_->grid.Width(); ++x) {
      for (int y = 0; y < game_->grid.Height(); ++y) {
        const LinkedList<MapUnit>& stack = game_->unitStacks[x][y];
        const auto* top = TopUnit(stack, false);
        if (top == nullptr || top->value.IsLeader() || top->value.item->Arm() != kArmInfantry) continue;
        bool alone = true;
        for (const MapUnit& unit : stack) alone = alone && unit.item->Nation() == nation;
        if (alone) return HexCoor{x, y};
      }
    }
    return std::nullopt;
  }

  // Where the hex's counter, or its figures on their bases, stand in the window.
  wxRect UnitBox(HexCoor hex, int zoom) const {
    const int cx = view_->HexX(hex.x, hex.y) - view_->ScrollOffsetX();
    const int cy = view_->HexY(hex.x, hex.y) - view_->ScrollOffsetY();
    if (Is3DZoom(zoom)) return {cx - view_->ColumnPitch(), cy - 2 * view_->HexHeight(), 2 * view_->ColumnPitch(), 3 * view_->HexHeight()};
    const int size = zoom == kZoom2DNormal ? 64 : 32;
    return {cx - size / 2, cy - size / 2, size, size};
  }

  static int PixelsOf(const wxImage& picture, const wxRect& box, int nation) {
    const NationTable& nations = Nations();
    int count = 0;
    const wxRect inside = box.Intersect(wxRect(picture.GetSize()));
    for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
      for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
        count += picture.GetRed(x, y) == nations.NationRed(nation) && picture.GetGreen(x, y) == nations.NationGreen(nation) &&
                 picture.GetBlue(x, y) == nations.NationBlue(nation);
      }
    }
    return count;
  }
};

TEST_F(SideColoursViewTest, EachArmyWearsItsNationsColourAtEveryZoom) {
  ASSERT_NE(Nations().NationSide(oob::kFerrowen), Nations().NationSide(oob::kMarcherLeague));
  const std::optional<HexCoor> first = InfantryStackOf(oob::kFerrowen);
  const std::optional<HexCoor> second = InfantryStackOf(oob::kMarcherLeague);
  ASSERT_TRUE(first && second) << "the demo battle has infantry of both nations";
  view_->switches.style = 0;  // the pictures of the flat zooms, as a new player sees them first
  for (int zoom = kZoom2DExtremeOut; zoom <= kZoom3DNormal; ++zoom) {
    for (const auto& [hex, nation, other] : {std::tuple{*first, oob::kFerrowen, oob::kMarcherLeague},
                                             std::tuple{*second, oob::kMarcherLeague, oob::kFerrowen}}) {
      const wxImage picture = Show(zoom, hex);
      ASSERT_TRUE(picture.SaveFile(PictureFile("side_colours_zoom" + std::to_string(zoom) + "_nation" +
                                               std::to_string(nation)).string(),
                                   wxBITMAP_TYPE_PNG));
      const wxRect box = UnitBox(hex, zoom);
      EXPECT_GE(PixelsOf(picture, box, nation), 40) << "zoom " << zoom << ", nation " << nation;
      EXPECT_EQ(PixelsOf(picture, UnitBox(hex, kZoom2DExtremeOut), other), 0)
          << "zoom " << zoom << ": nation " << nation << "'s stack shows the other army's colour";
    }
  }
}

}  // namespace
