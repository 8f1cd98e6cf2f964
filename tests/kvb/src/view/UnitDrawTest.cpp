// The forces on the map as a player sees them: the demo battle with its stacks, leaders,
// objectives and works at the flat zooms, pictured and saved with the test results.
#include "tests/kvb/src/view/units/UnitViewTest.h"

namespace {

int CountColour(const wxImage& image, const wxRect& box, int red, int green, int blue) {
  int count = 0;
  for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y) {
      count += image.GetRed(x, y) == red && image.GetGreen(x, y) == green && image.GetBlue(x, y) == blue;
    }
  }
  return count;
}

class UnitDrawTest : public UnitViewTest {
protected:
  void SetUp() override {
    UnitViewTest::SetUp();
    AddWorks();
  }

  // Works built in the battle beside the first stacks of the crown's army.
  void AddWorks() {
    game_->AddBreastworks(15, 15, DirectionSet(HexDirection::Up.Value() | HexDirection::UpRight.Value()));
    game_->hexFlags[17][14] = kAbatisFlag;
    game_->hexFlags[17][18] = kTrenchFlag;
    game_->wallsA[18][16] = {DirectionSet(HexDirection::UpRight.Value()), {}, 10};
    game_->towersA[18][17] = {DirectionSet(HexDirection::DownRight.Value()), {}, 0};
    game_->bridges[13][16] = {DirectionSet(HexDirection::Up.Value()), 5};
  }

  wxRect CounterBox(int x, int y, int size) const {
    return {view_->HexX(x, y) - view_->ScrollOffsetX() - size / 2, view_->HexY(x, y) - view_->ScrollOffsetY() - size / 2,
            size, size};
  }
};

TEST_F(UnitDrawTest, DemoBattleWithCountersStacksLeadersObjectivesAndWorks) {
  view_->switches.style = 1;
  view_->switches.divisionColours = true;
  const HexCoor centre{22, 18};
  const wxImage symbols = Show(kZoom2DOut, centre);
  ASSERT_TRUE(symbols.SaveFile(PictureFile("units_veldmark_zoom1").string(), wxBITMAP_TYPE_PNG));

  // Stacks, leaders and works show where the forces stand, and nothing of them with units off
  // but the hidden-units mark.
  view_->switches.unitsShown = false;
  const wxImage unitsOff = Show(kZoom2DOut, centre);
  view_->switches.unitsShown = true;
  ASSERT_EQ(unitsOff.GetSize(), symbols.GetSize());
  for (const HexCoor hex : {HexCoor{15, 14}, HexCoor{17, 16}, HexCoor{14, 20}, HexCoor{30, 18}}) {
    EXPECT_GT(DifferingPixels(symbols, unitsOff, CounterBox(hex.x, hex.y, 28)), 100) << hex.x << ", " << hex.y;
  }
  // The objective's value box below its flag, in the box's colours.
  const wxRect objective = CounterBox(30, 20, 48);
  EXPECT_GT(CountColour(symbols, objective, 215, 169, 95), 20);

  view_->showUnitStrengths = true;
  const wxImage labelled = Show(kZoom2DNormal, {17, 17});
  view_->showUnitStrengths = false;
  ASSERT_TRUE(labelled.SaveFile(PictureFile("units_veldmark_zoom2_strengths").string(), wxBITMAP_TYPE_PNG));

  view_->switches.style = 0;
  view_->switches.leadersOnTop = true;
  const wxImage pictures = Show(kZoom2DNormal, {17, 17});
  ASSERT_TRUE(pictures.SaveFile(PictureFile("units_veldmark_zoom2_pictures").string(), wxBITMAP_TYPE_PNG));
  EXPECT_GT(DifferingPixels(labelled, pictures, CounterBox(15, 14, 60)), 100);

  // The whole battle at the smallest zoom, as the map snapshot writes it.
  view_->switches.style = 2;
  view_->ApplyZoom(kZoom2DExtremeOut, centre.x, centre.y);
  const std::filesystem::path whole = PictureFile("units_veldmark_zoom0_map");
  view_->SaveSnapshot(whole.string());
  wxImage snapshot;
  ASSERT_TRUE(snapshot.LoadFile(whole.string()));
  EXPECT_EQ(snapshot.GetWidth(), view_->MapPixelWidth());
}

}  // namespace
